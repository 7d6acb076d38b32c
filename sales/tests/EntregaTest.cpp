/*
 * Runs TEntrega against sale 50 in a test database and checks which delivery rows it writes. A
 * test plants earlier deliveries or changes the sale through Db(), sets IdVenda, calls
 * GerarParaEntrega, then reads Gerados, IdEntrega and the tables. Two connections matter: TEntrega
 * works on Conexao(), while Db() sees its rows once they are committed, so the same count can
 * differ between the two. The quantity owed on a line is what was sold, less what was delivered,
 * plus what came back.
 */
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/os/Pause.h"
#include "platform/values/Exception.h"
#include "sales/Entrega.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Sale 50 with three lines: 5 units of product 7, 3 of product 8, and a cancelled line.
class EntregaTest : public DbTest {
protected:
    // The base must run first because it provides the database. A fatal failure there ends only
    // the base's own function, so it is tested here before any row is written.
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        Db().Exec("INSERT INTO vendas (idVenda, tipo, status) VALUES (50, 'PRE', 'A')");
        Db().Exec("INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, nome, un, qtde, cancelado) VALUES"
                  " (501, 50, 1, 7, 'Cimento CP II 50 kg', 'SC', 5, 'N'),"
                  " (502, 50, 2, 8, 'Areia média lavada', 'M3', 3, 'N'),"
                  " (503, 50, 3, 9, 'Brita 1', 'M3', 2, 'S')");
        // Each wait asked for is noted in milliseconds, which lets a test count the retries and
        // their length.
        Pause::SetHook([this](int ms) { fPausas << ms; });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture. Left in place, a pause in a later test would
        // write to a list that no longer exists.
        Pause::SetHook({});
        DbTest::TearDown();
    }
    // An earlier delivery of the sale: (line, product, quantity, returned).
    void EntregaAnterior(qint64 id, std::initializer_list<std::tuple<int, int, const char *, const char *>> linhas)
    {
        Db().Exec(QStringLiteral("INSERT INTO entrega (idEntrega, idVenda) VALUES (%1, 50)").arg(id));
        int n = 0;
        // Item keys are the delivery's key times ten plus a running number, so delivery 900 gets
        // 9001, 9002 and so on. An eleventh line would get 9011, which is also the first key of
        // delivery 901.
        for (const auto &[item, produto, qtde, devolvida] : linhas)
            Db().Exec(QStringLiteral("INSERT INTO entrega_itens (idEntregaItem, idEntrega, idItem, idProduto, nome, un, qtde, qtdeDevolvida)"
                                     " VALUES (%1, %2, %3, %4, 'x', 'UN', %5, %6)")
                          .arg(id * 10 + ++n)
                          .arg(id)
                          .arg(item)
                          .arg(produto)
                          .arg(QString::fromLatin1(qtde), QString::fromLatin1(devolvida)));
    }
    // The items of a delivery as "line:product:name:unit:quantity", in line order.
    QString Itens(const QString &idEntrega)
    {
        // The explicit order makes the text comparable whatever order the rows were stored in.
        // Quantities show the column's four places, so 3 reads as 3.0000.
        return Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(idItem, ':', idProduto, ':', nome, ':', un, ':', qtde)"
                                         " ORDER BY idItem SEPARATOR ' | ') FROM entrega_itens WHERE idEntrega = %1")
                              .arg(idEntrega));
    }
    QList<int> fPausas;
};

}  // namespace

TEST_F(EntregaTest, DeliversWhatIsStillOwedOfEveryActiveLine)
{
    EntregaAnterior(900, {{1, 7, "2", "0"}});
    TEntrega entrega(&Conexao());
    entrega.IdVenda = QStringLiteral("50");
    entrega.RazaoSocial = QStringLiteral("Construtora Horizonte");
    entrega.GerarParaEntrega(true);
    EXPECT_EQ(entrega.Gerados(), 1);
    ASSERT_FALSE(entrega.IdEntrega().isEmpty());
    // The planted delivery 900 counts as well, so two rows mean one new delivery.
    EXPECT_EQ(Db().Value("SELECT COUNT(*) FROM entrega WHERE idVenda = 50"), QStringLiteral("2"));
    EXPECT_EQ(Itens(entrega.IdEntrega()), QStringLiteral("1:7:Cimento CP II 50 kg:SC:3.0000 | 2:8:Areia média lavada:M3:3.0000"))
        << "the cancelled line is not delivered";
    // The columns the station does not write take their defaults.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT CONCAT(situacao, '|', qtdeVolumes IS NULL, '|', geracao IS NOT NULL) FROM entrega"
                                        " WHERE idEntrega = %1")
                             .arg(entrega.IdEntrega())),
              QStringLiteral("A|1|1"));
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT MIN(qtdeDevolvida) FROM entrega_itens WHERE idEntrega = %1").arg(entrega.IdEntrega())),
              QStringLiteral("0.0000"));

    // Everything delivered: a second run makes nothing.
    entrega.GerarParaEntrega(true);
    // The object is used again on purpose: Gerados and IdEntrega must describe the latest run and
    // not keep the values of the first.
    EXPECT_EQ(entrega.Gerados(), 0);
    EXPECT_TRUE(entrega.IdEntrega().isEmpty());
    EXPECT_EQ(Db().Value("SELECT COUNT(*) FROM entrega WHERE idVenda = 50"), QStringLiteral("2"));
}

// Lines sold to four places are delivered to four places: what the first run delivers is all of
// it, so later runs make no delivery at all (none of 0 either).
TEST_F(EntregaTest, QuantitiesOfFourPlacesAreDeliveredWhole)
{
    // Rounding to three places would deliver 1.234 of the 1.2344 sold and leave 0.0004 owed,
    // enough for the next run to make another delivery.
    Db().Exec("UPDATE itens_vendas SET qtde = IF(idItem = 1, 1.2344, 0.7506) WHERE idVenda = 50");
    TEntrega entrega(&Conexao());
    entrega.IdVenda = QStringLiteral("50");
    entrega.GerarParaEntrega(true);
    EXPECT_EQ(entrega.Gerados(), 1);
    EXPECT_EQ(Itens(entrega.IdEntrega()), QStringLiteral("1:7:Cimento CP II 50 kg:SC:1.2344 | 2:8:Areia média lavada:M3:0.7506"));
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run);
        entrega.GerarParaEntrega(true);
        EXPECT_EQ(entrega.Gerados(), 0);
    }
    EXPECT_EQ(Db().Value("SELECT COUNT(*) FROM entrega"), QStringLiteral("1"));
    // A line with nothing left must be skipped, not written with a quantity of 0.
    EXPECT_EQ(Db().Value("SELECT COUNT(*) FROM entrega_itens WHERE qtde <= 0"), QStringLiteral("0"));
}

TEST_F(EntregaTest, AReturnedUnitIsDeliveredAgain)
{
    EntregaAnterior(900, {{1, 7, "5", "1"}, {2, 8, "3", "0"}});
    TEntrega entrega(&Conexao());
    entrega.IdVenda = QStringLiteral("50");
    entrega.GerarParaEntrega(true);
    EXPECT_EQ(entrega.Gerados(), 1);
    EXPECT_EQ(Itens(entrega.IdEntrega()), QStringLiteral("1:7:Cimento CP II 50 kg:SC:1.0000"));
}

TEST_F(EntregaTest, WithoutCommitTheRowsStayInTheCallersUnit)
{
    TEntrega entrega(&Conexao());
    entrega.IdVenda = QStringLiteral("50");
    // With false the transaction stays open on Conexao(), and ending it is up to the caller.
    entrega.GerarParaEntrega(false);
    EXPECT_EQ(entrega.Gerados(), 1);
    EXPECT_EQ(Db().Value("SELECT COUNT(*) FROM entrega"), QStringLiteral("0")) << "not committed";
    // Read on the connection that wrote the rows: the two active lines are already there.
    EXPECT_EQ(Conexao().ExecSQLScalar("SELECT COUNT(*) FROM entrega_itens").toInt(), 2) << "seen inside the unit";
    // One rollback must remove both header and items, which shows that no part was committed on
    // its own.
    Conexao().Rollback();
    EXPECT_EQ(Db().Value("SELECT COUNT(*) FROM entrega"), QStringLiteral("0"));
    EXPECT_EQ(Db().Value("SELECT COUNT(*) FROM entrega_itens"), QStringLiteral("0"));
}

TEST_F(EntregaTest, APartialDeliveryTakesTheChosenQuantities)
{
    TFDMemTable dados;
    dados.FieldDefs().Add(QStringLiteral("idItem"), ftInteger);
    dados.FieldDefs().Add(QStringLiteral("idProduto"), ftLargeint);
    dados.FieldDefs().Add(QStringLiteral("nome"), ftString, 120);
    dados.FieldDefs().Add(QStringLiteral("un"), ftString, 6);
    dados.FieldDefs().Add(QStringLiteral("Qtde"), ftCurrency);
    dados.CreateDataSet();
    // The parsed quantity is dereferenced without a test, so the text must be a valid number with
    // a point as its decimal mark.
    const auto linha = [&](int item, qint64 produto, const QString &nome, const char *un, const char *qtde) {
        dados.Append();
        dados.FieldByName(QStringLiteral("idItem")).AsInteger = item;
        dados.FieldByName(QStringLiteral("idProduto")).AsInt64 = produto;
        dados.FieldByName(QStringLiteral("nome")).AsString = nome;
        dados.FieldByName(QStringLiteral("un")).AsString = QString::fromLatin1(un);
        dados.FieldByName(QStringLiteral("Qtde")).AsCurrency = *Currency::parse(QString::fromLatin1(qtde), QLatin1Char('.'));
        dados.Post();
    };
    // Rows with a quantity of 0 are lines the operator chose not to deliver; with nothing else in
    // the set, no header may be written either.
    linha(1, 7, QStringLiteral("Cimento"), "SC", "0");
    linha(2, 8, QStringLiteral("Areia"), "M3", "0");
    TEntrega entrega(&Conexao());
    entrega.IdVenda = QStringLiteral("50");
    entrega.GerarParaEntrega(dados, true);
    EXPECT_EQ(entrega.Gerados(), 0);
    EXPECT_FALSE(Conexao().InTransaction()) << "nothing written, nothing run";
    EXPECT_EQ(Db().Value("SELECT COUNT(*) FROM entrega"), QStringLiteral("0"));

    // A name past 60 characters and a unit past 3 are cut to what the delivery keeps.
    linha(1, 7, QString(70, QLatin1Char('n')), "UNID", "1.5");
    entrega.GerarParaEntrega(dados, true);
    EXPECT_EQ(entrega.Gerados(), 1);
    EXPECT_EQ(Itens(entrega.IdEntrega()), QStringLiteral("1:7:") + QString(60, QLatin1Char('n')) + QStringLiteral(":UNI:1.5000"));
}

TEST_F(EntregaTest, KeysTakenMeanwhileAreTriedAgainAndErrorsCarryTheOperation)
{
    // getId hands out 1 and 2 next for the header: another station has stored both.
    Db().Exec("INSERT INTO entrega (idEntrega, idVenda) VALUES (1, 99), (2, 99)");
    TEntrega entrega(&Conexao());
    entrega.IdVenda = QStringLiteral("50");
    entrega.GerarParaEntrega(true);
    // Keys 1 and 2 fail as duplicates and the third attempt succeeds, with a pause of 500 ms
    // before each new attempt, hence two entries.
    EXPECT_EQ(entrega.IdEntrega(), QStringLiteral("3"));
    EXPECT_EQ(fPausas, (QList<int>{500, 500}));

    // A sale key that is not a number makes the run fail for a reason other than a taken key.
    entrega.IdVenda = QStringLiteral("cinquenta");
    try {
        entrega.GerarParaEntrega(false);
        FAIL() << "no error";
    } catch (const Exception &e) {
        // The message opens with the operation's name and a carriage return, so the text that
        // follows can be told apart from the place it came from.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TEntrega.GerarParaEntrega\r"))) << e.Message().toStdString();
    }
}
