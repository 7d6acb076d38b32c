/*
 * Takes the current password, the new one and its confirmation, and leaves checking and storing
 * them to SaveNewPassword of the user component. btGravaClick closes the window only after a
 * successful save; a refusal or an exception keeps it open with the texts as typed. ForcarTroca
 * links the two paths: CloseQuery refuses while it is set, and only a successful save clears it.
 */
#include "users/forms/TrocaSenha.h"

#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "platform/ui/FormRows.h"
#include "platform/values/Exception.h"
#include "users/UserAccess.h"
#include "users/forms/Named_p.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TTrocaSenha::TTrocaSenha(TUserAccess &userAccess, bool forced, QWidget *parent)
    : TForm(parent), fUserAccess(&userAccess), ForcarTroca(forced)
{
    setObjectName(QStringLiteral("TrocaSenha"));
    const TUATrocaSenhaFormMSG &texts = userAccess.UserSettings().ChangePassword();
    setWindowTitle(texts.WindowCaption);

    Panel1 = Named(new QWidget(this), "Panel1");
    Panel1->setAutoFillBackground(true);
    Panel1->setStyleSheet(QStringLiteral("QWidget#Panel1 { background: white; }"));
    lbDescricao = Named(new QLabel(texts.LabelDescription, Panel1), "lbDescricao");
    Image1 = Named(new QLabel(Panel1), "Image1");
    auto *header = new QHBoxLayout(Panel1);
    header->addWidget(lbDescricao, 1);
    header->addWidget(Image1);

    auto *page = new QVBoxLayout(this);
    page->addWidget(Panel1);
    TFormRows form(this, 1, page);
    TFormRow atual = form.Linha();
    EditAtu = atual.Campo<QLineEdit>("EditAtu", {"lbSenhaAtu", texts.LabelCurrentPassword});
    lbSenhaAtu = atual.Rotulo();
    TFormRow nova = form.Linha();
    EditNova = nova.Campo<QLineEdit>("EditNova", {"lbNovaSenha", texts.LabelNewPassword});
    lbNovaSenha = nova.Rotulo();
    TFormRow confirma = form.Linha();
    EditConfirma = confirma.Campo<QLineEdit>("EditConfirma", {"lbConfirma", texts.LabelConfirm});
    lbConfirma = confirma.Rotulo();
    for (QLineEdit *edit : {EditAtu, EditNova, EditConfirma}) edit->setEchoMode(QLineEdit::Password);
    // An operator without a password has no current one to give, so the edit stays empty and
    // disabled, and SaveNewPassword receives an empty text for it.
    EditAtu->setEnabled(userAccess.CurrentUserHasPassword());
    btGrava = form.Botao<QPushButton>("btGrava", texts.BtSave);
    btCancel = form.Botao<QPushButton>("btCancel", texts.BtCancel);

    connect(btGrava, &QPushButton::clicked, this, &TTrocaSenha::btGravaClick);
    connect(btCancel, &QPushButton::clicked, this, [this] { Close(); });
    SetDialogButtons(btGrava, btCancel);
}

bool TTrocaSenha::CloseQuery()
{
    if (!ForcarTroca) return true;
    MsgBoxBotoes(fUserAccess->UserSettings().CommonMessages().ForcaTrocaSenha, DialogKind::Warning, mbOK, {});
    return false;
}

// A disabled edit cannot take the focus, so the new password gets it when there is no current one
// to type.
void TTrocaSenha::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    (EditAtu->isEnabled() ? EditAtu : EditNova)->setFocus();
}

void TTrocaSenha::btGravaClick()
{
    TUAPasswordEdit focus = TUAPasswordEdit::None;
    bool saved = false;
    try {
        saved = fUserAccess->SaveNewPassword(EditAtu->text(), EditNova->text(), EditConfirma->text(), &focus);
    } catch (const Exception &e) {
        MsgBoxBotoes(MotivoDaFalha(e), DialogKind::Error, mbOK, {});
        return;
    }
    // focus starts as None and only Current selects the first edit; any other value, None
    // included, leads to the new password.
    if (!saved) {
        (focus == TUAPasswordEdit::Current ? EditAtu : EditNova)->setFocus();
        return;
    }
    // Must come before Close(), because CloseQuery would still refuse a compulsory change that has
    // just been stored.
    ForcarTroca = false;
    Close();
}
