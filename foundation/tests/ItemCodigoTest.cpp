#include "foundation/ItemCodigo.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

TEST(ExtrairCodigo, TextBetweenTheFirstBrackets)
{
    struct Caso { const char *texto, *esperado; };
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
    for (const Caso &c : {Caso{"[12] Nome do item ", 0, "Nome do item"}, Caso{" Nome [12]", 1, "Nome"},
                          Caso{"Nome", 0, ""}, Caso{"Nome", 1, ""}, Caso{"[12] Nome", 2, ""},
                          Caso{"12] Nome", 1, ""}}) {
        SCOPED_TRACE(std::string(c.texto) + " modo " + std::to_string(c.modo));
        EXPECT_EQ(ExtrairDescricao(QString::fromUtf8(c.texto), c.modo), QString::fromUtf8(c.esperado));
    }
}

TEST(GetIndexCodigo, FindsTheItemByItsCodePart)
{
    const QStringList codigoPrimeiro{QStringLiteral("- Todos"), QStringLiteral("[12]  Nome"), QStringLiteral("[123] Outro"),
                                     QStringLiteral("[12] Repetido")};
    const QStringList codigoNoFim{QStringLiteral("Outro [123] "), QStringLiteral("Nome [12] "), QStringLiteral("Sem código")};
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
