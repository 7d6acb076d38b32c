/*
 * Checks what one start of the program does to the user tables of a test database, and how
 * passwords, row keys and the connector behave afterwards. A test may first lay out older tables
 * through Db(); Start then configures a component on a new window and runs EnsureTables, which
 * creates or widens tables, fills in row keys and sets up the initial login. The results are read
 * back through Db(), a connection separate from the component's, so only committed work is seen.
 * When a start gives the initial login its rights, a message appears, and its answer must be
 * queued beforehand.
 */
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"
#include "test_support/TestDatabase.h"
#include "users/tests/LogDeErros.h"
#include "users/FireDACConn.h"
#include "users/MainWindowValues.h"
#include "users/Encrypt.h"
#include "users/PasswordHash.h"
#include "users/UserAccess.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Start hands this to the component, and the tests compare stored hashes with it. It mixes upper
// and lower case and ends in digits, which the spelling test relies on.
const QString kInitialPassword = QStringLiteral("Inicial#10");

// The main window as far as the component sees it: the menu whose "Acesso1" item holds the
// three items the initial login gets.
struct MainWindow {
    // The root of the tree: every item below is its child or descendant and is deleted with it.
    QObject form;
    MainWindow()
    {
        form.setObjectName(QStringLiteral("frmPrincipal"));
        auto *menu = new QObject(&form);
        menu->setObjectName(QStringLiteral("MainMenu"));
        // The named items hang one level below this unnamed one, so Acesso1 is not a direct child
        // of MainMenu and a search among direct children would miss it.
        auto *top = new QObject(menu);  // the menu's unnamed top item
        auto *acesso1 = new QObject(top);
        acesso1->setObjectName(QStringLiteral("Acesso1"));
        for (const char *name : {"Acesso", "TrocarSenha", "LoginLogout1"}) {
            auto *item = new QObject(acesso1);
            item->setObjectName(QString::fromLatin1(name));
        }
        // Sits beside Acesso1, outside its children. The rights expected for the initial login do
        // not include it.
        auto *sobre = new QObject(top);
        sobre->setObjectName(QStringLiteral("Sobre1"));
    }
};

// Binds the connector to the test connection and pins the clock and home folder, but starts no
// component. Each test calls Start itself, after preparing whatever tables it wants found.
class UserTablesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so the failure has to
        // be asked for here.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(fHome.isValid());
        // The error log is read back from this same folder, which keeps one test's log out of the
        // next.
        qputenv("NERP_HOME", fHome.path().toUtf8());
        // Expiry dates are counted from today, so the expected texts hold only with a fixed day: 2
        // March 2024 plus 30 days is 01/04/2024.
        Clock::SetFixed(QDateTime(QDate(2024, 3, 2), QTime(10, 0)));
        fConnector.setObjectName(QStringLiteral("UAFireDACConn1"));
        Conexao().SetName(QStringLiteral("FDConnection"));
        fConnector.SetConnection(&Conexao(), QStringLiteral("DM1"));
    }
    // The clock and the environment variable belong to the whole process; left set, they would
    // reach into later tests.
    void TearDown() override
    {
        Clock::Reset();
        qunsetenv("NERP_HOME");
        DbTest::TearDown();
    }

    // A new start of the program: a fresh component on the main window, configured as it is.
    TUserAccess &Start(bool checkValidationKey = false)
    {
        // Each start gets its own window, and the earlier ones stay in the list, so a component
        // returned before is still usable after another Start.
        fWindows.push_back(std::make_unique<MainWindow>());
        auto *ua = new TUserAccess(&fWindows.back()->form);
        TUAInstallationValues values;
        values.InitialLoginPassword = kInitialPassword;
        values.InitialLoginEmail = QStringLiteral("suporte@loja.com.br");
        ConfigureMainWindowUserAccess(*ua, &fWindows.back()->form, &fConnector, values);
        // Set after the configuration and before EnsureTables, so the work on the tables already
        // runs with the test's choice.
        ua->CheckValidationKey = checkValidationKey;
        ua->EnsureTables();
        return *ua;
    }

    // Lists each column's name and type in table order, so a test sees a missing, moved or retyped
    // column in one comparison. BINARY makes the table name match by exact case, and DATABASE()
    // keeps other schemas out.
    QString Columns(const char *table)
    {
        return Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(COLUMN_NAME, ' ', COLUMN_TYPE) ORDER BY ORDINAL_POSITION "
                                         "SEPARATOR ', ') FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                         "AND TABLE_NAME = BINARY '%1'")
                              .arg(QLatin1String(table)));
    }
    int Count(const QString &sql) { return Db().Value(sql).toInt(); }
    QString ErrorLog() { return LerLogDeErros(fHome.path()); }

    QTemporaryDir fHome;
    TUAFireDACConn fConnector;
    ScopedScriptedDialogs fDialogs;
    // Declared last and so destroyed first: the windows go while the connector and the scripted
    // dialogs, which their components were given, still exist.
    std::vector<std::unique_ptr<MainWindow>> fWindows;
};

}  // namespace

// Covers the whole first start: table layouts, the initial login's row, its rights and the message
// shown. The empty error log at the end shows that no step failed quietly along the way.
TEST_F(UserTablesTest, AFreshDatabaseGetsTheFiveTablesAndTheInitialLogin)
{
    fDialogs.QueueAnswer(mrOk);
    TUserAccess &ua = Start();

    EXPECT_EQ(Columns("acesso_operadores"),
              QStringLiteral("idOperador int(10), nomeExibicao varchar(30), login varchar(30), senha varchar(250), "
                             "dataExpiracao char(10), userExpired int(11), userDaySun int(11), email varchar(150), "
                             "operadorMaster int(11), tipo char(1), idGrupoOperadores int(11), keyUsers varchar(250), status int(11), "
                             "trocarSenha int(11), senhaTemporaria varchar(250), validadeSenhaTemporaria varchar(19), "
                             "keySenhaTemporaria varchar(250)"));
    EXPECT_EQ(Columns("acesso_menu"), QStringLiteral("idOperador int(10), modulo varchar(50), menu varchar(50), keyForm varchar(250)"));
    EXPECT_EQ(Columns("acesso_menuex"),
              QStringLiteral("idOperador int(10), modulo varchar(50), menu varchar(50), nomeForm varchar(50), keyForm varchar(250)"));
    EXPECT_EQ(Columns("acesso_logados"),
              QStringLiteral("idLogin char(38), idOperador int(11), modulo varchar(50), maquina varchar(50), data varchar(14)"));
    EXPECT_EQ(Columns("logs"),
              QStringLiteral("APPLICATIONID varchar(250), IDUSER int(10), MSG varchar(250), DATA varchar(14), NIVEL int(11)"));

    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_operadores")), 1);
    // The order is that of the CONCAT_WS list. The expiry is the fixed day plus the 30 in
    // userDaySun, and the last 1 is trocarSenha.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT CONCAT_WS('|', idOperador, nomeExibicao, login, email, operadorMaster, tipo, "
                                        "idGrupoOperadores, dataExpiracao, userExpired, userDaySun, status, trocarSenha) FROM acesso_operadores")),
              QStringLiteral("1|Suporte|Suporte|suporte@loja.com.br|-1|U|0|01/04/2024|0|30|0|1"));  // to be changed at first use
    // The column holds a hash, so it is checked with PasswordMatches and not compared as text. The
    // row key covers the id, the login and this stored value, so changing one of them calls for a
    // new key.
    const QString stored = Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores"));
    EXPECT_TRUE(PasswordMatches(kInitialPassword, stored));
    EXPECT_TRUE(ua.UsersRowKeyHolds(1, QStringLiteral("Suporte"), stored,
                                    Db().Value(QStringLiteral("SELECT keyUsers FROM acesso_operadores"))));

    // The parent item once for each of its three children; every key ties its row to id 1.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(idOperador, ':', modulo, ':', menu) ORDER BY menu SEPARATOR ' ') "
                                        "FROM acesso_menu")),
              QStringLiteral("1:NERP:Acesso 1:NERP:Acesso1 1:NERP:Acesso1 1:NERP:Acesso1 1:NERP:LoginLogout1 1:NERP:TrocarSenha"));
    for (const QString &name : {QStringLiteral("Acesso"), QStringLiteral("Acesso1"), QStringLiteral("TrocarSenha")}) {
        SCOPED_TRACE(name.toStdString());
        // Acesso1 has three rows, and LIMIT 1 picks one of them to check.
        EXPECT_TRUE(ua.RightsRowKeyHolds(1, name, Db().Value(QStringLiteral("SELECT keyForm FROM acesso_menu WHERE menu = '%1' LIMIT 1").arg(name))));
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_menuex")), 0);

    ASSERT_EQ(fDialogs.shownMessages.size(), 1);
    const MessageRequest &shown = fDialogs.shownMessages.first();
    EXPECT_EQ(shown.kind, DialogKind::Information);
    // The :user mark has become the login, but the password is shown as asterisks, which the next
    // check confirms.
    EXPECT_EQ(shown.text, QStringLiteral("ATENÇÃO Login Inicial:\n\nUsuário : Suporte\nSenha : ********\n\n"
                                         "Defina as permissões para este usuário."));
    EXPECT_FALSE(shown.text.contains(kInitialPassword));
    EXPECT_TRUE(ErrorLog().isEmpty()) << ErrorLog().toStdString();
}

// The snapshot holds the password hash and the row key, so a second start that merely rewrote them
// would show up too, not just one that added a row.
TEST_F(UserTablesTest, ASecondStartAddsNothing)
{
    fDialogs.QueueAnswer(mrOk);
    Start();
    const QString users = Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', idOperador, senha, keyUsers)) FROM acesso_operadores"));
    Start();  // no answer queued: a second first message would fail the test
    EXPECT_EQ(fDialogs.shownMessages.size(), 1);
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', idOperador, senha, keyUsers)) FROM acesso_operadores")), users);
    // Three menu items plus their parent stored once for each: 3 + 3 = 6.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_menu")), 6);
    EXPECT_TRUE(ErrorLog().isEmpty()) << ErrorLog().toStdString();
}

// Only the rights are deleted. The next start writes the six rows and shows the message again,
// hence the second queued answer, but adds no second user row.
TEST_F(UserTablesTest, LostRightsOfTheInitialLoginAreGivenAgain)
{
    fDialogs.QueueAnswer(mrOk);
    Start();
    Db().Exec(QStringLiteral("DELETE FROM acesso_menu WHERE idOperador = 1"));
    fDialogs.QueueAnswer(mrOk);
    Start();
    EXPECT_EQ(fDialogs.shownMessages.size(), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_menu WHERE idOperador = 1")), 6);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_operadores")), 1);
}

// Case is ignored, but the rest of the name must match in full: one extra underscore makes it a
// different table.
TEST_F(UserTablesTest, TablesAreFoundWhateverTheCaseOfTheirNames)
{
    fDialogs.QueueAnswer(mrOk);
    Start();
    EXPECT_TRUE(fConnector.UAFindTable(QStringLiteral("ACESSO_MENU")));
    EXPECT_TRUE(fConnector.UAFindTable(QStringLiteral("Acesso_Operadores")));
    EXPECT_FALSE(fConnector.UAFindTable(QStringLiteral("acesso_menu_")));
}

// Columns that are missing are added at the end, so their order differs from a fresh table's, and
// keyUsers comes last as varchar(255) instead of varchar(250). User 7 gets the default dates and
// flags, while the profile in row 8 keeps its NULLs. The initial login takes id 9, one above the
// highest id present.
TEST_F(UserTablesTest, AnOlderUsersTableIsWidenedAndEveryRowGetsItsKey)
{
    Db().Exec(QStringLiteral("CREATE TABLE acesso_operadores (idOperador INT(10), nomeExibicao VARCHAR(30), login VARCHAR(30), "
                             "senha VARCHAR(250), email VARCHAR(150), operadorMaster INT, tipo CHAR(1), idGrupoOperadores INT)"));
    const QString maria = PasswordHash(QStringLiteral("m4ria"));
    Db().Exec(QStringLiteral("INSERT INTO acesso_operadores VALUES (7, 'Maria', 'maria', '%1', 'm@x', 0, 'U', 8), "
                             "(8, 'Caixa', NULL, NULL, NULL, NULL, 'P', NULL)").arg(maria));
    fDialogs.QueueAnswer(mrOk);
    TUserAccess &ua = Start(true);

    EXPECT_EQ(Columns("acesso_operadores"),
              QStringLiteral("idOperador int(10), nomeExibicao varchar(30), login varchar(30), senha varchar(250), email varchar(150), "
                             "operadorMaster int(11), tipo char(1), idGrupoOperadores int(11), dataExpiracao char(10), "
                             "userExpired int(11), userDaySun int(11), status int(11), trocarSenha int(11), senhaTemporaria varchar(250), "
                             "validadeSenhaTemporaria varchar(19), keySenhaTemporaria varchar(250), keyUsers varchar(255)"));
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT CONCAT_WS('|', dataExpiracao, userExpired, userDaySun, status) FROM acesso_operadores "
                                        "WHERE idOperador = 7")),
              QStringLiteral("01/04/2024|1|30|0"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_operadores WHERE idOperador = 8 AND dataExpiracao IS NULL "
                                   "AND userExpired IS NULL AND userDaySun IS NULL AND status IS NULL")),
              1);

    // The initial login comes after the widening, with the next id.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_operadores WHERE idOperador = 9 AND login = 'Suporte'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_menu WHERE idOperador = 9")), 6);

    auto rows = fConnector.UAGetSQLDataset(QStringLiteral("SELECT idOperador, login, senha, keyUsers FROM acesso_operadores"));
    int checked = 0;
    // Walks all rows, the profile included: its login and password are NULL, and its key must hold
    // all the same.
    for (rows->First(); !rows->Eof(); rows->Next(), ++checked) {
        const int id = rows->FieldByName(QStringLiteral("idOperador")).AsInteger;
        SCOPED_TRACE(id);
        EXPECT_TRUE(ua.UsersRowKeyHolds(id, rows->FieldByName(QStringLiteral("login")).AsString,
                                        rows->FieldByName(QStringLiteral("senha")).AsString,
                                        rows->FieldByName(QStringLiteral("keyUsers")).AsString));
    }
    // Rows 7, 8 and 9. Without this count, a loop over an empty result would pass with nothing
    // checked.
    EXPECT_EQ(checked, 3);
    EXPECT_TRUE(PasswordMatches(QStringLiteral("m4ria"), Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE idOperador = 7"))));
}

namespace {

// The users table as the older programs made it, without the columns this component added since,
// and one user row written their way: the password scrambled with the key, under the row key of
// the id, the login and the plain password.
void MakeOlderUsersTable(TestDatabase &db)
{
    // Compared with a fresh table, trocarSenha and the three columns for the temporary password
    // are missing, while keyUsers is present; Start has to add just those four.
    db.Exec(QStringLiteral("CREATE TABLE acesso_operadores ( idOperador INT(10), nomeExibicao VARCHAR(30), login VARCHAR(30), "
                           "senha VARCHAR(250), dataExpiracao CHAR(10), userExpired INT , userDaySun INT , email VARCHAR(150), "
                           "operadorMaster INT, tipo CHAR(1), idGrupoOperadores INT, keyUsers VARCHAR(250), status INT )"));
}
void AddOlderUser(TestDatabase &db, int id, const QString &login, const QString &stored, const QString &key)
{
    // The first arg call fills %1. The second fills %2 to %4 in one pass, so a percent sign inside
    // a scrambled text is not taken for a place mark. The login serves as the display name as
    // well.
    db.Exec(QStringLiteral("INSERT INTO acesso_operadores VALUES (%1, '%2', '%2', '%3', '01/01/2030', -1, 30, '', -1, 'U', 0, '%4', 0)")
                .arg(id)
                .arg(login, stored, key));
}
// Uses the default key of the installation values. Start leaves that key unset too, so the
// component can read what is written here.
QString OlderFormOf(const QString &text) { return EncryptText(text, TUAInstallationValues().EncryptKey); }

}  // namespace

// The password carries an accent and a trailing blank, so the three typed variants each differ
// from it in one respect: the blank, the case or the accent. The first accepted login replaces the
// older form with the hash and a matching row key.
TEST_F(UserTablesTest, APasswordOfTheOlderFormLogsInOnceAndIsThenStoredAsItsHash)
{
    fDialogs.QueueAnswer(mrOk);
    MakeOlderUsersTable(Db());
    const QString password = QStringLiteral("Pão#7 ");
    AddOlderUser(Db(), 20, QStringLiteral("joao"), OlderFormOf(password), OlderFormOf(QStringLiteral("20joao") + password));
    // A row edited outside the programs: its key no longer matches its password.
    AddOlderUser(Db(), 21, QStringLiteral("rita"), OlderFormOf(password), OlderFormOf(QStringLiteral("20rita") + password));
    TUserAccess &ua = Start();
    const auto stored = [this](int id) {
        return Db().Value(QStringLiteral("SELECT CONCAT_WS('|', senha, keyUsers) FROM acesso_operadores WHERE idOperador = %1").arg(id));
    };
    const QString older = stored(20);

    for (const QString &typed : {QStringLiteral("Pão#7"), QStringLiteral("PÃO#7 "), QStringLiteral("Pao#7 ")}) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(ua.VerificaLogin(QStringLiteral("joao"), typed), lrRefused);
    }
    // Refused attempts must leave the row as it was; conversion belongs to an accepted login
    // alone.
    EXPECT_EQ(stored(20), older);
    // The password typed is the right one, but this row's key was built from id 20 and login rita
    // while the row has id 21, so the login is refused.
    EXPECT_EQ(ua.VerificaLogin(QStringLiteral("rita"), password), lrRefused);

    EXPECT_EQ(ua.VerificaLogin(QStringLiteral("joao"), password), lrAccepted);
    const QStringList now = stored(20).split(QLatin1Char('|'));
    // The next lines index both parts, so the split must have given exactly a hash and a key.
    ASSERT_EQ(now.size(), 2);
    EXPECT_TRUE(now[0].startsWith(QLatin1String("$argon2id$"))) << now[0].toStdString();
    EXPECT_TRUE(PasswordMatches(password, now[0]));
    EXPECT_TRUE(ua.UsersRowKeyHolds(20, QStringLiteral("joao"), now[0], now[1]));
    // The current user holds the new stored hash, neither the typed password nor the older form.
    EXPECT_EQ(ua.CurrentUser().Password, now[0]);
    // From now on only the hash opens: the older form put back by hand is refused.
    EXPECT_EQ(ua.VerificaLogin(QStringLiteral("joao"), password), lrAccepted);
    // Only senha is put back; keyUsers stays the one made with the hash.
    Db().Exec(QStringLiteral("UPDATE acesso_operadores SET senha = '%1' WHERE idOperador = 20").arg(OlderFormOf(password)));
    EXPECT_EQ(ua.VerificaLogin(QStringLiteral("joao"), password), lrRefused);
    // The first field is the password: after the refused login it is still in its older form.
    EXPECT_EQ(stored(21).section(QLatin1Char('|'), 0, 0), OlderFormOf(password));
}

// Whatever form it was stored in, the initial password of an upgraded table must be changed at
// the next login; the initial login holding a password of its own, and other users, need not.
TEST_F(UserTablesTest, AnUpgradedInitialLoginStillHoldingTheInitialPasswordMustChangeIt)
{
    // The keys join the id, the login and the plain password, for example "1Suporte" followed by
    // the password. The hash case has no row key.
    const struct {
        const char *form;
        QString stored, key;
        bool mustChange;
    } cases[] = {
        {"older form", OlderFormOf(kInitialPassword), OlderFormOf(QStringLiteral("1Suporte") + kInitialPassword), true},
        {"hash", PasswordHash(kInitialPassword), QString(), true},
        {"own password", OlderFormOf(QStringLiteral("Outra#1")), OlderFormOf(QStringLiteral("1SuporteOutra#1")), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        // Each case has to begin with the older layout, without the trocarSenha column that the
        // previous pass added. Dropping the rights as well makes the first message appear again,
        // which uses the answer queued in every pass.
        Db().Exec(QStringLiteral("DROP TABLE IF EXISTS acesso_operadores, acesso_menu, acesso_menuex"));
        MakeOlderUsersTable(Db());
        AddOlderUser(Db(), 1, QStringLiteral("Suporte"), c.stored, c.key);
        // Holds the same initial password under another login, to show that the password alone
        // does not force a change.
        AddOlderUser(Db(), 2, QStringLiteral("maria"), PasswordHash(kInitialPassword), QString());
        fDialogs.QueueAnswer(mrOk);
        TUserAccess &ua = Start();
        // Sorted by id, so "1,0" means the initial login must change its password and maria need
        // not.
        EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(trocarSenha ORDER BY idOperador) FROM acesso_operadores")),
                  c.mustChange ? QStringLiteral("1,0") : QStringLiteral("0,0"));
        // True for the older form only: the hash case was written with an empty key, and in the
        // last case the initial password is not the user's.
        if (c.mustChange && !c.key.isEmpty()) {
            EXPECT_EQ(ua.VerificaLogin(QStringLiteral("Suporte"), kInitialPassword), lrAccepted);
            EXPECT_TRUE(ua.CurrentUser().MustChangePassword);
        }
    }
}

// Start adds keyForm to both rights tables and fills it for rows already there, although no user
// with id 3 exists.
TEST_F(UserTablesTest, RightsTablesWithoutTheKeyColumnGetTheirKeys)
{
    Db().Exec(QStringLiteral("CREATE TABLE acesso_menu (idOperador INT(10), modulo VARCHAR(50), menu VARCHAR(50))"));
    Db().Exec(QStringLiteral("CREATE TABLE acesso_menuex (idOperador INT(10), modulo VARCHAR(50), menu VARCHAR(50), nomeForm VARCHAR(50))"));
    Db().Exec(QStringLiteral("INSERT INTO acesso_menu VALUES (3, 'NERP', 'Pedidos1')"));
    Db().Exec(QStringLiteral("INSERT INTO acesso_menuex VALUES (3, 'NERP', 'BtnOk', 'fmdVendas'), (3, 'NERP', 'BtnOk', 'fchPessoas')"));
    fDialogs.QueueAnswer(mrOk);
    TUserAccess &ua = Start(true);
    EXPECT_TRUE(ua.RightsRowKeyHolds(3, QStringLiteral("Pedidos1"),
                                     Db().Value(QStringLiteral("SELECT keyForm FROM acesso_menu WHERE menu = 'Pedidos1'"))));
    // Both rows have the same owner and object name and differ only in the form, yet they share
    // one key: the form is not part of it.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT keyForm) FROM acesso_menuex WHERE keyForm IS NOT NULL")), 1);
    EXPECT_TRUE(ua.RightsRowKeyHolds(3, QStringLiteral("BtnOk"), Db().Value(QStringLiteral("SELECT keyForm FROM acesso_menuex LIMIT 1"))));
    // A key made for another owner or object does not hold.
    EXPECT_FALSE(ua.RightsRowKeyHolds(4, QStringLiteral("Pedidos1"),
                                      Db().Value(QStringLiteral("SELECT keyForm FROM acesso_menu WHERE menu = 'Pedidos1'"))));
}

// Covers lower and upper case, one and two blanks at the end, and a password one character short.
TEST_F(UserTablesTest, StoredPasswordsRefuseEveryOtherSpelling)
{
    fDialogs.QueueAnswer(mrOk);
    Start();
    const QString stored = Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE login = 'Suporte'"));
    EXPECT_TRUE(PasswordMatches(kInitialPassword, stored));
    // The column's collation would take all of these as equal; the check in code does not.
    for (const QString &typed : {kInitialPassword.toLower(), kInitialPassword.toUpper(), kInitialPassword + QLatin1Char(' '),
                                 kInitialPassword + QStringLiteral("  "), QStringLiteral("Inicial#1")}) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_FALSE(PasswordMatches(typed, stored));
    }
}

// Quotes and backslashes would break or alter a statement if they were pasted in unescaped. Here
// the login is just those two characters, and they also occur in the password and the name. The id
// is 2 because the initial login already took 1.
TEST_F(UserTablesTest, TextValuesReachTheTableExactlyAsTyped)
{
    fDialogs.QueueAnswer(mrOk);
    TUserAccess &ua = Start();
    const int id = ua.AddUser(QStringLiteral("'\\"), QStringLiteral("x'y\\z"), QStringLiteral("O'Brien \\ Filho"),
                              QStringLiteral("o'b@x"), 0, -1, 45, false);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT CONCAT_WS('|', login, nomeExibicao, email, operadorMaster, userExpired, userDaySun) "
                                        "FROM acesso_operadores WHERE idOperador = 2")),
              QStringLiteral("'\\|O'Brien \\ Filho|o'b@x|0|-1|45"));
    // Exactly two characters: neither the quote nor the backslash was dropped or doubled.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT CHAR_LENGTH(login) FROM acesso_operadores WHERE idOperador = 2")), QStringLiteral("2"));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("x'y\\z"), Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE idOperador = 2"))));
}

// The connector and Db() are on separate connections, so Db() counts only committed rows. InnoDB
// is needed for that, since the pending insert must stay invisible until a commit. UAExecSQL
// commits whatever is open on its connection, even when its own statement fails: the count goes 0,
// 1, 2.
TEST_F(UserTablesTest, ConnectorCommitsEachStatementAndReportsAFailedOne)
{
    Db().Exec(QStringLiteral("CREATE TABLE t (x INT) ENGINE=InnoDB"));
    Conexao().ExecSQL(QStringLiteral("INSERT INTO t VALUES (1)"));  // another part's pending work
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM t")), 0);

    // A failed statement answers false and does not throw. Its message goes to LastError and to
    // the error log, where the name of the method comes first.
    EXPECT_FALSE(fConnector.UAExecSQL(QStringLiteral("INSERT INTO tabela_que_nao_existe VALUES (1)")));
    EXPECT_TRUE(fConnector.LastError().contains(QStringLiteral("tabela_que_nao_existe"))) << fConnector.LastError().toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM t")), 1);  // committed with the failed statement
    const QString log = ErrorLog();
    EXPECT_TRUE(log.contains(QStringLiteral("TUAFireDACConn.UAExecSQL: ")));
    EXPECT_TRUE(log.contains(fConnector.LastError()));

    EXPECT_TRUE(fConnector.UAExecSQL(QStringLiteral("INSERT INTO t VALUES (2)")));
    // A statement that works clears the previous error, so LastError speaks for the latest call
    // only.
    EXPECT_TRUE(fConnector.LastError().isEmpty());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM t")), 2);
}

// Reading differs from UAExecSQL on failure: UAGetSQLDataset throws. On success the dataset comes
// back already open, ready for its fields to be read.
TEST_F(UserTablesTest, ConnectorReadsAndNamesItsConnection)
{
    EXPECT_TRUE(fConnector.UAFindDataConnection());
    EXPECT_THROW(fConnector.UAGetSQLDataset(QStringLiteral("SELECT * FROM tabela_que_nao_existe")), Exception);
    const auto ds = fConnector.UAGetSQLDataset(QStringLiteral("SELECT 41 + 1 AS n"));
    EXPECT_TRUE(ds->Active());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("n")).AsInteger, 42);

    QObject mainWindow;
    mainWindow.setObjectName(QStringLiteral("frmPrincipal"));
    // Without a connection the connector answers with an empty name or false, and UAExecSQL does
    // not throw here either.
    TUAFireDACConn onWindow(&mainWindow);
    EXPECT_TRUE(onWindow.GetDBObjectName().isEmpty());
    EXPECT_FALSE(onWindow.UAFindDataConnection());
    EXPECT_FALSE(onWindow.UAExecSQL(QStringLiteral("SELECT 1")));
    onWindow.SetConnection(&Conexao(), QStringLiteral("DM1"));
    EXPECT_EQ(onWindow.GetDBObjectName(), QStringLiteral("DM1.FDConnection"));
    // The name is the owner's and the connection's joined by a dot. When the owner given is the
    // very window the connector sits on, the prefix is left out: DM1.FDConnection becomes
    // FDConnection.
    onWindow.SetConnection(&Conexao(), QStringLiteral("frmPrincipal"));
    EXPECT_EQ(onWindow.GetDBObjectName(), QStringLiteral("FDConnection"));
    EXPECT_TRUE(onWindow.GetTransObjectName().isEmpty());
}
