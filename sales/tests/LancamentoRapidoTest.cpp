/*
 * Checks the two steps that read a quick entry of quantity, star and code: SepararLancamento cuts
 * the text in two without judging it, and LerQuantidade turns the quantity into a Currency or
 * throws EConvertError.
 */
#include "sales/LancamentoRapido.h"

#include "platform/values/Exception.h"

#include <gtest/gtest.h>

// The cut is at the first star, so 2*3*4 gives 2 and 3*4. Without a star the quantity is 1, even
// for an empty text, whereas *5 leaves it empty, which LerQuantidade refuses.
TEST(SepararLancamento, QuantityStarCode)
{
    struct Caso {
        const char *regra, *texto, *quantidade, *codigo;
    };
    for (const Caso &c : {Caso{"quantidade e código", "3*123", "3", "123"}, Caso{"só o código: uma unidade", "123", "1", "123"},
                          Caso{"sem código: a pesquisa", "3*", "3", ""}, Caso{"sem quantidade", "*5", "", "5"},
                          Caso{"o código é o que segue o primeiro asterisco", "2*3*4", "2", "3*4"}, Caso{"nada", "", "1", ""}}) {
        SCOPED_TRACE(c.regra);
        const TTextoLancamento t = SepararLancamento(QString::fromLatin1(c.texto));
        EXPECT_EQ(t.Quantidade, QString::fromLatin1(c.quantidade));
        EXPECT_EQ(t.Codigo, QString::fromLatin1(c.codigo));
    }
}

// Both kinds of refusal throw the same type, so only the message tells them apart. Hence the try
// blocks, where ADD_FAILURE reports a call that does not throw.
TEST(LerQuantidade, ZeroOrLessIsInvalidAndTextThatIsNoNumberIsTheReadersError)
{
    EXPECT_EQ(LerQuantidade(QStringLiteral("3")), Currency::fromInt(3));
    EXPECT_EQ(LerQuantidade(QStringLiteral("0012")), Currency::fromInt(12));
    for (const char *texto : {"0", "000", "-1"}) {
        SCOPED_TRACE(texto);
        try {
            LerQuantidade(QString::fromLatin1(texto));
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Quantidade inválida."));
        }
    }
    for (const char *texto : {"", "3*4"}) {
        SCOPED_TRACE(texto);
        try {
            LerQuantidade(QString::fromLatin1(texto));
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError &e) {
            EXPECT_NE(e.Message(), QStringLiteral("Quantidade inválida."));
        }
    }
    // A negative quantity past the range is refused as such, not read as a huge positive one.
    try {
        LerQuantidade(QStringLiteral("-999999999999999,99999999"));
        ADD_FAILURE() << "accepted";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), Currency::outOfRangeMessage(QStringLiteral("-999999999999999,99999999")));
    }
}
