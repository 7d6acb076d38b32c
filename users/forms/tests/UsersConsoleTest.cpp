/*
 * Drives the user and profile console as a person would: it finds buttons and fields by object
 * name, types, clicks, and then compares the database, the lists, the messages and the mails. Each
 * test gets to the console through the access item of the main window, and the add and change
 * forms appear as further MDI children. Buttons for change, delete and password act on the current
 * row of the list, so tests place that row first. Answers to dialogs have to be arranged before
 * the click that opens them.
 */
#include "MainWindowStub.h"
#include "UsersFixture.h"

#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/MenuItemEx.h"
#include "platform/db/DataSet.h"
#include "platform/net/tests/FakeSmtpServer.h"
#include "platform/net/tests/ParsedMail.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/OrdemTab.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"
#include "users/MailUserAccess.h"
#include "users/PasswordHash.h"
#include "users/UserAccess.h"
#include "users/forms/FormUserPerf.h"
#include "users/forms/IncluirPerfil.h"
#include "users/forms/IncluirUsuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

class UsersConsoleTest : public UsersFixture {
protected:
    // Start has to run first because it brings up the login window that TypeLogin fills in.
    void LogInAsSuporte()
    {
        Start();
        EXPECT_TRUE(TypeLogin(QStringLiteral("Suporte"), kSuportePassword));
    }
    // As Suporte, the initial login (logged in first when nobody is): the access item opens the
    // console.
    TFormUserPerf &OpenConsole()
    {
        // A UserID of 0 means that nobody is logged in. Tests that have already logged in, for
        // instance to add data first, therefore do not go through the login again.
        if (UA().CurrentUser().UserID == 0) LogInAsSuporte();
        EXPECT_TRUE(Item("Acesso")->isEnabled());
        Item("Acesso")->trigger();
        // Lets the posted events run so that the console can be looked up right afterwards.
        Settle();
        TFormUserPerf *console = Main().Forms.UserConsole();
        EXPECT_NE(console, nullptr);
        return *console;
    }

    template <class T>
    T *Child()
    {
        // Returns the first visible child of the wanted type, or null. The visibility test keeps a
        // form that is closed but still listed from counting as open, which is how tests tell that
        // a save has closed its form.
        for (TForm *form : Main().MDIChildren())
            if (auto *found = qobject_cast<T *>(form); found && found->isVisible()) return found;
        return nullptr;
    }

    // The page showing; its buttons and grid are found by their names.
    QWidget *UsersPage(TFormUserPerf &console) { return console.FrmFrame(); }

    // Answers the password dialog the next save opens.
    static void WhenPasswordAsked(const QString &password, bool ok = true)
    {
        // This function returns before the dialog exists, so password and ok are captured by
        // value; references would be dangling by the time the handler runs.
        WhenModal([password, ok](QWidget *w) {
            if (!ok) {
                w->findChild<QPushButton *>(QStringLiteral("BtCancel"))->click();
                return;
            }
            // The password is typed twice because the dialog has a field for it and one for its
            // confirmation; both get the same text here.
            Digitar(w->findChild<QLineEdit *>(QStringLiteral("edtSenha")), password);
            Digitar(w->findChild<QLineEdit *>(QStringLiteral("edtConfirmaSenha")), password);
            w->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
    }

    QString UserRow(const QString &login)
    {
        // Packs the row into one string such as "Rui Gomes|...|0|7|U|0" for a profile id of 7.
        // CONCAT_WS leaves NULL values out, so without the IFNULL a missing profile would shift
        // the columns after it.
        return Db().Value(QStringLiteral("SELECT CONCAT_WS('|', nomeExibicao, email, operadorMaster, IFNULL(idGrupoOperadores, 'null'), "
                                         "tipo, status) FROM acesso_operadores WHERE login = '%1'")
                              .arg(login));
    }
};

}  // namespace

TEST_F(UsersConsoleTest, TheAccessItemOpensTheConsoleOnTheUsersPage)
{
    TFormUserPerf &console = OpenConsole();
    EXPECT_TRUE(console.isVisible());
    EXPECT_EQ(console.windowTitle(), QStringLiteral("Segurança"));
    EXPECT_EQ(Controle<QLabel>(&console, "LbDescricao")->text(), QStringLiteral("Cadastro de Usuários"));
    EXPECT_EQ(console.Page(), TFormUserPerf::TPage::Users);
    EXPECT_EQ(Controle<QToolButton>(&console, "SpeedUser")->text(), QStringLiteral("Usuário"));
    EXPECT_EQ(Controle<QToolButton>(&console, "SpeedUserLog")->text(), QStringLiteral("Usuários Logados"));
    // The buttons and the grid belong to the page inside the console, while the tool buttons and
    // the title label are looked up from the console itself.
    QWidget *page = UsersPage(console);
    EXPECT_EQ(Controle<QPushButton>(page, "BtnClose")->text(), QStringLiteral("Sair"));
    EXPECT_EQ(Controle<QPushButton>(page, "btAdic")->text(), QStringLiteral("&Adicionar"));
    // On a fresh database the initial login is the only row.
    EXPECT_EQ(Controle<TDBGridEx>(page, "DbGridUser")->model()->rowCount(), 1);
    EXPECT_EQ(Controle<TDBGridEx>(page, "DbGridUser")->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));

    // Triggered again, the open console comes back instead of a second one.
    Item("Acesso")->trigger();
    Settle();
    EXPECT_EQ(Main().Forms.UserConsole(), &console);

    // Closing must also clear the pointer the main window keeps; Settle carries out pending
    // deletions before it is read.
    Controle<QPushButton>(page, "BtnClose")->click();
    Settle();
    EXPECT_EQ(Main().Forms.UserConsole(), nullptr);
}

TEST_F(UsersConsoleTest, AUserIsAddedChangedAndDeleted)
{
    FakeSmtpServer smtp;
    TMailUserAccess mail;
    mail.ServidorSMTP = QStringLiteral("127.0.0.1");
    mail.Porta = smtp.Port();
    mail.EmailRemetente = QStringLiteral("avisos@loja.com.br");
    ConfigureMainWindowMail(mail);
    // Set again after ConfigureMainWindowMail so that the mails go to the fake server whatever
    // port that call has put there.
    mail.Porta = smtp.Port();
    // Replaces the fixture's recording mail object, so this test sends through the SMTP component
    // and can read the mails as received.
    UA().SetMailUserAccess(&mail);
    LogInAsSuporte();
    // Added before the form opens so that ComboPerfil can offer it.
    const int caixa = UA().AddProfile(QStringLiteral("Caixa"));
    TFormUserPerf &console = OpenConsole();
    QWidget *page = UsersPage(console);

    Controle<QPushButton>(page, "btAdic")->click();
    Settle();
    TfrmIncluirUsuario *add = Child<TfrmIncluirUsuario>();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(Controle<QLabel>(add, "LbDescricao")->text(), QStringLiteral("Adicionar Usuário"));
    // The tab order also lists controls that are not shown, such as ckUserExpired, which is
    // checked to be invisible below.
    EXPECT_EQ(OrdemDoTab(add), (std::vector<std::string>{"EditNome", "EditLogin", "EditEmail", "ckPrivilegiado", "ComboPerfil",
                                                         "btlimpa", "ckUserExpired", "SpinExpira", "ComboStatus", "btGravar",
                                                         "btCancela"}));
    // A new user's status cannot be chosen; the same box is enabled when an existing user is
    // changed.
    EXPECT_FALSE(Controle<QComboBox>(add, "ComboStatus")->isEnabled());
    EXPECT_TRUE(Controle<QCheckBox>(add, "ckPrivilegiado")->isVisible());
    EXPECT_FALSE(Controle<QCheckBox>(add, "ckUserExpired")->isVisible());
    Digitar(Controle<QLineEdit>(add, "EditNome"), QStringLiteral("Rui Gomes"));
    Digitar(Controle<QLineEdit>(add, "EditLogin"), QStringLiteral("rui"));
    Digitar(Controle<QLineEdit>(add, "EditEmail"), QStringLiteral("rui@loja.com.br"));
    Controle<QComboBox>(add, "ComboPerfil")->setCurrentIndex(Controle<QComboBox>(add, "ComboPerfil")->findText(QStringLiteral("Caixa")));
    // Arranged before the click, since the save opens the password dialog and waits for it.
    WhenPasswordAsked(QStringLiteral("Xq7#vendas"));
    Controle<QPushButton>(add, "btGravar")->click();
    Settle();
    EXPECT_EQ(Child<TfrmIncluirUsuario>(), nullptr);
    // Reads as name, email, not privileged (0), the profile's id, type U and status 0.
    EXPECT_EQ(UserRow(QStringLiteral("rui")), QStringLiteral("Rui Gomes|rui@loja.com.br|0|%1|U|0").arg(caixa));
    // The column is checked through PasswordMatches because it does not hold the password as
    // typed.
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Xq7#vendas"), Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE login = 'rui'"))));
    // After the save the list stands on the new user. The click on BtAlt below relies on this, as
    // it changes the current row.
    EXPECT_EQ(console.UsersList().FieldByName(QStringLiteral("Login")).AsString(), QStringLiteral("rui"));
    // The new user's notice carries the password just set and his data.
    ASSERT_EQ(smtp.Mails().size(), 1);
    const QString text = ParseMail(smtp.Mails()[0].data).text;
    EXPECT_TRUE(text.contains(QStringLiteral("Xq7#vendas"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("rui"))) << text.toStdString();
    // A ":senha" left in the text would mean that the placeholder was not replaced.
    EXPECT_FALSE(text.contains(QStringLiteral(":senha")));

    // Kept to show after the change that saving other data does not touch the password.
    const QString stored = Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE login = 'rui'"));
    Controle<QPushButton>(page, "BtAlt")->click();
    Settle();
    TfrmIncluirUsuario *change = Child<TfrmIncluirUsuario>();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(Controle<QLabel>(change, "LbDescricao")->text(), QStringLiteral("Alterar Usuário"));
    EXPECT_EQ(Controle<QLineEdit>(change, "EditNome")->text(), QStringLiteral("Rui Gomes"));
    EXPECT_EQ(Controle<QComboBox>(change, "ComboPerfil")->currentText(), QStringLiteral("Caixa"));
    EXPECT_TRUE(Controle<QComboBox>(change, "ComboStatus")->isEnabled());
    Controle<QLineEdit>(change, "EditNome")->setText(QStringLiteral("Rui G. Gomes"));
    Controle<QCheckBox>(change, "ckPrivilegiado")->setChecked(true);
    // Takes the profile away, which the change form stores as 0 and not as NULL.
    Controle<QPushButton>(change, "btlimpa")->click();
    Controle<QComboBox>(change, "ComboStatus")->setCurrentIndex(1);
    // No password answer is arranged here, because saving a change does not ask for one.
    Controle<QPushButton>(change, "btGravar")->click();
    Settle();
    // The privileged flag is stored as -1 when ticked, the cleared profile as 0, and the second
    // entry of ComboStatus as status 1.
    EXPECT_EQ(UserRow(QStringLiteral("rui")), QStringLiteral("Rui G. Gomes|rui@loja.com.br|-1|0|U|1"));
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE login = 'rui'")), stored);
    ASSERT_EQ(smtp.Mails().size(), 2);
    // The notice of a change says "Não Alterada", as no new password was set.
    EXPECT_TRUE(ParseMail(smtp.Mails()[1].data).text.contains(QStringLiteral("Não Alterada")));

    const int rui = Db().Value(QStringLiteral("SELECT idOperador FROM acesso_operadores WHERE login = 'rui'")).toInt();
    // One row in each rights table, so that the counts after the deletion have something to prove.
    UA().AddRight(rui, QStringLiteral("Pedidos1"));
    UA().AddRightEX(rui, QStringLiteral("NERP"), QStringLiteral("BtnOk"), QStringLiteral("fchPessoas"));
    // Deleting acts on the current row, so the list is put on "rui" explicitly.
    console.UsersList().Locate(QStringLiteral("Login"), Variant(QStringLiteral("rui")));
    // Drops earlier messages; the comparison below expects the question about the deletion and
    // nothing else.
    TakeMessages();
    fDialogs.QueueAnswer(mrYes);
    Controle<QPushButton>(page, "BtExclui")->click();
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Confirma excluir o usuário \"rui\" ?")});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_operadores WHERE login = 'rui'")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_menu WHERE idOperador = %1").arg(rui)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_menuex WHERE idOperador = %1").arg(rui)), 0);
    // Only the initial login is left, and the grid shows this without being reopened by the test.
    EXPECT_EQ(Controle<TDBGridEx>(page, "DbGridUser")->model()->rowCount(), 1);
}

TEST_F(UsersConsoleTest, AddingStopsAtAnExistingLoginOrACancelledPassword)
{
    TFormUserPerf &console = OpenConsole();
    Controle<QPushButton>(UsersPage(console), "btAdic")->click();
    Settle();
    TfrmIncluirUsuario *add = Child<TfrmIncluirUsuario>();
    ASSERT_NE(add, nullptr);
    Digitar(Controle<QLineEdit>(add, "EditNome"), QStringLiteral("Outro"));
    // The login is already taken, so the save stops with a message and no password dialog needs an
    // answer.
    Digitar(Controle<QLineEdit>(add, "EditLogin"), QStringLiteral("Suporte"));
    TakeMessages();
    fDialogs.QueueAnswer(mrOk);
    Controle<QPushButton>(add, "btGravar")->click();
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("O Usuário \"Suporte\" já está cadastrado no sistema !!")});
    // The button has to work again after the refusal so that the login can be corrected in the
    // same form.
    EXPECT_TRUE(Controle<QPushButton>(add, "btGravar")->isEnabled());

    Controle<QLineEdit>(add, "EditLogin")->setText(QStringLiteral("novo"));
    // The second argument makes the handler press "BtCancel"; the password is not used then.
    WhenPasswordAsked(QString(), false);
    Controle<QPushButton>(add, "btGravar")->click();
    Settle();
    // The same form is still open with its input, and no row was written for "novo".
    EXPECT_EQ(Child<TfrmIncluirUsuario>(), add);
    EXPECT_TRUE(Controle<QPushButton>(add, "btGravar")->isEnabled());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_operadores WHERE login = 'novo'")), 0);
}

TEST_F(UsersConsoleTest, TheInitialLoginsRowIsProtected)
{
    TFormUserPerf &console = OpenConsole();
    QWidget *page = UsersPage(console);
    // The list holds only the initial login here, so the buttons show the state for that row.
    EXPECT_FALSE(Controle<QPushButton>(page, "BtExclui")->isEnabled());
    EXPECT_FALSE(Controle<QPushButton>(page, "BtPass")->isEnabled());
    EXPECT_TRUE(Controle<QPushButton>(page, "BtAcess")->isEnabled());  // Suporte himself is logged in
    Controle<QPushButton>(page, "BtAlt")->click();
    Settle();
    TfrmIncluirUsuario *change = Child<TfrmIncluirUsuario>();
    ASSERT_NE(change, nullptr);
    // The row may still be opened for a change, but its login and its status cannot be edited.
    EXPECT_FALSE(Controle<QLineEdit>(change, "EditLogin")->isEnabled());
    EXPECT_FALSE(Controle<QComboBox>(change, "ComboStatus")->isEnabled());
    Controle<QPushButton>(change, "btCancela")->click();

    AddUser(QStringLiteral("ana"), QStringLiteral("Ana#2024x"), QStringLiteral("Ana"));
    // The user was added past the console, so the list has to be read again before it can be
    // found.
    console.ReopenUsers(0);
    ASSERT_TRUE(console.UsersList().Locate(QStringLiteral("Login"), Variant(QStringLiteral("ana"))));
    // The buttons follow the current row: on an ordinary user both are enabled again.
    EXPECT_TRUE(Controle<QPushButton>(page, "BtExclui")->isEnabled());
    EXPECT_TRUE(Controle<QPushButton>(page, "BtPass")->isEnabled());
}

TEST_F(UsersConsoleTest, TheConsoleSetsAUsersPassword)
{
    LogInAsSuporte();
    // Added before the console opens, so the list already contains her and needs no reopening.
    const int ana = AddUser(QStringLiteral("ana"), QStringLiteral("Ana#2024x"), QStringLiteral("Ana"));
    TFormUserPerf &console = OpenConsole();
    ASSERT_TRUE(console.UsersList().Locate(QStringLiteral("Login"), Variant(QStringLiteral("ana"))));
    WhenPasswordAsked(QStringLiteral("Nova#9977"));
    Controle<QPushButton>(UsersPage(console), "BtPass")->click();
    Settle();
    const QString stored = Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE idOperador = %1").arg(ana));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Nova#9977"), stored));
    // The old password must stop matching, which shows that the stored value was really replaced.
    EXPECT_FALSE(PasswordMatches(QStringLiteral("Ana#2024x"), stored));
}

TEST_F(UsersConsoleTest, AProfileIsAddedRenamedAndDeleted)
{
    TFormUserPerf &console = OpenConsole();
    Controle<QToolButton>(&console, "SpeedPerfil")->click();
    ASSERT_EQ(console.Page(), TFormUserPerf::TPage::Profiles);
    EXPECT_EQ(Controle<QLabel>(&console, "LbDescricao")->text(), QStringLiteral("Perfil de Usuários"));
    // Fetched after the switch because FrmFrame returns the page now showing; the users page has
    // no profile buttons.
    QWidget *page = console.FrmFrame();
    EXPECT_EQ(Controle<TDBGridEx>(page, "DbGridPerf")->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Perfil"));

    Controle<QPushButton>(page, "BtnAddPer")->click();
    Settle();
    TfrmIncluirPerfil *add = Child<TfrmIncluirPerfil>();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(OrdemDoTab(add), (std::vector<std::string>{"EditDescricao", "btGravar", "btCancela"}));
    EXPECT_EQ(Controle<QLabel>(add, "LbDescricao")->text(), QStringLiteral("Adicionar Perfil"));
    Digitar(Controle<QLineEdit>(add, "EditDescricao"), QStringLiteral("Caixa"));
    Controle<QPushButton>(add, "btGravar")->click();
    Settle();
    // Selecting by type is enough while there is just one profile. An empty result would give 0
    // and fail the next check, which also rules out id 1.
    const int caixa = Db().Value(QStringLiteral("SELECT idOperador FROM acesso_operadores WHERE tipo = 'P'")).toInt();
    ASSERT_GT(caixa, 1);
    EXPECT_EQ(console.ProfilesList().FieldByName(QStringLiteral("Nome")).AsString(), QStringLiteral("Caixa"));

    // Works on the profile just added, on which the list was left by the save.
    Controle<QPushButton>(page, "BtnAltPer")->click();
    Settle();
    TfrmIncluirPerfil *change = Child<TfrmIncluirPerfil>();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(Controle<QLineEdit>(change, "EditDescricao")->text(), QStringLiteral("Caixa"));
    Controle<QLineEdit>(change, "EditDescricao")->setText(QStringLiteral("Caixa Loja"));
    Controle<QPushButton>(change, "btGravar")->click();
    Settle();
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT nomeExibicao FROM acesso_operadores WHERE idOperador = %1").arg(caixa)),
              QStringLiteral("Caixa Loja"));

    Controle<QPushButton>(page, "BtnAddPer")->click();
    Settle();
    Controle<QPushButton>(Child<TfrmIncluirPerfil>(), "btCancela")->click();  // "Cancelar" writes nothing
    Settle();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_operadores WHERE tipo = 'P'")), 1);

    // The profile gets a member and a right: the member makes the deletion ask first, the right
    // shows that its rows are removed too.
    AddUser(QStringLiteral("ana"), QStringLiteral("Ana#2024x"), QStringLiteral("Ana"), {}, caixa);
    UA().AddRight(caixa, QStringLiteral("Pedidos1"));
    TakeMessages();
    // The first click is answered with No and must leave the profile alone; the second one below
    // is answered with Yes and carries the deletion out.
    fDialogs.QueueAnswer(mrNo);
    Controle<QPushButton>(page, "BtnExcPer")->click();
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Existem usuários com o perfil \"Caixa Loja\". Confirma excluir?")});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_operadores WHERE tipo = 'P'")), 1);
    fDialogs.QueueAnswer(mrYes);
    Controle<QPushButton>(page, "BtnExcPer")->click();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_operadores WHERE tipo = 'P'")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_menu WHERE idOperador = %1").arg(caixa)), 0);
    // Ana stays and only loses her group. IFNULL gives the missing value a text to compare with.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT IFNULL(idGrupoOperadores, 'null') FROM acesso_operadores WHERE login = 'ana'")),
              QStringLiteral("null"));
}

TEST_F(UsersConsoleTest, AProfileWithoutUsersGoesWithoutAQuestionAndAnEventCanRefuse)
{
    LogInAsSuporte();
    UA().AddProfile(QStringLiteral("Vazio"));
    UA().AddProfile(QStringLiteral("Fixo"));
    // Called with the profile's id before it is deleted. Returning without touching canDelete lets
    // the deletion go on, as for "Vazio"; setting it to false stops it and the message is shown.
    UA().OnDeleteProfile = [this](int id, QString &message, bool &canDelete) {
        if (Db().Value(QStringLiteral("SELECT nomeExibicao FROM acesso_operadores WHERE idOperador = %1").arg(id)) != QStringLiteral("Fixo"))
            return;
        message = QStringLiteral("Perfil do sistema");
        canDelete = false;
    };
    TFormUserPerf &console = OpenConsole();
    Controle<QToolButton>(&console, "SpeedPerfil")->click();
    QWidget *page = console.FrmFrame();
    ASSERT_TRUE(console.ProfilesList().Locate(QStringLiteral("Nome"), Variant(QStringLiteral("Vazio"))));
    TakeMessages();
    // No answer is queued, since a profile without users is deleted without a question.
    Controle<QPushButton>(page, "BtnExcPer")->click();
    EXPECT_TRUE(TakeMessages().isEmpty());
    ASSERT_TRUE(console.ProfilesList().Locate(QStringLiteral("Nome"), Variant(QStringLiteral("Fixo"))));
    // This answers the message of the refusal, which has only to be acknowledged.
    fDialogs.QueueAnswer(mrOk);
    Controle<QPushButton>(page, "BtnExcPer")->click();
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Perfil do sistema")});
    // The names of all remaining profiles in one value: "Vazio" is gone and "Fixo" was kept.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(nomeExibicao) FROM acesso_operadores WHERE tipo = 'P'")),
              QStringLiteral("Fixo"));
}

TEST_F(UsersConsoleTest, WithProfilesOffTheirControlsAreHidden)
{
    // Switched off before the console opens, so that the console and the add form both come up
    // without their profile controls.
    UA().UserProfile().Active = false;
    TFormUserPerf &console = OpenConsole();
    EXPECT_FALSE(Controle<QToolButton>(&console, "SpeedPerfil")->isVisible());
    Controle<QPushButton>(UsersPage(console), "btAdic")->click();
    Settle();
    TfrmIncluirUsuario *add = Child<TfrmIncluirUsuario>();
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(Controle<QComboBox>(add, "ComboPerfil")->isVisible());
    EXPECT_FALSE(Controle<QPushButton>(add, "btlimpa")->isVisible());
}
