#pragma once

class TFDConnection;
class TNotaPromissoria;
class TVendaDto;
struct TEmpresa;

// The promissory note of a finalised order: the customer signs it (id " - " legal name, his
// document and address), the company `Empresa` is the creditor (its CNPJ without the mask), the note is
// numbered with the order's id and issued on the sale date, due on the last due date of the
// receivables of the order's movement and worth the order's total less the entry when there are
// instalments, the whole total otherwise. False, and the note untouched, when no receivable of
// the order is open: nothing is owed, so there is no note. Database errors pass to the caller.
bool PreencherNotaPromissoria(TNotaPromissoria &Nota, const TVendaDto &Venda, const TEmpresa &Empresa, TFDConnection &Conexao);
