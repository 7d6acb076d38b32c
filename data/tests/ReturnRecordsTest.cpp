/*
 * Checks the records that operations return, which carry an outcome, a value and a message.
 * Compile-time assertions cover what must not be possible, and the tests cover what Sucesso,
 * Falha, copying and Clear do to the three parts. Value and Status can be written directly, but
 * neither changes the outcome.
 */
#include "data/ReturnRecords.h"
#include "data/tests/TestDtos.h"

#include <gtest/gtest.h>
#include <type_traits>
#include <utility>

namespace {
struct TDadosTeste {
    QString Nome;
    int Numero = 0;
};
// SemDados is the first enumerator and so the zero value, the one Clear returns to.
enum class TStatusTeste { SemDados, Ok };
}  // namespace

// A result is made by an operation's success or failure, never field by field: none exists before
// the operation decides, and none turns from a failure into a success afterwards.
static_assert(!std::is_default_constructible_v<TReturnBoolean>);
static_assert(!std::is_default_constructible_v<TReturnCustomStatus<int, int>>);
// The inner parentheses matter: they make decltype yield a reference to the member. Without them a
// plain bool would also count as not assignable, and the check would pass for any member.
static_assert(!std::is_assignable_v<decltype((std::declval<TReturnBoolean &>().HasError)), bool>);
static_assert(!std::is_assignable_v<decltype((std::declval<TReturnCustomStatus<int, int> &>().HasError)), bool>);

TEST(ReturnRecords, AResultIsASuccessOnlyWhereAnOperationSaidSo)
{
    const auto ok = TReturnString::Sucesso(QStringLiteral("v"), QStringLiteral("aviso"));
    EXPECT_FALSE(ok.HasError);
    EXPECT_EQ(ok.Value, QStringLiteral("v"));
    EXPECT_EQ(ok.Mensage, QStringLiteral("aviso"));
    // The arguments are in the opposite order to Sucesso: message first, then the value, which a
    // failure may carry as well.
    const auto falha = TReturnString::Falha(QStringLiteral("motivo"), QStringLiteral("lido"));
    EXPECT_TRUE(falha.HasError);
    EXPECT_EQ(falha.Value, QStringLiteral("lido"));
    EXPECT_EQ(falha.Mensage, QStringLiteral("motivo"));

    // A copy keeps the outcome it was made with.
    auto r = falha;
    EXPECT_TRUE(r.HasError);
    r = ok;
    EXPECT_FALSE(r.HasError);

    const auto s = TReturnCustomStatus<int, TStatusTeste>::Falha(QStringLiteral("x"), TStatusTeste::Ok);
    // The status is separate from the outcome, so even Ok leaves a failure a failure.
    EXPECT_TRUE(s.HasError);
    EXPECT_EQ(s.Status, TStatusTeste::Ok);
    EXPECT_FALSE((TReturnCustomStatus<int, TStatusTeste>::Sucesso(3, TStatusTeste::Ok).HasError));
}

TEST(ReturnRecords, AClearedRecordIsAFailure)
{
    // It starts as a success, so the error seen after Clear comes from Clear itself.
    auto b = TReturnBoolean::Sucesso(true, QStringLiteral("x"));
    b.Clear();
    EXPECT_TRUE(b.HasError);
    EXPECT_FALSE(b.Value);
    EXPECT_TRUE(b.Mensage.isEmpty());

    auto c = TReturnCurreny::Falha(QString());
    c.Value = Currency::fromInt(3);
    c.Clear();
    EXPECT_TRUE(c.Value.isZero());

    auto d = TReturnCustom<TTesteDto>::Falha(QString());
    d.Value = std::make_unique<TTesteDto>();
    d.Clear();
    EXPECT_EQ(d.Value, nullptr);

    auto s = TReturnCustomStatus<TDadosTeste, TStatusTeste>::Falha(QString());
    s.Value = {"nome", 4};
    s.Status = TStatusTeste::Ok;
    s.Clear();
    EXPECT_TRUE(s.HasError);
    EXPECT_TRUE(s.Value.Nome.isEmpty());
    EXPECT_EQ(s.Value.Numero, 0);
    EXPECT_EQ(s.Status, TStatusTeste::SemDados);

    auto r = TReturnCustom<TDadosTeste>::Falha(QString());
    r.Value = {"n", 1};
    r.Clear();
    EXPECT_EQ(r.Value.Numero, 0);
}
