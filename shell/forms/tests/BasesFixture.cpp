/*
 * Builds the small world in which the list and record screens are tested: a table of three rows, a
 * query over it, a main window and a user component with rights. SetUp creates these in order of
 * dependence and TearDown removes them in reverse. The two test screens take their data from
 * gConsultaTeste, so they can be created only between the two. A test typically creates an
 * operator, logs him in with Entrar and opens a screen with Abrir.
 */
#include "BasesFixture.h"

#include "foundation/Aviso.h"
#include "foundation/ConfigIni.h"
#include "foundation/DM1.h"
#include "foundation/Sessao.h"
#include "foundation/forms/DBEditEx.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/MDI.h"
#include "platform/db/Query.h"
#include "platform/ui/GridTableView.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/ui/tests/Assentar.h"
#include "users/FireDACConn.h"
#include "users/MainWindowValues.h"
#include "users/UserAccess.h"

#include <QApplication>
#include <QFormLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

// Borrowed from fConsulta, which owns the query. The constructors of both test screens read it, so
// it must be set before either is created.
TFDQuery *gConsultaTeste = nullptr;

namespace {
// CriarOperador and Entrar both derive the password here, so a test needs to remember just the
// login.
QString Senha(const QString &login) { return login + QStringLiteral("#2024x"); }
}  // namespace

TlstTeste::TlstTeste()
{
    setWindowTitle(QStringLiteral("Lista de Teste"));
    edtBusca = new TEditEx(this);
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    LayoutForm->insertWidget(0, edtBusca);
    mmoNotas = new QPlainTextEdit(this);
    mmoNotas->setObjectName(QStringLiteral("mmoNotas"));
    mmoNotas->setMaximumHeight(40);
    LayoutForm->insertWidget(1, mmoNotas);
    grdDados = new TDBGridEx(this);
    grdDados->setObjectName(QStringLiteral("grdDados"));
    grdDados->setMaximumHeight(90);
    grdDados->SetDataSet(gConsultaTeste);
    // The indexes count what is already there. The base leaves grid and buttons; the edit goes in
    // at 0 and the memo at 1, which moves the grid to 2, so 3 puts this second grid between the
    // first one and the buttons.
    LayoutForm->insertWidget(3, grdDados);
    cxGrid1DBTableView1->SetDataSet(gConsultaTeste);
    FFicha = FormClass<TfchTeste>();
    // Having both handlers makes "Buscar" and "Imprimir" visible in FormCreate; the counter lets a
    // test see that a search was asked for.
    OnBtnLocalizarClick = [this] { ++fBuscas; };
    OnBtnPrintClick = [this] { BtnPrintClick(); };
}

TfchTeste::TfchTeste()
{
    setWindowTitle(QStringLiteral("Ficha de Teste"));
    auto *campos = new QFormLayout(pnlCorpo);
    dbeNome = new TDBEditEx(pnlCorpo);
    dbeNome->setObjectName(QStringLiteral("dbeNome"));
    dbeObs = new TDBEditEx(pnlCorpo);
    dbeObs->setObjectName(QStringLiteral("dbeObs"));
    campos->addRow(QStringLiteral("Nome"), dbeNome);
    campos->addRow(QStringLiteral("Observação"), dbeObs);
    DBENumReg->SetDataBinding(gConsultaTeste, QStringLiteral("id"));
    dbeNome->SetDataBinding(gConsultaTeste, QStringLiteral("nome"));
    dbeObs->SetDataBinding(gConsultaTeste, QStringLiteral("obs"));
}

// Defined here, where the classes held by the unique_ptr members are complete; the header just
// declares them.
BasesTest::BasesTest() = default;
BasesTest::~BasesTest() = default;

void BasesTest::SetUp()
{
    DbTest::SetUp();
    // A failed ASSERT in the base's SetUp returns from that function alone, so this one has to
    // stop by itself.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(fHome.isValid());
    // The temporary home is set before the old configuration instance is dropped, so the next one
    // is created with it in place.
    qputenv("NERP_HOME", fHome.path().toUtf8());
    TConfigIni::DeleteInstance();
    Db().Exec(QStringLiteral("CREATE TABLE cadastro_teste (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, nome VARCHAR(40) NOT NULL,"
                             " obs VARCHAR(40) NULL) ENGINE=InnoDB"));
    // The names are out of alphabetical order on purpose of sorting: by id they read Carla, Ana,
    // Bruno (1, 2, 3), by name Ana, Bruno, Carla (2, 3, 1), so a sort by header shows.
    Db().Exec(QStringLiteral("INSERT INTO cadastro_teste (nome, obs) VALUES ('Carla', 'c'), ('Ana', 'a'), ('Bruno', 'b')"));

    fDM = std::make_unique<TDM1>();

    fDM->Inicio.Avisar = PerguntarOpcoes;  // as the program shows them
    FillParams(fDM->FDConnection);
    fDM->FDConnection.Open();
    fConsulta = std::make_unique<TFDQuery>(&fDM->FDConnection);
    fConsulta->SetName(QStringLiteral("qTeste"));
    fConsulta->SQL.Add(QStringLiteral("SELECT id, nome, obs FROM cadastro_teste ORDER BY id"));
    fConsulta->Open();
    gConsultaTeste = fConsulta.get();

    fPrincipal = std::make_unique<TMdiParentForm>();
    fPrincipal->resize(1366, 700);
    // As the station's main window: the component before its connector.
    fUA = new TUserAccess(fPrincipal.get());
    fUA->setObjectName(QStringLiteral("UserAccess1"));
    fConector = new TUAFireDACConn(fPrincipal.get());
    fConector->SetConnection(&fDM->FDConnection, QStringLiteral("DM1"));
    ConfigureMainWindowUserAccess(*fUA, fPrincipal.get(), fConector);
    // Queued ahead of EnsureTables, because the notice appears during that call and needs its
    // answer ready.
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);  // the notice of the initial login the tables get
    fUA->EnsureTables();
    for (const char *item : {"lstTeste.BtnAdd", "lstTeste.BtnEdit", "lstTeste.BtnDelete", "fchTeste.BtnOk"}) {
        // "lstTeste.BtnAdd" splits into the form "lstTeste" and the component "BtnAdd", which
        // doubles as the caption.
        const QStringList partes = QString::fromLatin1(item).split(QLatin1Char('.'));
        TUAExtraRightsItem &direito = fUA->ExtraRights().Add();
        direito.FormName = partes[0];
        direito.CompName = partes[1];
        direito.Caption = partes[1];
    }
    MDI().SetFormPai(fPrincipal.get());
    fPrincipal->show();
    fPrincipal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fPrincipal.get()));
    // Discards what was shown during the set-up, so a test's first call returns its own messages.
    Mensagens();
}

// The screens go first, since they are bound to the query, then the main window with the user
// component and connector it owns, then the query and last the data module whose connection the
// query uses. The window is null when SetUp stopped early.
void BasesTest::TearDown()
{
    if (fPrincipal)
        for (TForm *f : fPrincipal->MDIChildren()) delete f->SubWindow();
    Assentar();
    fPrincipal.reset();
    gConsultaTeste = nullptr;
    fConsulta.reset();
    fDM.reset();
    SessaoPrograma().IdOperador = 0;
    TConfigIni::DeleteInstance();
    qunsetenv("NERP_HOME");
    DbTest::TearDown();
}

int BasesTest::CriarOperador(const QString &login, const QStringList &direitos)
{
    const int id = fUA->AddUser(login, Senha(login), login.toUpper(), login + QStringLiteral("@loja.com.br"), 0, 0, 30, false);
    EXPECT_GT(id, 0);
    for (const QString &d : direitos) {
        const QStringList partes = d.split(QLatin1Char('.'));
        // The component comes before the form here: "lstTeste.BtnAdd" is passed as "BtnAdd",
        // "lstTeste".
        fUA->AddRightEX(id, QStringLiteral("NERP"), partes[1], partes[0]);
    }
    return id;
}

// A user id of 0 means nobody is logged in, so there is nothing to log off. If the login is
// refused, the assertion leaves the method and the session's operator stays as it was.
void BasesTest::Entrar(const QString &login)
{
    if (fUA->CurrentUser().UserID != 0) fUA->Logoff();
    ASSERT_EQ(fUA->VerificaLogin(login, Senha(login)), lrAccepted);
    SessaoPrograma().IdOperador = fUA->CurrentUser().UserID;
}

TForm *BasesTest::AbrirForm(const TFormClass &classe)
{
    TForm *form = MDI().CriaForm(classe);
    if (form) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    Assentar();
    return form;
}

TfchTeste *BasesTest::Ficha() const
{
    for (TForm *f : fPrincipal->MDIChildren())
        if (auto *ficha = qobject_cast<TfchTeste *>(f); ficha && ficha->isVisible()) return ficha;
    return nullptr;
}

QStringList BasesTest::Mensagens() { return TextosMostrados(fDialogos); }

void BasesTest::Assentar() { AssentarEventos(); }
