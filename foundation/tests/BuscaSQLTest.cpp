#include "foundation/BuscaSQL.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

TEST(TrocarMarcadores, EachQuotedPlaceholderBecomesAQuotedPattern)
{
    const QList<TTrocaMarcador> trocas{{"%%", "%ANA%"}, {"%*%", "ANA%"}};
    EXPECT_EQ(TrocarMarcadores(R"(  nome LIKE "%%" OR codigo LIKE '%*%')", trocas),
              QStringLiteral("  nome LIKE '%ANA%' OR codigo LIKE 'ANA%'"));
    // Unquoted, the marks are not placeholders.
    EXPECT_EQ(TrocarMarcadores("valor % 2", trocas), QStringLiteral("valor % 2"));
    // A pattern that holds a placeholder of its own is not taken for one.
    EXPECT_EQ(TrocarMarcadores(R"(a LIKE "%%" AND b LIKE "%*%")", {{"%%", "%'%*%'%"}, {"%*%", "X%"}}),
              QStringLiteral("a LIKE '%''%*%''%' AND b LIKE 'X%'"));
}

TEST(PadraoPalavras, TheWordsInTheOrderTyped)
{
    struct Caso {
        const char *busca, *padrao;
    };
    for (const Caso &c : {Caso{"A  B", "%A%%B%"}, Caso{"", "%%"}, Caso{"  LOJA ", "%LOJA%"}, Caso{"C:\\X", "%C:\\\\X%"}}) {
        SCOPED_TRACE(c.busca);
        EXPECT_EQ(PadraoPalavras(QString::fromLatin1(c.busca)), QString::fromLatin1(c.padrao));
    }
}

using BuscaSQLServer = DbTest;

// Whatever the operator types stays inside its literal and is searched as written; only "%" and
// "_" keep their wildcard meaning.
TEST_F(BuscaSQLServer, TypedTextNeverBreaksTheSqlAndIsSearchedAsWritten)
{
    Db().Exec("CREATE TABLE busca_teste (id INT NOT NULL PRIMARY KEY, nome VARCHAR(40) NOT NULL)");
    Db().Exec(R"(INSERT INTO busca_teste VALUES (1, 'D''Ávila'), (2, 'barra \\ invertida'), (3, 'aspas "duplas"'),
                 (4, 'fim\\'), (5, 'outro'))");
    struct Caso { QString digitado; QString ids; };
    for (const Caso &c : {Caso{"D'Á", "1"}, Caso{"a \\ i", "2"}, Caso{"\"duplas\"", "3"}, Caso{"fim\\", "4"},
                          Caso{"x' OR '1'='1", ""}, Caso{"\\", "2,4"}, Caso{"%", "1,2,3,4,5"}}) {
        SCOPED_TRACE(c.digitado.toStdString());
        const QString sql = TrocarMarcadores(R"(SELECT GROUP_CONCAT(id ORDER BY id) FROM busca_teste WHERE nome LIKE "%%")",
                                             {{"%%", QLatin1Char('%') + TextoBusca(c.digitado) + QLatin1Char('%')}});
        EXPECT_EQ(Db().Value(sql), c.ids);
    }
}
