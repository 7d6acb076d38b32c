/*
 * Drives the editing of one order line and checks its figures, the questions put to the supervisor
 * and what Salvar adds to the order. SetUp prepares an open order with customer, seller and plan;
 * NovaLinha starts an edit on it, and Conduzir plays steps whose effects carry over from one to
 * the next. The supervisor's recorded questions and prepared answers tell a change that passed by
 * itself from one that was released or denied. A saved line reaches the database only when the
 * order's Gravar runs.
 */
#include "data/ItemVendaDto.h"
#include "data/PrecoDto.h"
#include "data/ProdutoDto.h"
#include "data/VendaDto.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "sales/EdicaoItem.h"
#include "sales/PlanoVendasBlo.h"
#include "sales/Venda.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// An order of customer 2 and seller 10 on plan 2 (maximum discount 5 %, maximum surcharge 10 %),
// its lines picked from product 1 (Martelo, 10,00) and product 9 (Martelo de borracha, 12,00).
class EdicaoItemTest : public DbTest {
protected:
    TSessao fSessao;
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        Clock::SetFixed(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
        Db().Exec("INSERT INTO pessoas (idPessoa, tipo, razaoSocial, tpCliente, tpVendedor) VALUES"
                  " (2, 'F', 'Maria Cliente', 'S', 'N'), (10, 'F', 'Carlos Vendedor', 'N', 'S')");
        Db().Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, descontoMax, acrescimoMax, juros, intervalo)"
                  " VALUES (2, '30/60', 'S', 10, 5, 10, 0, '30\\\\60')");
        fVenda = std::make_unique<TVenda>(&Conexao(), fSessao, TModoVenda::Pedidos);
        fVenda->NewVenda();
        Arranjo(*fVenda).Status = svAberta;
        fVenda->SetCliente(2);
        fVenda->SetVendedor(10);
        fVenda->SetPlanoVenda(TplanoVendasBlo(&Conexao()).SelectPlanoVendaNovo(2).get());
    }
    void TearDown() override
    {
        // The edit is built on *fVenda and the order on the connection, so they go in that
        // sequence, both before the base class's own teardown. The clock is reset too, or later
        // tests would keep the fixed time.
        fEdicao.reset();
        fVenda.reset();
        Clock::Reset();
        DbTest::TearDown();
    }

    // Builds a product in memory only, with quantity 1 and a single price, and hands ownership to
    // the caller. Any id but 1 gets the second name.
    std::unique_ptr<TProdutoDto> Produto(qint64 id, const char *preco, const char *promocional = "N")
    {
        auto p = std::make_unique<TProdutoDto>(&Conexao());
        p->ID = id;
        p->nome = id == 1 ? QStringLiteral("Martelo") : QStringLiteral("Martelo de borracha");
        p->un = QStringLiteral("UN");
        p->Quantidade = Currency::fromInt(1);
        p->promocional = QString::fromLatin1(promocional);
        auto valor = std::make_unique<TPrecoDto>();
        valor->SetValor(Money(preco));
        p->ListaPrecos.Add(std::move(valor));
        return p;
    }
    // A new line of product 1, in the per-line discount mode unless said.
    TEdicaoItem &NovaLinha(TTipoDesconto tipo = TTipoDesconto::ItemVenda)
    {
        fVenda->SetTipoDesconto(tipo);
        // The mode goes to both the order and the edit. Assigning fEdicao destroys the previous
        // edit, so a reference from an earlier call is dead after this line.
        fEdicao = std::make_unique<TEdicaoItem>(*fVenda, std::make_unique<TItemVendaDto>(), tipo, false);
        fEdicao->EscolherProduto(Produto(1, "10"));
        return *fEdicao;
    }

    // One thing the operator does to the line, how it ends, the supervisor's answer when it asks
    // (none: it does not ask), and the line's figures afterwards.
    struct Passo {
        const char *acao;  // "qtde", "valUn", "pD", "vD", "pA", "vA", or "outro" (product 9 picked)
        const char *valor;
        TSituacaoDesfecho situacao;
        std::optional<bool> resposta;  // the supervisor asked, and his answer
        const char *valUn, *pDesconto, *vDesconto, *pAcrescimo;
    };
    // Plays the steps on one line without resetting it, so each step starts from the figures and
    // releases the one before left. Questions are counted per step, which catches both a missing
    // question and a needless one.
    void Conduzir(TEdicaoItem &linha, std::initializer_list<Passo> passos)
    {
        linha.Liberar = supervisor.Liberar();
        int n = 0;
        for (const Passo &p : passos) {
            supervisor.perguntas.clear();
            supervisor.respostas.clear();
            if (p.resposta) supervisor.respostas.push_back(*p.resposta);
            SCOPED_TRACE(testing::Message() << "step " << ++n << ": " << p.acao << " " << p.valor);
            const QString acao = QString::fromLatin1(p.acao);
            const Currency valor = Money(p.valor);
            // Stays in place when acao matches none of the names below, so a misspelt step that
            // expects Aplicado fails.
            TDesfechoVenda d = TDesfechoVenda::Recusa(QStringLiteral("no such step"));
            if (acao == "qtde") d = linha.InformarQuantidade(valor);
            if (acao == "valUn") d = linha.InformarValorUnitario(valor);
            if (acao == "pD") d = linha.InformarDesconto(TCampoDesconto::PDesconto, valor);
            if (acao == "vD") d = linha.InformarDesconto(TCampoDesconto::VDesconto, valor);
            if (acao == "pA") d = linha.InformarDesconto(TCampoDesconto::PAcrescimo, valor);
            if (acao == "vA") d = linha.InformarDesconto(TCampoDesconto::VAcrescimo, valor);
            if (acao == "outro") {
                linha.EscolherProduto(Produto(9, "12"));
                d = TDesfechoVenda::Aplicacao();
            }
            EXPECT_EQ(d.Situacao, p.situacao) << d.Mensagem.toStdString();
            EXPECT_EQ(supervisor.perguntas.size(), p.resposta ? 1 : 0) << "the release asked";
            const TItemVendaDto &i = linha.Item();
            EXPECT_EQ(i.ValUn, Money(p.valUn));
            EXPECT_EQ(i.PDesconto, Money(p.pDesconto));
            EXPECT_EQ(i.VDesconto, Money(p.vDesconto));
            EXPECT_EQ(i.PAcrescimo, Money(p.pAcrescimo));
        }
    }

    std::unique_ptr<TVenda> fVenda;
    std::unique_ptr<TEdicaoItem> fEdicao;
    TSupervisor supervisor;
};

constexpr auto Aplicado = TSituacaoDesfecho::Aplicado;
constexpr auto Recusado = TSituacaoDesfecho::Recusado;

}  // namespace

TEST_F(EdicaoItemTest, ALowerPriceIsReleasedDownToThePriceGivenForThatProductOnly)
{
    // A denied release still ends as Aplicado, but the price goes back to the product's own: 8 is
    // denied and gives 10, not the 9 held just before. Raising to 10.5 asks nothing. Once 9 is
    // released, 9.5 and 9 pass without a question. Product 9 starts at its own 12, where 9 must be
    // asked for again. A negative price is Recusado, with no question and no change.
    Conduzir(NovaLinha(), {
                              {"valUn", "9.5", Aplicado, false, "10", "0", "0", "0"},
                              {"valUn", "10.5", Aplicado, {}, "10.5", "0", "0", "0"},
                              {"valUn", "9", Aplicado, true, "9", "0", "0", "0"},
                              {"valUn", "9.5", Aplicado, {}, "9.5", "0", "0", "0"},
                              {"valUn", "9", Aplicado, {}, "9", "0", "0", "0"},
                              // A lower price than the one released is a larger amount: asked again.
                              {"valUn", "8", Aplicado, false, "10", "0", "0", "0"},
                              // The release does not follow the line to another product.
                              {"outro", "0", Aplicado, {}, "12", "0", "0", "0"},
                              {"valUn", "9", Aplicado, false, "12", "0", "0", "0"},
                              {"valUn", "-1", Recusado, {}, "12", "0", "0", "0"},
                          });
}

// The release is kept as an amount of money, not a percentage, which is why a new quantity or
// price can bring the question back. A denial ends as Aplicado with the plan's limit, 5 % for a
// discount or 10 % for a surcharge, not with the earlier figure.
TEST_F(EdicaoItemTest, ADiscountOrSurchargeAboveThePlanIsReleasedUpToItsValueForThatProductOnly)
{
    // Ten at 10 make 100, so 8 % is 8, and its release covers 6 % but not 8.01. At quantity 20 the
    // discount would be 16, so the denial leaves 5 % of 200, which is 10. A released 30 is 15 % of
    // 200; at price 12 it would be 36 of 240, so 5 % gives 12. Product 9 starts again at quantity
    // 1, hence 0.6. There a 12 % surcharge is 1.44, and quantity 2 would make it 2.88, so it drops
    // to 10 %.
    Conduzir(NovaLinha(), {
                              {"qtde", "10", Aplicado, {}, "10", "0", "0", "0"},
                              {"pD", "5", Aplicado, {}, "10", "5", "5", "0"},
                              {"pD", "-1", Recusado, {}, "10", "5", "5", "0"},
                              {"vD", "-0.01", Recusado, {}, "10", "5", "5", "0"},
                              {"pD", "8", Aplicado, true, "10", "8", "8", "0"},
                              {"pD", "6", Aplicado, {}, "10", "6", "6", "0"},
                              {"vD", "8", Aplicado, {}, "10", "8", "8", "0"},
                              {"vD", "8.01", Aplicado, false, "10", "5", "5", "0"},
                              {"pD", "8", Aplicado, {}, "10", "8", "8", "0"},
                              // The percentage follows the quantity; its value past the release asks again.
                              {"qtde", "5", Aplicado, {}, "10", "8", "4", "0"},
                              {"qtde", "20", Aplicado, false, "10", "5", "10", "0"},
                              // So does a price that moves the base up.
                              {"vD", "30", Aplicado, true, "10", "15", "30", "0"},
                              {"valUn", "12", Aplicado, false, "12", "5", "12", "0"},
                              {"outro", "0", Aplicado, {}, "12", "0", "0", "0"},
                              {"pD", "8", Aplicado, false, "12", "5", "0.6", "0"},
                              // A surcharge against a discount is refused and changes nothing.
                              {"pA", "12", Recusado, {}, "12", "5", "0.6", "0"},
                              {"pD", "0", Aplicado, {}, "12", "0", "0", "0"},
                              {"pA", "12", Aplicado, true, "12", "0", "0", "12"},
                              {"vA", "1.44", Aplicado, {}, "12", "0", "0", "12"},
                              {"qtde", "2", Aplicado, false, "12", "0", "0", "10"},
                          });
}

TEST_F(EdicaoItemTest, ALineOpenedAgainHoldsWhatItWasReleasedWithAndNoMore)
{
    TEdicaoItem &nova = NovaLinha();
    nova.Liberar = supervisor.Liberar();
    // One answer is enough: the ten units ask nothing, and only the 8 % above the plan's 5 % does.
    // The value released is 8 on a base of 100.
    supervisor.respostas = {true};
    ASSERT_TRUE(nova.InformarQuantidade(Currency::fromInt(10)).Aplicado());
    ASSERT_TRUE(nova.InformarDesconto(TCampoDesconto::PDesconto, Currency::fromInt(8)).Aplicado());
    ASSERT_EQ(supervisor.perguntas.size(), 1);
    ASSERT_TRUE(nova.Salvar([] { return true; }).Desfecho.Aplicado());
    ASSERT_EQ(fVenda->GetDados()->Itens.Count(), 1);

    // The edit owns a clone, so the line stored in the order is not the object being changed.
    fEdicao = std::make_unique<TEdicaoItem>(*fVenda, fVenda->GetDados()->Itens[0]->Clone(), TTipoDesconto::ItemVenda, false);
    // The reopened line may go up to the 8 it was saved with: nine units make 7.2 and pass, eleven
    // would make 8.8 and are asked for. The denial gives 5 % of 110, which is 5.5. No lower price
    // was released, so even 9.99 is asked for and falls back to 10.
    Conduzir(*fEdicao, {
                           {"qtde", "9", Aplicado, {}, "10", "8", "7.2", "0"},
                           {"qtde", "11", Aplicado, false, "10", "5", "5.5", "0"},
                           {"valUn", "9.99", Aplicado, false, "10", "5", "5.5", "0"},
                       });
}

TEST_F(EdicaoItemTest, TheSaleWideModeLeavesTheLinesDiscountsToTheOrder)
{
    TEdicaoItem &linha = NovaLinha(TTipoDesconto::VendaGeral);
    EXPECT_FALSE(linha.DescontosPorItem());
    for (const TCampoDesconto campo : {TCampoDesconto::PDesconto, TCampoDesconto::VDesconto, TCampoDesconto::PAcrescimo, TCampoDesconto::VAcrescimo})
        EXPECT_EQ(linha.InformarDesconto(campo, Currency::fromInt(3)).Situacao, Recusado);
    EXPECT_EQ(linha.Item().GetTotal(true), Currency::fromInt(10));
}

TEST_F(EdicaoItemTest, APriceOtherThanTheProductsIsNoPromotions)
{
    fEdicao = std::make_unique<TEdicaoItem>(*fVenda, std::make_unique<TItemVendaDto>(), TTipoDesconto::ItemVenda, false);
    fEdicao->EscolherProduto(Produto(1, "10", "S"));
    EXPECT_EQ(fEdicao->Item().Promocional, QStringLiteral("S"));
    // A higher price needs no release, so Liberar can stay unset here. The flag follows the price:
    // 10.5 turns it to N and going back to 10 restores S, so the edit must not lose the product's
    // own flag.
    ASSERT_TRUE(fEdicao->InformarValorUnitario(Money("10.5")).Aplicado());
    EXPECT_EQ(fEdicao->Item().Promocional, QStringLiteral("N"));
    ASSERT_TRUE(fEdicao->InformarValorUnitario(Money("10")).Aplicado());
    EXPECT_EQ(fEdicao->Item().Promocional, QStringLiteral("S"));
}

TEST_F(EdicaoItemTest, SaveRefusesAnIncompleteLineAndStoresAWholeOne)
{
    struct Caso {
        const char *regra;
        std::function<void(TEdicaoItem &)> preparar;
        bool podeAlterar;
        QString mensagem;
        TCampoItem campo;
    };
    // Each case fails for one reason, and the last member is the field reported with the refusal.
    // The second case has its product, quantity and price and is refused only because the callback
    // returns false, with an empty message. A missing price points to the product field.
    const Caso casos[] = {
        {"no product", [](TEdicaoItem &) {}, true, QStringLiteral("Selecione um produto"), TCampoItem::Produto},
        {"an order changed elsewhere: the check's own notice", [this](TEdicaoItem &l) { l.EscolherProduto(Produto(1, "10")); }, false,
         QString(), TCampoItem::Produto},
        {"no quantity",
         [this](TEdicaoItem &l) {
             l.EscolherProduto(Produto(1, "10"));
             (void)l.InformarQuantidade(Currency());
         },
         true, QStringLiteral("A quantidade deve ser maior que zero."), TCampoItem::Quantidade},
        {"no price", [this](TEdicaoItem &l) { l.EscolherProduto(Produto(1, "0")); }, true, QStringLiteral("O valor deve ser maior que zero."),
         TCampoItem::Produto},
        {"no variant of a product that has them",
         [this](TEdicaoItem &l) {
             auto p = Produto(1, "10");
             p->TipoProd = 7;
             l.EscolherProduto(std::move(p));
         },
         true, QStringLiteral("Selecione uma grade para este produto."), TCampoItem::Grade},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        TEdicaoItem linha(*fVenda, std::make_unique<TItemVendaDto>(), TTipoDesconto::ItemVenda, false);
        c.preparar(linha);
        const TConferenciaItem r = linha.Salvar([&c] { return c.podeAlterar; });
        EXPECT_EQ(r.Desfecho.Situacao, Recusado);
        EXPECT_EQ(r.Desfecho.Mensagem, c.mensagem);
        EXPECT_EQ(r.Campo, c.campo);
        // A refusal must leave the order without the line; the cases also share one fVenda, so a
        // stored line would carry into the next.
        EXPECT_EQ(fVenda->GetDados()->Itens.Count(), 0);
    }

    // A discount released above the plan goes in and is stored as given; the edit starts afresh.
    TEdicaoItem &linha = NovaLinha();
    linha.Liberar = supervisor.Liberar();
    supervisor.respostas = {true};
    ASSERT_TRUE(linha.InformarQuantidade(Currency::fromInt(3)).Aplicado());
    ASSERT_TRUE(linha.InformarDesconto(TCampoDesconto::PDesconto, Currency::fromInt(8)).Aplicado());
    ASSERT_EQ(supervisor.perguntas.size(), 1);
    // Three at 10 make 30, and 8 % of that is 2.4, above the 1.5 that the plan's 5 % allows.
    EXPECT_EQ(linha.Item().VDesconto, Money("2.4"));
    ASSERT_TRUE(linha.Salvar([] { return true; }).Desfecho.Aplicado());
    EXPECT_FALSE(linha.TemProduto());
    // Salvar has only put the line into the order; Gravar writes it, and the commit comes before
    // the row is read back through Db().
    const TReturnBoolean gravado = fVenda->Gravar();
    ASSERT_FALSE(gravado.HasError) << gravado.Mensage.toStdString();
    Conexao().Commit();
    EXPECT_EQ(Db().Value("SELECT CONCAT_WS(' ', idProduto, qtde, valUn, pDesconto, vDesconto) FROM itens_vendas"),
              QStringLiteral("1 3.0000 10.0000 8.0000 2.4000"));
}
