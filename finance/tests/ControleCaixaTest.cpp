/*
 * Checks how the shared TControleCaixa object comes into being: a null connection is refused while
 * there is no object, and once there is one, later calls give it back whatever connection they
 * pass. TearDown deletes it, so no test inherits another's connection.
 */
#include "finance/ControleCaixa.h"

#include "platform/db/Connection.h"
#include "platform/values/Exception.h"

#include <gtest/gtest.h>

class ControleCaixaTest : public ::testing::Test {
protected:
    void TearDown() override { TControleCaixa::DeleteInstance(); }
};

TEST_F(ControleCaixaTest, WithoutAConnectionTheObjectIsNotCreated)
{
    try {
        TControleCaixa::GetInstance(nullptr);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TControleCaixa.GetInstance: TControleCaixa.PrivateCreate: "
                                              "Informe o conector para o controle do caixa"));
    }
}

TEST_F(ControleCaixaTest, TheFirstConnectionStaysAndCreationTouchesNoDatabase)
{
    TFDConnection primeira, segunda;  // never connected: creation must not need the server
    TControleCaixa &caixa = TControleCaixa::GetInstance(&primeira);
    EXPECT_EQ(&caixa.Conexao(), &primeira);
    EXPECT_EQ(&TControleCaixa::GetInstance(&segunda), &caixa);
    // Null is accepted here because the object already exists.
    EXPECT_EQ(&TControleCaixa::GetInstance(nullptr).Conexao(), &primeira);
    EXPECT_FALSE(primeira.Connected());
}
