#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TUserAccess;

// The window in which the logged-in operator changes his own password. While the change is
// compulsory (ForcarTroca) it refuses to close until the user component has stored a new one.
class TTrocaSenha : public TForm {
    Q_OBJECT
public:
    explicit TTrocaSenha(TUserAccess &userAccess, QWidget *parent = nullptr);

    TUserAccess *fUserAccess;
    bool ForcarTroca = false;

protected:
    bool CloseQuery() override;
    void showEvent(QShowEvent *event) override;

private:
    void btGravaClick();

    QWidget *Panel1;
    QLabel *lbDescricao, *Image1, *lbSenhaAtu, *lbNovaSenha, *lbConfirma;
    QLineEdit *EditAtu, *EditNova, *EditConfirma;
    QPushButton *btGrava, *btCancel;
};
