/*
 * Checks how a discount, surcharge or service fee given for a whole sale is divided among its
 * lines in whole cents that add up to the amount. Lines are written straight into the record
 * behind dados; the tests then call the setters of venda and read the shares back through Campo
 * and Soma. Both names reach one sale, so a line built or changed through dados is what the next
 * setter works on. Tables of accepted cases call Clear before building new lines, while tables of
 * refused calls keep the same lines and check that nothing moved.
 */
#include "data/VendaDto.h"
#include "foundation/Exceptions.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "sales/Venda.h"
#include "sales/tests/VendaTestes.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// The order of the data members matters: they are initialised as declared, and venda needs
// semBanco and fSessao while dados needs venda.
class VendaRateioTest : public ::testing::Test {
protected:
    TSessao fSessao;
    // Lines of the given subtotals (unit price x 1), put straight into the record so that the
    // sale starts unchanged; "p" in front marks a promotional line.
    void Linhas(std::initializer_list<const char *> subtotais)
    {
        // "p100" becomes a promotional line of 100 because s + 1 skips the mark; "100" is passed
        // on whole.
        for (const char *s : subtotais) {
            const bool promocional = s[0] == 'p';
            dados.Itens.Add(Linha(promocional ? s + 1 : s, "1", promocional));
        }
    }
    // Takes a pointer to member, so one helper reads whichever amount a test names. Cancelled
    // lines are included, so an expected list needs one entry per line, in line order.
    QList<Currency> Campo(Currency TItemVendaDto::*campo) const
    {
        QList<Currency> valores;
        for (const TItemVendaDto *item : dados.Itens) valores << item->*campo;
        return valores;
    }
    // Unlike Campo, this skips cancelled lines, because a spreading has to add up over the active
    // ones.
    Currency Soma(Currency TItemVendaDto::*campo) const
    {
        Currency soma;
        for (const TItemVendaDto *item : dados.Itens)
            if (item->Cancelado == QLatin1String("N")) soma += item->*campo;
        return soma;
    }
    static QList<Currency> M(std::initializer_list<const char *> valores)
    {
        QList<Currency> lista;
        for (const char *v : valores) lista << Money(v);
        return lista;
    }

    TFDConnection semBanco;
    TVenda venda{&semBanco, fSessao, TModoVenda::VendaBalcao};
    // Bound once and used again after venda.Clear(), so the tests rely on Clear emptying this same
    // record and not replacing it.
    TVendaDto &dados = Arranjo(venda);
};

}  // namespace

TEST_F(VendaRateioTest, WorkedExampleInWholeCentsWithAndWithoutZerar)
{
    Linhas({"100", "50", "30"});
    venda.SetValDesconto(Money("10"), false);
    // The exact parts of 10 over 180 are 5.5556, 2.7778 and 1.6667. Rounded one by one they make
    // 10.01. Cut to the cent they make 9.98, and the two missing cents go to the largest
    // remainders, the second and third lines.
    EXPECT_EQ(Campo(&TItemVendaDto::VDesRateio), M({"5.55", "2.78", "1.67"}));
    EXPECT_TRUE(venda.RegistroAlterado());
    EXPECT_EQ(dados.GetTotal(false, false, false), Money("170"));

    // Giving the same amount again must replace the earlier shares. If it were added to them, the
    // discount total below would be 20.
    venda.SetValDesconto(Money("10"), true);
    EXPECT_EQ(Campo(&TItemVendaDto::VDesRateio), M({"5.55", "2.78", "1.67"}));
    EXPECT_EQ(dados.GetVDescontoTotal(), Money("10"));
}

TEST_F(VendaRateioTest, SharesRoundOnceFromTheExactProduct)
{
    // Ratio 2.30 / 1000 = 0.0023: 10.87 x 0.0023 = 0.025001 is above the tie and 989.13 x 0.0023 =
    // 2.274999 below it; rounding the products to four places first would make both ties.
    Linhas({"10.87", "989.13"});
    venda.SetValAcrescimo(Money("2.3"), false);
    // In cents the exact parts are 2.5001 and 227.4999. Cut down they leave one cent of the 2.30
    // over, and the larger remainder, on the first line, takes it.
    EXPECT_EQ(Campo(&TItemVendaDto::VAcrRateio), M({"0.03", "2.27"}));
    // 5 % of 10.10 is 0.505 exactly: the even digit stays.
    venda.Clear();
    Linhas({"10.10"});
    venda.SetPerDesconto(Money("5"), false);
    EXPECT_EQ(Campo(&TItemVendaDto::VDesRateio), M({"0.5"}));
}

TEST_F(VendaRateioTest, PromotionalLinesTakeOnlyPercentagesAndTheFee)
{
    Linhas({"p100", "100"});
    dados.Itens[0]->VAcrRateio = Money("3");  // left from an earlier spreading
    venda.SetValDesconto(Money("10"), false);
    // The whole 10 lands on the second line, since a discount given as a value passes the
    // promotional line by.
    EXPECT_EQ(Campo(&TItemVendaDto::VDesRateio), M({"0", "10"}));
    EXPECT_EQ(dados.Itens[0]->VAcrRateio, Money("3")) << "a discount leaves the surcharge share alone";
    venda.SetValAcrescimo(Money("4"), false);
    EXPECT_EQ(Campo(&TItemVendaDto::VAcrRateio), M({"0", "4"})) << "the old surcharge share goes";

    // As a percentage the promotional line counts too: 10 % of 200 is 20, or 10 for each line. It
    // also clears the surcharge shares, which the value discount above left in place.
    venda.SetPerDesconto(Money("10"), false);
    EXPECT_EQ(Campo(&TItemVendaDto::VDesRateio), M({"10", "10"}));
    EXPECT_EQ(Campo(&TItemVendaDto::VAcrRateio), M({"0", "0"}));
    venda.SetPerAcrescimo(Money("1"), false);
    EXPECT_EQ(Campo(&TItemVendaDto::VAcrRateio), M({"1", "1"}));
    // The reverse holds as well: a surcharge percentage removes the discount shares.
    EXPECT_EQ(Campo(&TItemVendaDto::VDesRateio), M({"0", "0"}));

    venda.SetTaxaServico(true);
    venda.SetComissaoTaxa(Money("20"));
    // The fee of 20 is spread over both lines, the promotional one included, in proportion to
    // their equal subtotals.
    EXPECT_EQ(Campo(&TItemVendaDto::VTaxaRateio), M({"10", "10"}));
    EXPECT_EQ(dados.Comissao, Money("20"));
    EXPECT_EQ(Campo(&TItemVendaDto::VAcrRateio), M({"1", "1"}));  // the fee leaves the surcharge alone
}

TEST_F(VendaRateioTest, EverySpreadingSumsToItsTargetAndLeavesNoOldShare)
{
    struct Caso {
        const char *regra;
        // An initializer_list does not own its elements. Its array lives as long as casos because
        // each case is brace-initialised in place; a Caso built in a helper and returned would be
        // left pointing at a dead array.
        std::initializer_list<const char *> subtotais;
        const char *primeiro, *segundo;
        // The shares expected after segundo alone, one per line.
        QList<Currency> partes;
    };
    const Caso casos[] = {
        {"a small amount over a large and a tiny line", {"1000", "0.10"}, "500", "0.46", M({"0.46", "0"})},
        {"1.30 over 19.99 and 10", {"19.99", "10"}, "5", "1.30", M({"0.87", "0.43"})},
        {"a smaller second discount over three lines", {"100", "50", "30"}, "10", "1", M({"0.55", "0.28", "0.17"})},
        {"equal largest lines: the first takes the difference", {"10", "10", "10"}, "0", "1", M({"0.34", "0.33", "0.33"})},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        venda.Clear();
        Linhas(c.subtotais);
        // Leaves shares behind for the second call to replace. With 10 and then 1 over 100, 50 and
        // 30, the shares must sum to 1, not 11.
        venda.SetValDesconto(Money(c.primeiro), false);
        venda.SetValDesconto(Money(c.segundo), false);
        EXPECT_EQ(Campo(&TItemVendaDto::VDesRateio), c.partes);
        EXPECT_EQ(Soma(&TItemVendaDto::VDesRateio), Money(c.segundo));
        // The same through the surcharge, with Zerar.
        venda.SetValAcrescimo(Money(c.primeiro), true);
        venda.SetValAcrescimo(Money(c.segundo), true);
        EXPECT_EQ(Soma(&TItemVendaDto::VAcrRateio), Money(c.segundo));
        // The discount shares set earlier in this round are gone because the surcharge was given
        // with Zerar.
        EXPECT_EQ(Soma(&TItemVendaDto::VDesRateio), Currency());
    }
}

TEST_F(VendaRateioTest, CancelledLinesKeepTheirSharesAndCountNowhere)
{
    Linhas({"100", "50", "30"});
    venda.SetValDesconto(Money("10"), false);
    // Set on the record itself, so no operation of the sale runs and the shares of 10 are still in
    // place when the next discount is given.
    dados.Itens[0]->Cancelado = QStringLiteral("S");
    venda.SetValDesconto(Money("8"), false);
    // The 8 is divided over the 80 still active: 5 on the 50 and 3 on the 30. The cancelled line
    // still shows its 5.55 from the first spreading.
    EXPECT_EQ(Campo(&TItemVendaDto::VDesRateio), M({"5.55", "5", "3"}));
    EXPECT_EQ(dados.GetVDescontoTotal(), Money("8"));
    // 50 + 30 - 8; neither the cancelled 100 nor its share enters the total.
    EXPECT_EQ(dados.GetTotal(false, false, false), Money("72"));
}

TEST_F(VendaRateioTest, ZeroWithZerarClearsTheTypedAmountsAndZeroAloneChangesNothing)
{
    Linhas({"100", "p50"});
    // Each field gets a nonzero amount, so that a cleared field can be told from one that was
    // never touched.
    for (TItemVendaDto *item : dados.Itens) {
        item->VDesconto = Money("1");
        item->PDesconto = Money("1");
        item->VAcrescimo = Money("2");
        item->PAcrescimo = Money("2");
        item->VTaxaRateio = Money("3");
        item->VDesRateio = Money("4");
        item->VAcrRateio = Money("5");
    }
    venda.SetValDesconto(Currency(), false);
    venda.SetPerAcrescimo(Currency(), false);
    // Zero without Zerar returns with the record unmarked, for a value and for a percentage alike.
    EXPECT_FALSE(venda.RegistroAlterado());
    EXPECT_EQ(dados.Itens[0]->VDesRateio, Money("4"));

    venda.SetValDesconto(Currency(), true);
    const TItemVendaDto &ativo = *dados.Itens[0];
    for (Currency v : {ativo.VDesconto, ativo.PDesconto, ativo.VAcrescimo, ativo.PAcrescimo, ativo.VTaxaRateio,
                       ativo.VDesRateio, ativo.VAcrRateio})
        EXPECT_EQ(v, Currency());
    // The promotional line keeps what was typed on it and loses only its old discount share.
    const TItemVendaDto &promocional = *dados.Itens[1];
    EXPECT_EQ(promocional.VDesconto, Money("1"));
    EXPECT_EQ(promocional.VTaxaRateio, Money("3"));
    EXPECT_EQ(promocional.VAcrRateio, Money("5"));
    EXPECT_EQ(promocional.VDesRateio, Currency());
}

TEST_F(VendaRateioTest, LimitsAndNegativesAreRefusedWithNothingChanged)
{
    Linhas({"60", "p40"});
    // A marker: the calls below pass Zerar where they can, so this 7 would vanish if clearing came
    // before the checks.
    dados.Itens[0]->VDesRateio = Money("7");
    venda.SetTaxaServico(true);
    struct Caso {
        const char *regra;
        // Captures the fixture by reference and runs later, inside the try block, so the error is
        // caught there and not while the table is being built.
        std::function<void()> f;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"negative discount", [&] { venda.SetValDesconto(Money("-0.01"), true); },
         "O valor do Desconto deve ser maior ou igual a zero."},
        {"discount above the subtotal of every line", [&] { venda.SetValDesconto(Money("100.01"), true); },
         "O valor do desconto é maior que o valor da venda."},
        {"discount above the lines it goes to", [&] { venda.SetValDesconto(Money("60.0001"), true); },
         "O valor do desconto é maior que o valor da venda."},
        {"negative surcharge", [&] { venda.SetValAcrescimo(Money("-1"), true); },
         "O valor do Acréscimo deve ser maior ou igual a zero."},
        {"negative discount percentage", [&] { venda.SetPerDesconto(Money("-1"), true); },
         "A porcentagem do Desconto deve ser maior ou igual a zero."},
        {"discount percentage above 99.99", [&] { venda.SetPerDesconto(Money("99.991"), true); },
         "A porcentagem desconto é maior que o valor da venda."},
        {"negative surcharge percentage", [&] { venda.SetPerAcrescimo(Money("-1"), true); },
         "A porcentagem do Acréscimo deve ser maior ou igual a zero."},
        {"negative fee", [&] { venda.SetComissaoTaxa(Money("-1")); }, "O valor da taxa deve ser maior ou igual a zero."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        try {
            c.f();
            // Records a failure without leaving the loop, so the remaining rules are still tried
            // when one call is wrongly accepted.
            ADD_FAILURE() << "no error";
        } catch (const EParamError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ(dados.Itens[0]->VDesRateio, Money("7"));
        EXPECT_FALSE(venda.RegistroAlterado());
    }
    EXPECT_EQ(dados.Comissao, Currency());

    venda.SetPerDesconto(Money("99.99"), false);  // the limit itself is allowed
    // 99.99 % of 100 is 99.99, with exact parts 59.994 and 39.996. The cent left after cutting
    // goes to the second line, whose remainder is larger.
    EXPECT_EQ(Campo(&TItemVendaDto::VDesRateio), M({"59.99", "40"}));
    // Exactly 60 passes where 60.0001 was refused above, so the comparison is a strict "greater
    // than". The promotional line's 40 neither raises the limit nor keeps its share.
    venda.SetValDesconto(Money("60"), false);  // so is the whole subtotal of the lines that take part
    EXPECT_EQ(Campo(&TItemVendaDto::VDesRateio), M({"60", "0"}));
}

TEST_F(VendaRateioTest, AValueWithNoLineToTakeItIsRefusedWithItsReasonBeforeALineChanges)
{
    // Two different reasons to take nothing: the first line is promotional, the second is an
    // ordinary line worth 0.
    Linhas({"p40", "0"});
    dados.Itens[0]->VDesconto = Money("2");
    dados.Itens[1]->VDesconto = Money("1");
    venda.SetTaxaServico(true);
    struct Caso {
        const char *regra;
        std::function<void()> f;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"surcharge", [&] { venda.SetValAcrescimo(Money("5"), true); },
         "Nenhum item da venda recebe acréscimo em valor: os itens ativos são promocionais ou não têm valor."},
        {"discount", [&] { venda.SetValDesconto(Money("5"), true); },
         "Nenhum item da venda recebe desconto em valor: os itens ativos são promocionais ou não têm valor."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(Falha(c.f), QString::fromUtf8(c.mensagem));
        // This amount would be cleared by Zerar in an accepted call, so its survival shows that
        // the refusal comes first.
        EXPECT_EQ(dados.Itens[1]->VDesconto, Money("1"));
        EXPECT_EQ(dados.Itens[0]->VDesconto, Money("2"));
    }
    // The fee does go to promotional lines, so that line has to be cancelled before the fee finds
    // none; what stays active is worth 0.
    dados.Itens[0]->Cancelado = QStringLiteral("S");
    EXPECT_EQ(Falha([&] { venda.SetComissaoTaxa(Money("3")); }),
              QStringLiteral("Nenhum item ativo da venda tem valor para receber a taxa de serviço."));
    EXPECT_EQ(dados.Comissao, Currency());
    EXPECT_FALSE(venda.RegistroAlterado());
    // A percentage has no such case: its amount is 0.
    venda.SetPerDesconto(Money("10"), true);
    // 10 % of nothing is accepted as 0, and Zerar then clears the typed amount that the refused
    // calls had left.
    EXPECT_EQ(dados.Itens[1]->VDesconto, Currency());
}

TEST_F(VendaRateioTest, NamedCasesAddUpInWholeCents)
{
    struct Caso {
        const char *regra;
        std::initializer_list<const char *> subtotais;  // "p": promotional
        std::function<void(TVenda &)> f;
        QList<Currency> descontos, acrescimos;
        const char *total;
    };
    // The order form's way: the other kind cleared with 0 and Zerar, then the amount with Zerar.
    const auto ValorDesconto = [](const char *v) {
        // Copies the pointer, not the text. That is enough because the arguments are string
        // literals, which outlive the returned function.
        return [v](TVenda &venda) {
            venda.SetValAcrescimo(Currency(), true);
            venda.SetValDesconto(Money(v), true);
        };
    };
    const Caso casos[] = {
        {"ten lines of 10,00 with 0,05 off", {"10", "10", "10", "10", "10", "10", "10", "10", "10", "10"},
         ValorDesconto("0.05"), M({"0.01", "0.01", "0.01", "0.01", "0.01", "0", "0", "0", "0", "0"}),
         M({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}), "99.95"},
        {"1.000 over 100.000 and 90.000: the exact parts, not a ratio kept to four places", {"100000", "90000"},
         ValorDesconto("1000"), M({"526.32", "473.68"}), M({"0", "0"}), "189000"},
        // Each rounded to the cent the shares would be 0,01 three times: one line would go below zero.
        {"0,02 over three equal lines: no share below zero", {"1", "1", "1"}, ValorDesconto("0.02"),
         M({"0.01", "0.01", "0"}), M({"0", "0", "0"}), "2.98"},
        // Exact parts 1,6 and four of 0,6 cents: rounded each on its own they would make 0,06, and the
        // largest line taking the difference would get 0,00, more than a cent from its part.
        {"0,04 over 0,40 and four lines of 0,15", {"0.40", "0.15", "0.15", "0.15", "0.15"}, ValorDesconto("0.04"),
         M({"0.02", "0.01", "0.01", "0", "0"}), M({"0", "0", "0", "0", "0"}), "0.96"},
        {"a percentage rounds its amount once: 10 % of 3 x 0,05", {"0.05", "0.05", "0.05"},
         [](TVenda &venda) { venda.SetPerDesconto(Money("10"), true); }, M({"0.01", "0.01", "0"}), M({"0", "0", "0"}),
         "0.13"},
        {"100 + 50 promotional, 10 % then R$ 20: the value replaces the percentage everywhere", {"100", "p50"},
         [&](TVenda &venda) {
             // First gives 15 off 150, as 10 and 5. The 20 that follows must go to the ordinary
             // line alone and also remove the promotional line's 5.
             venda.SetPerDesconto(Money("10"), true);
             ValorDesconto("20")(venda);
         },
         M({"20", "0"}), M({"0", "0"}), "130"},
        {"all lines promotional: 0 with Zerar clears the earlier shares", {"p30", "p70"},
         [&](TVenda &venda) {
             venda.SetPerAcrescimo(Money("10"), true);
             // A value of 0 is accepted here although no line could take a value; the refusal for
             // promotional lines concerns amounts above zero.
             venda.SetValAcrescimo(Currency(), true);
             venda.SetValDesconto(Currency(), true);
         },
         M({"0", "0"}), M({"0", "0"}), "100"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        venda.Clear();
        Linhas(c.subtotais);
        c.f(venda);
        EXPECT_EQ(Campo(&TItemVendaDto::VDesRateio), c.descontos);
        EXPECT_EQ(Campo(&TItemVendaDto::VAcrRateio), c.acrescimos);
        EXPECT_EQ(dados.GetTotal(true, true, true), Money(c.total));
        // Ties the three totals together, so a share that is stored but missed by one of them
        // shows up even when the expected shares match.
        EXPECT_EQ(dados.GetTotal(true, true, true), dados.GetSubTotal(true) - dados.GetVDescontoTotal() + dados.GetVAcrescimoTotal());
    }

    // A value discount is weighed against the lines it goes to: 10 + 100 promotional takes no R$ 50.
    venda.Clear();
    // 50 is below the 110 of the whole sale, so a check against the full subtotal would let it
    // through; the ordinary line offers just 10.
    Linhas({"10", "p100"});
    EXPECT_EQ(Falha([&] { venda.SetValDesconto(Money("50"), true); }), QStringLiteral("O valor do desconto é maior que o valor da venda."));
    EXPECT_EQ(dados.GetTotal(true, true, true), Money("110"));
    // Also relies on Clear resetting the changed mark, since the cases above altered this same
    // sale.
    EXPECT_FALSE(venda.RegistroAlterado());
}

TEST_F(VendaRateioTest, ThePercentageGivenIsTheOrdersWhileItsLinesHoldItsAmount)
{
    struct Caso {
        const char *regra;
        std::initializer_list<const char *> subtotais;
        // Receives the record as well, because the cases that delete a line need a pointer to it.
        std::function<void(TVenda &, TVendaDto &)> f;
        const char *pDesconto, *pAcrescimo;  // the order's percentages afterwards
    };
    const Caso casos[] = {
        // 12,345 % of 266 is 32,8377, spread as 32,84: the totals alone would read 12,346 %.
        {"a discount percentage as given, not as its cents imply", {"200", "50", "16"},
         [](TVenda &venda, TVendaDto &) { venda.SetPerDesconto(Money("12.345"), true); }, "12.345", "0"},
        {"a surcharge percentage as given", {"200", "50", "16"},
         [](TVenda &venda, TVendaDto &) { venda.SetPerAcrescimo(Money("12.345"), true); }, "0", "12.345"},
        {"a surcharge given after a discount replaces it", {"200", "50", "16"},
         [](TVenda &venda, TVendaDto &) {
             venda.SetPerDesconto(Money("12.345"), true);
             // Zero with Zerar drops the 12.345 along with its shares, so the order's discount
             // percentage reads 0 afterwards.
             venda.SetPerDesconto(Currency(), true);
             venda.SetPerAcrescimo(Money("7.777"), true);
         },
         "0", "7.777"},
        {"a value leaves the percentage its cents imply", {"200", "50", "16"},
         [](TVenda &venda, TVendaDto &) {
             venda.SetPerDesconto(Money("12.345"), true);
             venda.SetValAcrescimo(Currency(), true);
             // The same 32.84 that 12.345 % produced, now given as a value: 32.84 / 266 is 12.3459
             // %, which reads 12.346 at three places. The percentage given earlier must not
             // survive.
             venda.SetValDesconto(Money("32.84"), true);
         },
         "12.346", "0"},
        // 50 % of 3,03 is 1,52 as 0,51 + 0,51 + 0,50; without the last line 1,02 would not be 50 % of
        // 2,02, but the sale spreads the 50 % again over what is left.
        {"a line gone: the percentage spread again over what is left", {"1.01", "1.01", "1.01"},
         [](TVenda &venda, TVendaDto &dados) {
             venda.SetPerDesconto(Money("50"), true);
             // Leaves 2.02, and 50 % of that is 1.01, so the percentage and the amount agree
             // again.
             venda.DeletarItem(dados.Itens[2]);
         },
         "50", "0"},
        // Per line too: the order's own percentage is spread again (1,02 left would be 50,495 %).
        {"a line gone in per-line mode: the percentage spread again over what is left", {"1.01", "1.01", "1.01"},
         [](TVenda &venda, TVendaDto &dados) {
             venda.SetTipoDesconto(TTipoDesconto::ItemVenda);
             venda.SetPerDesconto(Money("50"), true);
             venda.DeletarItem(dados.Itens[2]);
             // Puts the mode back because the next case runs on the same sale object.
             venda.SetTipoDesconto(TTipoDesconto::VendaGeral);
         },
         "50", "0"},
        {"an order without value has none", {},
         [](TVenda &venda, TVendaDto &) { venda.SetPerDesconto(Money("10"), true); }, "0", "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        venda.Clear();
        Linhas(c.subtotais);
        c.f(venda, dados);
        // Both percentages are checked in each case, so one kind left behind by the other is
        // caught too.
        EXPECT_EQ(dados.GetPDescontoTotal(), Money(c.pDesconto));
        EXPECT_EQ(dados.GetPAcrescimoTotal(), Money(c.pAcrescimo));
    }
}
