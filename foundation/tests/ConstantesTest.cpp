#include "foundation/Constantes.h"

#include <QString>
#include <gtest/gtest.h>

// Every table has one code per enumerator.
static_assert(StatusVendaCodigo.size() == svPendente + 1);
static_assert(StatusVendaNome.size() == svPendente + 1);
static_assert(TipoNotaCodigo.size() == tnCFe + 1);
static_assert(ModoMovCodigo.size() == mmSaida + 1);
static_assert(ManufaturaCodigo.size() == tmKit + 1);

TEST(Constantes, CodesReadBackToTheirPositionExactly)
{
    EXPECT_EQ(StatusVendaCodigo[svAberta], QStringLiteral("A"));
    EXPECT_EQ(StatusVendaNome[svAberta], QStringLiteral("Aberto"));
    EXPECT_EQ(StatusVendaNome[svAfericao], QStringLiteral("Aferição"));
    EXPECT_EQ(PosicaoCodigo(StatusVendaCodigo, u"R"), svReservado);
    EXPECT_EQ(TipoVendaCodigo[tvOrcamento], QStringLiteral("NOR"));
    EXPECT_EQ(TipoVendaCodigo[tvPreVenda], QStringLiteral("PRE"));
    EXPECT_EQ(PosicaoCodigo(TipoNotaCodigo, u"VB"), tnVB);
    // Case matters, and a code that is not in the table has no position.
    EXPECT_EQ(PosicaoCodigo(TipoNotaCodigo, u"NFCE"), -1);
    EXPECT_EQ(PosicaoCodigo(ModoMovCodigo, u"X"), -1);
    EXPECT_EQ(ManufaturaCodigo[tmKit], QStringLiteral("K"));
}
