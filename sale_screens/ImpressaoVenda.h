#pragma once

#include <QtGlobal>

#include <functional>

class QString;
class QWidget;
class TVenda;

// The order document's print dialog on the sale object's order (A4 or A5 page, dot-matrix text,
// receipt printer), shown modally over the owner and released when it closes: the sales list's
// and the order form's "Imprimir" and the print after a save.
void ImprimirVenda(TVenda &Venda, QWidget *AOwner);
// The delivery receipt of the same order through the same dialog: the order form's "C.Entrega".
void ImprimirComprovanteEntrega(TVenda &Venda, QWidget *AOwner);

// The order's A4 document as a PDF file at that path, replacing any file there; the dialog is not
// shown. A failure throws Exception "TrptVenda.SalvarPDF: " and the reason.
void SalvarPdfVenda(TVenda &Venda, const QString &Arquivo);

// Tests: what each of them does instead of its dialog (nothing set: the dialog).
using TImpressaoVenda = std::function<void(TVenda &Venda, QWidget *AOwner)>;
void SubstituirImpressaoVenda(TImpressaoVenda impressao);
void SubstituirComprovanteEntrega(TImpressaoVenda impressao);

// The profit-per-sale report of one order (the order form's "MC"): created for the order's id,
// printed into its modal preview and closed; what fails shows in a message box.
void DetalharVenda(qint64 IdVenda, QWidget *AOwner);
// Tests: what DetalharVenda does instead of the report (nothing set: the report).
using TDetalheVenda = std::function<void(qint64 IdVenda, QWidget *AOwner)>;
void SubstituirDetalheVenda(TDetalheVenda detalhe);
