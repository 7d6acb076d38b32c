/*
 * Checks, through a table of cases, how GetEndereco joins address parts into one line and what
 * remains of the separators when parts are empty.
 */
#include "foundation/Empresa.h"

#include <gtest/gtest.h>

TEST(Empresa, AddressOnOneLine)
{
    struct Caso {
        const char *regra, *logradouro, *numero, *bairro, *cidade, *uf, *endereco;
    };
    // The number depends on the street: with a street an empty number becomes "SN", without one
    // "120" is dropped. The state likewise needs a city, joined by " - ", or by a bare "-" when
    // the city stands alone. An empty district still leaves its ", " at the end.
    const Caso casos[] = {
        {"every part", "Rua Direita", "120", "Centro", "São Paulo", "SP", "Rua Direita, 120, Centro, São Paulo - SP"},
        {"a street without number", "Rua Direita", "", "Centro", "São Paulo", "SP", "Rua Direita, SN, Centro, São Paulo - SP"},
        {"no street: no number either", "", "120", "Centro", "São Paulo", "SP", "Centro, São Paulo - SP"},
        {"the city alone, without blanks", "", "", "", "São Paulo", "SP", "São Paulo-SP"},
        {"no city: no state", "Rua Direita", "120", "Centro", "", "SP", "Rua Direita, 120, Centro"},
        {"the district follows the street even when empty", "Rua Direita", "120", "", "", "", "Rua Direita, 120, "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        TEmpresa e;
        e.Logradouro = QString::fromUtf8(c.logradouro);
        e.Numero = QString::fromUtf8(c.numero);
        e.Bairro = QString::fromUtf8(c.bairro);
        e.Cidade = QString::fromUtf8(c.cidade);
        e.UF = QString::fromUtf8(c.uf);
        EXPECT_EQ(e.GetEndereco(), QString::fromUtf8(c.endereco));
    }
}
