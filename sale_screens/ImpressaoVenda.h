#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;
class TVenda;

// The order document's print dialog on the sale object's order (A4 or A5 page, dot-matrix text,
// receipt printer, PDF), shown modally over the owner and released when it closes. The order
// document is not built yet: until it is, nothing opens.
void ImprimirVenda(TVenda &Venda, QWidget *AOwner);

// Tests: what ImprimirVenda does instead of the print dialog (nothing set: the dialog).
using TImpressaoVenda = std::function<void(TVenda &Venda, QWidget *AOwner)>;
void SubstituirImpressaoVenda(TImpressaoVenda impressao);

// The profit-per-sale report of one order (the order form's "MC"): the report is created for the
// order's id, printed into its modal preview and closed; what fails shows in a message box.
void DetalharVenda(qint64 IdVenda, QWidget *AOwner);
