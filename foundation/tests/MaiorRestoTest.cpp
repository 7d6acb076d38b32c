/*
 * Checks the spreading of an amount over weights by the largest remainder, where the shares must
 * add up to the amount exactly. One form takes a weight per share; the other takes groups of equal
 * parts and returns each group's total. The second test ties them together by expanding the groups
 * into single parts and comparing the results.
 */
#include "foundation/MaiorResto.h"

#include "foundation/tests/TestHelpers.h"
#include "platform/values/Exception.h"

#include <gtest/gtest.h>

namespace {

std::vector<Currency> Lista(std::initializer_list<const char *> valores)
{
    std::vector<Currency> lista;
    for (const char *v : valores) lista.push_back(c(v));
    return lista;
}

}  // namespace

TEST(RatearMaiorResto, EachShareIsItsExactPartCutToTheGridAndTheStepsLeftGoToTheLargestCutOffParts)
{
    struct Caso {
        const char *regra, *valor;
        std::initializer_list<const char *> pesos;
        // The number of decimal places of the grid; -2 gives cents just as 2 does.
        int digit;
        std::initializer_list<const char *> partes;
    };
    // In the first case the weights sum to 180 and the cut shares 5.55, 2.77 and 1.66 make 9.98.
    // The two cents left go to the cut-off parts 0.0077 and 0.0066, hence 2.78 and 1.67. For -10
    // the cut gives -5.56, -2.78 and -1.67, one cent too low, and that cent goes back to the first
    // share.
    const Caso casos[] = {
        {"parts 5,5555, 2,7777 and 1,6666: the two cents left to the two largest cut-off parts", "10",
         {"100", "50", "30"}, 2, {"5.55", "2.78", "1.67"}},
        {"equal cut-off parts: the earlier share first", "1", {"10", "10", "10"}, 2, {"0.34", "0.33", "0.33"}},
        {"fewer cents than shares", "0.02", {"1", "1", "1"}, -2, {"0.01", "0.01", "0"}},
        {"on the grid of four places", "1", {"1", "1", "1"}, 4, {"0.3334", "0.3333", "0.3333"}},
        {"a weight of 0 takes nothing", "0.05", {"0", "3", "2"}, 2, {"0", "0.03", "0.02"}},
        {"a negative amount: cut toward minus infinity, the steps left added back", "-10", {"100", "50", "30"}, 2,
         {"-5.55", "-2.78", "-1.67"}},
        {"weights summing below zero: the same proportions", "10", {"-100", "-50", "-30"}, 2, {"5.55", "2.78", "1.67"}},
        {"nothing to spread over weights of 0", "0", {"0", "0"}, 2, {"0", "0"}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        const std::vector<Currency> partes = RatearMaiorResto(c(k.valor), Lista(k.pesos), k.digit);
        EXPECT_EQ(partes, Lista(k.partes));
        Currency soma;
        for (Currency p : partes) soma += p;
        EXPECT_EQ(soma, c(k.valor));
    }
    // Weights summing to zero fail only when there is something to spread; the last case above,
    // with an amount of 0, passes.
    EXPECT_THROW(RatearMaiorResto(c("1"), Lista({"0", "0"}), 2), EZeroDivide);
    EXPECT_TRUE(RatearMaiorResto(c("0"), {}, 2).empty());
}

// Groups of equal parts: each group's total, re-spread over its parts with equal weights, gives
// the parts of the spreading over all of them one by one.
TEST(RatearMaiorResto, AGroupOfEqualPartsTotalsThePartsOfTheWholeSpreading)
{
    struct Caso {
        const char *regra, *valor;
        std::initializer_list<const char *> pesos;
        std::vector<qint32> partes;
        std::initializer_list<const char *> totais;
    };
    // In the first case each of the three parts is 1.1466, cut to 1.14, which leaves two cents.
    // They go to the group of one and to the first part of the group of two: 1.15 and 1.15 + 1.14
    // = 2.29.
    const Caso casos[] = {
        {"three parts of a third: the two cents left to the first two", "3.44", {"27.54", "55.08"}, {1, 2}, {"1.15", "2.29"}},
        {"a cut-off part larger in the group of one", "1", {"1", "2"}, {1, 3}, {"0.34", "0.66"}},
        {"one part each: the plain spreading", "10", {"100", "50", "30"}, {1, 1, 1}, {"5.55", "2.78", "1.67"}},
        {"a weight of 0 takes nothing, however many parts", "0.05", {"0", "1"}, {4, 2}, {"0", "0.05"}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        const std::vector<Currency> totais = RatearMaiorResto(c(k.valor), Lista(k.pesos), k.partes, 2);
        EXPECT_EQ(totais, Lista(k.totais));
        // The same parts one by one, their weights scaled by the product of the part counts to
        // stay whole.
        qint64 escala = 1;
        // The product is a multiple of every count, so the division below leaves no remainder.
        // Weights 1 and 2 over 1 and 3 parts become 3 and 2, 2, 2.
        for (qint32 n : k.partes) escala *= n;
        std::vector<Currency> pesos;
        for (size_t i = 0; i < k.partes.size(); ++i)
            for (qint32 n = 0; n < k.partes[i]; ++n)
                pesos.push_back(Currency::fromRaw(Lista(k.pesos)[i].raw() * escala / k.partes[i]));
        const std::vector<Currency> unoAUno = RatearMaiorResto(c(k.valor), pesos, 2);
        // Runs on across the groups, since unoAUno holds the parts of all of them in group order.
        size_t j = 0;
        for (size_t i = 0; i < k.partes.size(); ++i) {
            const std::vector<Currency> doGrupo = RatearMaiorResto(totais[i], std::vector<Currency>(size_t(k.partes[i]), c("1")), 2);
            for (Currency p : doGrupo) EXPECT_EQ(p, unoAUno[j++]) << i;
        }
    }
    // A group of no parts is refused, and so is a list of counts whose length differs from that of
    // the weights.
    EXPECT_THROW(RatearMaiorResto(c("1"), Lista({"1"}), std::vector<qint32>{0}, 2), Exception);
    EXPECT_THROW(RatearMaiorResto(c("1"), Lista({"1"}), std::vector<qint32>{1, 1}, 2), Exception);
}
