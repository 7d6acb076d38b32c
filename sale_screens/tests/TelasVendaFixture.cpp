#include "TelasVendaFixture.h"

#include "data/ItemVendaDto.h"
#include "data/VendaDto.h"
#include "foundation/ConfigIni.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/Configuracoes.h"
#include "foundation/DM1.h"
#include "foundation/Sessao.h"
#include "foundation/forms/MDI.h"
#include "foundation/forms/lstAuxiliar.h"
#include "foundation/forms/tests/PaginaAuxiliar.h"
#include "platform/os/Clock.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"
#include "sale_screens/fchVendas.h"
#include "sale_screens/fmdVendas.h"
#include "sales/Estoque.h"
#include "sales/PlanoVendasBlo.h"
#include "sales/Senha.h"
#include "sales/Venda.h"
#include "sales/forms/EstoqueJanelasQt.h"
#include "sales/forms/EstoqueTela.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/Sucesso.h"
#include "users/FireDACConn.h"
#include "users/MainWindowValues.h"
#include "users/UserAccess.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

int TDialogosVenda::ShowMessage(const MessageRequest &request)
{
    if (request.buttons.size() > 1) {
        shownQuestions << request;
        const int resposta = ScriptedDialogs::ShowMessage(request);
        shownMessages.removeLast();
        return resposta;
    }
    shownMessages << request;
    return request.buttons.isEmpty() ? int(mrOk) : request.buttons.first();
}

namespace {
const QString SenhaCaixa = QStringLiteral("caixa#2024x");
}  // namespace

void LiberarSemLimite(TVenda &venda, TLimiteVenda limite)
{
    const Currency valor = limite == TLimiteVenda::Entrada ? Currency() : Currency::max();
    TVendaArranjo::Liberar(venda, limite, valor);
}

TelasVendaTest::TelasVendaTest() = default;
TelasVendaTest::~TelasVendaTest() = default;

void TelasVendaTest::SetUp()
{
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(fHome.isValid());
    qputenv("NERP_HOME", fHome.path().toUtf8());
    TConfigIni::DeleteInstance();
    SetDialogService(&fDialogos);
    Clock::SetFixed(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
    SessaoPrograma().MultiEstoque = false;

    MontarLoja();

    fDM = std::make_unique<TDM1>();
    FillParams(fDM->FDConnection);
    fDM->FDConnection.Open();
    SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("IdEstoquePadraoVenda"), Variant(QStringLiteral("1")), true, fDM->FDConnection);
    SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("IdPrecoPadraoVenda"), Variant(QStringLiteral("0")), true, fDM->FDConnection);
    GravarSenhaLiberacao(fDM->FDConnection, TTipoSenha::Desconto, QStringLiteral("2468"), true);

    fPrincipal = std::make_unique<TMdiParentForm>();
    fPrincipal->resize(1366, 740);
    fUA = new TUserAccess(fPrincipal.get());
    fUA->setObjectName(QStringLiteral("UserAccess1"));
    fConector = new TUAFireDACConn(fPrincipal.get());
    fConector->SetConnection(&fDM->FDConnection, QStringLiteral("DM1"));
    ConfigureMainWindowUserAccess(*fUA, fPrincipal.get(), fConector);
    fUA->EnsureTables();
    MDI().SetFormPai(fPrincipal.get());
    fPrincipal->show();
    fPrincipal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fPrincipal.get()));
    EntrarSemDireitos({});

    fJanelas = std::make_unique<TEstoqueJanelasQt>();
    SetEstoqueJanelas(fJanelas.get());
    fVenda = std::make_unique<TVenda>(&fDM->FDConnection, SessaoPrograma(), TModoVenda::Pedidos);
    fVenda->NewVenda();
    Mensagens();
}

void TelasVendaTest::MontarLoja()
{
    Db().Exec("INSERT INTO grupo_produtos (idGrupoProduto, descricao, tipo, SubTipo, comissaoVenda, tpFracionado, tpRestaurante) VALUES"
              " (1, 'Ferragens', 'P', '00', 2, 'N', 'N'), (2, 'Serviços', 'S', '99', 0, 'N', 'N')");
    Db().Exec("INSERT INTO produtos (idProduto, nome, un, status, idGrupoProduto, valVenda, valAquisicao, custo, pesoBruto, pesoLiquido,"
              " tpManufatura, tipoProd, cstICMS, pICMS) VALUES"
              " (1, 'Martelo', 'UN', 'A', 1, 10, 4, 5, 0.7, 0.6, '-', 0, '102', 18),"
              " (2, 'Areia', 'KG', 'A', 1, 3, 1, 1, 1, 1, '-', 0, '102', 18),"
              " (3, 'Instalação', 'SV', 'A', 2, 80, 0, 0, 0, 0, '-', 0, '102', 0),"
              " (4, 'Kit pintura', 'KT', 'A', 1, 0, 0, 0, 0, 0, 'K', 0, '102', 18),"
              " (5, 'Tinta', 'UN', 'A', 1, 50, 20, 22, 18, 18, '-', 0, '102', 18),"
              " (6, 'Rolo', 'UN', 'A', 1, 8, 3, 3, 0.2, 0.2, '-', 0, '102', 18),"
              " (7, 'Camiseta', 'UN', 'A', 1, 30, 10, 11, 0.2, 0.2, '-', 7, '102', 18),"
              " (8, 'Vidro', 'M2', 'A', 1, 40, 15, 16, 10, 10, '-', 0, '102', 18),"
              " (9, 'Martelo de borracha', 'UN', 'A', 1, 12, 5, 5, 0.5, 0.5, '-', 0, '102', 18)");
    Db().Exec("INSERT INTO estoque (idEstoque, descricao, status) VALUES (1, 'Loja', 'A')");
    Db().Exec("INSERT INTO produtos_estoque (idProduto, estoque) VALUES (1, 100), (2, 2), (3, 0), (4, 0), (5, 10), (6, 20), (7, 50),"
              " (8, 100), (9, 10)");
    Db().Exec("INSERT INTO composicao (idComposto, idComponente, qtde) VALUES (4, 5, 1), (4, 6, 2)");
    Db().Exec("INSERT INTO grade (idGrade, idProduto, nome) VALUES (71, 7, 'P'), (72, 7, 'M')");
    Db().Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, descontoMax, acrescimoMax, juros, comissao, intervalo,"
              " baixarEntrada) VALUES (1, 'A vista', 'S', 100, 10, 10, 0, 0, '', 'S'),"
              " (2, '30/60', 'S', 10, 5, 10, 0, 0, '30\\\\60', 'N')");
    Db().Exec("INSERT INTO pessoas (idPessoa, tipo, status, razaoSocial, nomeFantasia, tpCliente, tpVendedor, tpBeneficiario, pRT,"
              " limiteCredito, idPlanoVenda, idContador, vRepasse, pDesconto) VALUES"
              " (1, 'F', 'A', 'Consumidor Final', 'Consumidor', 'S', 'N', 'N', 0, 0, NULL, NULL, 0, 0),"
              " (2, 'F', 'A', 'Maria Cliente', 'Maria', 'S', 'N', 'N', 0, 1000, 2, 20, 0, 0),"
              " (3, 'F', 'A', 'Pedro Cliente', 'Pedro', 'S', 'N', 'N', 0, 0, NULL, NULL, 0, 4),"
              " (10, 'F', 'A', 'Carlos Vendedor', 'Carlos', 'N', 'S', 'N', 0, 0, NULL, NULL, 0, 0),"
              " (11, 'F', 'A', 'Bruna Vendedora', 'Bruna', 'N', 'S', 'N', 0, 0, NULL, NULL, 0, 0),"
              " (20, 'F', 'A', 'Contador João', 'João', 'N', 'N', 'N', 0, 0, NULL, NULL, 12, 0),"
              " (30, 'F', 'A', 'Arquiteta Ana', 'Ana', 'N', 'N', 'S', 3, 0, NULL, NULL, 0, 0)");
    Db().Exec("INSERT INTO contas (idConta, tipo, status, idPessoa, dtVencimento, valor) VALUES"
              " (1, 'C', 'A', 2, '2024-05-14', 100), (2, 'C', 'A', 2, '2024-06-14', 200), (3, 'C', 'P', 2, '2024-04-14', 50)");
}

void TelasVendaTest::TearDown()
{
    if (fPrincipal)
        for (TForm *f : fPrincipal->MDIChildren()) delete f->SubWindow();
    Assentar();
    fVenda.reset();
    SetEstoqueJanelas(nullptr);
    fJanelas.reset();
    fPrincipal.reset();
    fDM.reset();
    SessaoPrograma().IdOperador = 0;
    TConfigIni::DeleteInstance();
    qunsetenv("NERP_HOME");
    Clock::Reset();
    SetDialogService(nullptr);
    DbTest::TearDown();
}

void TelasVendaTest::EntrarSemDireitos(const QStringList &direitos)
{
    static int vez = 0;
    const QString login = QStringLiteral("caixa%1").arg(++vez);
    const int id = fUA->AddUser(login, SenhaCaixa, QStringLiteral("Caixa"), login + QStringLiteral("@loja.com.br"), 0, 0, 30, false);
    ASSERT_GT(id, 0);
    const TUAExtraRights &extras = fUA->ExtraRights();
    for (int i = 0; i < extras.Count(); ++i) {
        const TUAExtraRightsItem &item = extras.Items(i);
        const QString nome = item.FormName + QLatin1Char('.') + item.CompName;
        if (direitos.isEmpty() || direitos.contains(nome)) fUA->AddRightEX(id, QStringLiteral("NERP"), item.CompName, item.FormName);
    }
    Db().Exec(QStringLiteral("INSERT INTO setores_por_operador (idOperador, idPessoa, liberaCliente, liberaDesconto) VALUES (%1, 10, 1, 1)")
                  .arg(id));
    if (fUA->CurrentUser().UserID != 0) fUA->Logoff();
    ASSERT_EQ(fUA->VerificaLogin(login, SenhaCaixa), lrAccepted);
    SessaoPrograma().IdOperador = fUA->CurrentUser().UserID;
}

TfmdVendas *TelasVendaTest::AbrirPedido(bool NovaVenda, bool TrocarVendedor, bool PV)
{
    auto *ficha = MDI().CriaForm<TfmdVendas>();
    EXPECT_NE(ficha, nullptr);
    if (!ficha) return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(ficha));
    ficha->Execute(fVenda.get(), PV, NovaVenda, TrocarVendedor, TConfigInfoGeral::Ler(DM().FDConnection));
    Assentar();
    return ficha;
}

qint64 TelasVendaTest::PedidoGravado(const QString &tipo, const QString &status)
{
    TVenda venda(&DM().FDConnection, SessaoPrograma(), TModoVenda::Pedidos);
    venda.NewVenda();
    venda.SetCliente(2);
    venda.SetVendedor(10);
    TplanoVendasBlo planos(&DM().FDConnection);
    venda.SetPlanoVenda(planos.SelectPlanoVenda(2));
    TVendaDto &v = Arranjo(venda);
    v.Status = svAberta;
    v.DtVenda = TDateTime::fromDate(QDate(2024, 5, 14));
    const auto linha = [&](qint64 produto, const QString &nome, const char *qtde, const char *valor) {
        auto item = std::make_unique<TItemVendaDto>();
        item->IdProduto = produto;
        item->Nome = nome;
        item->Un = QStringLiteral("UN");
        item->Qtde = Moeda(qtde);
        item->ValUn = Moeda(valor);
        ASSERT_TRUE(Sucesso(venda.AddItem(std::move(item))));
    };
    linha(1, QStringLiteral("Martelo"), "2", "10");
    linha(5, QStringLiteral("Tinta"), "1", "50");
    const TReturnBoolean r = venda.Gravar();
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    DM().FDConnection.Commit();
    const qint64 id = v.IdVenda;
    Db().Exec(QStringLiteral("UPDATE vendas SET tipo = '%1', status = '%2' WHERE idVenda = %3").arg(tipo, status).arg(id));
    EXPECT_TRUE(fVenda->SelectVenda(id, false));
    return id;
}

TfchVendas *TelasVendaTest::Ficha() const
{
    for (TForm *f : fPrincipal->MDIChildren())
        if (auto *ficha = qobject_cast<TfchVendas *>(f); ficha && ficha->isVisible()) return ficha;
    return nullptr;
}

void TelasVendaTest::Config(const char *grupo, const char *chave, const char *valor)
{
    SetConfig(QString::fromLatin1(grupo), QString::fromLatin1(chave), Variant(QString::fromUtf8(valor)), true, DM().FDConnection);
}

void TelasVendaTest::NoModal(std::function<void(QWidget *)> acao, QWidget *anterior)
{
    WhenModal(
        [acao](QWidget *modal) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
            acao(modal);
        },
        anterior);
}

bool TelasVendaTest::AbreModal(const std::function<void()> &acao)
{
    bool abriu = false;
    QTimer vigia;
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            abriu = true;
            Teclar(modal, Qt::Key_Escape);
        }
    });
    vigia.start();
    acao();
    Assentar();
    return abriu;
}

void TelasVendaTest::EscolherNaLista(int linhas, const QString &busca, QWidget *anterior)
{
    NoModal([linhas, busca](QWidget *modal) {
        auto *lista = qobject_cast<TlstAuxiliar *>(modal);
        ASSERT_NE(lista, nullptr) << modal->metaObject()->className();
        if (linhas < 0) {
            Teclar(modal, Qt::Key_Escape);
            return;
        }
        TDBGridEx *grade = TPaginaAuxiliar(lista).Grade();
        if (!busca.isEmpty()) {
            Digitar(grade, busca);
            Teclar(modal, Qt::Key_Return);
        }
        for (int i = 0; i < linhas; ++i) QTest::keyClick(grade, Qt::Key_Down);
        Teclar(modal, Qt::Key_Return);
    }, anterior);
}

QStringList TelasVendaTest::Mensagens()
{
    QStringList textos;
    for (const MessageRequest &m : fDialogos.shownMessages) textos << m.text;
    fDialogos.shownMessages.clear();
    return textos;
}

QStringList TelasVendaTest::Perguntas()
{
    QStringList textos;
    for (const MessageRequest &m : fDialogos.shownQuestions) textos << m.text;
    fDialogos.shownQuestions.clear();
    return textos;
}

QStringList TelasVendaTest::Linhas() const
{
    QStringList linhas;
    for (const TItemVendaDto *item : fVenda->GetDados()->Itens)
        linhas << QStringLiteral("%1x%2").arg(item->IdProduto).arg(item->Qtde.toString());
    return linhas;
}

void TelasVendaTest::Assentar()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}
