/*
 * Checks the screen registry: opening runs the registered function and reports whether there was
 * one to run.
 */
#include "shell/Telas.h"

#include <gtest/gtest.h>

TEST(Telas, OnlyARegisteredScreenOpens)
{
    // The registry is shared by the whole process, so it is cleared before and after.
    LimparTelas();
    EXPECT_FALSE(AbrirTela(TTela::ListaVendas));
    EXPECT_TRUE(ClasseTela(TTela::ListaVendas).isEmpty());

    int abertas = 0;
    RegistrarTela(TTela::ListaVendas, {QStringLiteral("TlstVendas"), [&abertas] { ++abertas; }});
    EXPECT_TRUE(TelaRegistrada(TTela::ListaVendas));
    EXPECT_FALSE(TelaRegistrada(TTela::Sobre));
    EXPECT_EQ(ClasseTela(TTela::ListaVendas), QStringLiteral("TlstVendas"));
    EXPECT_TRUE(AbrirTela(TTela::ListaVendas));
    EXPECT_FALSE(AbrirTela(TTela::Sobre));
    EXPECT_EQ(abertas, 1);

    // An opener may replace registrations while it runs.
    RegistrarTela(TTela::Sobre, {QString(), [] { RegistrarTela(TTela::Sobre, {QString(), {}}); }});
    // The first call runs the opener, which registers an empty function for the next.
    EXPECT_TRUE(AbrirTela(TTela::Sobre));
    EXPECT_FALSE(AbrirTela(TTela::Sobre)) << "sem função de abertura";
    LimparTelas();
    EXPECT_FALSE(TelaRegistrada(TTela::ListaVendas));
}
