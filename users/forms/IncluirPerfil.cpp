/*
 * Shows a small dialog with one description field that either stores a new profile or renames an
 * existing one. The constructor builds the controls and, when altering, copies the id and name
 * from the current row of the console's profiles list. Saving hands the text to the user component
 * and, on success, has the console reopen its list with that id before closing. A failed save
 * shows the last database error and leaves the text as typed.
 */
#include "users/forms/IncluirPerfil.h"

#include "foundation/MsgBox.h"
#include "platform/db/DataSet.h"
#include "platform/ui/FormRows.h"
#include "users/DataConnector.h"
#include "users/UserAccess.h"
#include "users/forms/FormUserPerf.h"
#include "users/forms/UAGuard.h"
#include "users/forms/UAHeader.h"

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
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 6);
    page->addWidget(header.Panel);
    TFormRows form(this, 1, page);
    TFormRow nome = form.Linha();
    EditDescricao = nome.Campo<QLineEdit>("EditDescricao", {"lbNome", t.LabelName});
    lbNome = nome.Rotulo();
    EditDescricao->setMaxLength(30);
    btGravar = form.Botao<QPushButton>("btGravar", t.BtSave);
    btCancela = form.Botao<QPushButton>("btCancela", t.BtCancel);

    connect(btGravar, &QPushButton::clicked, this, &TfrmIncluirPerfil::btGravarClick);
    connect(btCancela, &QPushButton::clicked, this, [this] { Close(); });
    SetDialogButtons(btGravar, btCancela);

    if (altering) {
        TDataSet &profiles = console.ProfilesList();
        // The id is copied now, so the save addresses this profile whatever row the list stands on
        // later.
        FNewIdUser = profiles.FieldByName(QStringLiteral("IdUser")).AsInteger;
        EditDescricao->setText(profiles.FieldByName(QStringLiteral("Nome")).AsString);
    }
}

void TfrmIncluirPerfil::btGravarClick()
{
    // Disabled while saving, so a second click cannot store the profile twice. Only the failure
    // path enables it again, since success closes the dialog.
    btGravar->setEnabled(false);
    TUserAccess &ua = fConsole.UserAccess();
    QString description = EditDescricao->text();
    bool saved = false;
    if (FAltera) {
        saved = ua.ChangeProfile(FNewIdUser, description);
    } else {
        if (ua.OnAddProfile) ua.OnAddProfile(description);
        Guard(QStringLiteral("TfrmIncluirPerfil.btGravarClick"), [&] { FNewIdUser = ua.AddProfile(description); });
        // An id of 0 means nothing was stored: FNewIdUser starts at 0 and keeps that value if the
        // call ends before the assignment.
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
