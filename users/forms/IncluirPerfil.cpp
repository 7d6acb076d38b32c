#include "users/forms/IncluirPerfil.h"

#include "foundation/MsgBox.h"
#include "platform/db/DataSet.h"
#include "users/DataConnector.h"
#include "users/UserAccess.h"
#include "users/forms/FormUserPerf.h"
#include "users/forms/Named_p.h"
#include "users/forms/UAGuard.h"
#include "users/forms/UAHeader.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmIncluirPerfil::TfrmIncluirPerfil(TFormUserPerf &console, bool altering, QWidget *parent)
    : TForm(parent), FAltera(altering), fConsole(console)
{
    setObjectName(QStringLiteral("frmIncluirPerfil"));
    SetKeyPreview(true);
    const TUAAddProfileFormMSG &t = console.UserAccess().UserSettings().AddChangeProfile();
    setWindowTitle(t.WindowCaption);
    const TUAHeader header = MakeHeader(this, "Panel1", "LbDescricao");
    LbDescricao = header.Label;
    LbDescricao->setText(altering ? t.LabelChange : t.LabelAdd);
    lbNome = Named(new QLabel(t.LabelName, this), "lbNome");
    EditDescricao = Named(new QLineEdit(this), "EditDescricao");
    EditDescricao->setMaxLength(30);
    btGravar = Named(new QPushButton(t.BtSave, this), "btGravar");
    btCancela = Named(new QPushButton(t.BtCancel, this), "btCancela");
    auto *row = new QHBoxLayout;
    row->addWidget(lbNome);
    row->addWidget(EditDescricao, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btGravar);
    buttons->addWidget(btCancela);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 6);
    page->addWidget(header.Panel);
    page->addLayout(row);
    page->addStretch();
    page->addLayout(buttons);

    connect(btGravar, &QPushButton::clicked, this, &TfrmIncluirPerfil::btGravarClick);
    connect(btCancela, &QPushButton::clicked, this, [this] { Close(); });
    SetDialogButtons(btGravar, btCancela);

    if (altering) {
        TDataSet &profiles = console.ProfilesList();
        FNewIdUser = profiles.FieldByName(QStringLiteral("IdUser")).AsInteger;
        EditDescricao->setText(profiles.FieldByName(QStringLiteral("Nome")).AsString);
    }
}

void TfrmIncluirPerfil::btGravarClick()
{
    btGravar->setEnabled(false);
    TUserAccess &ua = fConsole.UserAccess();
    QString description = EditDescricao->text();
    bool saved = false;
    if (FAltera) {
        saved = ua.ChangeProfile(FNewIdUser, description);
    } else {
        if (ua.OnAddProfile) ua.OnAddProfile(description);
        Guard(QStringLiteral("TfrmIncluirPerfil.btGravarClick"), [&] { FNewIdUser = ua.AddProfile(description); });
        saved = FNewIdUser != 0;
    }
    if (!saved) {
        MsgBoxBotoes(QStringLiteral("O perfil não foi gravado.\r") + ua.DataConnector()->LastError(), DialogKind::Error, mbOK, {});
        btGravar->setEnabled(true);
        return;
    }
    Guard(QStringLiteral("TfrmIncluirPerfil.btGravarClick"), [this] { fConsole.ReopenProfiles(FNewIdUser); });
    Close();
}

bool TfrmIncluirPerfil::FormKeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) return false;
    Close();
    return true;
}
