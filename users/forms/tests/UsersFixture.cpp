/*
 * Sets up the main-window stub on a test database with a fixed clock, a temporary home directory,
 * a recorded program exit and a mail object that only notes what it is asked to send. Tests call
 * Start once, then TypeLogin, and let Settle run the event loop after actions that open or close
 * windows. Dialog texts collect in fDialogs until TakeMessages empties it.
 */
#include "UsersFixture.h"

#include "MainWindowStub.h"
#include "foundation/forms/MenuItemEx.h"
#include "platform/os/Clock.h"
#include "platform/os/ProgramExit.h"
#include "platform/ui/tests/Typing.h"
#include "platform/values/Exception.h"
#include "users/UserAccess.h"
#include "users/forms/LoginWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

const QString kSuportePassword = QStringLiteral("Sup#2024x");

bool FakeMail::EnviaLembreteSenha(const QString &Nome, const QString &Login, const QString &Senha, const QString &Email)
{
    // With falhar set the call fails before anything is noted, so sent lists only mails that went
    // through.
    if (falhar) throw Exception(QStringLiteral("Erro ao Enviar o Email.\rConnection refused"));
    sent << Sent{QStringLiteral("lembrete"), Nome, Login, Senha, Email};
    return true;
}

void FakeMail::EnviaAvisoSenhaTrocada(const QString &Nome, const QString &Login, const QString &Email)
{
    if (falhar) throw Exception(QStringLiteral("Erro ao Enviar o Email.\rConnection refused"));
    sent << Sent{QStringLiteral("trocada"), Nome, Login, QString(), Email};
}

void UsersFixture::SetUp()
{
    DbTest::SetUp();
    // A fatal assertion in the base class leaves only its own function, so the failure must be
    // asked for here before the connection is used.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(fHome.isValid());
    // Set before the main window is made, so that the window already finds the temporary
    // directory.
    qputenv("NERP_HOME", fHome.path().toUtf8());
    Clock::SetFixed(QDateTime(QDate(2024, 3, 2), QTime(10, 0)));
    ProgramExit::SetHook([this](int code) { fExits << code; });
    TUAInstallationValues values;
    values.InitialLoginPassword = kSuportePassword;
    values.InitialLoginEmail = QStringLiteral("suporte@loja.com.br");
    fMain = std::make_unique<TfrmPrincipalTeste>(Conexao(), values);
    UA().SetMailUserAccess(&fMail);
    fMain->show();
}

void UsersFixture::TearDown()
{
    // The window goes first, while the exit hook, the clock and the home directory it was made
    // with are still in place.
    fMain.reset();
    Settle();
    ProgramExit::SetHook({});
    Clock::Reset();
    qunsetenv("NERP_HOME");
    DbTest::TearDown();
}

TUserAccess &UsersFixture::UA() { return *fMain->UserAccess1; }

void UsersFixture::Start(bool initialPasswordChanged)
{
    // Queued before Loaded, because the message comes up while the start is running and would
    // otherwise find no answer.
    fDialogs.QueueAnswer(mrOk);  // the initial login's first message
    UA().Loaded();
    EXPECT_FALSE(UA().Started()) << "the start runs from the event loop";
    UA().Logoff();
    // Runs the event loop until the start is done, for at most 10 seconds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return UA().Started(); }, 10000));
    TakeMessages();
    // Clears the flag for a password change, so that "Suporte" can log in directly; pass false to
    // keep it set.
    if (initialPasswordChanged) Db().Exec(QStringLiteral("UPDATE acesso_operadores SET trocarSenha = 0 WHERE login = 'Suporte'"));
}

TfrmLoginWindow *UsersFixture::LoginWindow() { return fMain->Forms.LoginFormOpen() ? fMain->Forms.LoginForm() : nullptr; }

bool UsersFixture::TypeLogin(const QString &login, const QString &password)
{
    TfrmLoginWindow *window = LoginWindow();
    if (!window) {
        ADD_FAILURE() << "no login window";
        return false;
    }
    auto *user = window->findChild<QLineEdit *>(QStringLiteral("EditUsuario"));
    auto *pass = window->findChild<QLineEdit *>(QStringLiteral("EditSenha"));
    // Emptied first, as an earlier attempt may have left text in the fields.
    user->clear();
    pass->clear();
    Digitar(user, login);
    Digitar(pass, password);
    pass->setFocus();
    Teclar(window, Qt::Key_Return);
    Settle();
    // Success is read from the window: it closes on a valid login and stays open otherwise.
    return !fMain->Forms.LoginFormOpen();
}

int UsersFixture::AddUser(const QString &login, const QString &password, const QString &name, const QStringList &rights,
                          int profile)
{
    const int id = UA().AddUser(login, password, name, login + QStringLiteral("@loja.com.br"), profile, 0, 30, false);
    for (const QString &right : rights) UA().AddRight(id, right);
    return id;
}

QAction *UsersFixture::Item(const char *name) { return fMain->Item(name); }

QLabel *UsersFixture::StatusPanel(int index)
{
    return LoginWindow()->findChild<QLabel *>(QStringLiteral("StatusBarPanel%1").arg(index));
}

void UsersFixture::Settle()
{
    // Handling one event can post others, hence three rounds. Deferred deletions are sent
    // explicitly because processEvents does not reliably deliver them when called outside a
    // running event loop.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QStringList UsersFixture::TakeMessages()
{
    QStringList texts;
    // Returns the texts and empties the list, so each call yields only what was shown since the
    // last one.
    for (const MessageRequest &m : fDialogs.shownMessages) texts << m.text;
    fDialogs.shownMessages.clear();
    return texts;
}
