/*
 * Prepares a data module, a main window and a temporary home for the tests of the settings
 * screens, and gives them ways to look at what was stored. Guardado and Tabela read the database
 * directly and Arquivo reads the file, so a test can compare what a screen saved without going
 * through that screen.
 */
#include "ConfiguracoesFixture.h"

#include "foundation/Aviso.h"
#include "foundation/CifraConfig.h"
#include "foundation/ConfigIni.h"
#include "foundation/DM1.h"
#include "foundation/Sessao.h"
#include "foundation/forms/MDI.h"
#include "platform/print/Spooler.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/ui/tests/Assentar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

ConfiguracoesTest::ConfiguracoesTest() = default;
ConfiguracoesTest::~ConfiguracoesTest() = default;

void ConfiguracoesTest::SetUp()
{
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(fHome.isValid());
    qputenv("NERP_HOME", fHome.path().toUtf8());
    SetChaveConfig(GerarChaveConfig(QStringLiteral("NERP")));
    TConfigIni::DeleteInstance();
    // Two fixed names make the printer lists independent of the machine that runs the tests.
    SetInstalledPrinterNames([] { return QStringList{QStringLiteral("Balcão"), QStringLiteral("Cozinha")}; });
    fDM = std::make_unique<TDM1>();
    fDM->Inicio.Avisar = PerguntarOpcoes;  // as the program shows them
    FillParams(fDM->FDConnection);
    fDM->FDConnection.Open();
    fPrincipal = std::make_unique<TMdiParentForm>();
    fPrincipal->resize(1366, 700);
    MDI().SetFormPai(fPrincipal.get());
    fPrincipal->show();
    fPrincipal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fPrincipal.get()));
}

// Open screens are destroyed before the window and data module they work with. The settings that
// outlive a test, such as the printer source, the session's local values and the environment
// variable, are reset so that the next test does not inherit them.
void ConfiguracoesTest::TearDown()
{
    if (fPrincipal)
        for (TForm *f : fPrincipal->MDIChildren()) delete f->SubWindow();
    Assentar();
    fPrincipal.reset();
    fDM.reset();
    SetInstalledPrinterNames({});
    TConfigIni::DeleteInstance();
    SessaoPrograma().Local = TConfigLocal();
    SetChaveConfig(0);
    qunsetenv("NERP_HOME");
    DbTest::TearDown();
}

TForm *ConfiguracoesTest::AbrirForm(const TFormClass &classe)
{
    // A screen that could not read its values closes again at once.
    QPointer<TForm> form = MDI().CriaForm(classe);
    // If the screen closes and is deleted while these events run, the QPointer becomes null and
    // the caller gets nullptr instead of a dangling pointer.
    Assentar();
    if (form) EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    return form;
}

bool ConfiguracoesTest::Aberta(const QString &classe) const { return MDI().FindForm(classe) != nullptr; }

void ConfiguracoesTest::Clicar(QAbstractButton *botao)
{
    QTest::mouseClick(botao, Qt::LeftButton);
    Assentar();
}

QStringList ConfiguracoesTest::Mensagens() { return TextosMostrados(fDialogos); }

// Counts first, so that a missing row ("<nenhuma>") can be told from a stored empty value. Group
// and key are put in upper case before the search.
QString ConfiguracoesTest::Guardado(const QString &grupo, const QString &chave)
{
    const QString filtro = QStringLiteral(" FROM configuracoes WHERE grupo = '%1' AND chave = '%2'").arg(grupo.toUpper(), chave.toUpper());
    if (Db().Value(QStringLiteral("SELECT COUNT(*)") + filtro) == QLatin1String("0")) return QStringLiteral("<nenhuma>");
    return Db().Value(QStringLiteral("SELECT valor") + filtro);
}

QStringList ConfiguracoesTest::Tabela()
{
    // The rows are joined by a character no value holds, so a value's line breaks stay in it.
    Db().Exec(QStringLiteral("SET SESSION group_concat_max_len = 1048576"));
    QStringList linhas = Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(grupo, '/', chave, '=', COALESCE(valor, '<NULL>'))"
                                                   " SEPARATOR '\x1e') FROM configuracoes"))
                             .split(QChar(0x1e), Qt::SkipEmptyParts);
    // The query has no ORDER BY, so sorting here gives tests a fixed order to compare.
    linhas.sort();
    return linhas;
}

// A file that cannot be opened and an empty one both give an empty array.
QByteArray ConfiguracoesTest::Arquivo() const
{
    QFile f(TConfigIni::CaminhoConfig());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ConfiguracoesTest::Assentar() { AssentarEventos(); }
