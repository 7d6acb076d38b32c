#include "users/forms/SenhaForm.h"

#include "foundation/MsgBox.h"
#include "users/UserAccess.h"
#include "users/forms/Named_p.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The edits take the letter case the component gives passwords.
void FollowCharCase(QLineEdit *edit, TEditCharCase charCase)
{
    if (charCase == TEditCharCase::ecNormal) return;
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, charCase](const QString &text) {
        const QString converted = ApplyCharCase(text, charCase);
        if (converted == text) return;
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

    LabelSenha = Named(new QLabel(texts.Login().LabelPassword, this), "LabelSenha");
    LabelConfirma = Named(new QLabel(texts.ChangePassword().LabelConfirm, this), "LabelConfirma");
    edtSenha = Named(new QLineEdit(this), "edtSenha");
    edtConfirmaSenha = Named(new QLineEdit(this), "edtConfirmaSenha");
    for (QLineEdit *edit : {edtSenha, edtConfirmaSenha}) {
        edit->setEchoMode(QLineEdit::Password);
        FollowCharCase(edit, userAccess.Login().CharCasePass);
    }
    btnOK = Named(new QPushButton(texts.Login().BtOk, this), "btnOK");
    BtCancel = Named(new QPushButton(texts.Login().BtCancel, this), "BtCancel");

    auto *grid = new QGridLayout(this);
    grid->addWidget(LabelSenha, 0, 0);
    grid->addWidget(edtSenha, 0, 1);
    grid->addWidget(LabelConfirma, 1, 0);
    grid->addWidget(edtConfirmaSenha, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(BtCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(btnOK, &QPushButton::clicked, this, &TSenhaForm::btnOKClick);
    connect(BtCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    SetDialogButtons(btnOK, BtCancel);
}

QString TSenhaForm::Senha() const { return edtSenha->text(); }

bool TSenhaForm::VerificaSenha(const QString &senha, const QString &confirmacao)
{
    QString error = fUserAccess->PasswordRuleError(senha, fUserName, fUserLogin);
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
