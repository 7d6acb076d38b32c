#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TUserAccess;

// The modal dialog in which an administrator sets a user's password: OK only once the password
// passes the rules for that user (his own name and login count as obvious) and its confirmation
// matches; Cancel always closes it. The caller reads Senha() after OK.
class TSenhaForm : public TForm {
    Q_OBJECT
public:
    TSenhaForm(TUserAccess &userAccess, const QString &userName, const QString &userLogin, QWidget *parent = nullptr);

    QString Senha() const;
    // Shows the first rule broken; true when the password may be set.
    bool VerificaSenha(const QString &senha, const QString &confirmacao);

private:
    void btnOKClick();

    TUserAccess *fUserAccess;
    QString fUserName, fUserLogin;
    QLabel *LabelSenha, *LabelConfirma;
    QLineEdit *edtSenha, *edtConfirmaSenha;
    QPushButton *btnOK, *BtCancel;
};
