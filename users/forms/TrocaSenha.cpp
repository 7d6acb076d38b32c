#include "users/forms/TrocaSenha.h"

#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "platform/values/Exception.h"
#include "users/UserAccess.h"
#include "users/forms/Named_p.h"

#include <QGridLayout>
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

    lbSenhaAtu = Named(new QLabel(texts.LabelCurrentPassword, this), "lbSenhaAtu");
    lbNovaSenha = Named(new QLabel(texts.LabelNewPassword, this), "lbNovaSenha");
    lbConfirma = Named(new QLabel(texts.LabelConfirm, this), "lbConfirma");
    EditAtu = Named(new QLineEdit(this), "EditAtu");
    EditNova = Named(new QLineEdit(this), "EditNova");
    EditConfirma = Named(new QLineEdit(this), "EditConfirma");
    for (QLineEdit *edit : {EditAtu, EditNova, EditConfirma}) edit->setEchoMode(QLineEdit::Password);
    EditAtu->setEnabled(userAccess.CurrentUserHasPassword());
    btGrava = Named(new QPushButton(texts.BtSave, this), "btGrava");
    btCancel = Named(new QPushButton(texts.BtCancel, this), "btCancel");

    auto *grid = new QGridLayout;
    grid->addWidget(lbSenhaAtu, 0, 0);
    grid->addWidget(EditAtu, 0, 1);
    grid->addWidget(lbNovaSenha, 1, 0);
    grid->addWidget(EditNova, 1, 1);
    grid->addWidget(lbConfirma, 2, 0);
    grid->addWidget(EditConfirma, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btGrava);
    buttons->addWidget(btCancel);
    auto *page = new QVBoxLayout(this);
    page->addWidget(Panel1);
    page->addLayout(grid);
    page->addLayout(buttons);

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
    if (!saved) {
        (focus == TUAPasswordEdit::Current ? EditAtu : EditNova)->setFocus();
        return;
    }
    ForcarTroca = false;
    Close();
}
