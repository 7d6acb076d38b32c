#include "foundation/ListaEmPartes.h"
#include "platform/db/Connection.h"
#include "platform/values/Exception.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace {

class ListaEmPartesTest : public DbTest {
protected:
    static QStringList Parte(const char *sql) { return {QString::fromLatin1(sql)}; }
    static std::vector<qint64> Ids(TListaEmPartes &lista)
    {
        std::vector<qint64> ids;
        for (lista.First(); !lista.Eof(); lista.Next()) ids.push_back(lista.FieldByName(QStringLiteral("id")).AsInt64());
        return ids;
    }
};

}  // namespace

// The parts' rows one after the other, whatever the block, an empty part among them; a sort reads
// every part first; a part with other columns is refused with its reason.
TEST_F(ListaEmPartesTest, ListsThePartsOneAfterTheOther)
{
    const std::vector<QStringList> partes{Parte("SELECT seq AS id, 'a' AS nome FROM seq_1_to_3"),
                                          Parte("SELECT seq AS id, 'b' AS nome FROM seq_1_to_3 WHERE FALSE"),
                                          Parte("SELECT 10 + seq AS id, 'c' AS nome FROM seq_1_to_2 ORDER BY seq DESC")};
    for (const int bloco : {1, 2, 200}) {
        SCOPED_TRACE(bloco);
        TListaEmPartes lista(&Conexao());
        lista.RowsetSize = bloco;
        lista.SetPartes(partes);
        lista.Open();
        EXPECT_EQ(lista.RecordCount(), std::min(bloco, 5));
        EXPECT_EQ(Ids(lista), (std::vector<qint64>{1, 2, 3, 12, 11}));
        EXPECT_FALSE(lista.CanFetchMore());
    }
    TListaEmPartes ordenada(&Conexao());
    ordenada.RowsetSize = 1;
    ordenada.SetPartes(partes);
    ordenada.SetIndexFieldNames(QStringLiteral("id:D"));
    ordenada.Open();
    EXPECT_EQ(Ids(ordenada), (std::vector<qint64>{12, 11, 3, 2, 1}));

    TListaEmPartes outra(&Conexao());
    outra.RowsetSize = 1;
    outra.SetPartes({Parte("SELECT 1 AS id"), Parte("SELECT 2 AS outro")});
    outra.Open();
    try {
        outra.FetchAll();
        ADD_FAILURE() << "a part with other columns was read";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("colunas"))) << e.Message().toStdString();
    }
}

// Closed while a part still streams (the next parts never run): the server stops sending it at
// once and the session serves the next statement.
TEST_F(ListaEmPartesTest, ClosingStopsThePartStillStreaming)
{
    TListaEmPartes lista(&Conexao());
    lista.SetPartes({Parte("SELECT seq AS id, SLEEP(3 * (seq = 5000)) AS pausa FROM seq_1_to_6000"),
                     Parte("SELECT 0 AS id, SLEEP(10) AS pausa")});
    lista.Open();
    ASSERT_EQ(lista.RecordCount(), 200);
    ASSERT_TRUE(lista.CanFetchMore());
    QElapsedTimer relogio;
    relogio.start();
    lista.Close();
    EXPECT_LT(relogio.elapsed(), 1500) << "reading the rest takes 3 s";
    EXPECT_EQ(Conexao().ExecSQLScalar(QStringLiteral("SELECT 41 + 1")).toInt64(), 42);
}
