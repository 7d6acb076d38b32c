/*
 * Drives the shell's main window through Google Test, against a test database, scripted dialogs
 * and a temporary home folder. The fixture seeds a company and two operators, builds the data
 * module, and creates the window only when a test first asks for it. A test therefore registers
 * screens or inserts rows before that point if the window is to find them at start. Many tests
 * then run the start timer, log in through the real login window and look at menu, button bar,
 * panels and messages. Timers, links and message boxes go through helpers or hooks, so nothing
 * waits for its real interval or leaves the process.
 */
#include "shell/forms/Principal.h"

#include "foundation/Aviso.h"
#include "foundation/CodigoSuporte.h"
#include "foundation/ConfigIni.h"
#include "foundation/DM1.h"
#include "foundation/Sessao.h"
#include "foundation/forms/ButtonCategoryEx.h"
#include "foundation/forms/CategoryButtonsEx.h"
#include "foundation/forms/MDI.h"
#include "foundation/forms/MenuItemEx.h"
#include "foundation/forms/MensagemTime.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/Clock.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/WhenModal.h"
#include "shell/ModosAuxiliares.h"
#include "shell/Suporte.h"
#include "shell/Telas.h"
#include "shell/ValoresPrograma.h"
#include "shell/forms/PaineisStatus.h"
#include "shell/forms/TelasShell.h"
#include "test_support/TestDatabase.h"
#include "users/MailUserAccess.h"
#include "users/UserAccess.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>
#include <cstdlib>
#include <gtest/gtest.h>

// Screens of other folders as the main window sees them: by their class names.
class TlstVendas : public TForm {
    Q_OBJECT
};
class TfmdVendas : public TForm {
    Q_OBJECT
};

namespace {

// Holds what the tests share. The window refers to the data module, which depends on the
// configuration and the seeded tables, so SetUp builds in that order and TearDown undoes it
// backwards. Configuration, screen registry, clock and link hook outlive a single test, which is
// why both ends reset them.
class PrincipalTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The home folder has to be set before the configuration instance is dropped: the next one
        // created then starts from the empty temporary folder and not from the settings of the
        // machine running the tests.
        setenv("NERP_HOME", QFile::encodeName(fHome.path()).constData(), 1);
        TConfigIni::DeleteInstance();
        LimparTelas();
        // Stands in for the browser: each link is recorded and reported as opened. The lambda
        // captures the fixture, so TearDown must remove it before the fixture is destroyed.
        UrlOpener::SetHook([this](const QUrl &url) {
            fLinks << url;
            return true;
        });
        // Shortens the second that timed messages count by, from the 1000 TearDown restores to 10,
        // so that a modal notice closes by itself well within the 5000 ms a tick is given.
        TfrmMensagemTime::SetDuracaoSegundo(10);
        // This name is expected again in the first status panel and in the support chat text;
        // change it there too.
        Db().Exec(QStringLiteral("INSERT INTO empresa (razaoSocial, cnpj) VALUES ('Loja Modelo Ltda', '12.345.678/0001-90')"));
        CriarOperadores();
        // Comes after the operators, because creating them writes the connection settings and
        // discards the configuration instance several times.
        fDM = std::make_unique<TDM1>();
        fDM->Inicio.Avisar = PerguntarOpcoes;  // as the program shows them
        FillParams(fDM->FDConnection);
        fDM->FDConnection.Open();
    }
    void TearDown() override
    {
        // The window goes first, since it was built on a reference to the data module. In a test
        // that never asked for a window the pointer is null and the delete does nothing.
        delete fPrincipal;
        fDM.reset();
        Clock::Reset();
        TfrmMensagemTime::SetDuracaoSegundo(1000);
        UrlOpener::SetHook({});
        LimparTelas();
        TConfigIni::DeleteInstance();
        unsetenv("NERP_HOME");
        DbTest::TearDown();
    }
    // The user tables with two operators: "demo" with every right, "balcao" without the password
    // change; made as the demo's are, so that the initial login exists and asks nothing.
    void CriarOperadores()
    {
        // Serves only to obtain the test database's parameters, which are rewritten below as
        // key=value lines; it is not opened here.
        TFDConnection p;
        FillParams(p);
        QString cfg = QStringLiteral("host=%1\nport=%2\ndatabase=%3\nuser=%4\npassword=%5\n")
                          .arg(p.Params().Value(QStringLiteral("Server")), p.Params().Value(QStringLiteral("Port")),
                               p.Params().Value(QStringLiteral("Database")), p.Params().Value(QStringLiteral("User_Name")),
                               p.Params().Value(QStringLiteral("Password")));
        QTextStream entrada(&cfg);
        // The ASSERT macros return from the function they stand in, which is why this helper and
        // the others using them return void.
        ASSERT_EQ(GravarConexao(entrada), 0);
        // Each text is one operator, one key=value pair per line, fed to the same command the
        // program uses. What the command prints is shown if it does not return 0.
        for (const char *operador : {"login=demo\nsenha=nuvora\nnome=Operador Demo\n", "login=balcao\nsenha=b4lc40\nnome=Balcão\n"}) {
            // Makes each operator's creation read the stored connection settings afresh, with
            // nothing kept in memory from the step before.
            TConfigIni::DeleteInstance();
            QString linhas = QString::fromUtf8(operador), saida;
            QTextStream e(&linhas), s(&saida);
            ASSERT_EQ(CriarOperador(e, s), 0) << saida.toStdString();
        }
        TConfigIni::DeleteInstance();
        // Takes one right away from the second operator, so the tests can tell a menu filtered by
        // rights from a full one.
        Db().Exec(QStringLiteral("DELETE FROM acesso_menu WHERE menu = 'TrocarSenha' AND idOperador = "
                                 "(SELECT idOperador FROM acesso_operadores WHERE login = 'balcao')"));
    }
    // Searches the open screens by class name and gives null once the login window has closed.
    // Entrar relies on that null as proof that the login was accepted. The window must exist
    // already, because the pointer is used unchecked.
    TForm *Login() const
    {
        for (TForm *f : fPrincipal->TelasAbertas())
            if (f->ClassName() == QLatin1String("TfrmLoginWindow")) return f;
        return nullptr;
    }
    // Types into the login window and presses its OK button.
    void Entrar(const QString &login, const QString &senha)
    {
        // Suits valid credentials only, as it fails if the login window is still open after the
        // click. On return the main window may still report AguardandoLogin until its timer has
        // ticked, so tests that depend on the finished login wait for that flag as well.
        TForm *janela = Login();
        ASSERT_NE(janela, nullptr);
        janela->findChild<QLineEdit *>(QStringLiteral("EditUsuario"))->setText(login);
        janela->findChild<QLineEdit *>(QStringLiteral("EditSenha"))->setText(senha);
        QTest::mouseClick(janela->findChild<QWidget *>(QStringLiteral("btOK")), Qt::LeftButton);
        ASSERT_EQ(Login(), nullptr) << "o login não foi aceito";
    }
    // The window's user component, found by its name as the screens find it.
    static TUserAccess &Acesso(TfrmPrincipal &p) { return *Controle<TUserAccess>(&p, "UserAccess1"); }
    // One tick of a timer of the window, now instead of when its time comes; the interval stays
    // as it was unless the tick set its own.
    static void Tique(TfrmPrincipal &p, const char *nome)
    {
        // Starting with 0 makes the timer fire on the next pass of the event loop, but also
        // overwrites its interval. Afterwards an interval of 0 means the tick left it alone, and
        // the old value returns; anything else was chosen by the tick and stays. For example,
        // 3600000 becomes 0, the tick sets 600000, and 600000 is kept.
        QTimer *timer = Controle<QTimer>(&p, nome);
        ASSERT_NE(timer, nullptr);
        const int intervalo = timer->interval();
        QSignalSpy tique(timer, &QTimer::timeout);
        timer->start(0);
        ASSERT_TRUE(tique.wait(5000)) << nome;
        if (timer->interval() == 0) timer->setInterval(intervalo);
    }
    static void Menu(TfrmPrincipal &p, const char *item)
    {
        // Triggering a disabled action does nothing and reports nothing, so a missing right would
        // look like a screen that failed to open. Checking first tells the two apart.
        ASSERT_TRUE(p.Item(item)->isEnabled()) << item;
        p.Item(item)->trigger();
    }
    TfrmPrincipal &Principal()
    {
        // Created on first use and the same window afterwards, so a test can prepare rows, files
        // and screens before the constructor runs. Without Iniciado the window is neither shown
        // nor started.
        if (!fPrincipal) fPrincipal = new TfrmPrincipal(*fDM);
        return *fPrincipal;
    }
    // Shown, with its start timer run and the user component started: the login window is open.
    // The initial login was named once, when the operators were made: the station says nothing.
    TfrmPrincipal &Iniciado()
    {
        TfrmPrincipal &p = Principal();
        p.show();
        // Three things must hold together: the window is registered as the MDI parent, the start
        // timer has stopped, and the user component is running. They come about in the event loop,
        // hence a wait of up to five seconds and not a single check.
        EXPECT_TRUE(QTest::qWaitFor([&p] { return MDI().Pai() == &p && !Controle<QTimer>(&p, "TimerInicio")->isActive() && Acesso(p).Started(); }, 5000));
        // An unexpected message fails the test with its text. The list is then emptied so that the
        // counts in the tests start from zero.
        EXPECT_TRUE(fDialogos.shownMessages.isEmpty()) << fDialogos.shownMessages.value(0).text.toStdString();
        fDialogos.shownMessages.clear();
        return p;
    }
    template <class T>
    T *Abrir()
    {
        // Goes through AddMDIChild as a real screen would, so the window's own checks for open
        // screens see it. It builds the main window if there is none yet.
        auto *f = new T;
        Principal().AddMDIChild(f);
        return f;
    }
    static QStringList Botoes(const TButtonCategoryEx *c)
    {
        // Buttons are told apart by their tooltips, returned in bar order, so comparing the list
        // checks both which buttons are there and their sequence.
        QStringList hints;
        for (const QToolButton *b : c->Buttons()) hints << b->toolTip();
        return hints;
    }

    QTemporaryDir fHome;
    // Answers and inputs are queued before the action that needs them, because the dialog is
    // answered inside that call. What was shown stays in lists that grow through the test, so
    // later counts include earlier messages.
    ScopedScriptedDialogs fDialogos;
    std::unique_ptr<TDM1> fDM;
    // A plain pointer, so that TearDown can choose the moment of deletion, ahead of the data
    // module.
    TfrmPrincipal *fPrincipal = nullptr;
    QList<QUrl> fLinks;
};

}  // namespace

// The window is never started here: the item names, shortcuts and the stage panel have to be in
// place as soon as it is constructed.
TEST_F(PrincipalTest, TheMenuCarriesTheNamesTheRightsUse)
{
    TfrmPrincipal &p = Principal();
    for (const char *nome : {"Acesso1", "Acesso", "TrocarSenha", "LoginLogout1", "Sair", "Vendas1", "PesquisadeProdutos1", "Pedidos1",
                             "Calculadora1", "Manuteno1", "ConfiguraesLivres1", "Configuraes1", "Sobre1"})
        EXPECT_NE(p.Item(nome), nullptr) << nome;
    EXPECT_EQ(p.Item("Sair")->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(p.Item("PesquisadeProdutos1")->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(p.Item("Calculadora1")->shortcut(), QKeySequence(Qt::Key_F8));
    // Sub-items belong to their top-level item: a right's full path is found upwards.
    EXPECT_EQ(p.Item("TrocarSenha")->parent(), p.Item("Acesso1"));
    EXPECT_EQ(p.Painel(2), QStringLiteral("BETA"));
    EXPECT_EQ(gEstagio, esBeta);
}

TEST_F(PrincipalTest, TheButtonBarHoldsTheItemsTheOperatorMayUse)
{
    TfrmPrincipal &p = Iniciado();
    // Before the login nothing is allowed: only the support button.
    QList<TButtonCategoryEx *> c = Controle<TCategoryButtonsEx>(&p, "CategoryButtonsEx")->Categorias();
    // The number of categories stays at four whatever the rights are; an operator without rights
    // gets empty categories, not fewer of them. The indexes used below depend on that.
    ASSERT_EQ(c.size(), 4);
    EXPECT_TRUE(Botoes(c[0]).isEmpty());
    EXPECT_TRUE(Botoes(c[1]).isEmpty());
    EXPECT_EQ(Botoes(c[2]), (QStringList{"Suporte"}));

    Entrar(QStringLiteral("balcao"), QStringLiteral("b4lc40"));
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.AguardandoLogin(); }, 5000));
    // Fetched again because the login rebuilds the bar, and the category pointers taken before it
    // may no longer be valid.
    c = Controle<TCategoryButtonsEx>(&p, "CategoryButtonsEx")->Categorias();
    ASSERT_EQ(c.size(), 4);
    EXPECT_EQ(c[0]->Caption(), QStringLiteral("Acesso"));
    EXPECT_EQ(c[1]->Caption(), QStringLiteral("Vendas"));
    EXPECT_EQ(c[2]->Caption(), QStringLiteral("Calculadora"));
    EXPECT_EQ(c[3]->Caption(), QStringLiteral("Suporte"));
    EXPECT_EQ(c[2]->Color(), TColor(0xF0CAA6));
    EXPECT_EQ(c[3]->Color(), TColor(0x86FF80));
    EXPECT_EQ(Botoes(c[0]), (QStringList{"Login / Logout", "Fechar"})) << "sem direito à troca de senha";
    EXPECT_EQ(Botoes(c[1]), (QStringList{"Pesquisa de Produtos"}));
    EXPECT_EQ(Botoes(c[2]), (QStringList{"Suporte"})) << "o suporte está sempre lá";
    EXPECT_TRUE(Botoes(c[3]).isEmpty());
    EXPECT_TRUE(Controle<TCategoryButtonsEx>(&p, "CategoryButtonsEx")->isEnabled());
    EXPECT_FALSE(p.Item("TrocarSenha")->isEnabled());
    EXPECT_TRUE(p.Item("Calculadora1")->isEnabled());

    // Logging off and in as an operator with every right gives him the password change too.
    p.Item("LoginLogout1")->trigger();
    ASSERT_NE(Login(), nullptr);
    // Logging off withdraws the rights at once, before anybody else logs in.
    EXPECT_TRUE(Botoes(Controle<TCategoryButtonsEx>(&p, "CategoryButtonsEx")->Categorias()[0]).isEmpty());
    Entrar(QStringLiteral("demo"), QStringLiteral("nuvora"));
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.AguardandoLogin(); }, 5000));
    EXPECT_EQ(Botoes(Controle<TCategoryButtonsEx>(&p, "CategoryButtonsEx")->Categorias()[0]), (QStringList{"Trocar Senha", "Login / Logout", "Fechar"}));
    EXPECT_EQ(SessaoPrograma().NomeOperador, QStringLiteral("Operador Demo"));
    EXPECT_EQ(p.Painel(1), QStringLiteral(" Operador: Operador Demo"));
}

TEST_F(PrincipalTest, TheLoginButtonRebuildsTheBarItStandsOn)
{
    // The click comes from a button that belongs to the bar being rebuilt, so the bar must not be
    // destroyed while its own button is still handling the click.
    TfrmPrincipal &p = Iniciado();
    Entrar(QStringLiteral("balcao"), QStringLiteral("b4lc40"));
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.AguardandoLogin(); }, 5000));
    // Login / Logout is first only because this operator lacks the password change. For the
    // operator with every right it would be at index 1, after Trocar Senha; the tooltip check
    // guards the assumption.
    QToolButton *botao = Controle<TCategoryButtonsEx>(&p, "CategoryButtonsEx")->Categorias()[0]->Buttons().value(0);
    ASSERT_NE(botao, nullptr);
    ASSERT_EQ(botao->toolTip(), QStringLiteral("Login / Logout"));
    botao->click();
    QTest::qWait(10);  // the old bar goes once the click has ended
    EXPECT_EQ(Controle<TCategoryButtonsEx>(&p, "CategoryButtonsEx")->Categorias().size(), 4);
    EXPECT_NE(Login(), nullptr) << "a janela de login abriu de novo";
    // Zero is the user id while nobody is logged in.
    EXPECT_EQ(Acesso(p).CurrentUser().UserID, 0);
    EXPECT_EQ(p.Painel(1), QString()) << "ninguém entrou";
    EXPECT_TRUE(p.AguardandoLogin()) << "volta a esperar o login";
}

TEST_F(PrincipalTest, ClosingAsksWithNoScreenOpenAndRefusesWithOne)
{
    TfrmPrincipal &p = Iniciado();
    // Only the login window open: the question.
    ASSERT_NE(Login(), nullptr);
    // The window survives a refused close, so the same one is used for the four attempts in this
    // test: two declined, one refused because of an open screen, one accepted.
    fDialogos.QueueAnswer(mrNo);
    EXPECT_FALSE(p.close());
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    EXPECT_EQ(fDialogos.shownMessages[0].text, QStringLiteral("Deseja encerrar a aplicação?"));
    EXPECT_EQ(fDialogos.shownMessages[0].kind, DialogKind::Confirmation);
    EXPECT_TRUE(fDialogos.shownMessages[0].caption.startsWith(QStringLiteral("Nuvora PV")));
    EXPECT_TRUE(p.isVisible());

    // No screen open (the login window closed after the login): the same question.
    Entrar(QStringLiteral("demo"), QStringLiteral("nuvora"));
    QTest::qWait(10);
    EXPECT_TRUE(p.TelasAbertas().isEmpty());
    fDialogos.QueueAnswer(mrNo);
    EXPECT_FALSE(p.close());
    ASSERT_EQ(fDialogos.shownMessages.size(), 2);
    EXPECT_EQ(fDialogos.shownMessages[1].text, QStringLiteral("Deseja encerrar a aplicação?"));

    // Any other screen open: refused without a question.
    TlstVendas *lista = Abrir<TlstVendas>();
    // This answer only dismisses the warning. Unlike the answers to the question, it has no
    // influence on whether the window closes.
    fDialogos.QueueAnswer(mrOk);
    EXPECT_FALSE(p.close());
    ASSERT_EQ(fDialogos.shownMessages.size(), 3);
    EXPECT_EQ(fDialogos.shownMessages[2].text, QStringLiteral("O sistema não pode ser encerrado.\rUma ou mais telas estão abertas."));
    EXPECT_EQ(fDialogos.shownMessages[2].kind, DialogKind::Warning);
    EXPECT_TRUE(p.isVisible());

    // Closed screens no longer count, even while their windows linger.
    lista->Close();
    QTest::qWait(10);
    fDialogos.QueueAnswer(mrYes);
    EXPECT_TRUE(p.close());
    EXPECT_FALSE(p.isVisible());
}

TEST_F(PrincipalTest, TheStartTimerRunsOnceAndPreparesTheWindow)
{
    // Two active stock places are what should turn the multi-stock flag on. The flag is forced to
    // false first, as the session is shared by the whole program and could carry true from an
    // earlier test.
    Db().Exec(QStringLiteral("INSERT INTO estoque VALUES (1, 'Loja', 'A'), (2, 'Depósito', 'A')"));
    SessaoPrograma().MultiEstoque = false;
    TfrmPrincipal &p = Iniciado();
    EXPECT_EQ(p.Painel(0), QStringLiteral("Loja Modelo Ltda"));
    EXPECT_TRUE(p.Fundo().isNull()) << "sem Imagens/fundo.bmp";
    EXPECT_TRUE(SessaoPrograma().MultiEstoque);
    EXPECT_TRUE(p.AguardandoLogin());
    EXPECT_FALSE(Controle<QTimer>(&p, "TimerChkSincronizacao")->isActive()) << "sincronização desligada no NERP.cfg";
    EXPECT_FALSE(p.Item("Acesso1")->isVisible());
    EXPECT_TRUE(p.Item("Manuteno1")->isEnabled());
    // The start reads company and stock through these datasets and must leave them closed.
    EXPECT_FALSE(fDM->zqEmpresa.Active());
    EXPECT_FALSE(fDM->zqEstoque.Active());
}

TEST_F(PrincipalTest, TheBackgroundPictureAndTheSynchronisationSwitchComeFromTheWorkstation)
{
    // Picture and switch have to be in place before Iniciado, since it is the start timer that
    // looks at both.
    ASSERT_TRUE(QDir(fHome.path()).mkpath(QStringLiteral("Imagens")));
    QImage fundo(64, 48, QImage::Format_RGB32);
    fundo.fill(Qt::darkCyan);
    ASSERT_TRUE(fundo.save(fHome.filePath(QStringLiteral("Imagens/fundo.bmp")), "BMP"));
    TConfigIni::GetInstance().SetSincronizar(true);
    TfrmPrincipal &p = Iniciado();
    EXPECT_EQ(p.Fundo().size(), QSize(64, 48));
    EXPECT_TRUE(Controle<QTimer>(&p, "TimerChkSincronizacao")->isActive());
    // In milliseconds, 3600000 is one hour, the normal pace of the check.
    EXPECT_EQ(Controle<QTimer>(&p, "TimerChkSincronizacao")->interval(), 3600000);
}

TEST_F(PrincipalTest, AfterTheLoginTheSalesListOpensOnce)
{
    int listas = 0;
    // The opener both counts and really opens a list. The second half matters: the later tick has
    // to find an open TlstVendas in order to leave the count at 1.
    RegistrarTela(TTela::ListaVendas, {QStringLiteral("TlstVendas"), [this, &listas] {
                                           ++listas;
                                           Abrir<TlstVendas>();
                                       }});
    TfrmPrincipal &p = Iniciado();
    TForm *login = Login();
    ASSERT_NE(login, nullptr);
    EXPECT_NE(login->SubWindow(), nullptr) << "o login é uma janela filha";
    // A tick while the login window is still open must change nothing: the wait goes on and no
    // list is opened.
    Tique(p, "Timer1");
    EXPECT_TRUE(p.AguardandoLogin()) << "o login ainda está aberto";
    EXPECT_EQ(listas, 0);

    Entrar(QStringLiteral("demo"), QStringLiteral("nuvora"));
    // Here the window's own timer is left to fire at its own pace, which proves that it is running
    // and not just that its handler works.
    ASSERT_TRUE(QTest::qWaitFor([&listas] { return listas == 1; }, 5000)) << "o timer abre a lista de vendas";
    EXPECT_FALSE(p.AguardandoLogin());
    EXPECT_EQ(SessaoPrograma().IdOperador, Acesso(p).CurrentUser().UserID);
    EXPECT_NE(SessaoPrograma().IdOperador, 0);
    EXPECT_EQ(p.Painel(1), QStringLiteral(" Operador: Operador Demo"));
    EXPECT_FALSE(p.Item("Acesso1")->isVisible());
    EXPECT_TRUE(p.Item("Calculadora1")->isEnabled());

    // With the list open already, a later login does not open another.
    Tique(p, "Timer1");
    EXPECT_FALSE(p.AguardandoLogin());
    EXPECT_EQ(listas, 1);
}

// The station on a 1366 by 768 screen (the tests' screen, see CMakeLists.txt): maximised, the
// whole frame and its status bar stay on the screen, and the panels show their texts whole in
// whatever font the machine has.
TEST_F(PrincipalTest, OnA1366By768ScreenTheFrameAndTheStatusBarFitAndTheOperatorIsShownWhole)
{
    // A long display name, set before the login because the panel takes its text from it when the
    // operator enters.
    Db().Exec(QStringLiteral("UPDATE acesso_operadores SET nomeExibicao = 'Maria Aparecida dos Santos' WHERE login = 'demo'"));
    TfrmPrincipal &p = Iniciado();
    p.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    QTest::qWait(10);
    const QRect livre = p.screen()->availableGeometry();
    ASSERT_EQ(livre.size(), QSize(1366, 768));
    // The minimum height covers the client area alone, so the title bar and borders have to be
    // added before comparing with the screen. With a 30 pixel frame, for instance, the minimum
    // height could be at most 738 of the 768.
    const QSize moldura = p.frameGeometry().size() - p.geometry().size();
    EXPECT_TRUE(livre.contains(p.frameGeometry()));
    EXPECT_LE(p.minimumHeight() + moldura.height(), livre.height()) << "a altura mínima empurra a moldura para fora da tela";
    EXPECT_EQ(p.minimumWidth(), TfrmPrincipal::LarguraMinima) << "há lugar para a largura mínima";
    // Mapped to global coordinates, the ones the screen's available area is given in.
    const QRect barra(Controle<QStatusBar>(&p, "StatusBar1")->mapToGlobal(QPoint(0, 0)), Controle<QStatusBar>(&p, "StatusBar1")->size());
    EXPECT_TRUE(livre.contains(barra));

    Entrar(QStringLiteral("demo"), QStringLiteral("nuvora"));
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.AguardandoLogin(); }, 5000));
    const QString texto = QStringLiteral(" Operador: Maria Aparecida dos Santos");
    EXPECT_EQ(p.Painel(1), texto);
    const QWidget *painel = Controle<QStatusBar>(&p, "StatusBar1")->findChild<QWidget *>(QStringLiteral("Painel1"));
    ASSERT_NE(painel, nullptr);
    // Measured with the panel's own font, so the check holds for any font; the 4 extra pixels keep
    // the text clear of the panel's edges.
    EXPECT_GT(painel->width(), painel->fontMetrics().horizontalAdvance(texto) + 4);
    for (const char *nome : {"Painel0", "Painel1", "Painel2", "Painel3"}) {
        const QWidget *w = Controle<QStatusBar>(&p, "StatusBar1")->findChild<QWidget *>(QString::fromLatin1(nome));
        EXPECT_LE(w->geometry().right(), Controle<QStatusBar>(&p, "StatusBar1")->width()) << nome;
    }
}

// The mail settings are read before the login window opens: without them it offers no
// "Esqueci a senha", which could only answer that a mail went.
TEST_F(PrincipalTest, TheForgottenPasswordLinkShowsOnlyWhenMailIsConfigured)
{
    Iniciado();
    const QWidget *link = Login()->findChild<QWidget *>(QStringLiteral("lbEsqueci"));
    ASSERT_NE(link, nullptr);
    // The question is whether the link would show inside its window, leaving aside whether the
    // window itself is visible at that moment.
    EXPECT_FALSE(link->isVisibleTo(Login()));
}

TEST_F(PrincipalTest, WithMailConfiguredTheLoginWindowOffersTheForgottenPasswordLink)
{
    // The port is absent on purpose of the rows given here, and the link is still expected:
    // sender, address, user, password and server are enough.
    for (const auto &[chave, valor] : {std::pair{"NOMEREMETENTE", "Loja Modelo"}, {"EMAILREMETENTE", "loja@modelo.com.br"},
                                       {"USUARIOEMAIL", "loja@modelo.com.br"}, {"SENHAEMAIL", "SenhaSmtp"},
                                       {"SERVIDORSMTP", "smtp.modelo.com.br"}})
        Db().Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('EMAIL', '%1', '%2')")
                      .arg(QString::fromLatin1(chave), QString::fromLatin1(valor)));
    Iniciado();
    EXPECT_TRUE(Login()->findChild<QWidget *>(QStringLiteral("lbEsqueci"))->isVisibleTo(Login()));
}

TEST_F(PrincipalTest, OrdersRefuseWhileAnOrderIsBeingEdited)
{
    int listas = 0;
    // This opener only counts and opens nothing, so the first order click leaves no list behind
    // and the second one is judged by the editing screen alone.
    RegistrarTela(TTela::ListaVendas, {QStringLiteral("TlstVendas"), [&listas] { ++listas; }});
    TfrmPrincipal &p = Principal();
    Menu(p, "Pedidos1");
    EXPECT_EQ(listas, 1);
    // An open screen of this class name is what puts the window in sales mode; its content plays
    // no part.
    Abrir<TfmdVendas>();
    fDialogos.QueueAnswer(mrOk);
    Menu(p, "Pedidos1");
    EXPECT_EQ(listas, 1);
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    EXPECT_EQ(fDialogos.shownMessages[0].text, QStringLiteral("A lista de vendas não pode ser acessada no modo de venda."));
    EXPECT_EQ(fDialogos.shownMessages[0].kind, DialogKind::Information);
}

TEST_F(PrincipalTest, ScreensNotBuiltYetDoNothing)
{
    // SetUp emptied the screen registry, so none of these items has an opener. Configuraes1 must
    // notice that before asking for its code, which is why no input may have been shown.
    TfrmPrincipal &p = Principal();
    for (const char *item : {"PesquisadeProdutos1", "ConfiguraesLivres1", "Configuraes1", "Sobre1", "Pedidos1"}) Menu(p, item);
    EXPECT_TRUE(fDialogos.shownMessages.isEmpty());
    EXPECT_TRUE(fDialogos.shownInputs.isEmpty()) << "sem tela, sem senha";
}

TEST_F(PrincipalTest, TheLocalSettingsNeedTheSupportCodeOfTheDay)
{
    int abertas = 0;
    RegistrarTela(TTela::Configuracoes, {QStringLiteral("TfrmConfigLocal"), [&abertas] { ++abertas; }});
    TfrmPrincipal &p = Principal();
    // A wrong code first: the prompt consumes this input, and the queued answer closes the refusal
    // that follows.
    fDialogos.QueueInput(QStringLiteral("000000x"));
    fDialogos.QueueAnswer(mrOk);
    Menu(p, "Configuraes1");
    EXPECT_EQ(abertas, 0);
    ASSERT_EQ(fDialogos.shownInputs.size(), 1);
    EXPECT_TRUE(fDialogos.shownInputs[0].password);
    EXPECT_EQ(fDialogos.shownInputs[0].prompt, QStringLiteral("Por favor digite a senha."));
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    EXPECT_EQ(fDialogos.shownMessages[0].text, QStringLiteral("Somente o suporte técnico tem acesso."));
    EXPECT_TRUE(fDialogos.shownMessages[0].caption.startsWith(QStringLiteral("Acesso restrito")));

    // The expected code comes from the same function and connection as the data module's, so the
    // test holds on any day. No answer is queued, because an accepted code shows no message; the
    // count stays at 1.
    fDialogos.QueueInput(GerarCodigoSuporte(TDateTime(), fDM->FDConnection));
    Menu(p, "Configuraes1");
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(fDialogos.shownMessages.size(), 1);
}

TEST_F(PrincipalTest, TheSettingsScreensOpenFromTheMenuTheLocalOneOnlyWithTheCodeOfTheDay)
{
    // Registers the real screens, unlike the test before, so that opening, finding and
    // reactivating them can be followed by class name.
    RegistrarTelasShell();
    TfrmPrincipal &p = Iniciado();
    // The menu is the operator's once he has logged in.
    Entrar(QStringLiteral("demo"), QStringLiteral("nuvora"));
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.AguardandoLogin(); }, 5000));
    const QString local = QStringLiteral("TfrmConfiguracoes"), livres = QStringLiteral("TfrmConfiguracoesLivres");
    fDialogos.QueueInput(QStringLiteral("000000x"));
    fDialogos.QueueAnswer(mrOk);
    Menu(p, "Configuraes1");
    EXPECT_EQ(MDI().FindForm(local), nullptr);
    fDialogos.QueueInput(GerarCodigoSuporte(TDateTime(), fDM->FDConnection));
    Menu(p, "Configuraes1");
    TForm *configuracoes = MDI().FindForm(local);
    ASSERT_NE(configuracoes, nullptr);
    // One prompt for the refused code and one for the accepted code. The number must stay at 2 for
    // the rest of the test.
    EXPECT_EQ(fDialogos.shownInputs.size(), 2);

    Menu(p, "ConfiguraesLivres1");
    TForm *configuracoesLivres = MDI().FindForm(livres);
    ASSERT_NE(configuracoesLivres, nullptr);
    EXPECT_EQ(fDialogos.shownInputs.size(), 2) << "sem senha";
    EXPECT_EQ(p.MdiArea()->activeSubWindow(), configuracoesLivres->SubWindow());

    // Open already, each is brought back: the local one without asking again.
    Menu(p, "Configuraes1");
    EXPECT_EQ(p.MdiArea()->activeSubWindow(), configuracoes->SubWindow());
    EXPECT_EQ(fDialogos.shownInputs.size(), 2);
    Menu(p, "ConfiguraesLivres1");
    EXPECT_EQ(p.MdiArea()->activeSubWindow(), configuracoesLivres->SubWindow());
    EXPECT_EQ(MDI().FindForm(livres), configuracoesLivres);
    EXPECT_EQ(fDialogos.shownMessages.size(), 1);
    // Closes the screens while the window and the data module still exist.
    for (TForm *f : {configuracoes, configuracoesLivres}) f->Close();
}

TEST_F(PrincipalTest, TheSynchronisationCheckWarnsAndSlowsDownWhileStopped)
{
    // With the clock held at 14:30:00, the first row is one hour and one second old and the second
    // twenty minutes. The warning nevertheless counts both, since every row left in the table is
    // pending.
    Clock::SetFixed(QDateTime(QDate(2024, 5, 10), QTime(14, 30, 0)));
    Db().Exec(QStringLiteral("INSERT INTO sql_sync (alterado) VALUES ('2024-05-10 13:29:59'), ('2024-05-10 14:10:00')"));
    TfrmPrincipal &p = Principal();
    QString aviso, titulo;
    // Armed before the tick, because the tick does not return until the modal notice closes. Label
    // and title are copied while the notice is alive, as it is gone by the time they are checked.
    WhenModal([&](QWidget *modal) {
        if (auto *m = qobject_cast<TfrmMensagemTime *>(modal)) {
            aviso = Controle<QLabel>(m, "lMensagem")->text();
            titulo = m->windowTitle();
        }
    });
    Tique(p, "TimerChkSincronizacao");
    // While synchronisation is stopped the check returns every ten minutes instead of every hour;
    // once the table is empty, the next tick restores 3600000.
    EXPECT_EQ(Controle<QTimer>(&p, "TimerChkSincronizacao")->interval(), 600000);
    EXPECT_TRUE(Controle<QTimer>(&p, "TimerChkSincronizacao")->isActive());
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Sincronização parada")));
    EXPECT_TRUE(aviso.contains(QStringLiteral("2 Registros pendentes.")));
    EXPECT_EQ(p.Painel(3), QStringLiteral("SINCRONIZAÇÃO PARADA! 2 REGISTROS PENDENTES!"));

    Db().Exec(QStringLiteral("DELETE FROM sql_sync"));
    Tique(p, "TimerChkSincronizacao");
    EXPECT_EQ(Controle<QTimer>(&p, "TimerChkSincronizacao")->interval(), 3600000);
    EXPECT_TRUE(p.Painel(3).isEmpty());

    // An error is shown and leaves the timer running.
    fDM->FDConnection.Rollback();  // the station's reads hold the table until its unit of work ends
    Db().Exec(QStringLiteral("DROP TABLE sql_sync"));
    Controle<QTimer>(&p, "TimerChkSincronizacao")->stop();
    fDialogos.shownMessages.clear();
    fDialogos.QueueAnswer(mrOk);
    Tique(p, "TimerChkSincronizacao");
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    EXPECT_EQ(fDialogos.shownMessages[0].kind, DialogKind::Error);
    EXPECT_TRUE(fDialogos.shownMessages[0].text.contains(QStringLiteral("sql_sync"))) << fDialogos.shownMessages[0].text.toStdString();
    EXPECT_TRUE(Controle<QTimer>(&p, "TimerChkSincronizacao")->isActive());
}

TEST_F(PrincipalTest, TheSupportPictureOpensTheChatNamingTheCompany)
{
    TfrmPrincipal &p = Iniciado();
    QTest::mouseClick(Controle<QLabel>(&p, "imgWhats"), Qt::LeftButton);
    ASSERT_EQ(fLinks.size(), 1);
    const QUrlQuery q(fLinks[0]);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("phone")), QStringLiteral("55") + NumeroSuportePadrao());
    // The text is percent-encoded in the link, so it is decoded fully before looking for the
    // company's name between asterisks.
    EXPECT_TRUE(q.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded).contains(QStringLiteral("*Loja Modelo Ltda*")));
    Controle<QAction>(&p, "actSuporte")->trigger();
    EXPECT_EQ(fLinks.size(), 2) << "o botão Suporte faz o mesmo";
    EXPECT_TRUE(fDialogos.shownMessages.isEmpty());

    // A desktop without a browser: the link is shown, to be copied.
    UrlOpener::SetHook([this](const QUrl &url) {
        // Still records the link but reports failure, which sends the window down the path that
        // shows the address in a message.
        fLinks << url;
        return false;
    });
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    Controle<QAction>(&p, "actSuporte")->trigger();
    ASSERT_EQ(fLinks.size(), 3);
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    const QString aviso = fDialogos.shownMessages[0].text;
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Não foi possível abrir o navegador"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.endsWith(QStringLiteral("\r") + fLinks[2].toDisplayString())) << aviso.toStdString();
}

TEST_F(PrincipalTest, TheMailSettingsSwitchTheNoticesOnOnlyWhenComplete)
{
    TfrmPrincipal &p = Principal();
    // Everything but the password, and a port that is not a number. No column names are given, so
    // the values follow the table's order: group, key, value.
    Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('EMAIL', 'NOMEREMETENTE', 'Loja'), "
                             "('EMAIL', 'EMAILREMETENTE', 'loja@exemplo.com.br'), ('EMAIL', 'USUARIOEMAIL', 'loja'), "
                             "('EMAIL', 'PORTAEMAIL', 'abc'), ('EMAIL', 'SERVIDORSMTP', 'smtp.exemplo.com.br')"));
    p.Email();
    EXPECT_EQ(Controle<TMailUserAccess>(&p, "MailUserAccess1")->Porta, 587) << "porta que não é número";
    EXPECT_FALSE(Controle<TMailUserAccess>(&p, "MailUserAccess1")->AdicionaUsuario().Ativo) << "sem senha";
    // The password is stored in enciphered form, as the settings expect it. Calling Email again is
    // needed because the window keeps what it read the last time.
    Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('EMAIL', 'SENHAEMAIL', '%1')").arg(CifrarSenhaEmail(QStringLiteral("segredo"))));
    p.Email();
    EXPECT_TRUE(Controle<TMailUserAccess>(&p, "MailUserAccess1")->AdicionaUsuario().Ativo);
    EXPECT_TRUE(Controle<TMailUserAccess>(&p, "MailUserAccess1")->EsqueceuSenha().Ativo);
}

TEST(PaineisStatus, TheStageAndTheSynchronisationWarningAsDrawn)
{
    // Each case pairs a drawing, computed when the list is built, with the text and colours
    // expected of it. These are plain functions, so no window or database is involved.
    struct Caso {
        const char *regra;
        TDesenhoPainel desenho;
        QString texto;
        TColor fonte, fundo;
    };
    const QList<Caso> casos = {
        {"alfa", DesenhoEstagio(esAlfa), QStringLiteral("ALFA"), 0x0000FF, clDefault},
        {"beta", DesenhoEstagio(esBeta), QStringLiteral("BETA"), 0x0080FF, clDefault},
        {"produção", DesenhoEstagio(esProducao), QStringLiteral("PRODUÇÃO"), 0x1F8C1C, clDefault},
        {"nada pendente", DesenhoSincronizacao(0), QString(), clDefault, clDefault},
        {"um pendente", DesenhoSincronizacao(1), QStringLiteral("SINCRONIZAÇÃO PARADA! 1 REGISTROS PENDENTES!"), clDefault, 0x4F4FFF},
    };
    for (const Caso &c : casos) {
        // Adds the case's name to any failure inside the loop, which would otherwise point at the
        // same line for all of them.
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(c.desenho.Texto, c.texto);
        EXPECT_EQ(c.desenho.Fonte, c.fonte);
        EXPECT_EQ(c.desenho.Fundo, c.fundo);
    }
    EXPECT_TRUE(DesenhoEstagio(esBeta).Negrito);
}

#include "PrincipalTest.moc"
