/*
 * Drives the real login window and user-access object against a database, with message boxes,
 * program exits and outgoing mail caught by the fixture so that each can be checked. A typical
 * test calls Start(), adds rows with AddUser or SQL, queues one answer for each message box it
 * expects, acts through TypeLogin or a mouse click, and then reads both the recorded messages and
 * the database rows. The answers have to be queued before the action that opens the box, and a
 * WhenModal callback has to be set before the login that opens the password-change window. The
 * fixture's clock stands at 2 March 2024, 10:00, which is where the expected dates come from until
 * a test moves it. TakeMessages empties the recorded list, so each later check sees just what came
 * after it.
 */
#include "MainWindowStub.h"
#include "UsersFixture.h"

#include "foundation/CifraConfig.h"
#include "foundation/ConfigIni.h"
#include "platform/net/tests/FakeSmtpServer.h"
#include "platform/net/tests/ParsedMail.h"
#include "platform/os/Clock.h"
#include "platform/ui/tests/OrdemTab.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"
#include "users/MailUserAccess.h"
#include "users/PasswordHash.h"
#include "users/UserAccess.h"
#include "users/forms/LoginWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <array>

namespace {
// Adds nothing to the fixture; it gives these tests a suite name of their own.
class LoginTest : public UsersFixture {};

// One text covers a wrong password, a login that matches no row and a row whose key does not fit,
// so the reply does not tell which of them was the reason.
const QString kInvalid = QStringLiteral("Usuário ou Senha inválidos!");
}  // namespace

// The initial login starts with the build's password, the same in every installation: its first
// login forces a new one.
TEST_F(LoginTest, TheInitialLoginLogsInAndGetsItsMenuAndASessionRow)
{
    // With false the initial login still has its forced change pending. The tests that call
    // Start() without an argument log Suporte in with the same password and meet no change window.
    Start(false);
    ASSERT_NE(LoginWindow(), nullptr);
    EXPECT_EQ(LoginWindow()->windowTitle(), QStringLiteral("Login"));
    EXPECT_TRUE(LoginWindow()->findChild<QStatusBar *>(QStringLiteral("StatusBar"))->isVisible());
    EXPECT_EQ(StatusPanel(2)->text(), QStringLiteral("0"));
    // The number of failures allowed, shown beside the count of failures in panel 2. The fourth
    // failure ends the program.
    EXPECT_EQ(StatusPanel(4)->text(), QStringLiteral("4"));
    EXPECT_EQ(LoginWindow()->findChild<QLineEdit *>(QStringLiteral("EditUsuario"))->maxLength(), 30);
    // The tab order reaches Cancel before OK, so the order of this list matters as much as its
    // members.
    EXPECT_EQ(OrdemDoTab(LoginWindow()), (std::vector<std::string>{"EditUsuario", "EditSenha", "BtCancela", "btOK"}));
    // The first logoff, before anybody logged in, left every item disabled and visible.
    EXPECT_FALSE(Item("Pedidos1")->isEnabled());
    EXPECT_TRUE(Item("Pedidos1")->isVisible());
    // Nobody logged in: the window refuses to close.
    LoginWindow()->Close();
    // The close is given time to take effect before the check; without this a window about to
    // vanish could still be found.
    Settle();
    ASSERT_NE(LoginWindow(), nullptr);

    bool forced = false;
    // Registered before TypeLogin because the change window opens inside that call, and the call
    // cannot come back until the window is dealt with.
    WhenModal([&](QWidget *window) {
        forced = true;
        window->findChild<QLineEdit *>(QStringLiteral("EditAtu"))->setText(kSuportePassword);
        window->findChild<QLineEdit *>(QStringLiteral("EditNova"))->setText(QStringLiteral("Loja.Nova#1"));
        window->findChild<QLineEdit *>(QStringLiteral("EditConfirma"))->setText(QStringLiteral("Loja.Nova#1"));
        // Queued inside the callback, just before the click that saves, since the success message
        // appears while the change window is still handling that click.
        fDialogs.QueueAnswer(mrOk);  // "Senha alterada com sucesso!"
        QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("btGrava")), Qt::LeftButton);
    });
    ASSERT_TRUE(TypeLogin(QStringLiteral("Suporte"), kSuportePassword));
    // Guards against a login that succeeds without ever opening the change window, in which case
    // the callback would not have run.
    EXPECT_TRUE(forced);
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Senha alterada com sucesso!")});
    // The flag has to be cleared together with the change, or the next login would force another
    // one.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT trocarSenha FROM acesso_operadores WHERE login = 'Suporte'")), QStringLiteral("0"));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Loja.Nova#1"),
                                Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE login = 'Suporte'"))));
    EXPECT_EQ(UA().CurrentUser().UserID, 1);
    EXPECT_EQ(UA().CurrentUser().UserName, QStringLiteral("Suporte"));
    for (const char *granted : {"Acesso1", "Acesso", "TrocarSenha", "LoginLogout1"}) {
        SCOPED_TRACE(granted);
        EXPECT_TRUE(Item(granted)->isEnabled());
    }
    // Items without a right are greyed out, not hidden. Both properties are checked because hiding
    // an item would also keep the user from it, but would change the menu.
    for (const char *refused : {"Vendas1", "Pedidos1", "Sobre1", "Sair"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(Item(refused)->isEnabled());
        EXPECT_TRUE(Item(refused)->isVisible());
    }

    // The machine name is left out of the row because it differs from one computer to the next.
    // The remaining four columns hold no '|', so the split gives exactly four parts.
    const QString session = Db().Value(QStringLiteral("SELECT CONCAT_WS('|', idLogin, idOperador, modulo, data) FROM acesso_logados"));
    const QStringList parts = session.split(QLatin1Char('|'));
    ASSERT_EQ(parts.size(), 4) << session.toStdString();
    // The session id is a GUID in braces with uppercase hex digits: groups of 8, 4, 4, 4 and 12.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$")).match(parts[0]).hasMatch());
    EXPECT_EQ(parts[0], UA().CurrentUser().IdLogon);
    // The date is stored as text, day first with a two-digit year: 2 March 2024 at 10:00 becomes
    // "02/03/24 10:00".
    EXPECT_EQ(parts.mid(1), (QStringList{"1", "NERP", "02/03/24 10:00"}));
    EXPECT_TRUE(fExits.isEmpty());
}

// The login box is a panel of a fixed size whose rows stand apart over its height; the link's row
// is one of them only while the link is offered.
TEST_F(LoginTest, TheLoginBoxSpreadsItsRowsOverItsPanel)
{
    // Where a control stands in the box: left, top, width, height.
    using Onde = std::array<int, 4>;
    struct Caso {
        const char *caso;
        bool link;
        std::vector<std::pair<const char *, Onde>> lugares;
    };
    // The button row stays at 148 in both cases. Without the link its height of 35 and a gap of 6
    // are freed, so the user and password rows move down by 41 (51 to 92, 79 to 120). The title
    // takes about half of that, 20 to 41, to stay near the middle of the space above the user row.
    // The right edges all meet at 295, for example 70 + 225 and 215 + 80, which leaves 10 of the
    // panel's 305.
    for (const Caso &c : {Caso{"with the link", true, {{"Label1", {89, 20, 127, 14}}, {"LbUsuario", {10, 51, 54, 22}},
                                                       {"EditUsuario", {70, 51, 225, 22}}, {"LbSenha", {10, 79, 54, 22}},
                                                       {"EditSenha", {70, 79, 225, 22}}, {"lbEsqueci", {197, 107, 98, 35}},
                                                       {"BtCancela", {129, 148, 80, 22}}, {"btOK", {215, 148, 80, 22}}}},
                          Caso{"without the link", false, {{"Label1", {89, 41, 127, 14}}, {"LbUsuario", {10, 92, 54, 22}},
                                                           {"EditUsuario", {70, 92, 225, 22}}, {"LbSenha", {10, 120, 54, 22}},
                                                           {"EditSenha", {70, 120, 225, 22}}, {"BtCancela", {129, 148, 80, 22}},
                                                           {"btOK", {215, 148, 80, 22}}}}}) {
        SCOPED_TRACE(c.caso);
        // Set before the window is built, so that each pass lays out a new window for its own
        // case.
        fMail.ativo = c.link;
        TfrmLoginWindow janela(UA());
        janela.show();
        QApplication::processEvents();
        auto *box = janela.findChild<QWidget *>(QStringLiteral("PLogin"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->size(), QSize(305, 180));
        EXPECT_EQ(janela.findChild<QWidget *>(QStringLiteral("lbEsqueci"))->isVisible(), c.link);
        for (const auto &[controle, onde] : c.lugares) {
            auto *w = janela.findChild<QWidget *>(QLatin1String(controle));
            ASSERT_NE(w, nullptr) << controle;
            // Mapped to the panel because a control's own position is relative to its direct
            // parent, which need not be the panel.
            const QPoint canto = w->mapTo(box, QPoint(0, 0));
            EXPECT_EQ((Onde{canto.x(), canto.y(), w->width(), w->height()}), onde) << controle;
        }
    }
}

// Three failures each give one message and raise the counter; the fourth gives the usual warning
// and then an error, and asks for exit code 0. The limit counts failures at the window, not
// failures per login: the fourth attempt uses a different login name.
TEST_F(LoginTest, WrongPasswordsAreRefusedAndTheLastAllowedFailureEndsTheProgram)
{
    Start();
    // Every other spelling of the password is wrong, whatever the column's collation says.
    const QString wrong[] = {kSuportePassword.toLower(), kSuportePassword + QLatin1Char(' '), QStringLiteral("x' OR '1'='1")};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(wrong[i].toStdString());
        fDialogs.QueueAnswer(mrOk);
        EXPECT_FALSE(TypeLogin(QStringLiteral("Suporte"), wrong[i]));
        EXPECT_EQ(TakeMessages(), QStringList{kInvalid});
        EXPECT_EQ(StatusPanel(2)->text(), QString::number(i + 1));
    }
    EXPECT_TRUE(fExits.isEmpty());
    // TakeMessages has emptied the list after each attempt, so the two messages counted below both
    // belong to the fourth one.
    EXPECT_EQ(fDialogs.shownMessages.size(), 0);

    // Two answers, because the last allowed failure opens two boxes one after the other.
    fDialogs.QueueAnswer(mrOk);
    fDialogs.QueueAnswer(mrOk);
    EXPECT_FALSE(TypeLogin(QStringLiteral("nao_existe"), kSuportePassword));
    ASSERT_EQ(fDialogs.shownMessages.size(), 2);
    EXPECT_EQ(fDialogs.shownMessages[0].kind, DialogKind::Warning);
    EXPECT_EQ(fDialogs.shownMessages[1].kind, DialogKind::Error);
    EXPECT_EQ(fDialogs.shownMessages[1].text,
              QStringLiteral("4 Tentativas de login inválido. Por motivos de segurança o \r\nsistema será fechado."));
    EXPECT_EQ(fExits, QList<int>{0});
    EXPECT_EQ(UA().CurrentUser().UserID, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_logados")), 0);
}

// Three refusals with three different causes, followed by a login that works. Three is as many as
// fit: with a limit of four, another refused case would end the program before the final login.
TEST_F(LoginTest, RowsThatMayNotLogInAreRefused)
{
    Start();
    const int maria = AddUser(QStringLiteral("maria"), QStringLiteral("m4ria!"), QStringLiteral("Maria"));
    const int jose = AddUser(QStringLiteral("jose"), QStringLiteral("j0se!"), QStringLiteral("José"));
    Db().Exec(QStringLiteral("UPDATE acesso_operadores SET status = 1 WHERE idOperador = %1").arg(maria));
    // A row edited by hand: another user's password hash copied in.
    Db().Exec(QStringLiteral("UPDATE acesso_operadores SET senha = (SELECT senha FROM (SELECT senha FROM acesso_operadores "
                             "WHERE login = 'Suporte') s) WHERE idOperador = %1").arg(jose));
    struct Case { const char *rule, *login; QString password, message; };
    // Jose's case types the password that really belongs to the copied hash, so a check of the
    // hash alone would let him in. The refusal has to come from the key that ties the hash to its
    // row. The last case, a quote and a backslash, would break the SQL if the text were pasted in
    // unescaped.
    for (const Case &c : {Case{"inactive user", "maria", QStringLiteral("m4ria!"), QStringLiteral("Atenção, seu login esta inativo")},
                          Case{"row key no longer matches", "jose", kSuportePassword, kInvalid},
                          Case{"quote and backslash stay text", "'\\", QStringLiteral("\\'"), kInvalid}}) {
        SCOPED_TRACE(c.rule);
        fDialogs.QueueAnswer(mrOk);
        EXPECT_FALSE(TypeLogin(QString::fromUtf8(c.login), c.password));
        EXPECT_EQ(TakeMessages(), QStringList{c.message});
        EXPECT_EQ(UA().CurrentUser().UserID, 0);
    }
    // The inactive user's attempt counts as a failure too, although the password was right and the
    // message differs.
    EXPECT_EQ(StatusPanel(2)->text(), QStringLiteral("3"));
    // The login is found as the database compares it.
    EXPECT_TRUE(TypeLogin(QStringLiteral("SUPORTE"), kSuportePassword));
}

// Seeds two foreign session rows, one of another user on CAIXA2 and one left over from Suporte on
// this machine, then follows which of them survive a login, a logoff and a second user's login.
TEST_F(LoginTest, LogoffDeletesOnlyItsSessionAndReopensTheLoginWindow)
{
    Start();
    const int ana = AddUser(QStringLiteral("ana"), QStringLiteral("Ana.2024"), QStringLiteral("Ana"),
                            {QStringLiteral("Vendas1"), QStringLiteral("Pedidos1"), QStringLiteral("Acesso1"),
                             QStringLiteral("LoginLogout1")});
    Db().Exec(QStringLiteral("INSERT INTO acesso_logados VALUES ('{00000000-0000-0000-0000-000000000001}', 9, 'NERP', 'CAIXA2', "
                             "'01/03/24 08:00')"));
    // A logoff during an outage of the database left this machine's session of Suporte behind:
    // his next login here removes it.
    Db().Exec(QStringLiteral("INSERT INTO acesso_logados VALUES ('{00000000-0000-0000-0000-000000000002}', 1, 'NERP', '%1', "
                             "'01/03/24 18:00')").arg(TUserAccess::GetLocalComputerName()));
    ASSERT_TRUE(TypeLogin(QStringLiteral("Suporte"), kSuportePassword));
    // Two seeded rows plus the new one would be three; the leftover of Suporte on this machine is
    // gone, which leaves CAIXA2's row and the new session.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_logados")), 2);
    // The seeded ids begin with eight zeros, so this pattern counts survivors among them and
    // leaves out the new session's generated id.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_logados WHERE idLogin LIKE '{00000000-%'")), 1);

    Item("LoginLogout1")->trigger();
    Settle();
    ASSERT_NE(LoginWindow(), nullptr);
    EXPECT_EQ(UA().CurrentUser().UserID, 0);
    // GROUP_CONCAT lists the machine of every remaining row, so a single name proves both that the
    // own session was deleted and that the other one was kept.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(maquina) FROM acesso_logados")), QStringLiteral("CAIXA2"));
    EXPECT_FALSE(Item("Acesso")->isEnabled());
    EXPECT_EQ(StatusPanel(2)->text(), QStringLiteral("0"));

    // Another user's login replaces the first one's rights completely.
    ASSERT_TRUE(TypeLogin(QStringLiteral("ana"), QStringLiteral("Ana.2024")));
    EXPECT_EQ(UA().CurrentUser().UserID, ana);
    EXPECT_TRUE(Item("Pedidos1")->isEnabled());
    // Suporte had Acesso and TrocarSenha and ana was given neither. If rights were added to those
    // of the previous user, these two items would still be enabled.
    EXPECT_FALSE(Item("Acesso")->isEnabled());
    EXPECT_FALSE(Item("TrocarSenha")->isEnabled());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_logados WHERE idOperador = %1").arg(ana)), 1);
    EXPECT_TRUE(UA().UsersLogged().UsuarioJaLogado(ana));
    EXPECT_FALSE(UA().UsersLogged().UsuarioJaLogado(1));
}

// Writes one message before the login and one after it, and compares the whole table as a single
// text. That the text holds two rows also shows that the login in between writes none of its own.
TEST_F(LoginTest, TheAuditLogKeepsMessagesAsTheyAreUpTo250Characters)
{
    Start();
    // Logged with nobody logged in, so the row carries user id 0. The apostrophe and the backslash
    // must arrive unchanged.
    UA().Log(QStringLiteral("antes do login: O'Brien \\ teste"), 1);
    ASSERT_TRUE(TypeLogin(QStringLiteral("Suporte"), kSuportePassword));
    // Moves the clock so that the two rows have different times; ORDER BY DATA then has a fixed
    // result. The time is stored as digits, year first, so 14:05:09 becomes 20240302140509 and
    // sorts correctly as text.
    Clock::SetFixed(QDateTime(QDate(2024, 3, 2), QTime(14, 5, 9)));
    // 300 characters go in and 250 are kept: the excess is cut off and the message is still
    // written.
    UA().Log(QString(300, QLatin1Char('x')), 2);
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', APPLICATIONID, IDUSER, MSG, DATA, NIVEL) ORDER BY DATA "
                                        "SEPARATOR '\\n') FROM logs")),
              QStringLiteral("NERP|0|antes do login: O'Brien \\ teste|20240302100000|1\nNERP|1|") + QString(250, QLatin1Char('x')) +
                  QStringLiteral("|20240302140509|2"));
    // While the log is inactive a call to Log is dropped quietly, so the count stays at two.
    UA().LogControl().Active = false;
    UA().Log(QStringLiteral("não vai"), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM logs")), 2);
}

// Compares text, kind and caption of the two answers, since a difference in any of them would
// reveal whether a login exists. The difference is visible only in the mail: one is sent for carla
// and none for the missing login.
TEST_F(LoginTest, TheForgottenPasswordAnswerIsTheSameForAnExistingAndAMissingLogin)
{
    Start();
    const int carla = AddUser(QStringLiteral("carla"), QStringLiteral("Carla#99"), QStringLiteral("Carla Souza"));
    const QString before = Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE idOperador = %1").arg(carla));
    auto *link = LoginWindow()->findChild<QLabel *>(QStringLiteral("lbEsqueci"));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isVisible());
    EXPECT_EQ(link->text(), QStringLiteral("Esqueci a senha"));
    EXPECT_FALSE(link->isEnabled());  // the user field is empty

    QList<MessageRequest> answers;
    for (const QString &login : {QStringLiteral("carla"), QStringLiteral("ninguem")}) {
        auto *user = LoginWindow()->findChild<QLineEdit *>(QStringLiteral("EditUsuario"));
        user->setText(login);
        ASSERT_TRUE(link->isEnabled());
        fDialogs.QueueAnswer(mrOk);
        QTest::mouseClick(link, Qt::LeftButton);
        ASSERT_EQ(fDialogs.shownMessages.size(), 1);
        // Taking the message out empties the list again, so the size check holds at 1 on the
        // second pass as well.
        answers << fDialogs.shownMessages.takeFirst();
    }
    EXPECT_EQ(answers[0].text, QStringLiteral("A senha foi enviada para o seu email."));
    EXPECT_EQ(answers[0].text, answers[1].text);
    EXPECT_EQ(answers[0].kind, answers[1].kind);
    EXPECT_EQ(answers[0].caption, answers[1].caption);

    ASSERT_EQ(fMail.sent.size(), 1);
    const FakeMail::Sent mail = fMail.sent.first();
    EXPECT_EQ(mail.login, QStringLiteral("carla"));
    EXPECT_EQ(mail.email, QStringLiteral("carla@loja.com.br"));
    EXPECT_EQ(mail.senha.size(), 10);
    // Nobody at the login window replaces Carla's password: the temporary one stands apart.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE idOperador = %1").arg(carla)), before);
    // The change flag stays off too. Otherwise anyone who knows a login name could make its owner
    // change the password by asking for a reminder.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT trocarSenha FROM acesso_operadores WHERE idOperador = %1").arg(carla)), QStringLiteral("0"));
    // The column holds a hash, so the mailed text is compared through PasswordMatches and not for
    // equality.
    EXPECT_TRUE(PasswordMatches(mail.senha, Db().Value(QStringLiteral("SELECT senhaTemporaria FROM acesso_operadores WHERE idOperador = %1")
                                                           .arg(carla))));
    // Exactly one day after the fixture's clock, 2 March 2024 at 10:00.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT validadeSenhaTemporaria FROM acesso_operadores WHERE idOperador = %1").arg(carla)),
              QStringLiteral("2024-03-03 10:00:00"));
}

// The current password keeps working beside a temporary one; the temporary one logs in once,
// forces the change and is gone; a newer reminder replaces an older one, and a day ends it.
TEST_F(LoginTest, ATemporaryPasswordLogsInOnceWithinADayAndForcesAChange)
{
    Start();
    const int carla = AddUser(QStringLiteral("carla"), QStringLiteral("Carla#99"), QStringLiteral("Carla Souza"));
    // Asks for a reminder, discards its message so that later checks do not see it, and returns
    // the temporary password as it was mailed. That is the one readable copy, as the row keeps a
    // hash.
    const auto lembrar = [&] {
        fDialogs.QueueAnswer(mrOk);  // "A senha foi enviada para o seu email."
        UA().SendPasswordReminder(QStringLiteral("carla"));
        TakeMessages();
        return fMail.sent.last().senha;
    };
    // Logs off and waits for the login window to reappear, which the next TypeLogin needs.
    const auto sair = [&] {
        UA().Logoff();
        Settle();
        ASSERT_NE(LoginWindow(), nullptr);
    };

    const QString primeira = lembrar();
    ASSERT_TRUE(TypeLogin(QStringLiteral("carla"), QStringLiteral("Carla#99")));
    // A pending reminder does not force a change on someone who logs in with the ordinary
    // password.
    EXPECT_FALSE(UA().CurrentUser().MustChangePassword);
    sair();

    const QString segunda = lembrar();
    ASSERT_NE(primeira, segunda);
    fDialogs.QueueAnswer(mrOk);
    EXPECT_FALSE(TypeLogin(QStringLiteral("carla"), primeira)) << "replaced by the newer one";
    EXPECT_EQ(TakeMessages(), QStringList{kInvalid});

    bool forced = false;
    WhenModal([&](QWidget *window) {
        forced = true;
        // Nothing of the temporary password is left in the row by now.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_operadores WHERE senhaTemporaria IS NOT NULL")), 0);
        // The temporary password serves as the current one here even though its column is already
        // NULL, so the login must have made it usable for the change before the window opened.
        window->findChild<QLineEdit *>(QStringLiteral("EditAtu"))->setText(segunda);
        window->findChild<QLineEdit *>(QStringLiteral("EditNova"))->setText(QStringLiteral("Nova.Senha7"));
        window->findChild<QLineEdit *>(QStringLiteral("EditConfirma"))->setText(QStringLiteral("Nova.Senha7"));
        fDialogs.QueueAnswer(mrOk);  // "Senha alterada com sucesso!"
        QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("btGrava")), Qt::LeftButton);
    });
    ASSERT_TRUE(TypeLogin(QStringLiteral("carla"), segunda));
    EXPECT_TRUE(forced);
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Senha alterada com sucesso!")});
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Nova.Senha7"),
                                Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE idOperador = %1").arg(carla))));
    sair();
    fDialogs.QueueAnswer(mrOk);
    EXPECT_FALSE(TypeLogin(QStringLiteral("carla"), segunda)) << "it logs in once";
    EXPECT_EQ(TakeMessages(), QStringList{kInvalid});

    // A day later a temporary password no longer logs in.
    const QString terceira = lembrar();
    // The third reminder was issued at 10:00:00 on 2 March and ends at 10:00:00 on 3 March; the
    // clock is put one second past that.
    Clock::SetFixed(QDateTime(QDate(2024, 3, 3), QTime(10, 0, 1)));
    fDialogs.QueueAnswer(mrOk);
    EXPECT_FALSE(TypeLogin(QStringLiteral("carla"), terceira));
    EXPECT_EQ(TakeMessages(), QStringList{kInvalid});
    // One copied in by hand, without its key, neither.
    Db().Exec(QStringLiteral("UPDATE acesso_operadores SET validadeSenhaTemporaria = '2024-03-04 10:00:00' WHERE idOperador = %1")
                  .arg(carla));
    fDialogs.QueueAnswer(mrOk);
    EXPECT_FALSE(TypeLogin(QStringLiteral("carla"), terceira));
    EXPECT_EQ(TakeMessages(), QStringList{kInvalid});
    // This is the fourth attempt since the last logoff, after three refusals. One more refused
    // case above would reach the limit and end the program.
    ASSERT_TRUE(TypeLogin(QStringLiteral("carla"), QStringLiteral("Nova.Senha7")));
}

// A temporary password may be used once, which depends on removing it at login. If the removal
// fails, the login has to fail as well, or the same password could be used again and again.
TEST_F(LoginTest, ATemporaryPasswordThatCannotBeRemovedDoesNotLogIn)
{
    Start();
    const int carla = AddUser(QStringLiteral("carla"), QStringLiteral("Carla#99"), QStringLiteral("Carla Souza"));
    fDialogs.QueueAnswer(mrOk);  // "A senha foi enviada para o seu email."
    UA().SendPasswordReminder(QStringLiteral("carla"));
    TakeMessages();
    const QString temporaria = fMail.sent.last().senha;
    // Rejects every update that leaves senhaTemporaria NULL, which is what the removal does. The
    // reminder was requested before this, and its own update is therefore not affected.
    Db().Exec(QStringLiteral("CREATE TRIGGER recusa_limpeza BEFORE UPDATE ON acesso_operadores FOR EACH ROW"
                             " IF NEW.senhaTemporaria IS NULL THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'; END IF"));
    // Two boxes are expected here, unlike the single one of a plain wrong password. Their texts
    // are discarded unchecked.
    fDialogs.QueueAnswer(mrOk);
    fDialogs.QueueAnswer(mrOk);
    EXPECT_FALSE(TypeLogin(QStringLiteral("carla"), temporaria));
    TakeMessages();
    EXPECT_EQ(UA().CurrentUser().UserID, 0);
    Db().Exec(QStringLiteral("DROP TRIGGER recusa_limpeza"));
    // The refused update left the row as it was, so the temporary password is still stored.
    EXPECT_FALSE(Db().Value(QStringLiteral("SELECT senhaTemporaria FROM acesso_operadores WHERE idOperador = %1").arg(carla)).isEmpty());
}

// With the mail failing, the user reads the same sentence as on success, and the reason goes to
// the audit log at level 2. No temporary password stays behind that nobody has received, and the
// ordinary one still works.
TEST_F(LoginTest, AFailedReminderIsLoggedAndLeavesThePassword)
{
    Start();
    const int carla = AddUser(QStringLiteral("carla"), QStringLiteral("Carla#99"), QStringLiteral("Carla Souza"));
    fMail.falhar = true;
    fDialogs.QueueAnswer(mrOk);
    UA().SendPasswordReminder(QStringLiteral("carla"));
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("A senha foi enviada para o seu email.")});
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT CONCAT_WS('|', MSG, NIVEL) FROM logs")),
              QStringLiteral("Erro ao Enviar o Email.\rConnection refused|2"));
    EXPECT_TRUE(Db().Value(QStringLiteral("SELECT senhaTemporaria FROM acesso_operadores WHERE idOperador = %1").arg(carla)).isEmpty());
    EXPECT_TRUE(TypeLogin(QStringLiteral("carla"), QStringLiteral("Carla#99")));
}

TEST_F(LoginTest, AUserWithoutAnEmailIsToldNoMailCanBeSent)
{
    Start();
    const int carla = AddUser(QStringLiteral("carla"), QStringLiteral("Carla#99"), QStringLiteral("Carla Souza"));
    // A single space instead of an empty value: an address made of blanks has to count as missing.
    Db().Exec(QStringLiteral("UPDATE acesso_operadores SET email = ' ' WHERE idOperador = %1").arg(carla));
    fDialogs.QueueAnswer(mrOk);
    UA().SendPasswordReminder(QStringLiteral("carla"));
    ASSERT_EQ(fDialogs.shownMessages.size(), 1);
    // The kind is read before TakeMessages, which returns the texts alone and empties the list.
    EXPECT_EQ(fDialogs.shownMessages[0].kind, DialogKind::Warning);
    const QStringList mensagens = TakeMessages();
    ASSERT_EQ(mensagens.size(), 1);
    // Checks the beginning only, so text after this sentence does not matter.
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Este usuário não tem e-mail cadastrado: a senha não pode ser enviada.")));
    EXPECT_TRUE(fMail.sent.isEmpty());
    EXPECT_TRUE(Db().Value(QStringLiteral("SELECT senhaTemporaria FROM acesso_operadores WHERE idOperador = %1").arg(carla)).isEmpty());
}

TEST_F(LoginTest, CancelEndsTheProgramOnlyWhenConfirmed)
{
    // Set before Start() so that the login window is built without the reminder link.
    fMail.ativo = false;
    Start();
    EXPECT_FALSE(LoginWindow()->findChild<QLabel *>(QStringLiteral("lbEsqueci"))->isVisible());
    auto *cancel = LoginWindow()->findChild<QWidget *>(QStringLiteral("BtCancela"));
    fDialogs.QueueAnswer(mrCancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(fExits.isEmpty());
    ASSERT_EQ(fDialogs.shownMessages.size(), 1);
    EXPECT_EQ(fDialogs.shownMessages[0].text, QStringLiteral("Deseja Encerrar o Programa!"));
    EXPECT_TRUE(fDialogs.shownMessages[0].caption.startsWith(QStringLiteral("Confirmação")));
    // Esc is the Cancel button.
    fDialogs.QueueAnswer(mrCancel);
    Teclar(LoginWindow(), Qt::Key_Escape);
    // The messages are not taken out in this test, so the list grows: index 1 is the box opened by
    // Esc.
    ASSERT_EQ(fDialogs.shownMessages.size(), 2);
    EXPECT_EQ(fDialogs.shownMessages[1].text, QStringLiteral("Deseja Encerrar o Programa!"));
    EXPECT_TRUE(fExits.isEmpty());
    fDialogs.QueueAnswer(mrOk);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(fExits, QList<int>{0});
}

// Replaces the fixture's fake mail with the real component, talking to a local SMTP server. It
// follows a reminder to the server, uses the password found in that mail to log in, and then
// checks the notice sent after the forced change.
TEST_F(LoginTest, TheMailComponentSendsTheReminderAndTheNoticeWithoutAnAnswerOfItsOwn)
{
    // Sets the configuration key first; the SMTP password is enciphered further down.
    SetChaveConfig(GerarChaveConfig(QStringLiteral("NERP")));
    FakeSmtpOptions options;
    options.authMechanisms = {QStringLiteral("PLAIN")};
    options.user = QStringLiteral("avisos@loja.com.br");
    options.password = QStringLiteral("S3nha_Smtp");
    FakeSmtpServer server(options);
    TMailUserAccess mail;
    ConfigureMainWindowMail(mail);
    mail.ServidorSMTP = QStringLiteral("127.0.0.1");
    mail.Porta = server.Port();
    mail.Usuario = options.user;
    // The component is given the enciphered password while the server is set up with the plain
    // one, so the component has to decipher it to authenticate.
    mail.Senha = CifrarSenhaEmail(options.password);
    mail.NomeRemetente = QStringLiteral("Loja Exemplo");
    mail.EmailRemetente = QStringLiteral("avisos@loja.com.br");
    mail.TimeOut = 10;
    UA().SetMailUserAccess(&mail);
    Start();
    const int carla = AddUser(QStringLiteral("carla"), QStringLiteral("Carla#99"), QStringLiteral("Carla Souza"),
                              {QStringLiteral("TrocarSenha")});

    for (const QString &login : {QStringLiteral("carla"), QStringLiteral("ninguem")}) {
        SCOPED_TRACE(login.toStdString());
        fDialogs.QueueAnswer(mrOk);
        UA().SendPasswordReminder(login);
        EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("A senha foi enviada para o seu email.")});
    }
    // Two requests, one mail: the missing login got the same answer but nothing was sent for it.
    ASSERT_EQ(server.Mails().size(), 1);
    const ParsedMail reminder = ParseMail(server.Mails()[0].data);
    EXPECT_EQ(server.Mails()[0].rcptTo, QStringList{QStringLiteral("carla@loja.com.br")});
    // Captures the ten characters after the label. The test can get the temporary password only
    // from the mail, as the database holds its hash.
    const QRegularExpression line(QStringLiteral("Senha\\.\\.: (\\w{10})\\r\\n"));
    const QRegularExpressionMatch temporary = line.match(reminder.text);
    ASSERT_TRUE(temporary.hasMatch()) << reminder.text.toStdString();
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Carla#99"),
                                Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE idOperador = %1").arg(carla))));

    // The forced change at the login sends the password-changed notice, without the password.
    WhenModal([&](QWidget *window) {
        window->findChild<QLineEdit *>(QStringLiteral("EditAtu"))->setText(temporary.captured(1));
        window->findChild<QLineEdit *>(QStringLiteral("EditNova"))->setText(QStringLiteral("Nova.Senha7"));
        window->findChild<QLineEdit *>(QStringLiteral("EditConfirma"))->setText(QStringLiteral("Nova.Senha7"));
        fDialogs.QueueAnswer(mrOk);
        QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("btGrava")), Qt::LeftButton);
    });
    ASSERT_TRUE(TypeLogin(QStringLiteral("carla"), temporary.captured(1)));
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Senha alterada com sucesso!")});
    ASSERT_EQ(server.Mails().size(), 2);
    const ParsedMail notice = ParseMail(server.Mails()[1].data);
    EXPECT_EQ(notice.Header("subject"), QStringLiteral("Alteração de senha"));
    // The notice has the same label as the reminder, but with eight asterisks in place of the
    // password.
    EXPECT_TRUE(notice.text.contains(QStringLiteral("Senha..: ********\r\n"))) << notice.text.toStdString();
    EXPECT_FALSE(notice.text.contains(QStringLiteral("Nova.Senha7")));

    // An unreachable server: the same answer, the failure in the audit log, the password kept.
    mail.Porta = FakeSmtpServer::UnusedPort();
    fDialogs.QueueAnswer(mrOk);
    UA().SendPasswordReminder(QStringLiteral("carla"));
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("A senha foi enviada para o seu email.")});
    EXPECT_TRUE(Db().Value(QStringLiteral("SELECT MSG FROM logs WHERE NIVEL = 2")).startsWith(QStringLiteral("Erro ao Enviar o Email.\r")));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Nova.Senha7"),
                                Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE idOperador = %1").arg(carla))));
}
