#pragma once

#include <QString>
#include <gtest/gtest.h>

// Whether an operation reported success, with its reason when it did not: a test's arrangement
// reads as ASSERT_TRUE(Sucesso(venda.AddItem(...))), and one that failed stops the test with why
// instead of letting it go on against a setup it never had.
template <class R>
    requires requires(const R &r) {
        bool(r.HasError);
        r.Mensage.toStdString();
    }
::testing::AssertionResult Sucesso(const R &r)
{
    if (!r.HasError) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "falhou: " << r.Mensage.toStdString();
}
