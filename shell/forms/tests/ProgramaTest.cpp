/*
 * Runs the program's start-up, IniciarPrograma, against a real test database and checks both
 * outcomes: a main window with the company loaded and the login opened in it, or an error message
 * and exit code 1. Each test first saves the connection settings through GravarConfig, queues the
 * dialog answers, and only then starts the program, since the start-up reads the one and consumes
 * the other. The fixture redirects process-wide state (the settings home, the exit hook, the
 * splash timing), so its teardown has to put all of that back for the tests that follow.
 */
#include "shell/forms/Programa.h"

#include "finance/ControleCaixa.h"
#include "foundation/ConfigIni.h"
#include "foundation/DM1.h"
#include "foundation/MsgBox.h"
#include "foundation/Sessao.h"
#include "foundation/forms/MDI.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/ProgramExit.h"
#include "platform/ui/tests/Controle.h"
#include "printers/MiniImpressoraTeste.h"
#include "shell/ModosAuxiliares.h"
#include "shell/forms/Abertura.h"
#include "shell/forms/Principal.h"
#include "test_support/ErroDe.h"
#include "test_support/TestDatabase.h"
#include "users/UserAccess.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The start-up against NERP.cfg in a folder of the test's own, with the dialogs answered from a
// script and the program's end observed.
class ProgramaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The variable is set before the settings singleton is dropped, so the next instance is
        // created with the temporary folder as its home.
        setenv("NERP_HOME", QFile::encodeName(fHome.path()).constData(), 1);
        TConfigIni::DeleteInstance();
        // The hook records the exit code and captures this, so TearDown must clear it before the
        // fixture is destroyed.
        ProgramExit::SetHook([this](int code) { fTerminou = code; });
        TAnimacaoAbertura::SetDuracaoQuadro(1);
        Db().Exec(QStringLiteral("INSERT INTO empresa (razaoSocial, cnpj) VALUES ('Loja Modelo Ltda', '12.345.678/0001-90')"));
    }
    void TearDown() override
    {
        // The main window goes before the data module it was started with; the members are
        // declared so that default destruction would follow the same order.
        fPrincipal.reset();
        fDM.reset();
        TControleCaixa::DeleteInstance();
        TAnimacaoAbertura::SetDuracaoQuadro(40);
        ProgramExit::SetHook({});
        TConfigIni::DeleteInstance();
        unsetenv("NERP_HOME");
        DbTest::TearDown();
    }
    void GravarConfig(int porta)
    {
        TFDConnection p;
        FillParams(p);
        // The port is filled in first, then the three strings in one arg() call. That call
        // substitutes in a single pass, so a password containing something like %3 is stored as it
        // is rather than expanded.
        QString linhas = QStringLiteral("host=127.0.0.1\nport=%1\ndatabase=%2\nuser=%3\npassword=%4\n")
                             .arg(porta)
                             .arg(p.Params().Value(QStringLiteral("Database")), p.Params().Value(QStringLiteral("User_Name")),
                                  p.Params().Value(QStringLiteral("Password")));
        QTextStream entrada(&linhas);
        ASSERT_EQ(GravarConexao(entrada), 0);
        // Drops the settings held in memory, so the start-up loads them anew after the save.
        TConfigIni::DeleteInstance();
    }
    int PortaDoTeste()
    {
        TFDConnection p;
        FillParams(p);
        return p.Params().Value(QStringLiteral("Port")).toInt();
    }
    // Hidden windows count too, because topLevelWidgets lists them: false means the splash is
    // gone, not merely out of sight.
    static bool AberturaNaTela()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmAbertura *>(w)) return true;
        return false;
    }

    QTemporaryDir fHome;
    ScopedScriptedDialogs fDialogos;
    // Empty until the exit hook runs, which keeps "never ended" distinct from ending with code 0.
    std::optional<int> fTerminou;
    std::unique_ptr<TDM1> fDM;
    std::unique_ptr<TfrmPrincipal> fPrincipal;
};

}  // namespace

TEST_F(ProgramaTest, AReachableServerOpensTheMainWindowWithTheCompanyLoadedAndTheLogin)
{
    GravarConfig(PortaDoTeste());
    // The session outlives a single test, so it is emptied here; the company checked below can
    // then only come from this start-up.
    SessaoPrograma().Empresa = TEmpresa();
    fDialogos.QueueAnswer(mrOk);  // the user component's first start names the initial login
    fPrincipal = IniciarPrograma(fDM);
    ASSERT_TRUE(fPrincipal) << (fDialogos.shownMessages.isEmpty() ? std::string() : fDialogos.shownMessages[0].text.toStdString());
    EXPECT_FALSE(fTerminou.has_value());
    ASSERT_TRUE(fDM);
    EXPECT_TRUE(fDM->FDConnection.Connected());
    EXPECT_TRUE(fPrincipal->isVisible());
    EXPECT_TRUE(fPrincipal->windowTitle().startsWith(QStringLiteral("Nuvora PV ")));
    EXPECT_TRUE(fPrincipal->windowTitle().endsWith(QStringLiteral(" - Beta")));
    EXPECT_EQ(ApplicationTitle(), fPrincipal->windowTitle());
    EXPECT_EQ(SessaoPrograma().Empresa.RazaoSocial, QStringLiteral("Loja Modelo Ltda"));
    // The row was inserted as 12.345.678/0001-90, while the session holds the digits alone.
    EXPECT_EQ(SessaoPrograma().Empresa.CNPJ, QStringLiteral("12345678000190"));
    EXPECT_FALSE(AberturaNaTela()) << "a abertura foi liberada";

    // Once shown, the start timer makes it the MDI parent and the login window opens in it.
    const auto login = [this]() -> TForm * {
        for (TForm *f : fPrincipal->TelasAbertas())
            if (f->ClassName() == QLatin1String("TfrmLoginWindow")) return f;
        return nullptr;
    };
    // qWaitFor keeps processing events, which lets the start timer fire. Once it succeeds, login()
    // is not null and can be dereferenced.
    ASSERT_TRUE(QTest::qWaitFor([&] { return MDI().Pai() == fPrincipal.get() && login(); }, 5000));
    EXPECT_NE(login()->SubWindow(), nullptr);
    EXPECT_EQ(fPrincipal->Painel(0), QStringLiteral("Loja Modelo Ltda"));
    // The user component has created its tables and the initial login.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Controle<TUserAccess>(fPrincipal.get(), "UserAccess1")->Started(); }, 5000));
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT login FROM acesso_operadores")), QStringLiteral("Suporte"));
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    EXPECT_TRUE(fDialogos.shownMessages[0].text.contains(QStringLiteral("Suporte")));

    // The cash-register object the start-up made prints its vouchers on the receipt printer of
    // the settings file, as the settings screen leaves it.
    const auto gravacao = GravarMiniImpressora();
    // Changed after the start-up, so a recorded Modelo of 4 shows that the voucher follows the
    // current setting.
    TConfigIni::GetInstance().MiniImpressora().SetFabricante(4);
    // ErroDe hands back an error as text, so the recording is still stopped before the checks.
    const QString erro = ErroDe([] {
        TControleCaixa::GetInstance(nullptr).ImprimirDespesa(QStringLiteral("Café"), TDateTime(), Currency(), 1, 1,
                                                             QStringLiteral("Suporte"), QStringLiteral("Dinheiro"));
    });
    PararGravacaoMiniImpressora();
    EXPECT_EQ(erro, QStringLiteral("(sem erro)"));
    EXPECT_EQ(gravacao->Modelo, 4);
    EXPECT_EQ(gravacao->Impressoes.size(), 1);
}

TEST_F(ProgramaTest, AnUnreachableServerShowsWhyAndEndsWithoutAMainWindow)
{
    GravarConfig(1);  // nothing listens there
    fDialogos.QueueAnswer(mrOk);
    fPrincipal = IniciarPrograma(fDM);
    EXPECT_FALSE(fPrincipal);
    // Must be an ASSERT, as the next line dereferences the optional.
    ASSERT_TRUE(fTerminou.has_value());
    EXPECT_EQ(*fTerminou, 1);
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    EXPECT_EQ(fDialogos.shownMessages[0].text, QStringLiteral("Erro na conexão.\rNão foi possivel se conectar ao servidor."));
    EXPECT_FALSE(AberturaNaTela());
    // A null result alone would not reveal a main window that was created and left behind.
    for (QWidget *w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<TfrmPrincipal *>(w));
}
