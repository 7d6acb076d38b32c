#pragma once

#include "platform/ui/Form.h"
#include "reports/CarneBloqueto.h"

class QPushButton;

// The payment booklet of a sale (TCarneBloqueto) as its caller drives it: it sets fIdOrigem (and
// ftpOrigem), presses "Imprimir" in code (BtnPrintClick) and frees the form. The tickets appear in
// a modal preview from which they are printed; with none, "Não existe dados para exibir.".
class TrptCarneBloqueto : public TForm, public TCarneBloqueto {
    Q_OBJECT
public:
    explicit TrptCarneBloqueto(QWidget *parent = nullptr);

    QPushButton *BtnPrint;
    // The connection of the query: the program's shared one unless set.
    TFDConnection *fConexao = nullptr;

    // Throws Exception "TrptCarneBloqueto.BtnPrintClick: " and the reason (an id text that is not
    // one, a database error); the button shows it.
    void BtnPrintClick();
};
