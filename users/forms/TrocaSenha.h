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
    // forced: the compulsory change of a login, which may not be left without a new password.
    explicit TTrocaSenha(TUserAccess &userAccess, bool forced = false, QWidget *parent = nullptr);

protected:
    bool CloseQuery() override;
    void showEvent(QShowEvent *event) override;

private:
    void btGravaClick();

    TUserAccess *fUserAccess;
    bool ForcarTroca;
    QWidget *Panel1;
    QLabel *lbDescricao, *Image1, *lbSenhaAtu, *lbNovaSenha, *lbConfirma;
    QLineEdit *EditAtu, *EditNova, *EditConfirma;
    QPushButton *btGrava, *btCancel;
};
