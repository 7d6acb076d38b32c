/*
 * Drives the rules that decide whether a sale may be finalised or cancelled, and what a refusal
 * leaves behind. Several tests build a TVenda on Conexao() and fSessao, hook up the question
 * callback, call NewVenda and only then add items and payments; the cancellation tests also load
 * stored pre-sales through GravarPreVenda and Carregar. A refusal arrives either as an exception,
 * whose text Falha captures, or as a TReturnBoolean with HasError set. Estado compares the object
 * before and after, and Somas with Mudaram does the same for the tables.
 */
#include "sales/tests/FinalizacaoTestes.h"

#include "data/PessoaDto.h"
#include "platform/values/Exception.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/Sucesso.h"

namespace {

// The amount is given as text with a decimal point, so the case tables keep exact cents. Fields
// not set here stay as TFormaPgtoDto builds them, and a test that depends on one has to set it
// itself.
TFormaPgtoDto Pgto(TTipoFormaPgto tipo, const char *codigo, const char *valor)
{
    TFormaPgtoDto p;
    p.Tipo = tipo;
    p.CodTipoPg = QString::fromLatin1(codigo);
    p.Valor = Money(valor);
    return p;
}

// Every case pays the same single item of 95.00, so the change is the sum of the payments less
// 95.00. SetPagamento reports a refusal by throwing, and a null list is refused the same way.
TEST_F(FinalizacaoTest, TheOperatorsPaymentsGiveTheChangeOrAreRefused)
{
    using T = TTipoFormaPgto;
    struct Caso {
        const char *regra;
        std::vector<TFormaPgtoDto> pagamentos;
        bool parcial;
        // Empty when the payments are accepted; the last check of the loop reads this to choose
        // the expected size of the sale's list.
        const char *erro;
        const char *troco;
        // The amounts as they stand after the call, when the change has already been taken off.
        const char *valores;
    };
    // 50 + 50 pays 100, so 5 of change turns the cash into 45. With 2 + 100 the change is 7, which
    // the first payment cannot cover, so the credit drops to 93. With 10 + 100 it is 15, more than
    // the entry of 10, and the instalments cannot give change, so the amounts stay 10 and 100. The
    // tolerance is one cent: 94.99 passes, 94.98 does not.
    const Caso casos[] = {
        {"cash and card above the total: the change off the cash", {Pgto(T::Entrada, "01", "50"), Pgto(T::Entrada, "03", "50")}, false, "", "5", "45;50"},
        {"a cent short is accepted", {Pgto(T::Entrada, "01", "94.99")}, false, "", "0", "94,99"},
        {"two cents short are refused", {Pgto(T::Entrada, "01", "94.98")}, false,
         "A soma das formas de pagamento é MENOR que o valor total da venda.", "0", "94,98"},
        {"a partial payment may be short", {Pgto(T::Entrada, "01", "50")}, true, "", "0", "50"},
        {"the change off the first payment worth it", {Pgto(T::Entrada, "01", "2"), Pgto(T::Credito, "01", "100")}, false, "", "7",
         "2;93"},
        {"a change above the entry and credit is refused", {Pgto(T::Entrada, "01", "10"), Pgto(T::Parcela, "15", "100")}, false,
         "O valor do troco é maior que o valor da entrada, por favor reduza o valor do parcelamento.", "0", "10;100"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        TVenda venda(&Conexao(), fSessao, TModoVenda::VendaBalcao);
        venda.Perguntas.DigitarMotivoCancelamento = DigitarTexto;  // as the sales list sets it
        venda.NewVenda();
        ASSERT_TRUE(Sucesso(venda.AddItem(Item(1, "Martelo", "95.00", "1"))));
        // Has to be set before SetPagamento, which is where a sum short of the total is judged.
        venda.PagamentoParcial = c.parcial;
        // SetPagamento lowers Valor through the pointers in the list, so each case works on a copy
        // of its constant row. The vector must not grow once the addresses are taken, or the list
        // would hold dangling pointers.
        std::vector<TFormaPgtoDto> pagamentos = c.pagamentos;
        TListaFormaPgto lista;
        for (TFormaPgtoDto &p : pagamentos) lista.Add(&p);
        EXPECT_EQ(Falha([&] { venda.SetPagamento(&lista); }), QString::fromUtf8(c.erro));
        EXPECT_EQ(venda.GetTroco(), Money(c.troco));
        QStringList valores;
        for (const TFormaPgtoDto &p : pagamentos) valores << p.Valor.toString();
        EXPECT_EQ(valores.join(QLatin1Char(';')), QString::fromLatin1(c.valores));
        // A refusal leaves the sale's own list empty rather than partly filled.
        EXPECT_EQ(venda.GetListaFormaPgto()->Count(), *c.erro ? 0 : int(pagamentos.size()));
    }
    TVenda venda(&Conexao(), fSessao, TModoVenda::VendaBalcao);
    venda.Perguntas.DigitarMotivoCancelamento = DigitarTexto;  // as the sales list sets it
    venda.NewVenda();
    EXPECT_EQ(Falha([&] { venda.SetPagamento(nullptr); }), QStringLiteral("Forma de pagamento em branco"));
}

// SetPagamento takes these payments without complaint; PreFinalizar is what refuses them, through
// its result and not by throwing. The message quotes the code, the description and the offending
// number.
TEST_F(FinalizacaoTest, APaymentThatWouldPostNothingIsRefusedBeforeAnythingIsWritten)
{
    using T = TTipoFormaPgto;
    struct Caso {
        const char *regra;
        T tipo;
        const char *codigo;
        TTipoNFCe meio;
        qint32 parcelas;
        bool parcial;
        const char *mensagem;
    };
    // The entry has 0 instalments too, yet its message is about the means of payment, so the count
    // is not what an entry is refused for. TTipoNFCe(7) forces a value without a posting rule, and
    // the message repeats that 7.
    const Caso casos[] = {
        {"instalments of none", T::Parcela, "15", TTipoNFCe::BoletoBancario, 0, false,
         "A forma de pagamento [15] Boleto Bancário tem 0 parcelas: informe ao menos uma."},
        {"a partial payment of none", T::Parcela, "15", TTipoNFCe::BoletoBancario, 0, true,
         "A forma de pagamento [15] Boleto Bancário tem 0 parcelas: informe ao menos uma."},
        {"no means of payment", T::Entrada, "01", TTipoNFCe::Sem, 0, false,
         "A forma de pagamento [01] Dinheiro não tem regra de lançamento (meio de pagamento 0)."},
        {"a code that names no means", T::Parcela, "15", TTipoNFCe(7), 2, false,
         "A forma de pagamento [15] Boleto Bancário não tem regra de lançamento (meio de pagamento 7)."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        TVenda venda(&Conexao(), fSessao, TModoVenda::VendaBalcao);
        venda.Perguntas.DigitarMotivoCancelamento = DigitarTexto;  // as the sales list sets it
        venda.NewVenda();
        venda.SetCliente(2);
        ASSERT_TRUE(Sucesso(venda.AddItem(Item(1, "Martelo de unha 27mm", "95.00", "1"))));
        // The 50 is short of the total but allowed by the partial flag; the other cases pay the
        // 95.00 exactly, so the sum cannot be the reason for the refusal.
        TFormaPgtoDto pagamento = Pgto(c.tipo, c.codigo, c.parcial ? "50" : "95");
        pagamento.Descricao = QByteArray(c.codigo) == "01" ? QStringLiteral("Dinheiro") : QStringLiteral("Boleto Bancário");
        pagamento.fTipoNFCe = c.meio;
        pagamento.QtdeParcelas = c.parcelas;
        TListaFormaPgto lista;
        lista.Add(&pagamento);
        venda.PagamentoParcial = c.parcial;
        venda.SetPagamento(&lista);
        // Compared later without a rollback in between. The id_contador total stays in the
        // comparison, so even a key drawn before the refusal would fail the test.
        const auto antes = Somas();
        const std::string estado = Estado(venda);
        const TReturnBoolean r = venda.PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
        EXPECT_TRUE(r.HasError);
        EXPECT_EQ(r.Mensage, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(Estado(venda), estado);
        EXPECT_EQ(Mudaram(antes, Somas()), "");  // nothing written, not even in the open unit
    }
}

// The payments come from the sale's plan instead of the operator. Goods of 100.00 and freight of
// 5.00 make 105.00, split into an entry of 25.00 and two instalments of 40.00. Valor of a series
// is thus one instalment, and the amount charged is Valor times QtdeParcelas.
TEST_F(FinalizacaoTest, ThePlansPaymentsAndAMissingPaymentType)
{
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    venda.Perguntas.DigitarMotivoCancelamento = DigitarTexto;  // as the sales list sets it
    venda.NewVenda();
    TPlanoVendasDto plano = PlanoEntradaBoleto();
    venda.SetPlanoVenda(&plano);
    ASSERT_TRUE(Sucesso(venda.AddItem(Item(1, "Martelo", "100.00", "1"))));
    // Arranjo hands out the sale's own data for writing. The freight goes in before
    // GerarLstFormaPgto, which works out the amounts from the sale as it is at that moment.
    Arranjo(venda).Frete = Money("5");
    venda.GerarLstFormaPgto();
    ASSERT_EQ(venda.GetListaFormaPgto()->Count(), 2);
    const TFormaPgtoDto &entrada = *(*venda.GetListaFormaPgto())[0];
    const TFormaPgtoDto &parcela = *(*venda.GetListaFormaPgto())[1];
    EXPECT_EQ(entrada.CodTipoPg, QStringLiteral("01"));
    EXPECT_EQ(entrada.Tipo, TTipoFormaPgto::Entrada);
    EXPECT_EQ(entrada.Valor, Money("25"));
    EXPECT_TRUE(entrada.RatearComissao);
    EXPECT_EQ(parcela.CodTipoPg, QStringLiteral("15"));
    EXPECT_EQ(parcela.Tipo, TTipoFormaPgto::Parcela);
    EXPECT_EQ(parcela.Valor, Money("40"));
    EXPECT_EQ(parcela.QtdeParcelas, 2);
    EXPECT_EQ(parcela.Vencimento().toDate(), QDate(2024, 5, 10));

    // An unregistered code is written straight into the plan the sale holds. The call throws and
    // the two payments generated before are still there, so a failed generation does not empty the
    // list.
    plano.CodTipoPgPar = QStringLiteral("99");
    *Arranjo(venda).PlanoVenda = plano;
    EXPECT_EQ(Falha([&] { venda.GerarLstFormaPgto(); }), QStringLiteral("TVenda: Forma de Pagamento não cadastrada."));
    EXPECT_EQ(venda.GetListaFormaPgto()->Count(), 2);
}

// Quantities are summed per product, and per location as well when MultiEstoque is on, before they
// are compared with the stock. Cancelled lines and services are left out of the sum.
TEST_F(FinalizacaoTest, TheStockCheckAddsUpEachProductPerLocation)
{
    struct Linha {
        qint64 produto;
        const char *qtde;
        qint32 estoque;
        const char *tipo;
        const char *cancelado;
    };
    struct Caso {
        const char *regra;
        bool multi;
        std::vector<Linha> linhas;
        const char *mensagem;
    };
    // Product 2 has 3 in stock at location 1: 3 + 4 = 7 passes it by 4, 1 + 2 = 3 just fits, and 2
    // + 2 = 4 passes it by 1. Split over two locations, the same 2 and 2 fit. The message names
    // item 1, the product's first line, although it is the second line that goes over the limit.
    const Caso casos[] = {
        {"two lines of one product against its stock", false, {{2, "3", 1, "", "N"}, {2, "4", 1, "", "N"}},
         "A venda ultrapassou o estoque do item 1 produto [2] Chave de fenda 1/4 x 6 em 4"},
        {"within the stock", false, {{2, "1", 1, "", "N"}, {2, "2", 1, "", "N"}}, ""},
        {"a cancelled line and a service take none", false, {{2, "100", 1, "", "S"}, {8, "100", 1, "S", "N"}}, ""},
        {"each location its own stock", true, {{2, "2", 1, "", "N"}, {2, "2", 2, "", "N"}}, ""},
        {"two lines in one location", true, {{2, "2", 1, "", "N"}, {2, "2", 1, "", "N"}},
         "A venda ultrapassou o estoque do item 1 produto [2] Chave de fenda 1/4 x 6 em 1"},
        {"the second location's stock", true, {{2, "40", 2, "", "N"}}, ""},
        {"a kit whose paint falls short", false, {{7, "13", 1, "", "N"}},
         "A venda ultrapassou a quantidade de composto da materia prima do item 1 produto [7] Kit pintura: tinta 18L e 2 rolos\r"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // Set before the sale is built on the session. The last case switches it off again, so the
        // sale after the loop also runs with it off.
        fSessao.MultiEstoque = c.multi;
        TVenda venda(&Conexao(), fSessao, TModoVenda::VendaBalcao);
        venda.Perguntas.DigitarMotivoCancelamento = DigitarTexto;  // as the sales list sets it
        venda.NewVenda();
        for (const Linha &l : c.linhas) {
            auto item = Item(l.produto, "", "1.00", l.qtde, l.tipo, l.estoque);
            item->Cancelado = QLatin1String(l.cancelado);
            ASSERT_TRUE(Sucesso(venda.AddItem(std::move(item))));
        }
        const TReturnBoolean r = venda.VerificarEstoque();
        EXPECT_EQ(r.HasError, *c.mensagem != 0);
        if (*c.mensagem)
            EXPECT_TRUE(r.Mensage.startsWith(QString::fromUtf8(c.mensagem))) << r.Mensage.toStdString();
        else
            EXPECT_TRUE(r.Mensage.isEmpty()) << r.Mensage.toStdString();
    }
    // Blocking depends on this setting: with N the check lets 1000 of product 2 through, far
    // beyond its stock.
    Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('INFOGERAL', 'BLOQUEARESTOQUENEGATIVO', 'N')"));
    TVenda venda(&Conexao(), fSessao, TModoVenda::VendaBalcao);
    venda.Perguntas.DigitarMotivoCancelamento = DigitarTexto;  // as the sales list sets it
    venda.NewVenda();
    ASSERT_TRUE(Sucesso(venda.AddItem(Item(2, "", "1.00", "1000"))));
    EXPECT_FALSE(venda.VerificarEstoque().HasError);
}

// GerarOBS adds its block after the text already there, and only once, so a second call changes
// nothing. The customer line appears for a name typed in without a registered customer.
TEST_F(FinalizacaoTest, TheObservationNamesTheSaleOnceAndAnUnregisteredCustomer)
{
    TVenda venda(&Conexao(), fSessao, TModoVenda::VendaBalcao);
    venda.Perguntas.DigitarMotivoCancelamento = DigitarTexto;  // as the sales list sets it
    venda.NewVenda();
    venda.SetVendedor(10);
    TVendaDto &d = Arranjo(venda);
    d.IdVenda = 77;
    d.Obs = QStringLiteral("Sem sacola");
    d.Cliente->Razaosocial = QStringLiteral("Maria");
    venda.GerarOBS();
    venda.GerarOBS();
    EXPECT_EQ(d.Obs, QStringLiteral("Sem sacola\r  Venda: 77\r Caixa: 1\r Operador: 7 Ana\r Vendedor: 10 Carlos Vendedor\r Cliente: Maria"));
    venda.SetCliente(2);
    // Cleared so that the block is built anew; text that already names the sale would stay as it
    // is, Maria included.
    d.Obs.clear();
    venda.GerarOBS();
    EXPECT_FALSE(d.Obs.contains(QStringLiteral("Cliente:")));
    EXPECT_TRUE(d.Obs.endsWith(QStringLiteral("Vendedor: 10 Carlos Vendedor\r")));
}

// The outcome depends on what the sale is: one never stored is merely emptied, a stored quote gets
// status C, and an automatic cancellation of a pre-sale sets it back to A. The argument true marks
// the automatic kind.
TEST_F(FinalizacaoTest, CancellingASaleByItsKindAndReason)
{
    TVenda nova(&Conexao(), fSessao, TModoVenda::Pedidos);
    nova.Perguntas.DigitarMotivoCancelamento = DigitarTexto;  // as the sales list sets it
    nova.NewVenda();
    ASSERT_TRUE(Sucesso(nova.AddItem(Item(1, "Martelo", "10.00", "1"))));
    const auto antes = Somas();
    ASSERT_FALSE(nova.CancelarVenda(false).HasError);
    EXPECT_EQ(nova.GetDados()->Itens.Count(), 0);
    // Committed first, so that a write left pending by the cancellation would show up in the
    // totals.
    Conexao().Commit();
    EXPECT_EQ(Mudaram(antes, Somas()), "");

    // Reads the three columns back as one text joined by bars. An operator of 0 and an empty
    // reason mean that no cancellation is recorded.
    const auto estado = [&](qint64 id) {
        return Linhas(QStringLiteral("status, idOperadorCancelamento, motivoCancelamento"), QStringLiteral("vendas"),
                      QStringLiteral("idVenda = %1").arg(id));
    };
    // An automatic cancellation of a quote says so; of a pre-sale it reopens it.
    for (const auto &[tipo, esperado] : {std::pair{"NOR", "C|7|Cancelamento Automático"}, std::pair{"PRE", "A|0|"}}) {
        const qint64 id = GravarPreVenda();
        // The type is rewritten in the table before Carregar reads it, because the object takes
        // its kind from the stored row.
        Conexao().ExecSQL(QStringLiteral("UPDATE vendas SET tipo = '%1' WHERE idVenda = %2").arg(QLatin1String(tipo)).arg(id));
        Conexao().Commit();
        ASSERT_FALSE(Carregar(id)->CancelarVenda(true).HasError);
        Conexao().Commit();
        EXPECT_EQ(estado(id), esperado) << tipo;
    }

    // The operator's reason: 15 to 100 characters; Escape gives up with nothing written.
    Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('INFOGERAL', 'INFORMARMOTIVOCANCELAMENTO', 'S')"));
    const QString motivoDaLinha = QStringLiteral("Cliente trocou de ideia");  // the pre-sale's cancelled line asks too
    // Answers are used up in the order they are queued, so this one has to be there before the
    // pre-sale is stored and loaded.
    fDialogos.QueueInput(motivoDaLinha);
    const qint64 id = GravarPreVenda();
    auto venda = Carregar(id);
    const std::string antesDoMotivo = Estado(*venda);
    // 14 is one short of the minimum and 101 one past the maximum: each is rejected and the
    // question comes up again, until the empty optional stands for Escape.
    fDialogos.QueueInput(QString(14, QLatin1Char('a')));
    fDialogos.QueueInput(QString(101, QLatin1Char('b')));
    fDialogos.QueueInput(std::nullopt);
    TReturnBoolean r = venda->CancelarVenda(false);
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QStringLiteral("Informe o motivo do Cancelamento"));
    EXPECT_EQ(Estado(*venda), antesDoMotivo);
    // One question for the cancelled line and three for the sale: the two rejected texts and the
    // Escape.
    EXPECT_EQ(fDialogos.shownInputs.size(), 4);
    Conexao().Rollback();
    // The row survives the rollback, since GravarPreVenda had already committed it, and shows no
    // trace of the attempt.
    EXPECT_EQ(estado(id), "|0|");
    for (const int tamanho : {15, 100}) {
        fDialogos.QueueInput(motivoDaLinha);
        auto outra = Carregar(GravarPreVenda());
        // Read before cancelling, as a successful cancellation puts IdVenda back to 0.
        const qint64 idOutra = outra->GetDados()->IdVenda;
        fDialogos.QueueInput(QString(tamanho, QLatin1Char('m')));
        ASSERT_FALSE(outra->CancelarVenda(false).HasError);
        Conexao().Commit();
        EXPECT_EQ(estado(idOutra), "C|7|" + QString(tamanho, QLatin1Char('m')).toStdString());
    }
}

// Cancelling a finalised sale needs the account held in CODCONTACAIXAESTORNO. Without it the call
// fails through its result and the object keeps its state, so the same one can be cancelled once
// the setting is back.
TEST_F(FinalizacaoTest, ARefusedReversalFailsTheCancellationAndKeepsTheObject)
{
    auto venda = Carregar(GravarPreVenda());
    ASSERT_FALSE(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal).HasError);
    // Makes the finalisation permanent, so that the later rollback undoes the failed cancellation
    // alone.
    Conexao().Commit();
    Db().Exec(QStringLiteral("DELETE FROM configuracoes WHERE chave = 'CODCONTACAIXAESTORNO'"));
    // Taken after the setting is deleted, so that the deletion itself does not count as a change.
    auto antes = Somas();
    // Keys drawn by the failed attempt are not given back by the rollback, so the counter is left
    // out on both sides.
    antes.erase(QStringLiteral("id_contador"));
    const std::string estado = Estado(*venda);
    const TReturnBoolean r = venda->CancelarVenda(true);
    EXPECT_TRUE(r.HasError);
    EXPECT_FALSE(r.Mensage.isEmpty());
    EXPECT_EQ(Estado(*venda), estado);
    Conexao().Rollback();
    auto depois = Somas();
    depois.erase(QStringLiteral("id_contador"));
    EXPECT_EQ(Mudaram(antes, depois), "");

    // Back in place, and with the reversal account the same object cancels it all.
    Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('INFOGERAL', 'CODCONTACAIXAESTORNO', '2.3')"));
    ASSERT_FALSE(venda->CancelarVenda(true).HasError);
    Conexao().Commit();
    // Novas returns its condition as text, which is why a further condition can be joined to it.
    // No new receivable, paid or open, may be left uncancelled.
    EXPECT_EQ(Contar(QStringLiteral("contas"), Novas("idConta") + QStringLiteral(" AND status <> 'C'")), 0);
    EXPECT_EQ(Linhas(QStringLiteral("stMov"), QStringLiteral("movimentacao"), Novas("idMovimentacao")), "C");
}

}  // namespace
