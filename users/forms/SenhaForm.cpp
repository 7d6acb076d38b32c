/*
 * Asks for a password twice and ends with mrOk only after VerificaSenha has accepted both texts.
 * The constructor builds the controls from the component's settings, and btnOKClick passes what
 * was typed to VerificaSenha, which leaves the rules to the TUserAccess and compares the
 * confirmation itself. Nothing is stored here: the accepted text stays in edtSenha, so the form
 * must still exist when Senha() is read.
 */
#include "users/forms/SenhaForm.h"

#include "foundation/MsgBox.h"
#include "platform/ui/FormRows.h"
#include "users/UserAccess.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The edits take the letter case the component gives passwords.
void FollowCharCase(QLineEdit *edit, TEditCharCase charCase)
{
    if (charCase == TEditCharCase::ecNormal) return;
    // Only changes made by the user raise textEdited; the setText below does not, so the
    // conversion cannot call itself again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, charCase](const QString &text) {
        const QString converted = ApplyCharCase(text, charCase);
        if (converted == text) return;
        // setText moves the cursor to the end, so its place is kept: typing x after AB in ABCD,
        // with capitals asked for, gives ABxCD and cursor 3, which would otherwise jump to 5.
        const int cursor = edit->cursorPosition();
        edit->setText(converted);
        edit->setCursorPosition(cursor);
    });
}

}  // namespace

TSenhaForm::TSenhaForm(TUserAccess &userAccess, const QString &userName, const QString &userLogin, QWidget *parent)
    : TForm(parent), fUserAccess(&userAccess), fUserName(userName), fUserLogin(userLogin)
{
    setObjectName(QStringLiteral("SenhaForm"));
    const TUAUserSettings &texts = userAccess.UserSettings();
    setWindowTitle(QString(texts.ResetPassword().WindowCaption).replace(QStringLiteral("%s"), userLogin));

    TFormRows form(this);
    TFormRow senha = form.Linha();
    edtSenha = senha.Campo<QLineEdit>("edtSenha", {"LabelSenha", texts.Login().LabelPassword});
    LabelSenha = senha.Rotulo();
    TFormRow confirma = form.Linha();
    edtConfirmaSenha = confirma.Campo<QLineEdit>("edtConfirmaSenha", {"LabelConfirma", texts.ChangePassword().LabelConfirm});
    LabelConfirma = confirma.Rotulo();
    for (QLineEdit *edit : {edtSenha, edtConfirmaSenha}) {
        edit->setEchoMode(QLineEdit::Password);
        FollowCharCase(edit, userAccess.Login().CharCasePass);
    }
    btnOK = form.Botao<QPushButton>("btnOK", texts.Login().BtOk);
    BtCancel = form.Botao<QPushButton>("BtCancel", texts.Login().BtCancel);

    connect(btnOK, &QPushButton::clicked, this, &TSenhaForm::btnOKClick);
    connect(BtCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    SetDialogButtons(btnOK, BtCancel);
}

QString TSenhaForm::Senha() const { return edtSenha->text(); }

bool TSenhaForm::VerificaSenha(const QString &senha, const QString &confirmacao)
{
    QString error = fUserAccess->PasswordRuleError(senha, fUserName, fUserLogin);
    // The confirmation is compared only when no rule is broken, so at most one message is shown
    // per attempt.
    if (error.isEmpty() && senha != confirmacao)
        error = fUserAccess->UserSettings().CommonMessages().ChangePasswordError().NewPasswordError;
    if (error.isEmpty()) return true;
    MsgBoxBotoes(error, DialogKind::Warning, mbOK, {});
    return false;
}

void TSenhaForm::btnOKClick()
{
    if (VerificaSenha(edtSenha->text(), edtConfirmaSenha->text()))
        SetModalResult(mrOk);
    else
        edtSenha->setFocus();
}
