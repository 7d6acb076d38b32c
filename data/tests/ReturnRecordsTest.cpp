#include "data/ReturnRecords.h"
#include "data/tests/TestDtos.h"

#include <gtest/gtest.h>

namespace {
struct TDadosTeste {
    QString Nome;
    int Numero = 0;
};
enum class TStatusTeste { SemDados, Ok };
}  // namespace

TEST(ReturnRecords, AClearedRecordIsAFailure)
{
    TReturnBoolean b;
    b.HasError = false;
    b.Value = true;
    b.Mensage = "x";
    b.Clear();
    EXPECT_TRUE(b.HasError);
    EXPECT_FALSE(b.Value);
    EXPECT_TRUE(b.Mensage.isEmpty());

    TReturnCurreny c;
    c.Value = Currency::fromInt(3);
    c.Clear();
    EXPECT_TRUE(c.Value.isZero());

    TReturnCustom<TTesteDto> d;
    d.Value = std::make_unique<TTesteDto>();
    d.Clear();
    EXPECT_EQ(d.Value, nullptr);

    TReturnCustomStatus<TDadosTeste, TStatusTeste> s;
    s.Value = {"nome", 4};
    s.Status = TStatusTeste::Ok;
    s.Clear();
    EXPECT_TRUE(s.HasError);
    EXPECT_TRUE(s.Value.Nome.isEmpty());
    EXPECT_EQ(s.Value.Numero, 0);
    EXPECT_EQ(s.Status, TStatusTeste::SemDados);

    TReturnCustom<TDadosTeste> r;
    r.Value = {"n", 1};
    r.Clear();
    EXPECT_EQ(r.Value.Numero, 0);
}
