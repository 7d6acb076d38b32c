/*
 * Runs the dialog that adds a user or alters the one at the current row of the console's users
 * list. The constructor lays out the fields, then sets the texts, fills the profiles and hides
 * what the settings leave out, and when altering loads the row's values. Saving goes through a
 * guarded call that reads the fields and takes one of two paths: a change is written directly,
 * while a new user must have a free login and a password typed in a second dialog. Either path may
 * send a mail notice, then reopens the users list and lets the dialog close.
 */
#include "users/forms/IncluirUsuario.h"

#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "platform/db/DataSet.h"
#include "platform/ui/FormRows.h"
#include "platform/values/Exception.h"
#include "users/DataConnector.h"
#include "users/MailUserAccess.h"
#include "users/UserAccess.h"
#include "users/forms/FormUserPerf.h"
#include "users/forms/Named_p.h"
#include "users/forms/SenhaForm.h"
#include "users/forms/UAGuard.h"
#include "users/forms/UAHeader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The mail component of the main window, when it is one that sends the user notices.
TMailUserAccess *Mail(TUserAccess &ua) { return dynamic_cast<TMailUserAccess *>(ua.MailUserAccess()); }

}  // namespace

TfrmIncluirUsuario::TfrmIncluirUsuario(TFormUserPerf &console, bool altering, QWidget *parent)
    : TForm(parent), FAltera(altering), fConsole(console)
{
    setObjectName(QStringLiteral("frmIncluirUsuario"));
    SetKeyPreview(true);
    const TUAHeader header = MakeHeader(this, "Panel1", "LbDescricao");
    LbDescricao = header.Label;
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 6);
    page->addWidget(header.Panel);
    // Two pairs, the second (the days' caption, the profile's clearing button) as narrow as it is;
    // the captions' texts come from the settings (SetUserForm).
    TFormRows form(this, 2, page);
    form.Grade()->setColumnStretch(3, 0);
    const QString semTexto;
    TFormRow nome = form.Linha();
    EditNome = nome.Campo<QLineEdit>(2, "EditNome", {"lbNome", semTexto});
    lbNome = nome.Rotulo();
    EditNome->setMaxLength(30);
    TFormRow login = form.Linha();
    EditLogin = login.Campo<QLineEdit>(2, "EditLogin", {"lbLogin", semTexto});
    lbLogin = login.Rotulo();
    EditLogin->setMaxLength(30);
    TFormRow email = form.Linha();
    EditEmail = email.Campo<QLineEdit>(2, "EditEmail", {"lbEmail", semTexto});
    lbEmail = email.Rotulo();
    EditEmail->setMaxLength(150);
    ckPrivilegiado = form.Linha().Campo<QCheckBox>(2, "ckPrivilegiado", semTexto);
    TFormRow perfil = form.Linha();
    ComboPerfil = perfil.Campo<QComboBox>("ComboPerfil", {"lbPerfil", semTexto});
    lbPerfil = perfil.Rotulo();
    btlimpa = perfil.Campo<QPushButton>("btlimpa", "", QStringLiteral("X"));
    ckUserExpired = form.Linha().Campo<QCheckBox>(2, "ckUserExpired", semTexto);
    TFormRow expira = form.Linha();
    SpinExpira = expira.Campo<QSpinBox>("SpinExpira", {"LabelExpira", semTexto});
    LabelExpira = expira.Rotulo();
    // QSpinBox clamps what it is given: a stored value of 5 loaded by Preencher is shown as 10,
    // and one of 120 as 100.
    SpinExpira->setRange(10, 100);
    SpinExpira->setValue(10);
    LabelDias = expira.Controle<QLabel>("LabelDias");
    TFormRow status = form.Linha();
    ComboStatus = status.Campo<QComboBox>("ComboStatus", {"Label1", semTexto});
    Label1 = status.Rotulo();
    btGravar = form.Botao<QPushButton>("btGravar");
    btCancela = form.Botao<QPushButton>("btCancela");

    // Index -1 means no profile, which Gravar passes on as profile 0.
    connect(btlimpa, &QPushButton::clicked, this, [this] { ComboPerfil->setCurrentIndex(-1); });
    // This also fires when Preencher ticks the box, so a user who never expires opens with the
    // days disabled. The number stays in the field and is still passed on saving.
    connect(ckUserExpired, &QCheckBox::toggled, this, [this](bool neverExpires) { SpinExpira->setEnabled(!neverExpires); });
    connect(btGravar, &QPushButton::clicked, this, &TfrmIncluirUsuario::btGravarClick);
    connect(btCancela, &QPushButton::clicked, this, [this] { Close(); });
    SetDialogButtons(btGravar, btCancela);

    // The order matters: Preencher looks up the user's profile among the items Execute added and
    // picks a status from those SetUserForm added. It must also come after SetUserForm to have the
    // last word on whether the status can be changed.
    SetUserForm();
    Execute();
    if (FAltera) Preencher();
}

void TfrmIncluirUsuario::SetUserForm()
{
    const TUAAddUserFormMSG &t = fConsole.UserAccess().UserSettings().AddChangeUser();
    setWindowTitle(t.WindowCaption);
    LbDescricao->setText(FAltera ? t.LabelChange : t.LabelAdd);
    Label1->setText(t.LabelStatus);
    lbNome->setText(t.LabelName);
    lbLogin->setText(t.LabelLogin);
    lbEmail->setText(t.LabelEmail);
    ckPrivilegiado->setText(t.CheckPrivileged);
    lbPerfil->setText(t.LabelPerfil);
    LabelExpira->setText(t.ExpiredIn);
    LabelDias->setText(t.Day);
    ckUserExpired->setText(t.CheckExpira);
    btGravar->setText(t.BtSave);
    btCancela->setText(t.BtCancel);
    // The position is the stored value: Gravar passes the index as it is, so 0 must stay the
    // active entry and 1 the disabled one.
    ComboStatus->addItems({t.StatusActive, t.StatusDisabled});
    ComboStatus->setCurrentIndex(0);
    // AddUser takes no status, so there is a choice only when altering.
    ComboStatus->setEnabled(FAltera);
}

// Fits the dialog to the settings. Each profile goes into the combo with its name as text and its
// id as item data; Preencher searches by that id and Gravar reads it back, so the names need not
// be unique.
void TfrmIncluirUsuario::Execute()
{
    TUserAccess &ua = fConsole.UserAccess();
    if (ua.UserProfile().Active) {
        fConsole.ReopenProfiles(0);
        TDataSet &profiles = fConsole.ProfilesList();
        for (profiles.First(); !profiles.Eof(); profiles.Next())
            ComboPerfil->addItem(profiles.FieldByName(QStringLiteral("Nome")).AsString,
                                 profiles.FieldByName(QStringLiteral("IdUser")).AsInteger());
        // Adding the first item to an empty combo selects it, so the selection is cleared to keep
        // a new user from getting that profile unasked.
        ComboPerfil->setCurrentIndex(-1);
    } else {
        for (QWidget *w : {static_cast<QWidget *>(lbPerfil), static_cast<QWidget *>(ComboPerfil), static_cast<QWidget *>(btlimpa)})
            w->hide();
    }
    const bool expiry = ua.Login().ActiveDateExpired;
    // The privileged box is hidden in just one case: expiry is on and UsePrivilegedField is off.
    // Hidden, it still keeps its state, which Gravar passes on.
    ckPrivilegiado->setVisible(!expiry || ua.User().UsePrivilegedField);
    ckUserExpired->setVisible(expiry);
    for (QWidget *w : {static_cast<QWidget *>(SpinExpira), static_cast<QWidget *>(LabelExpira), static_cast<QWidget *>(LabelDias)})
        w->setVisible(expiry);
    const TEditCharCase charCase = ua.Login().CharCaseUser;
    if (charCase != TEditCharCase::ecNormal)
        connect(EditLogin, &QLineEdit::textEdited, this, [this, charCase](const QString &text) {
            const int cursor = EditLogin->cursorPosition();
            EditLogin->setText(ApplyCharCase(text, charCase));
            // setText moves the cursor to the end. Putting it back lets the operator go on typing
            // in the middle of the login.
            EditLogin->setCursorPosition(cursor);
        });
}

// The values of the users list's current row.
void TfrmIncluirUsuario::Preencher()
{
    TUserAccess &ua = fConsole.UserAccess();
    TDataSet &users = fConsole.UsersList();
    LbDescricao->setProperty("tag", users.FieldByName(QStringLiteral("IdUser")).AsInteger());
    vNovoIDUsuario = users.FieldByName(QStringLiteral("IdUser")).AsInteger;
    EditNome->setText(users.FieldByName(QStringLiteral("Nome")).AsString);
    EditLogin->setText(users.FieldByName(QStringLiteral("Login")).AsString);
    EditEmail->setText(users.FieldByName(QStringLiteral("Email")).AsString);
    // findData gives -1 when no item has the id, so a user whose profile is not in the list opens
    // with the combo empty.
    ComboPerfil->setCurrentIndex(ComboPerfil->findData(users.FieldByName(QStringLiteral("Perfil")).AsInteger()));
    ckPrivilegiado->setChecked(users.FieldByName(QStringLiteral("Privilegiado")).AsInteger != 0);
    ckUserExpired->setChecked(users.FieldByName(QStringLiteral("UserNaoExpira")).AsInteger != 0);
    SpinExpira->setValue(users.FieldByName(QStringLiteral("DaysOfExpire")).AsInteger);
    ComboStatus->setCurrentIndex(users.FieldByName(QStringLiteral("UserInative")).AsInteger == 0 ? 0 : 1);
    // The comparison is exact and uses the login just loaded into the field, so it has to follow
    // the setText above. For the protected initial user both login and status are locked, while
    // the other fields stay open.
    const bool isProtected = ua.User().ProtectAdministrator && EditLogin->text() == ua.Login().InitialLogin().User;
    ComboStatus->setEnabled(!isProtected);
    EditLogin->setEnabled(!isProtected);
}

void TfrmIncluirUsuario::btGravarClick()
{
    btGravar->setEnabled(false);
    bool saved = false;
    // saved stays false if Gravar ends by an exception, so the button comes back and the operator
    // can try again.
    Guard(QStringLiteral("TfrmIncluirUsuario.btGravarClick"), [&] { saved = Gravar(); });
    if (saved) {
        Close();
        return;
    }
    btGravar->setEnabled(true);
}

// False when nothing was stored (the reason was shown); the dialog then stays as typed.
bool TfrmIncluirUsuario::Gravar()
{
    TUserAccess &ua = fConsole.UserAccess();
    const QString nome = EditNome->text();
    const QString login = EditLogin->text();
    const QString email = EditEmail->text();
    const int perfil = ComboPerfil->currentIndex() < 0 ? 0 : ComboPerfil->currentData().toInt();
    const bool privilegiado = ckPrivilegiado->isChecked();
    // Never expiring is stored as -1 and expiring as 0; Preencher reads any value other than 0 as
    // ticked.
    const int naoExpira = ckUserExpired->isChecked() ? -1 : 0;
    const int dias = SpinExpira->value();
    const auto notWritten = [&ua] {
        MsgBoxBotoes(QStringLiteral("O usuário não foi gravado.\r") + ua.DataConnector()->LastError(), DialogKind::Error, mbOK, {});
        return false;
    };

    if (FAltera) {
        if (!ua.ChangeUser(vNovoIDUsuario, login, nome, email, perfil, naoExpira, dias, ComboStatus->currentIndex(), privilegiado))
            return notWritten();
        if (TMailUserAccess *mail = Mail(ua); mail && mail->AlteraUsuario().Ativo) {
            // The change is already stored here, so a failed notice is only logged and the save
            // still counts as done.
            try {
                mail->EnviaEmailAlteraUsuario(nome, login, QStringLiteral("Não Alterada"), email, QString::number(perfil));
            } catch (const Exception &e) {
                ua.Log(MotivoDaFalha(e), 2);
            }
        }
    } else {
        // Checked before the password is asked for, so a taken login costs the operator no typing.
        // The path for altering does not make this check.
        if (ua.ExisteUsuario(login)) {
            MsgBoxBotoes(QString(ua.UserSettings().CommonMessages().UsuarioExiste).replace(QStringLiteral("%s"), login),
                         DialogKind::Warning, mbOK, {});
            return false;
        }
        TSenhaForm senha(ua, nome, login);
        // Leaving the password dialog without OK stores nothing and returns to this dialog with
        // its fields intact.
        if (senha.ShowModal() != mrOk) return false;
        const QString password = senha.Senha();
        vNovoIDUsuario = ua.AddUser(login, password, nome, email, perfil, naoExpira, dias, privilegiado);
        // AddUser reports failure with id 0. Returning here keeps a notice from going out for a
        // user who was not stored.
        if (vNovoIDUsuario == 0) return notWritten();
        // The new user's first password, just typed: the only password a notice ever carries.
        if (TMailUserAccess *mail = Mail(ua); mail && mail->AdicionaUsuario().Ativo) {
            try {
                mail->EnviaEmailAdicionaUsuario(nome, login, password, email, QString::number(perfil));
            } catch (const Exception &e) {
                ua.Log(MotivoDaFalha(e), 0);
            }
        }
    }
    // Reached with a valid id on both paths: the one loaded by Preencher or the one AddUser has
    // just returned.
    fConsole.ReopenUsers(vNovoIDUsuario);
    return true;
}

bool TfrmIncluirUsuario::FormKeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) return false;
    Close();
    return true;
}
