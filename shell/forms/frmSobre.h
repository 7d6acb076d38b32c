#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
class TEditEx;

// The about box of "Manutenção" / "Sobre": the product, the company and the program's version;
// "Versões" opens the release notes. Shown modally by the main window and freed afterwards.
class TfrmSobre : public TForm {
    Q_OBJECT
public:
    TfrmSobre();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void BitBtn1Click();

    QLabel *lblProduto;
    TEditEx *edtEmpresa;
    QLabel *lblVersao;
    QPushButton *BitBtn1;
    QPushButton *BtnOk;
};
