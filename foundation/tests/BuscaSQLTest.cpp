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

// The fill of a template like the product search's: which lines get the text, which the text
// that matches nothing, and how the text is written into them.
TEST(PreencherBusca, FillsEachLineByTheSearchAndItsColumns)
{
    const QStringList modelo{R"(WHERE (p.idProduto LIKE "%%")", R"(  OR p.nome LIKE "%%")", R"(  OR m.descricao LIKE "%%"))",
                             R"(ORDER BY p.nome NOT LIKE "%*%", p.nome)"};
    const QString nada = QStringLiteral("'") + SemResultadoBusca() + QStringLiteral("'");
    const QString curta = QStringLiteral("'%") + SemResultadoBusca() + QStringLiteral("%'");
    struct Caso {
        QString texto;
        bool emBranco, restrito, f3;
        QString id, nome, marca, prefixo;
    };
    const QList<Caso> casos{
        // Everything matches the empty text, unless short texts must match nothing.
        {"", false, false, false, "'%%'", "'%%'", "'%%'", "'%%'"},
        {"ab", true, false, false, curta, curta, curta, "'" + SemResultadoBusca() + "%'"},
        {"abc", true, false, false, "'%abc%'", "'%abc%'", "'%abc%'", "'abc%'"},
        // Blanks match anything between the words, but not in an F3 search by name.
        {"a b", false, false, false, "'%a%b%'", "'%a%b%'", "'%a%b%'", "'a b%'"},
        {"a b", false, true, false, nada, "'%a%b%'", nada, "'a b%'"},
        {"a b", false, true, true, nada, "'%a b%'", nada, "'a b%'"},
        {"a b", false, false, true, "'%a%b%'", "'%a%b%'", "'%a%b%'", "'a b%'"},
        // Digits only look in the code columns when restricted; F3 looks in the names.
        {"123", false, true, false, "'%123%'", nada, nada, "'123%'"},
        {"123", false, true, true, nada, "'%123%'", nada, "'123%'"},
        {"123", false, false, false, "'%123%'", "'%123%'", "'%123%'", "'123%'"},
        // Quotes and backslashes stay inside the literal; "%" and "_" stay wildcards.
        {"\"", false, true, false, nada, "'%\"%'", nada, "'\"%'"},
        {"\\", false, true, false, nada, "'%\\\\\\\\%'", nada, "'\\\\\\\\%'"},
        {"'", false, false, false, "'%''%'", "'%''%'", "'%''%'", "'''%'"},
        {"%", false, true, false, nada, "'%%%'", nada, "'%%'"},
        {"_", false, true, false, nada, "'%_%'", nada, "'_%'"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 emBranco=%2 restrito=%3 f3=%4").arg(c.texto).arg(c.emBranco).arg(c.restrito).arg(c.f3).toStdString());
        TPedidoBusca pedido;
        pedido.Modelo = modelo;
        pedido.Texto = c.texto;
        pedido.EmBranco = c.emBranco;
        pedido.PorNomeF3 = c.f3;
        if (c.restrito) {
            pedido.CamposID = QStringList{"idProduto"};
            pedido.CamposNome = QStringList{"codBarras", "NOME"};
        }
        EXPECT_EQ(PreencherBusca(pedido).join('\n').toStdString(),
                  QStringList({"WHERE (p.idProduto LIKE " + c.id, "  OR p.nome LIKE " + c.nome, "  OR m.descricao LIKE " + c.marca + ")",
                               "ORDER BY p.nome NOT LIKE " + c.prefixo + ", p.nome"}).join('\n').toStdString());
    }
    // A first listing of a list that stays empty for short texts lists everything.
    TPedidoBusca primeira;
    primeira.Modelo = modelo;
    primeira.Texto = "ab";
    primeira.EmBranco = true;
    primeira.Limitado = true;
    EXPECT_EQ(PreencherBusca(primeira).at(1).toStdString(), "  OR p.nome LIKE '%%'");
}
