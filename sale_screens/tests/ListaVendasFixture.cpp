/*
 * Starts the real main window on a test database, logs in and leaves the sales list open for tests
 * to drive through its controls. SetUp goes in a fixed order: home directory and configuration,
 * clock and recorders, rows, first operator, data module, main window, login. Orders opened and
 * printed end up in fPedidos and fImpressoes instead of real dialogs. Input is sent as key presses
 * and clicks, and Assentar then lets the queued work finish before anything is read. TearDown
 * takes things apart starting with the window, since it was built on the data module.
 */
#include "ListaVendasFixture.h"

#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "foundation/ConfigIni.h"
#include "foundation/DM1.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/DateEditEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/MDI.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/ui/GridTableView.h"
#include "platform/ui/tests/Controle.h"
#include "sale_screens/ImpressaoVenda.h"
#include "sale_screens/TelasVendas.h"
#include "sale_screens/lstVendas.h"
#include "sales/Venda.h"
#include "shell/ModosAuxiliares.h"
#include "shell/Telas.h"
#include "shell/forms/Principal.h"
#include "users/UserAccess.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QTimer>

// The orders' dates are counted back from this moment, and today's orders lie before 10:00, so
// none is in the future.
const QDateTime ListaVendasTest::Agora(QDate(2024, 6, 15), QTime(10, 0));

namespace {

// Without a list nothing is found: the test has failed already.
template <class T>
T *Em(const TlstVendas *lista, const char *nome)
{
    return lista ? Controle<T>(lista, nome) : nullptr;
}

}  // namespace

// Each control is looked up by its object name, so renaming one in the form breaks the lookup
// here. The pointers belong to the list and are worth nothing once it closes; after Reabrir, call
// Tela() again.
TPaginaLista::TPaginaLista(TlstVendas *lista)
    : Lista(lista),
      edtCodigo(Em<TEditEx>(lista, "edtCodigo")),
      cbTipo(Em<TComboBoxEx2>(lista, "cbTipo")),
      cbSituacao(Em<TComboBoxEx2>(lista, "cbSituacao")),
      dpInicio(Em<TDateEditEx>(lista, "dpInicio")),
      dpFim(Em<TDateEditEx>(lista, "dpFim")),
      edtCliente(Em<TEditEx>(lista, "edtCliente")),
      btnCliente(Em<QPushButton>(lista, "btnCliente")),
      edtAberto(Em<QLineEdit>(lista, "edtAberto")),
      edtConcluidas(Em<QLineEdit>(lista, "edtConcluidas")),
      edtCanceladas(Em<QLineEdit>(lista, "edtCanceladas")),
      edtTotal(Em<QLineEdit>(lista, "edtTotal")),
      cxGrid1DBTableView1(Em<TGridTableView>(lista, "cxGrid1DBTableView1")),
      BtnAdd(Em<QPushButton>(lista, "BtnAdd")),
      BtnEdit(Em<QPushButton>(lista, "BtnEdit")),
      BtnDelete(Em<QPushButton>(lista, "BtnDelete")),
      BtnPrint(Em<QPushButton>(lista, "BtnPrint")),
      BtnLocalizar(Em<QPushButton>(lista, "BtnLocalizar")),
      btnEnvioEmail(Em<QPushButton>(lista, "btnEnvioEmail")),
      btnEnvioWhatsapp(Em<QPushButton>(lista, "btnEnvioWhatsapp")),
      BtnOk(Em<QPushButton>(lista, "BtnOk")),
      timeConsulta(Em<QTimer>(lista, "timeConsulta"))
{
}

void ListaVendasTest::SetUp()
{
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(fHome.isValid());
    qputenv("NERP_HOME", fHome.path().toUtf8());
    TConfigIni::DeleteInstance();
    LimparTelas();
    // The clock is fixed before any screen exists, so the list already starts with this date.
    Clock::SetFixed(Agora);
    RegistrarTelasVendas();
    // Stands in for the order form: notes the arguments, then opens an empty MDI child and reports
    // whether that worked. The seller is read from the sale at the moment of opening.
    RegistrarAberturaPedido([this](TVenda &venda, bool PV, bool NovaVenda, bool TrocarVendedor, const TConfigInfoGeral &) {
        const TVendaDto &v = *venda.GetDados();
        fPedidos << TPedidoAberto{v.IdVenda, v.Vendedor->Idpessoa(), PV, NovaVenda, TrocarVendedor};
        return MDI().CriaForm<TfmdPedidoTeste>() != nullptr;
    });
    SubstituirImpressaoVenda([this](TVenda &venda, QWidget *) { fImpressoes << venda.GetDados()->IdVenda; });

    Db().Exec(QStringLiteral("INSERT INTO empresa (razaoSocial, cnpj) VALUES ('Loja Modelo Ltda', '12.345.678/0001-90')"));
    Db().Exec(QStringLiteral(
        "INSERT INTO pessoas (idPessoa, status, razaoSocial, tpCliente, tpVendedor) VALUES"
        " (2, 'A', 'Maria Souza', 'S', 'N'), (3, 'A', 'Construtora Horizonte', 'S', 'N'), (10, 'A', 'Carlos Vendedor', 'N', 'S'),"
        " (11, 'I', 'Vendedor Afastado', 'N', 'S'), (12, 'A', 'Cliente Qualquer', 'S', 'N'), (13, 'A', 'Dupla Vendedora', 'N', 'S'),"
        " (14, 'A', 'Sem Operador', 'N', 'S')"));
    Db().Exec(QStringLiteral("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, descontoMax, acrescimoMax, intervalo)"
                             " VALUES (1, 'A vista', 'S', 100, 10, 10, '')"));
    struct TVendaTeste {
        int id, dias;
        const char *hora, *tipo, *status;
        int cliente, vendedor;
        const char *total;
    };
    // The second value is a number of days from Agora: -1 is 2024-06-14 and -1095 is 2021-06-16.
    // In the INSERT, %6 serves both as customer id and in the name "Cliente 2", and %8 fills both
    // subtotal and total.
    for (const TVendaTeste &v : {TVendaTeste{101, 0, "09:00:00", "NOR", "A", 2, 10, "100"}, TVendaTeste{102, 0, "09:30:00", "PRE", "R", 2, 10, "50"},
                                 TVendaTeste{103, -1, "23:30:00", "PRE", "F", 3, 10, "200"}, TVendaTeste{104, -1, "08:00:00", "NOR", "C", 2, 10, "30"},
                                 TVendaTeste{105, -2, "11:00:00", "NOR", "A", 2, 10, "70"}, TVendaTeste{106, -1095, "15:00:00", "NOR", "A", 3, 10, "15"},
                                 TVendaTeste{201, 0, "09:15:00", "NOR", "A", 2, 13, "999"}})
        Db().Exec(QStringLiteral("INSERT INTO vendas (idVenda, dtVenda, hrVenda, tipo, status, idCliente, idVendedor, idPlanoVenda,"
                                 " razaoSocial, subtotal, vTotal) VALUES (%1, '%2', '%3', '%4', '%5', %6, %7, 1, 'Cliente %6', %8, %8)")
                      .arg(v.id)
                      .arg(Agora.date().addDays(v.dias).toString(Qt::ISODate), QLatin1String(v.hora), QLatin1String(v.tipo),
                           QLatin1String(v.status))
                      .arg(v.cliente)
                      .arg(v.vendedor)
                      .arg(QLatin1String(v.total)));
    CriarOperadorDemo();

    fDM = std::make_unique<TDM1>();
    FillParams(fDM->FDConnection);
    fDM->FDConnection.Open();
    // Counts each opening of the list's query, so tests can tell whether an action queried again.
    fDM->zqVendas.BeforeOpen = [this](TDataSet &) { ++fAberturasLista; };
    fPrincipal = new TfrmPrincipal(*fDM);
    fPrincipal->show();
    TfrmPrincipal &p = *fPrincipal;
    // Waits up to 5 seconds until the main window is the MDI parent, its start timer has stopped
    // and the user component has started. The operators below are added through that component.
    ASSERT_TRUE(QTest::qWaitFor([this, &p] { return MDI().Pai() == &p && !Controle<QTimer>(&p, "TimerInicio")->isActive() && Acesso().Started(); }, 5000));
    // Seller 10 gets one operator and seller 13 two, so tests can cover a seller shared by several
    // logins.
    Operador(QStringLiteral("ana"), 10);
    Operador(QStringLiteral("bia"), 13);
    Operador(QStringLiteral("caio"), 13);
    Entrar(QStringLiteral("demo"), QStringLiteral("nuvora"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Lista() != nullptr; }, 5000)) << "the main window opens the sales list";
    Assentar();
    // A normal start shows no message. Reading them also empties the record, so tests begin with
    // none.
    EXPECT_EQ(Mensagens(), QStringList());
    // The openings made during the start don't count; tests see only their own.
    fAberturasLista = 0;
}

void ListaVendasTest::TearDown()
{
    // The window holds a reference to the data module, so it is deleted first and its deferred
    // deletions run before fDM is reset.
    delete fPrincipal;
    fPrincipal = nullptr;
    Assentar();
    fDM.reset();
    // Both recorders capture this fixture, so they must be gone before it is.
    RegistrarAberturaPedido({});
    SubstituirImpressaoVenda({});
    LimparTelas();
    Clock::Reset();
    TConfigIni::DeleteInstance();
    qunsetenv("NERP_HOME");
    DbTest::TearDown();
}

// As the demo makes its operator: NERP.cfg for the test database, then the helper mode, which
// also makes the user tables and the initial login (so that the station asks nothing at start).
void ListaVendasTest::CriarOperadorDemo()
{
    // This connection is never opened; it only carries the test database's parameters to the
    // configuration text.
    TFDConnection p;
    FillParams(p);
    QString cfg = QStringLiteral("host=%1\nport=%2\ndatabase=%3\nuser=%4\npassword=%5\n")
                      .arg(p.Params().Value(QStringLiteral("Server")), p.Params().Value(QStringLiteral("Port")),
                           p.Params().Value(QStringLiteral("Database")), p.Params().Value(QStringLiteral("User_Name")),
                           p.Params().Value(QStringLiteral("Password")));
    QTextStream entrada(&cfg);
    // Has to succeed before the operator is created, as the helper reads where to connect from
    // what is written here.
    ASSERT_EQ(GravarConexao(entrada), 0);
    // Drops the instance that may have been loaded before the connection was written, so the next
    // use starts from the new settings.
    TConfigIni::DeleteInstance();
    QString linhas = QStringLiteral("login=demo\nsenha=nuvora\nnome=Operador Demo\n"), saida;
    QTextStream e(&linhas), s(&saida);
    // The output goes to a string, which is shown only if the helper fails.
    ASSERT_EQ(CriarOperador(e, s), 0) << saida.toStdString();
    TConfigIni::DeleteInstance();
}

TUserAccess &ListaVendasTest::Acesso() const { return *Controle<TUserAccess>(fPrincipal, "UserAccess1"); }

int ListaVendasTest::Operador(const QString &login, int vendedor)
{
    const int id = Acesso().AddUser(login, login + QStringLiteral("#2024"), login, QString(), 0, -1, 30, false);
    EXPECT_GT(id, 0);
    // This row ties the login to its seller; the user component itself knows nothing of sellers.
    Db().Exec(QStringLiteral("INSERT INTO setores_por_operador (idOperador, idPessoa) VALUES (%1, %2)").arg(id).arg(vendedor));
    return id;
}

void ListaVendasTest::Entrar(const QString &login, const QString &senha)
{
    // The window is found by class name among the open screens. It isn't waited for, so it must
    // already be open when this is called.
    TForm *janela = nullptr;
    for (TForm *f : fPrincipal->TelasAbertas())
        if (f->ClassName() == QLatin1String("TfrmLoginWindow")) janela = f;
    ASSERT_NE(janela, nullptr);
    janela->findChild<QLineEdit *>(QStringLiteral("EditUsuario"))->setText(login);
    janela->findChild<QLineEdit *>(QStringLiteral("EditSenha"))->setText(senha);
    QTest::mouseClick(janela->findChild<QWidget *>(QStringLiteral("btOK")), Qt::LeftButton);
}

bool ListaVendasTest::LoginAberto() const
{
    for (TForm *f : fPrincipal->TelasAbertas())
        if (f->ClassName() == QLatin1String("TfrmLoginWindow")) return true;
    return false;
}

TPaginaLista ListaVendasTest::Tela() const
{
    TlstVendas *l = Lista();
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. The page returned then holds only null pointers.
    EXPECT_NE(l, nullptr) << "no sales list open";
    return TPaginaLista(l);
}

TlstVendas *ListaVendasTest::Lista() const
{
    for (TForm *f : fPrincipal->TelasAbertas())
        if (auto *l = qobject_cast<TlstVendas *>(f)) return l;
    return nullptr;
}

void ListaVendasTest::Identificar(const QString &codigo, const std::optional<QString> &senha, bool recusada)
{
    // Answers are queued before typing, since the password box and the refusal come up while Enter
    // is still being handled. Without a value the password box is cancelled.
    fDialogos.QueueInput(senha);
    if (recusada) fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);  // "Id ou senha errado."
    DigitarVendedor(codigo);
}

void ListaVendasTest::DigitarVendedor(const QString &codigo)
{
    ASSERT_NE(Lista(), nullptr);
    TEditEx *vendedor = Tela().edtCodigo;
    vendedor->setFocus();
    vendedor->setText(codigo);
    QTest::keyClick(vendedor, Qt::Key_Return);
    Assentar();
}

bool ListaVendasTest::VendedorIdentificado() const { return Tela().BtnAdd->isEnabled(); }

void ListaVendasTest::ReativarLista()
{
    TlstVendas *l = Lista();
    ASSERT_NE(l, nullptr);
    QMdiArea *area = MDI().Pai()->MdiArea();
    // Activating a window that is already active would signal nothing, so the area is first left
    // without one. The events are run in between so that the list sees itself leave before it
    // comes back.
    area->setActiveSubWindow(nullptr);
    Assentar();
    area->setActiveSubWindow(l->SubWindow());
    Assentar();
}

QList<qint64> ListaVendasTest::Listadas() const
{
    QList<qint64> ids;
    const TFDQuery &q = fDM->zqVendas;
    // A query that is still closed counts as an empty list. Rows are read by index, without moving
    // the query's current record.
    if (!q.Active()) return ids;
    const int campo = q.FieldByName(QStringLiteral("idVenda")).Index();
    for (int linha = 0; linha < q.RecordCount(); ++linha) ids << q.RowValue(linha, campo).toInt64();
    return ids;
}

QStringList ListaVendasTest::Totais() const
{
    const TPaginaLista l = Tela();
    // The total comes before the cancelled orders, unlike the order of the fields in TPaginaLista.
    return {l.edtAberto->text(), l.edtConcluidas->text(), l.edtTotal->text(), l.edtCanceladas->text()};
}

QStringList ListaVendasTest::Mensagens()
{
    QStringList textos;
    for (const MessageRequest &m : fDialogos.shownMessages) textos << m.text;
    // Emptied on each call, so a message is reported once and the next call returns only newer
    // ones.
    fDialogos.shownMessages.clear();
    return textos;
}

TlstVendas *ListaVendasTest::Reabrir()
{
    if (TlstVendas *l = Lista()) {
        // The old list must be closed and freed before the menu runs, or Lista() could still
        // return it. Pointers to it or its controls taken earlier are no longer valid.
        l->Close();
        Assentar();
    }
    fPrincipal->AbrirPedidos();
    Assentar();
    TlstVendas *l = Lista();
    EXPECT_NE(l, nullptr);
    if (l) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(l));
    }
    Assentar();
    return l;
}

void ListaVendasTest::Assentar()
{
    // processEvents doesn't deliver deferred deletions, so they are sent by hand first. Handling
    // one event may queue another, such as a close that leads to a deletion, hence three rounds.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}
