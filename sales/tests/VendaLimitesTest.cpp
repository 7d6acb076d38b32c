/*
 * Checks the limits a sale puts on its own figures: which entry, discount and surcharge it takes,
 * which it refuses outright and when it asks the supervisor for a release. The fixture holds one
 * order on one plan, and the cases of a test run one after another on that same order, so each
 * starts by setting the plan again. Answers queued in supervisor.respostas decide the releases,
 * and supervisor.perguntas keeps what was asked. The same rules are met a second time at the save,
 * through FigurasInvalidas and Gravar.
 */
#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "foundation/Exceptions.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "sales/DescontoItem.h"
#include "sales/Venda.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/Sucesso.h"

#include <gtest/gtest.h>
#include <deque>
#include <functional>

namespace {

// An order of 10 x 10,00 on a plan of a 10 % entry, two instalments without interest, a maximum
// discount of 5 % and a maximum surcharge of 10 %.
class VendaLimitesTest : public ::testing::Test {
protected:
    TSessao fSessao;
    void SetUp() override
    {
        auto linha = Linha("10", "10");
        linha->IdProduto = 1;
        ASSERT_TRUE(Sucesso(venda.AddItem(std::move(linha))));
        // On the order's 100,00 the plan gives an entry of 10,00 and two instalments of (100 - 10)
        // / 2 = 45,00. Without a release it allows 5,00 of discount and 10,00 of surcharge. The
        // expected figures of the tests rest on these numbers.
        plano = Plano(2, "10", "0", "30\\60");
        plano.DescontoMax = Money("5");
        plano.AcrescimoMax = Money("10");
        venda.SetPlanoVenda(&plano);
        venda.Perguntas.Liberar = supervisor.Liberar();
    }
    // The supervisor of the order's releases.
    TSupervisor supervisor;
    TFDConnection semBanco;
    // Members are built in the order they are declared, so the connection and the session must
    // stand above the sale that takes them, and dados, which refers into the sale, below it.
    TVenda venda{&semBanco, fSessao, TModoVenda::Pedidos};
    TVendaDto &dados = Arranjo(venda);
    TPlanoVendasDto plano;
};

// The entry texts are shared because the typed entry, the exception of SetEntrada and the check
// before the save must all report the same message.
const QString EntradaNegativa = QStringLiteral("O valor da Entrada deve ser maior ou igual a zero.");
const QString EntradaAcima = QStringLiteral("O valor da entrada não pode ser maior que o valor total da venda.");
// The percentage in the text is the plan's minimum entry, so it changes with the plan built in
// SetUp.
const QString PerguntaEntrada = QStringLiteral("A Entrada Mínima é de 10,00%. Desbloquear Entrada?");

}  // namespace

// Two kinds of refusal are told apart. An entry below zero or above 100,00 is Recusado without a
// question and leaves the previous entry standing. One that is merely too low goes to the
// supervisor, and a refusal there still counts as Aplicado, with the entry put back to the plan's
// 10,00.
TEST_F(VendaLimitesTest, TheEntryIsRefusedBelowZeroAndAboveThePlanBaseAndReleasedDownToItsAmount)
{
    struct Caso {
        const char *regra, *liberada;  // an entry released beforehand ("" none)
        const char *digitada;
        TSituacaoDesfecho situacao;
        QString mensagem;
        bool pergunta;                   // the supervisor asked (and refusing)
        const char *entrada, *parcelas;  // after the outcome
    };
    const Caso casos[] = {
        {"below zero", "", "-20", TSituacaoDesfecho::Recusado, EntradaNegativa, false, "10", "45"},
        {"a cent below zero", "", "-0.01", TSituacaoDesfecho::Recusado, EntradaNegativa, false, "10", "45"},
        {"below zero with a release given", "5", "-0.01", TSituacaoDesfecho::Recusado, EntradaNegativa, false, "5", "47.5"},
        {"above the plan base", "", "100.01", TSituacaoDesfecho::Recusado, EntradaAcima, false, "10", "45"},
        {"the whole plan base", "", "100", TSituacaoDesfecho::Aplicado, "", false, "100", "0"},
        {"no entry asks the supervisor", "", "0", TSituacaoDesfecho::Aplicado, "", true, "10", "45"},
        {"below the minimum asks the supervisor", "", "5", TSituacaoDesfecho::Aplicado, "", true, "10", "45"},
        {"within a release given", "5", "6", TSituacaoDesfecho::Aplicado, "", false, "6", "47"},
        {"the release's own amount", "5", "5", TSituacaoDesfecho::Aplicado, "", false, "5", "47.5"},
        {"below a release given asks again", "5", "4.99", TSituacaoDesfecho::Aplicado, "", true, "10", "45"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // Setting the plan drops the release of the previous case and brings the entry back to
        // 10,00.
        venda.SetPlanoVenda(&plano);
        // The release is obtained as an operator would get it: 5,00 is below the minimum of 10,00,
        // so the sale asks and the one queued answer grants it. With the queue used up, a further
        // question is refused.
        if (*c.liberada) {
            supervisor.respostas = {true};
            ASSERT_TRUE(venda.InformarEntrada(Money(c.liberada)).Aplicado());
        }
        // Forgets the question of the preparation above, so that only what the typed entry causes
        // is compared.
        supervisor.perguntas.clear();
        const TDesfechoVenda d = venda.InformarEntrada(Money(c.digitada));
        EXPECT_EQ(d.Situacao, c.situacao);
        EXPECT_EQ(d.Mensagem, c.mensagem);
        EXPECT_EQ(supervisor.perguntas, c.pergunta ? QStringList{PerguntaEntrada} : QStringList());
        EXPECT_EQ(dados.VEntrada, Money(c.entrada));
        EXPECT_EQ(dados.VParcela, Money(c.parcelas));
        // Refused or applied, the outcome must leave figures that the save would take.
        EXPECT_EQ(venda.FigurasInvalidas(), QString());
    }
    // Given, the lower entry stays, and so it does through the next change of the lines.
    venda.SetPlanoVenda(&plano);
    // The new line raises the base to 120,00 and the minimum to 12,00, yet the released 3,00 is
    // kept.
    supervisor.respostas = {true};
    venda.InformarEntrada(Money("3"));
    EXPECT_EQ(dados.VEntrada, Money("3"));
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("20"))));
    EXPECT_EQ(dados.VEntrada, Money("3"));
    // The setter has no outcome to return: it throws, and the entry keeps its value.
    EXPECT_EQ(Falha([&] { venda.SetEntrada(Money("-0.01")); }), EntradaNegativa);
    EXPECT_EQ(dados.VEntrada, Money("3"));
}

TEST_F(VendaLimitesTest, TheSaveRefusesFiguresThatBreakTheRules)
{
    struct Caso {
        const char *regra;
        // Spoils the order either by writing to its data directly or by setting a percentage
        // without asking for a release, as the operations that ask would never leave such figures.
        std::function<void(TVenda &, TVendaDto &)> estragar;
        QString mensagem;
    };
    const Caso casos[] = {
        {"a negative entry", [](TVenda &, TVendaDto &v) { v.VEntrada = Money("-0.01"); }, EntradaNegativa},
        {"an entry above the plan base", [](TVenda &, TVendaDto &v) { v.VEntrada = Money("100.01"); }, EntradaAcima},
        {"a line below zero",
         [](TVenda &, TVendaDto &v) { v.Itens[0]->VDesRateio = Money("100.01"); },
         QStringLiteral("O item 1 tem total menor que zero.")},
        {"a line discount that is not whole cents",
         [](TVenda &, TVendaDto &v) { v.Itens[0]->VDesconto = Money("0.005"); },
         QStringLiteral("Os itens não somam o total da venda.")},
        {"instalments of another base",
         [](TVenda &, TVendaDto &v) { v.VParcela = Money("54"); },
         QStringLiteral("As parcelas não conferem com o total da venda: escolha o plano de vendas novamente.")},
        {"a discount above the plan's maximum, not released",
         [](TVenda &venda, TVendaDto &) { venda.SetPerDesconto(Money("6"), true); },
         QStringLiteral("O desconto da venda está acima do máximo do plano e não foi liberado.")},
        {"a surcharge above the plan's maximum, not released",
         [](TVenda &venda, TVendaDto &) { venda.SetPerAcrescimo(Money("10.01"), true); },
         QStringLiteral("O acréscimo da venda está acima do máximo do plano e não foi liberado.")},
        {"a negative freight", [](TVenda &, TVendaDto &v) { v.Frete = Money("-1"); },
         QStringLiteral("O valor do Frete deve ser maior ou igual a zero.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // Computes the entry and instalments afresh and takes off a sale-wide discount left by the
        // previous case. This also repairs the VParcela of 54, which would fit a base of 120,00:
        // (120 - 12) / 2.
        venda.SetPlanoVenda(&plano);
        venda.SetPerDesconto(Currency(), true);
        c.estragar(venda, dados);
        EXPECT_EQ(venda.FigurasInvalidas(), c.mensagem);
        // Refused before anything is written: no database is reached.
        const TReturnBoolean r = venda.Gravar();
        EXPECT_TRUE(r.HasError);
        EXPECT_EQ(r.Mensage, c.mensagem);
        // Fields written directly are cleared by hand, or the next case would report this case's
        // message instead of its own.
        dados.VEntrada = Currency();
        dados.Frete = Currency();
        dados.Itens[0]->VDesRateio = dados.Itens[0]->VDesconto = Currency();
    }
    // Within the plan, and beyond it as far as released, the figures hold.
    venda.SetPlanoVenda(&plano);
    // Exactly the maximum is still within the plan: 5 % of 100,00 is 5,00.
    venda.SetPerDesconto(Money("5"), true);
    EXPECT_EQ(venda.FigurasInvalidas(), QString());
    // 12 % is 12,00, above the plan's 5,00, so it holds only because the supervisor grants it.
    supervisor.respostas = {true};
    ASSERT_TRUE(venda.InformarDesconto(TCampoDesconto::PDesconto, Money("12")).Aplicado());
    EXPECT_EQ(dados.GetVDescontoTotal(), Money("12"));
    EXPECT_EQ(venda.FigurasInvalidas(), QString());
}

// Per line, a line's own percentage follows its base as the item form's does, and answers to the
// plan there too: a price table or a customer change that moves the line takes the percentage
// again of the new subtotal, and beyond the plan and the release given the supervisor is asked.
TEST_F(VendaLimitesTest, PerLineALinesPercentageFollowsItsBaseAndAnswersToThePlan)
{
    struct Caso {
        const char *regra, *percentual;  // the line's own discount, on 10 x 10,00
        bool liberado;                   // released when given (above the plan's 5 %)
        std::function<TDesfechoVenda(TVenda &)> mudar;
        std::deque<bool> respostas;
        int perguntas;
        const char *pDesconto, *vDesconto;
    };
    // Only the unit price is replaced and the add-on stays: a price of 2,00 gives 10 x (2,00 +
    // 0,20) = 22,00.
    const auto tabela = [](const char *preco) {
        return [preco](TVenda &v) { return v.TrocarPrecos({{1, Money(preco), 2, Currency(), QStringLiteral("N")}}); };
    };
    // The line: 10 x (10,00 + an add-on of 0,20), a subtotal of 102,00.
    const Caso casos[] = {
        {"a price table down: 5 % of 22,00", "5", false, tabela("2"), {}, 0, "5", "1.1"},
        {"a customer change that clears the add-on: 5 % of 100,00", "5", false,
         [](TVenda &v) {
             Arranjo(v).Cliente->ForceId(7);  // the order's customer, for the change to none
             return v.TrocarCliente(0);
         },
         {}, 0, "5", "5"},
        {"a price down within the release of 8,16", "8", true, tabela("5"), {}, 0, "8", "4.16"},
        {"a price up past the release, refused: the plan's 5 %", "8", true, tabela("20"), {false}, 1, "5", "10.1"},
        {"a price up past the release, given", "8", true, tabela("20"), {true}, 1, "8", "16.16"},
    };
    venda.SetTipoDesconto(TTipoDesconto::ItemVenda);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        venda.SetPlanoVenda(&plano);
        TItemVendaDto &linha = *dados.Itens[0];
        // Price and add-on are put back because the previous case changed one of them.
        linha.ValUn = Money("10");
        linha.VComissao3 = Money("0.2");
        CalcularDescontoItem(linha, TCampoDesconto::PDesconto, Money(c.percentual));
        venda.CalcularPlanoVenda(true);
        // The release has to come after the discount is computed, since it covers the amount the
        // line has by then: 8 % of 102,00 is 8,16. At a price of 20,00 the same 8 % of 202,00 is
        // 16,16, beyond both that release and the plan's 10,10, so the supervisor is asked.
        if (c.liberado) TVendaArranjo::LiberarItem(venda, linha, TLimiteVenda::Desconto);
        supervisor.respostas = c.respostas;
        supervisor.perguntas.clear();
        EXPECT_TRUE(c.mudar(venda).Aplicado());
        EXPECT_EQ(supervisor.perguntas.size(), c.perguntas);
        EXPECT_EQ(linha.PDesconto, Money(c.pDesconto));
        EXPECT_EQ(linha.VDesconto, Money(c.vDesconto));
        EXPECT_EQ(venda.FigurasInvalidas(), QString());
    }
}
