#include "PaginaPedido.h"
#include "TelasVendaFixture.h"

#include "data/ItemVendaDto.h"
#include "data/VendaDto.h"
#include "finance/ControleCaixa.h"
#include "foundation/ConfigIni.h"
#include "foundation/DM1.h"
#include "foundation/Sessao.h"
#include "foundation/forms/EditNumericEx.h"
#include "foundation/forms/MDI.h"
#include "platform/ui/MdiParentForm.h"
#include "reports/NotaPromissoria.h"
#include "sale_screens/ImpressaoVenda.h"
#include "sales/PlanoVendasBlo.h"
#include "sales/Venda.h"
#include "sales/tests/VendaTestes.h"

#include <QDir>
#include <QPushButton>

namespace {

const QString Concluir = QStringLiteral("Deseja concluir a venda?");

std::string Texto(const QStringList &textos) { return textos.join(QLatin1Char('|')).toStdString(); }

// The order form opened to finalise (PV false) on the demo shop, with plan 4: a cash entry of
// 20 % written off at once and two boleto instalments. The order document, the instalment booklet
// and the promissory note are recorders; the payment dialog is the real one.
class fmdVendasFinalizarTest : public TelasVendaTest {
protected:
    void MontarLoja() override
    {
        QDir demo(TestDatabase::SchemaFolder() + QStringLiteral("/../demo"));
        for (const QString &script : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            Db().RunScript(demo.filePath(script));
        Db().Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, descontoMax, acrescimoMax, juros, comissao,"
                  " intervalo, codTipoPgEnt, codTipoPgPar, baixarEntrada) VALUES"
                  " (4, 'Entrada + 30/60 boleto', 'S', 20, 10, 10, 0, 0, '30\\\\60', '01', '15', 'S')");
    }
    void SetUp() override
    {
        TelasVendaTest::SetUp();
        if (HasFatalFailure()) return;
        SessaoPrograma().IdCaixa = 1;
        TEmpresa &empresa = SessaoPrograma().Empresa;
        empresa = TEmpresa();
        empresa.RazaoSocial = QStringLiteral("Casa Nuvora Materiais Ltda");
        empresa.CNPJ = QStringLiteral("11.222.333/0001-81");
        empresa.UF = QStringLiteral("SP");
        empresa.Cidade = QStringLiteral("São Paulo");
        empresa.Bairro = QStringLiteral("Centro");
        empresa.Logradouro = QStringLiteral("Rua Direita");
        empresa.Numero = QStringLiteral("120");
        TControleCaixa::DeleteInstance();
        TControleCaixa::GetInstance(&DM().FDConnection);
        fBase = Contagens();
        fUltimaVenda = Valor("SELECT MAX(idVenda) FROM vendas").toLongLong();
        Config("vendas", "GerarCarnePromissoria", "True");
        SubstituirImpressaoVenda([this](TVenda &venda, QWidget *) { fImpressos << QStringLiteral("venda %1").arg(venda.GetDados()->IdVenda); });
        SubstituirCarneBloqueto(
            [this](TVenda &venda, TFDConnection &, QWidget *) { fImpressos << QStringLiteral("carnê %1").arg(venda.GetDados()->IdVenda); });
        SubstituirNotaPromissoria([this](const TNotaPromissoria &n, QWidget *) {
            fImpressos << QStringLiteral("nota %1").arg(n.Nota.Numero);
            fNota = QStringList{n.Nota.Emissao.toDate().toString(Qt::ISODate), n.Nota.Vencimento.toDate().toString(Qt::ISODate),
                                n.Nota.Valor.toString(), n.Emitente.Nome, n.Emitente.CpfCnpj,
                                QStringList{n.Emitente.Logradouro, n.Emitente.Numero, n.Emitente.Bairro, n.Emitente.Cidade, n.Emitente.Estado}
                                    .join(QLatin1Char(',')),
                                n.Credor.Nome, n.Credor.CpfCnpj,
                                QStringList{n.Credor.Logradouro, n.Credor.Numero, n.Credor.Bairro, n.Credor.Cidade, n.Credor.Estado}
                                    .join(QLatin1Char(','))}
                        .join(QLatin1Char('|'))
                        .toStdString();
        });
    }
    void TearDown() override
    {
        SubstituirImpressaoVenda({});
        SubstituirCarneBloqueto({});
        SubstituirNotaPromissoria({});
        TControleCaixa::DeleteInstance();
        SessaoPrograma().IdCaixa = 0;
        SessaoPrograma().Empresa = TEmpresa();
        SessaoPrograma().Local.GerarEntrega = false;
        TelasVendaTest::TearDown();
    }

    // Customer 2 and plan 4 with two hammers (39,90) and a socket (12,90): 92,70, an entry of
    // 18,54 and two instalments of 37,08 (plan 1: all of it paid at once).
    void Pedido(qint32 plano = 4)
    {
        Venda().SetCliente(2);
        TplanoVendasBlo planos(&DM().FDConnection);
        Venda().SetPlanoVenda(planos.SelectPlanoVenda(plano));
        for (auto [produto, nome, qtde, valor] : {std::tuple{1, "Martelo de unha 27mm", "2", "39.90"},
                                                  std::tuple{6, "Tomada 2P+T 10A", "1", "12.90"}}) {
            auto item = std::make_unique<TItemVendaDto>();
            item->IdProduto = produto;
            item->Nome = QString::fromUtf8(nome);
            item->Un = QStringLiteral("UN");
            item->IdEstoque = 1;
            item->IdTabelaPreco = 1;
            item->Qtde = Moeda(qtde);
            item->ValUn = Moeda(valor);
            EXPECT_FALSE(Venda().AddItem(std::move(item)).HasError);
        }
    }
    // The payment dialog that opens next: checks the amount due it shows and pays it (Enter), or
    // Esc; fPagamentos counts the dialogs seen.
    void Pagar(const char *devido, bool pagar = true)
    {
        NoModal([this, devido, pagar](QWidget *modal) {
            ++fPagamentos;
            ASSERT_EQ(modal->objectName(), QStringLiteral("frmPagamento")) << modal->metaObject()->className();
            const TPagina pagamento(modal);
            EXPECT_EQ(pagamento.Texto(QStringLiteral("edtEntrada")), QLatin1String(devido));
            pagamento.Tecla(pagar ? Qt::Key_Return : Qt::Key_Escape);
        });
    }
    // "Salvar", Yes to "Deseja concluir a venda?" and the amount due (the entry of 18,54 unless
    // given) paid; then the answers to the questions that follow.
    void Finalizar(const TPaginaPedido &f, const QList<int> &depois = {}, const char *devido = "18,54")
    {
        fDialogos.QueueAnswer(mrYes);
        for (int resposta : depois) fDialogos.QueueAnswer(resposta);
        fPagamentos = 0;
        Pagar(devido);
        f.Clicar("BtnOk");
        Assentar();
        EXPECT_EQ(fPagamentos, 1);
    }
    bool Aberta() { return MDI().FindForm(QStringLiteral("TfmdVendas")) != nullptr; }
    // What the finalisation writes, as the server holds it committed: the new orders' type and
    // status, then the new movements, accounts, cash-book rows, points and deliveries.
    std::string Escrito()
    {
        QStringList partes{Valor(QStringLiteral("SELECT COALESCE(GROUP_CONCAT(CONCAT(tipo, status) ORDER BY idVenda), '') FROM vendas"
                                                " WHERE idVenda > %1")
                                     .arg(fUltimaVenda))};
        const QStringList contagens = Contagens();
        for (int i = 0; i < contagens.size(); ++i) partes << QString::number(contagens[i].toInt() - fBase.value(i).toInt());
        return partes.join(QLatin1Char('/')).toStdString();
    }
    QStringList Contagens()
    {
        return Valor("SELECT CONCAT_WS('/', (SELECT COUNT(*) FROM movimentacao), (SELECT COUNT(*) FROM contas),"
                     " (SELECT COUNT(*) FROM livro_caixa), (SELECT COUNT(*) FROM pontuacao_fidelidade), (SELECT COUNT(*) FROM entrega))")
            .split(QLatin1Char('/'));
    }

    QStringList fBase;
    qint64 fUltimaVenda = 0;
    QStringList fImpressos;
    std::string fNota;
    int fPagamentos = 0;
};

TEST_F(fmdVendasFinalizarTest, YesFinalisesTheOrderAndPrintsTheBookletAndTheNote)
{
    TConfigIni::GetInstance().SetGerarEntrega(true);
    SessaoPrograma().Local.GerarEntrega = true;  // as the settings screen leaves the session
    Pedido();
    TPaginaPedido f = AbrirPedido(true, true, false);
    Finalizar(f);
    EXPECT_EQ(Texto(Perguntas()), Texto(QStringList{Concluir}));
    EXPECT_EQ(Texto(Mensagens()), Texto(QStringList()));
    const qint64 id = Venda().GetDados()->IdVenda;
    ASSERT_GT(id, fUltimaVenda);
    EXPECT_EQ(Escrito(), "NORF/1/3/1/1/1");
    const QString mov = Valor(QStringLiteral("SELECT idMovimentacao FROM movimentacao WHERE idVenda = %1").arg(id));
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(status, ' ', dtVencimento, ' ', valor) ORDER BY idConta) FROM contas"
                                   " WHERE tpOrigem = 'MOV' AND idOrigem = %1")
                        .arg(mov)),
              "P 2024-05-15 18.5400,A 2024-06-15 37.0800,A 2024-08-15 37.0800");
    EXPECT_EQ(Texto(fImpressos), Texto((QStringList{QStringLiteral("venda %1").arg(id), QStringLiteral("carnê %1").arg(id),
                                       QStringLiteral("nota %1").arg(id)})));
    // Due on the order's own last instalment, not on the later ones of the demo's sale 261.
    EXPECT_EQ(fNota, "2024-05-15|2024-08-15|74,16|2 - Maria Aparecida Souza|52998224725|Rua Coronel Quirino,455,Cambuí,Campinas,SP|"
                     "Casa Nuvora Materiais Ltda|11222333000181|Rua Direita,120,Centro,São Paulo,SP");
    EXPECT_FALSE(Aberta());
}

// A failure inside the finalisation (the points) and one after it (the delivery rows) leave
// nothing written; the order is in the form as before, and the next "Salvar" finalises it.
TEST_F(fmdVendasFinalizarTest, AFailureWritesNothingAndTheOrderStaysForARetry)
{
    TConfigIni::GetInstance().SetGerarEntrega(true);
    SessaoPrograma().Local.GerarEntrega = true;  // as the settings screen leaves the session
    Pedido();
    TPaginaPedido f = AbrirPedido(true, true, false);
    struct Caso {
        const char *tabela;
        bool excecao;  // a failed result is shown; an exception is logged, shown and asks to cancel
    };
    for (const Caso &c : {Caso{"pontuacao_fidelidade", false}, Caso{"entrega_itens", true}}) {
        SCOPED_TRACE(c.tabela);
        Db().Exec(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON %1 FOR EACH ROW"
                                 " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gravação recusada'")
                      .arg(QLatin1String(c.tabela)));
        Finalizar(f, c.excecao ? QList<int>{mrNo} : QList<int>{});  // "Deseja Cancelar a Operação"
        Db().Exec("DROP TRIGGER falha");
        const QStringList avisos = Mensagens();
        ASSERT_EQ(avisos.size(), 1) << Texto(avisos);
        EXPECT_TRUE(avisos[0].contains(QStringLiteral("gravação recusada"))) << avisos[0].toStdString();
        EXPECT_EQ(Texto(Perguntas()), Texto(c.excecao ? QStringList{Concluir, QStringLiteral("Deseja Cancelar a Operação")}
                                                        : QStringList{Concluir}));
        EXPECT_EQ(Escrito(), "/0/0/0/0/0");
        EXPECT_TRUE(Aberta());
        EXPECT_TRUE(fImpressos.isEmpty());
        const TVendaDto &v = *Venda().GetDados();
        EXPECT_TRUE(v.NewVenda);
        EXPECT_EQ(v.IdVenda, 0);
        EXPECT_EQ(v.Status, svAberta);
        EXPECT_EQ(Venda().GetIdMovimentacao(), 0);
        EXPECT_EQ(Linhas(), (QStringList{"1x2", "6x1"}));
    }

    Finalizar(f);
    EXPECT_EQ(Texto(Perguntas()), Texto(QStringList{Concluir}));
    EXPECT_EQ(Escrito(), "NORF/1/3/1/1/1");
    EXPECT_EQ(fImpressos.size(), 3);
    EXPECT_FALSE(Aberta());
}

// The freight is paid with the entry: the note is for the instalments alone.
TEST_F(fmdVendasFinalizarTest, ThePromissoryNoteIsForWhatIsFinancedWithoutTheFreight)
{
    Pedido();
    TVendaDto &v = Arranjo(Venda());
    v.TipoFrete = 0;
    v.Frete = Moeda("5");
    TPaginaPedido f = AbrirPedido(true, true, false);
    Finalizar(f, {}, "23,54");
    const qint64 id = Venda().GetDados()->IdVenda;
    ASSERT_GT(id, fUltimaVenda);
    const QString mov = Valor(QStringLiteral("SELECT idMovimentacao FROM movimentacao WHERE idVenda = %1").arg(id));
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(status, ' ', valor) ORDER BY idConta) FROM contas"
                                   " WHERE tpOrigem = 'MOV' AND idOrigem = %1")
                        .arg(mov)),
              "P 23.5400,A 37.0800,A 37.0800");
    EXPECT_EQ(QString::fromStdString(fNota).section(QLatin1Char('|'), 2, 2), QStringLiteral("74,16"));
}

TEST_F(fmdVendasFinalizarTest, ASalePaidAtTheCounterGetsNoPromissoryNote)
{
    Pedido(1);
    TPaginaPedido f = AbrirPedido(true, true, false);
    Finalizar(f, {}, "92,70");
    const qint64 id = Venda().GetDados()->IdVenda;
    ASSERT_GT(id, fUltimaVenda);
    const QString mov = Valor(QStringLiteral("SELECT idMovimentacao FROM movimentacao WHERE idVenda = %1").arg(id));
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(status, ' ', valor)) FROM contas WHERE tpOrigem = 'MOV' AND idOrigem = %1").arg(mov)),
              "P 92.7000");
    EXPECT_EQ(Texto(fImpressos), Texto((QStringList{QStringLiteral("venda %1").arg(id), QStringLiteral("carnê %1").arg(id)})));
    EXPECT_TRUE(fNota.empty());
}

TEST_F(fmdVendasFinalizarTest, StockPaymentAndNoStoreNothingOrAnOpenOrder)
{
    Db().Exec("UPDATE produtos_estoque SET estoque = 1 WHERE idProduto = 1");
    Pedido();
    TPaginaPedido f = AbrirPedido(true, true, false);
    fDialogos.QueueAnswer(mrYes);
    f.Clicar("BtnOk");
    Assentar();
    const QStringList avisos = Mensagens();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0], QStringLiteral("A venda ultrapassou o estoque do item 1 produto [1] Martelo de unha 27mm em 1"));
    EXPECT_EQ(Texto(Perguntas()), Texto(QStringList{Concluir}));
    EXPECT_EQ(Escrito(), "/0/0/0/0/0");
    EXPECT_TRUE(Aberta());

    // Within the stock, the payment dialog left with Esc stores nothing either.
    Db().Exec("UPDATE produtos_estoque SET estoque = 24 WHERE idProduto = 1");
    fDialogos.QueueAnswer(mrYes);
    Pagar("18,54", false);
    f.Clicar("BtnOk");
    Assentar();
    EXPECT_EQ(fPagamentos, 1);
    EXPECT_EQ(Texto(Perguntas()), Texto(QStringList{Concluir}));
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_EQ(Escrito(), "/0/0/0/0/0");
    EXPECT_TRUE(Aberta());

    // No: the order is stored open, as in order mode, and neither booklet nor note is printed.
    fDialogos.QueueAnswer(mrNo);
    fDialogos.QueueAnswer(mrYes);  // "Orçamento"
    f.Clicar("BtnOk");
    Assentar();
    EXPECT_EQ(Texto(Perguntas()), Texto((QStringList{Concluir, QStringLiteral("Informe o Tipo de Venda?")})));
    EXPECT_EQ(Escrito(), "NORA/0/0/0/0/0");
    EXPECT_EQ(Texto(fImpressos), Texto(QStringList{QStringLiteral("venda %1").arg(Venda().GetDados()->IdVenda)}));
    EXPECT_FALSE(Aberta());
}

}  // namespace
