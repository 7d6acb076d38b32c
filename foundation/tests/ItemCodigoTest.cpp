/*
 * Covers list items that carry a code in brackets, either before or after the name. The tests go
 * from taking such a text apart, through finding an item by its code, to loading a list from a
 * query. The last step joins them: lists built from rows are searched again with the same code and
 * the same choice of code first or last.
 */
#include "foundation/ItemCodigo.h"

#include "QtPrinters.h"
#include "platform/values/Exception.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

TEST(ExtrairCodigo, TextBetweenTheFirstBrackets)
{
    struct Caso { const char *texto, *esperado; };
    // The code runs from after the first opening bracket to the first closing one. Without an
    // opening bracket it starts at the beginning of the text, so "12] Nome" gives 12; without a
    // closing one, or with the closing one first, it is empty.
    for (const Caso &c : {Caso{"[12] Nome", "12"}, Caso{"Nome [12]", "12"}, Caso{"[] Nome", ""},
                          Caso{"Sem colchetes", ""}, Caso{"[12 sem fechar", ""}, Caso{"12] Nome", "12"},
                          Caso{"[1] a [2]", "1"}, Caso{"a]b[c", ""}}) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ExtrairCodigo(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado));
    }
}

TEST(ExtrairDescricao, PartBesideTheCodeTrimmed)
{
    struct Caso { const char *texto; int modo; const char *esperado; };
    // Mode 0 takes the text after the code and mode 1 the text before it; mode 2 gives an empty
    // text. The bracket on the wanted side must exist: "12] Nome" has no opening one, so mode 1
    // finds nothing.
    for (const Caso &c : {Caso{"[12] Nome do item ", 0, "Nome do item"}, Caso{" Nome [12]", 1, "Nome"},
                          Caso{"Nome", 0, ""}, Caso{"Nome", 1, ""}, Caso{"[12] Nome", 2, ""},
                          Caso{"12] Nome", 1, ""}}) {
        SCOPED_TRACE(std::string(c.texto) + " modo " + std::to_string(c.modo));
        EXPECT_EQ(ExtrairDescricao(QString::fromUtf8(c.texto), c.modo), QString::fromUtf8(c.esperado));
    }
}

TEST(GetIndexCodigo, FindsTheItemByItsCodePart)
{
    // Code 12 stands at positions 1 and 3, and the first one wins. Code 1 begins both 12 and 123
    // but must match neither.
    const QStringList codigoPrimeiro{QStringLiteral("- Todos"), QStringLiteral("[12]  Nome"), QStringLiteral("[123] Outro"),
                                     QStringLiteral("[12] Repetido")};
    const QStringList codigoNoFim{QStringLiteral("Outro [123] "), QStringLiteral("Nome [12] "), QStringLiteral("Sem código")};
    // A pointer to the list lets a case pass no list at all. An absent code gives the caller's
    // padrao, whereas a null or empty list gives -1 whatever padrao is.
    struct Caso { const char *regra; const QStringList *lista; const char *codigo; int padrao; bool noFim; int esperado; };
    for (const Caso &c : {
             Caso{"código no início", &codigoPrimeiro, "12", 0, false, 1},
             Caso{"prefixo não basta", &codigoPrimeiro, "1", 7, false, 7},
             Caso{"código no fim", &codigoNoFim, "12", 0, true, 1},
             Caso{"item sem colchetes não casa", &codigoNoFim, "9", -5, true, -5},
             Caso{"lista ausente", nullptr, "12", 3, false, -1},
         }) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(GetIndexCodigo(c.lista, QString::fromUtf8(c.codigo), c.padrao, c.noFim), c.esperado);
    }
    const QStringList vazia;
    EXPECT_EQ(GetIndexCodigo(&vazia, QStringLiteral("12"), 3, false), -1);
}

// Gives each test a small table of two rows, with codes of one and two digits, and a shortcut for
// loading it.
class CarregarListaSQLTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the statements below go through its Db().
        DbTest::SetUp();
        Db().Exec("CREATE TABLE lista_teste (id INT NOT NULL PRIMARY KEY, nome VARCHAR(30) NULL)");
        Db().Exec("INSERT INTO lista_teste VALUES (1, 'Caixa'), (12, 'Banco')");
    }
    QStringList Carregar(const QString &nome, const QString &primeira, bool nomePrimeiro)
    {
        // Ordering by id fixes the position of each row, which the index checks rely on.
        return CarregarListaSQL(Conexao(), QStringLiteral("SELECT id, nome FROM lista_teste ORDER BY id"),
                                QStringLiteral("id"), nome, primeira, nomePrimeiro);
    }
};

TEST_F(CarregarListaSQLTest, ItemsOfTheRowsAsTheListsWantThem)
{
    // Two blanks between the bracket and the name: the code part keeps its own blank.
    EXPECT_EQ(Carregar("nome", "", false), (QStringList{"[1]  Caixa", "[12]  Banco"}));
    // Name first: the code part's blank stays at the end.
    EXPECT_EQ(Carregar("nome", "Todos", true), (QStringList{"- Todos", "Caixa [1] ", "Banco [12] "}));
    // With no name field, an item is the code part alone, still with its blank.
    EXPECT_EQ(Carregar("", "", false), (QStringList{"[1] ", "[12] "}));
    // The lists find their items back by code.
    const QStringList lista = Carregar("nome", "Todos", false);
    EXPECT_EQ(GetIndexCodigo(&lista, "12", -1, false), 2);
    const QStringList noFim = Carregar("nome", "", true);
    EXPECT_EQ(GetIndexCodigo(&noFim, "12", -1, true), 1);
}

TEST_F(CarregarListaSQLTest, AnErrorOfTheQueryReachesTheCaller)
{
    EXPECT_THROW(CarregarListaSQL(Conexao(), QStringLiteral("SELECT id FROM nao_existe"), QStringLiteral("id"), QString(),
                                  QString(), false),
                 Exception);
}
