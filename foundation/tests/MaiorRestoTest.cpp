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
        int digit;
        std::initializer_list<const char *> partes;
    };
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
    EXPECT_THROW(RatearMaiorResto(c("1"), Lista({"0", "0"}), 2), EZeroDivide);
    EXPECT_TRUE(RatearMaiorResto(c("0"), {}, 2).empty());
}
