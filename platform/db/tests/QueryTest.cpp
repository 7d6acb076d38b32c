/*
 * Runs queries against a real database server and checks the whole path of a statement: values
 * bound and sent, columns described, rows fetched in blocks, edited rows written back, and server
 * errors passed on. The fixture rebuilds the produtos table before each test and mostly fills it
 * through Db(), while the queries under test work on Conexao(). Writes made through Conexao() stay
 * in an open transaction until Commit or Rollback, so a test commits before it looks at them
 * through Db(). A query opens with its first 200 rows and keeps streaming on its connection, and
 * many tests check what other statements, closing or a background read do to that stream.
 */
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "test_support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <malloc.h>
#include <thread>
#include <gtest/gtest.h>

namespace {

// Gives each test an empty produtos table and short ways to fill it and to make a query on the
// shared connection.
class QueryTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base prepares the database first; the statements below already use it.
        DbTest::SetUp();
        // The schema has tables of these names; these tests use shapes of their own.
        Db().Exec("DROP TABLE IF EXISTS produtos, marcas");
        // The column types cover the conversions under test. ativo is NOT NULL with a default, so
        // inserts may leave it out, while nome has none and must be given.
        Db().Exec("CREATE TABLE produtos (idProduto BIGINT NOT NULL PRIMARY KEY, nome VARCHAR(60) NOT NULL,"
                  " preco DECIMAL(18,4) NULL, qtde INT NULL, validade DATE NULL, alterado DATETIME NULL,"
                  " hora TIME NULL, obs TEXT NULL, ativo CHAR(1) NOT NULL DEFAULT 'S') ENGINE=InnoDB");
    }
    // Rows 1..n with a name and a price of n/100.
    void Fill(int n)
    {
        // The seq_1_to_n tables come from MariaDB's sequence engine and give the numbers without
        // any stored data. Row 250, for example, is P250 at 2.50.
        Db().Exec(QStringLiteral("INSERT INTO produtos (idProduto, nome, preco) SELECT seq, CONCAT('P', seq), seq / 100"
                                 " FROM seq_1_to_%1").arg(n));
    }
    std::unique_ptr<TFDQuery> Query(const QString &sql)
    {
        // The query is returned closed, with its text set, so that the caller can still give
        // parameters and handlers before opening it.
        auto q = std::make_unique<TFDQuery>(&Conexao());
        q->SQL.SetText(sql);
        return q;
    }
};

TEST_F(QueryTest, ParametersReachTheServerAsValuesWhateverTheirText)
{
    // Holds quotes of both kinds, backslashes and a comment mark, each of which would change the
    // statement if the value were pasted into it carelessly.
    const QString nasty = QStringLiteral("O'Brien \\' OR 1=1 -- \\\\ \"fim\"");
    auto ins = Query("INSERT INTO produtos (idProduto, nome, obs) VALUES (:id, :nome, :nome)");
    ins->ParamByName("id").AsInt64 = 1;
    // One assignment fills both places where :nome stands, and the name is found in any case.
    ins->ParamByName("NOME").AsString = nasty;
    ins->ExecSQL();
    EXPECT_EQ(ins->RowsAffected(), 1);
    // The same query runs again with new values and needs no new text.
    ins->ParamByName("id").AsInt64 = 2;
    ins->ParamByName("nome").AsString = QStringLiteral("outro");
    ins->ExecSQL();

    auto q = Query("SELECT idProduto, nome, obs FROM produtos WHERE nome = :n OR obs = :n ORDER BY idProduto");
    q->ParamByName("n").AsString = nasty;
    q->Open();
    // Only row 1 holds the text. A condition that had been altered by it would also bring row 2.
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("nome").AsString(), nasty);
    EXPECT_EQ(q->FieldByName("obs").AsString(), nasty);
    EXPECT_EQ(q->Params().Count(), 1);
}

// Bound or posted, a text reaches the server byte for byte and comes back as stored: line
// breaks of every kind and a leading U+FEFF included, so a row is found again by its own value.
TEST_F(QueryTest, TextsTravelAndReadBackByteForByte)
{
    // Between them these hold a CR LF pair, a lone CR, a final LF, a leading U+FEFF and a text
    // that is nothing but U+FEFF.
    const QStringList textos = {QStringLiteral("linha1\r\nlinha2"), QStringLiteral("só\rCR"), QStringLiteral("fim\n"),
                                QStringLiteral("\uFEFFcom marca"), QStringLiteral("\uFEFF")};
    auto ins = Query("INSERT INTO produtos (idProduto, nome, obs) VALUES (:id, :nome, :nome)");
    for (int i = 0; i < textos.size(); ++i) {
        ins->ParamByName("id").AsInt64 = i + 1;
        ins->ParamByName("nome").AsString = textos[i];
        ins->ExecSQL();
    }
    // Db() can only see the rows once they are committed.
    Conexao().Commit();
    // HEX shows the stored bytes themselves: 0D0A in the middle is the line break kept as two
    // bytes, and EFBBBF in the next check is U+FEFF in UTF-8.
    EXPECT_EQ(Db().Value("SELECT HEX(nome) FROM produtos WHERE idProduto = 1"), QStringLiteral("6C696E6861310D0A6C696E686132"));
    EXPECT_EQ(Db().Value("SELECT HEX(nome) FROM produtos WHERE idProduto = 4").left(6), QStringLiteral("EFBBBF"));
    for (int i = 0; i < textos.size(); ++i) {
        SCOPED_TRACE(i);
        auto q = Query("SELECT idProduto, nome, obs FROM produtos WHERE nome = :t");
        q->ParamByName("t").AsString = textos[i];
        q->Open();
        // Each text must find exactly its own row, so none may be trimmed or changed on the way
        // out or back.
        ASSERT_EQ(q->RecordCount(), 1);
        EXPECT_EQ(q->FieldByName("idProduto").AsInteger(), i + 1);
        EXPECT_EQ(q->FieldByName("nome").AsString(), textos[i]);
        EXPECT_EQ(q->FieldByName("obs").AsString(), textos[i]);
        // The scalar call takes its values by position and reads its result by another route, so
        // it is checked as well.
        EXPECT_EQ(Conexao().ExecSQLScalar("SELECT nome FROM produtos WHERE idProduto = :id", {Variant(i + 1)}).toString(),
                  textos[i]);
    }
}

TEST_F(QueryTest, TypedNullsAndMissingParameters)
{
    auto ins = Query("INSERT INTO produtos (idProduto, nome, preco, validade, qtde) VALUES (1, 'x', :preco, :validade, :qtde)");
    // A type without a value is enough to send a null.
    ins->ParamByName("preco").SetDataType(ftCurrency);
    ins->ParamByName("validade").AsDate = TDateTime::fromDate(QDate(2024, 1, 1));
    // Clearing keeps the date type left by the assignment before it.
    ins->ParamByName("validade").Clear();
    try {
        ins->ExecSQL();
        FAIL() << "a parameter without value or type must be refused";
    } catch (const EDatabaseError &e) {
        // qtde has neither value nor type, and the error has to name it. Nothing was inserted, so
        // the same key can be used again below.
        EXPECT_TRUE(e.Message().contains("qtde"));
    }
    // Assigning a null counts as giving a value, even though no type is known.
    ins->ParamByName("qtde").Value = Variant();
    ins->ExecSQL();

    auto q = Query("SELECT preco, validade, qtde, :n IS NULL AS nulo FROM produtos");
    // The parameter stands in the select list, where no column suggests a type, so the type is set
    // here.
    q->ParamByName("n").SetDataType(ftInteger);
    q->Open();
    EXPECT_TRUE(q->FieldByName("preco").IsNull());
    EXPECT_TRUE(q->FieldByName("validade").IsNull());
    EXPECT_TRUE(q->FieldByName("qtde").IsNull());
    EXPECT_EQ(q->FieldByName("nulo").AsInteger(), 1);
}

TEST_F(QueryTest, DecimalsAreExactCurrencyBothWays)
{
    // 0.1 and 0.2 have no exact binary form, the third price fills all eighteen digits, and the
    // fourth is the smallest step below zero.
    Db().Exec("INSERT INTO produtos (idProduto, nome, preco) VALUES (1, 'a', 0.1), (2, 'b', 0.2),"
              " (3, 'c', 99999999999999.9999), (4, 'd', -0.0001)");
    // Row 1 comes in by its price and rows 3 and 4 by their keys. Row 2 stays out, but counts in
    // the sum.
    auto q = Query("SELECT idProduto, preco, (SELECT SUM(preco) FROM produtos WHERE idProduto <= 2) AS soma"
                   " FROM produtos WHERE preco = :p OR idProduto > 2 ORDER BY idProduto");
    q->ParamByName("p").AsCurrency = *Currency::parse("0.1", QLatin1Char('.'));
    q->Open();
    ASSERT_EQ(q->RecordCount(), 3);
    // The reference stays good while the cursor moves: it always reads the current record.
    TField &preco = q->FieldByName("preco");
    EXPECT_EQ(preco.DataType(), ftBCD);
    EXPECT_EQ(preco.Size(), 4);
    EXPECT_EQ(preco.Precision(), 18);
    EXPECT_EQ(preco.AsCurrency(), Currency::fromRaw(1000));
    // 0.1 plus 0.2 is exactly 0.3, which is 3000 ten-thousandths.
    EXPECT_EQ(q->FieldByName("soma").AsCurrency(), Currency::fromRaw(3000));
    q->Next();
    // Eighteen nines are more digits than a double can hold, so a detour through floating point
    // would show here.
    EXPECT_EQ(preco.AsCurrency(), Currency::fromRaw(999999999999999999));
    q->Next();
    EXPECT_EQ(preco.AsString(), QStringLiteral("-0,0001"));
}

TEST_F(QueryTest, DatesAndTimesComeAsDateTimes)
{
    // The second row has a date just before the day-number epoch of 1899-12-30 and a negative
    // time, both of which give values below zero.
    Db().Exec("INSERT INTO produtos (idProduto, nome, validade, alterado, hora) VALUES"
              " (1, 'a', '2024-02-29', '2024-02-29 13:45:10', '08:30:00'), (2, 'b', '1899-12-29', NULL, '-01:00:00')");
    // Row 1 matches by its date and time, row 2 by the earlier date. The descending order puts row
    // 1 first.
    auto q = Query("SELECT validade, alterado, hora FROM produtos WHERE alterado = :quando OR validade < :dia ORDER BY validade DESC");
    q->ParamByName("quando").AsDateTime = TDateTime::fromQDateTime(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
    q->ParamByName("dia").AsDate = TDateTime::fromDate(QDate(1900, 1, 1));
    q->Open();
    ASSERT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->FieldByName("validade").DataType(), ftDate);
    EXPECT_EQ(q->FieldByName("validade").AsDateTime().toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(q->FieldByName("validade").AsString(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(q->FieldByName("alterado").AsDateTime().toQDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
    EXPECT_EQ(q->FieldByName("alterado").AsString(), QStringLiteral("29/02/2024 13:45:10"));
    EXPECT_EQ(q->FieldByName("hora").DataType(), ftTime);
    EXPECT_EQ(q->FieldByName("hora").AsString(), QStringLiteral("08:30:00"));
    q->Next();
    EXPECT_EQ(q->FieldByName("validade").AsDateTime().Value(), -1.0);  // before the day-number epoch
    EXPECT_TRUE(q->FieldByName("alterado").IsNull());
    // Times are fractions of a day, so minus one hour is minus one twenty-fourth.
    EXPECT_DOUBLE_EQ(q->FieldByName("hora").AsFloat(), -1.0 / 24);
}

TEST_F(QueryTest, DescribesItsFields)
{
    auto q = Query("SELECT p.*, UPPER(p.nome) AS Maiusculo FROM produtos AS p");
    q->Open();
    // The table is empty: the fields have to be described from the result's columns, without any
    // row.
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_TRUE(q->Eof());
    // Nine columns of the table and one expression.
    ASSERT_EQ(q->FieldCount(), 10);
    TField &id = q->FieldByName("IDPRODUTO");
    EXPECT_EQ(id.DataType(), ftLargeint);
    EXPECT_TRUE(id.ProviderFlags() & pfInKey);
    // The key is NOT NULL, has no default and is not generated by the server, so the user has to
    // supply it.
    EXPECT_TRUE(id.Required());
    EXPECT_EQ(q->FieldByName("nome").Size(), 60);
    EXPECT_TRUE(q->FieldByName("nome").Required());
    EXPECT_FALSE(q->FieldByName("ativo").Required());  // NOT NULL with a default
    EXPECT_FALSE(q->FieldByName("preco").Required());
    EXPECT_EQ(q->FieldByName("obs").DataType(), ftMemo);
    // An expression belongs to no table. For nome the origin is the real table name, not the alias
    // p.
    EXPECT_EQ(q->FieldByName("Maiusculo").OriginTable(), QString());
    EXPECT_EQ(q->FieldByName("nome").OriginTable(), QStringLiteral("produtos"));
    try {
        q->FieldByName("estoque");
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains("estoque"));
    }
}

TEST_F(QueryTest, FetchesInBlocksOfTwoHundredAsTheCursorMoves)
{
    Fill(1000);
    auto q = Query("SELECT idProduto, nome FROM produtos ORDER BY idProduto");
    q->Open();
    EXPECT_EQ(q->RecordCount(), 200);
    EXPECT_TRUE(q->Bof());
    // Row 200 is the last one already here, so going to it fetches nothing. The Next that follows
    // needs row 201 and brings in the second block.
    q->SetRecNo(200);
    EXPECT_EQ(q->RecordCount(), 200);
    q->Next();
    EXPECT_EQ(q->RecordCount(), 400);
    EXPECT_EQ(q->FieldByName("idProduto").AsInteger(), 201);
    // The search fetches block after block until it finds a match: row 650 lies in the fourth,
    // hence 800 rows.
    EXPECT_TRUE(q->Locate("nome", Variant("P650")));
    EXPECT_EQ(q->RecNo(), 650);
    EXPECT_EQ(q->RecordCount(), 800);
    q->Last();
    EXPECT_EQ(q->RecordCount(), 1000);
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->FieldByName("nome").AsString(), QStringLiteral("P1000"));
    q->Prior();
    EXPECT_EQ(q->RecNo(), 999);
    int n = 0;
    // By now every row is in memory, and a second pass must still visit each one exactly once.
    for (q->First(); !q->Eof(); q->Next()) ++n;
    EXPECT_EQ(n, 1000);
}

TEST_F(QueryTest, ALargeTableShowsItsFirstBlockBeforeTheRestArrives)
{
    Fill(50000);
    auto q = Query("SELECT * FROM produtos");
    q->Open();
    // Opening must not wait for the other 49800 rows.
    EXPECT_EQ(q->RecordCount(), 200);
    EXPECT_EQ(q->FieldByName("nome").AsString(), QStringLiteral("P1"));
    q->Close();  // the rest is dropped, and the connection is free again
    EXPECT_EQ(Conexao().ExecSQLScalar("SELECT COUNT(*) FROM produtos").toInt(), 50000);
}

// A list left on screen reads no further until the operator scrolls, however long the server
// waits to send the rest meanwhile: its write timeout, shortened here, does not drop the session.
TEST_F(QueryTest, AResultLeftUnreadLongerThanTheServersWriteTimeoutReadsOn)
{
    Fill(200000);
    // A session of its own, because a global server setting applies only to sessions opened after
    // it changes.
    TFDConnection sessao;
    FillParams(sessao);
    {
        // Only the sessions made meanwhile take it; the server's own is back at once.
        const QString antes = Db().Value("SELECT @@GLOBAL.net_write_timeout");
        Db().Exec("SET GLOBAL net_write_timeout = 1");
        // A unique_ptr used as a scope guard: its pointer only has to be non-null for the deleter
        // to run. The old value thus comes back at the end of the block, even if Open throws.
        const std::unique_ptr<void, std::function<void(void *)>> restaurar(this, [&](void *) {
            Db().Exec(QStringLiteral("SET GLOBAL net_write_timeout = ") + antes);
        });
        sessao.Open();
    }
    TFDQuery q(&sessao);
    // Far more than the sockets hold: the server is left waiting.
    q.SQL.SetText(QStringLiteral("SELECT idProduto, REPEAT('x', 200) AS largo FROM produtos ORDER BY idProduto"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 200);
    // Three seconds without reading is well past the timeout of one second.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    q.FetchAll();
    EXPECT_EQ(q.RecordCount(), 200000);
    // The session itself must have survived too, not just the rows.
    EXPECT_EQ(sessao.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM produtos")).toInt(), 200000);
}

// A list read to its end holds its rows packed: every value reads back as the server sent it, by
// the cursor and by row, in a small part of the memory a row of values would take (some 400
// bytes for these).
TEST_F(QueryTest, AResultReadToItsEndHoldsItsRowsPackedAndReadsThemBack)
{
    constexpr int n = 20000;
    Fill(n);
    Db().Exec("UPDATE produtos SET qtde = idProduto MOD 7, obs = IF(idProduto MOD 3 = 0, 'três', NULL)");
    // Bytes in use according to glibc: those handed out from the heap plus those in separately
    // mapped blocks, where large buffers end up.
    const auto emUso = [] {
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;
    };
    auto q = Query("SELECT * FROM produtos ORDER BY idProduto");
    q->Open();
    q->FetchAll();
    ASSERT_EQ(q->RecordCount(), n);
    // Taken with all rows loaded. The difference from the figure after Close is what the result
    // was holding.
    const std::size_t lida = emUso();
    int linha = 0;
    // Every value follows from the key: row 8, for example, is P8 at 0.08 (raw 800), with qtde 1
    // and a null obs, as 8 is not a multiple of 3. linha counts from zero, the key from one.
    for (q->First(); !q->Eof(); q->Next(), ++linha) {
        const qint64 id = linha + 1;
        ASSERT_EQ(q->FieldByName("idProduto").AsInt64(), id);
        ASSERT_EQ(q->FieldByName("nome").AsString(), QStringLiteral("P%1").arg(id));
        ASSERT_EQ(q->FieldByName("preco").AsCurrency(), Currency::fromRaw(id * 100));
        ASSERT_EQ(q->FieldByName("qtde").AsInt64(), id % 7);
        ASSERT_TRUE(q->FieldByName("validade").IsNull());
        ASSERT_EQ(q->FieldByName("obs").IsNull(), id % 3 != 0);
        ASSERT_EQ(q->RowValue(linha, q->FieldByName("obs").Index()), id % 3 ? Variant() : Variant(QStringLiteral("três")));
        ASSERT_EQ(q->RowValue(linha, q->FieldByName("ativo").Index()), Variant(QStringLiteral("S")));
    }
    EXPECT_EQ(linha, n);
    q->Close();
    const std::size_t fechada = emUso();
    // The figures are unsigned, so a smaller first one would wrap round in the subtraction below.
    ASSERT_GT(lida, fechada);
    EXPECT_LT((lida - fechada) / n, 100u);
}

TEST_F(QueryTest, AnotherStatementFirstReadsTheRestOfAnOpenResult)
{
    Fill(1000);
    auto a = Query("SELECT idProduto, preco FROM produtos ORDER BY idProduto");
    a->Open();
    ASSERT_EQ(a->RecordCount(), 200);
    auto b = Query("SELECT COUNT(*) AS n FROM produtos WHERE preco > :p");
    b->ParamByName("p").AsCurrency = Currency::fromInt(5);
    // The connection can serve one result at a time, so opening b first brings the remaining 800
    // rows of a into memory.
    b->Open();
    // Prices above 5 belong to keys 501 to 1000.
    EXPECT_EQ(b->FieldByName("n").AsInteger(), 500);
    EXPECT_EQ(a->RecordCount(), 1000);
    Conexao().ExecSQL("UPDATE produtos SET preco = 0");
    a->Last();
    // Row 1000 was priced at 10 and already lay in memory, so the update cannot reach it.
    EXPECT_EQ(a->FieldByName("preco").AsCurrency(), Currency::fromInt(10));  // read before the update
    Conexao().Rollback();
}

// Closing a result still streaming, however it is closed, neither reads its rest nor harms the
// session: the unit of work keeps its writes, and the next statements (the first one too, however
// late the stop arrived) run as usual.
TEST_F(QueryTest, ClosingStopsAStreamingResultAndLeavesTheSessionAsItWas)
{
    Fill(300000);
    // A mark only this transaction can see. If closing a result cost the session or its unit of
    // work, the 7 would be gone.
    Conexao().ExecSQL("UPDATE produtos SET qtde = 7 WHERE idProduto = 1");  // uncommitted
    // Its rest takes the server ten seconds to make.
    const char *const lento = "SELECT idProduto, REPEAT('x', 2000) AS largo, IF(idProduto > 400, SLEEP(0.05), 0) AS pausa"
                              " FROM produtos WHERE idProduto <= 600 ORDER BY idProduto";
    // The three ways in which a streaming result can end before its last row.
    const std::pair<const char *, std::function<void(std::unique_ptr<TFDQuery> &)>> fechamentos[] = {
        {"Close", [](std::unique_ptr<TFDQuery> &q) { q->Close(); }},
        {"new text", [](std::unique_ptr<TFDQuery> &q) { q->SQL.SetText(QStringLiteral("SELECT 1")); }},
        {"destroyed", [](std::unique_ptr<TFDQuery> &q) { q.reset(); }},
    };
    // One statement is slow to produce, one is quick but huge, and one has just 50 rows after the
    // first block, so that the server may have finished before the stop reaches it.
    for (const char *sql : {lento, "SELECT a.idProduto, a.nome, b.nome FROM produtos a JOIN produtos b ON b.idProduto = a.idProduto",
                            "SELECT idProduto FROM produtos WHERE idProduto <= 250"})
        for (const auto &[como, fechar] : fechamentos) {
            SCOPED_TRACE(QStringLiteral("%1 / %2").arg(QLatin1String(como), QLatin1String(sql)).toStdString());
            auto q = Query(QString::fromLatin1(sql));
            q->Open();
            ASSERT_EQ(q->RecordCount(), 200);
            QElapsedTimer relogio;
            relogio.start();
            fechar(q);
            // Far less than the ten seconds that reading the slow result to its end would take.
            EXPECT_LT(relogio.elapsed(), 2000);
            // After the reset there is no query left to ask.
            EXPECT_TRUE(!q || !q->Active());
            // The first statement after the close is the one a late stop would hit, and it must
            // still see the uncommitted 7.
            EXPECT_EQ(Conexao().ExecSQLScalar("SELECT qtde FROM produtos WHERE idProduto = 1").toInt(), 7);
            // The same text is opened again and must give its full first block. This query is left
            // streaming and closes when it goes out of scope.
            auto outra = Query(QString::fromLatin1(sql));
            outra->Open();
            EXPECT_EQ(outra->RecordCount(), 200);
        }
    // Nothing streaming: it only closes.
    auto small = Query("SELECT idProduto FROM produtos WHERE idProduto <= 3");
    small->Open();
    small->Close();
    EXPECT_FALSE(small->Active());
    // The transaction opened by the first update is still the current one, and rolling it back
    // takes the mark away.
    EXPECT_TRUE(Conexao().InTransaction());
    Conexao().Rollback();
    EXPECT_EQ(Conexao().ExecSQLScalar("SELECT COUNT(*) FROM produtos WHERE qtde = 7").toInt(), 0);
}

// The event loop a read of the rest on its thread hands its rows through, made before the read.
void CriarLaco()
{
    // Qt keeps referring to argc and argv for as long as the application object lives, so they are
    // static like the object itself. A second call creates nothing new.
    static int argc = 1;
    static char nome[] = "platform_db_tests";
    static char *argv[] = {nome, nullptr};
    static QCoreApplication aplicacao(argc, argv);
}

// Turns the loop until the condition holds or the time runs out.
void Girar(const std::function<bool()> &ate, int ms = 20000)
{
    // Works in slices of at most 5 ms. When the time runs out it returns without a word, so the
    // caller has to check the condition itself.
    QElapsedTimer relogio;
    relogio.start();
    while (!ate() && relogio.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The rest read on a thread of its own comes into the data set, in order, up to the row asked
// for, and the result streams on after it; what needs rows at once, another statement on the
// connection among it, waits for that read; closing stops it on the server, and its Done never
// runs then.
TEST_F(QueryTest, TheRestReadOnItsOwnThreadComesInOrderUpToTheRowAsked)
{
    CriarLaco();
    Fill(1000);
    auto q = Query("SELECT idProduto, nome FROM produtos ORDER BY idProduto");
    q->Open();
    bool lida = false;
    const int campo = q->FieldByName("idProduto").Index();
    // The first function sees each row as it arrives and ends the read at the one it accepts, here
    // key 650. The second runs at the end and receives a null pointer if nothing failed.
    q->FetchInBackground([campo](const TDataSet::TRow &linha) { return linha[size_t(campo)].toInt64() == 650; },
                         [&lida](std::exception_ptr erro) { lida = !erro; });
    EXPECT_FALSE(q->CanFetchMore()) << "nothing else reads meanwhile";
    Girar([&] { return lida; });
    ASSERT_TRUE(lida);
    // The read stops exactly at the row asked for, not at the end of a block of 200.
    EXPECT_EQ(q->RecordCount(), 650);
    EXPECT_TRUE(q->CanFetchMore());
    // The rows after 650 come by the ordinary way, from the same stream.
    q->Last();
    EXPECT_EQ(q->RecordCount(), 1000);
    // The rows came in three stages: the first block, the background read and Last. None may be
    // missing, repeated or out of place where they meet.
    for (int linha = 0; linha < 1000; ++linha) ASSERT_EQ(q->RowValue(linha, campo).toInt64(), linha + 1);

    // Another statement waits for it (no row missing), and Done still runs from the loop.
    q->Close();
    q->Open();
    lida = false;
    // An empty condition means reading to the end.
    q->FetchInBackground({}, [&lida](std::exception_ptr erro) { lida = !erro; });
    EXPECT_EQ(Conexao().ExecSQLScalar("SELECT COUNT(*) FROM produtos").toInt(), 1000);
    EXPECT_EQ(q->RecordCount(), 1000);
    // The rows are already here, but the loop has not turned since, so Done is still waiting its
    // turn.
    EXPECT_FALSE(lida);
    Girar([&] { return lida; });
    EXPECT_TRUE(lida);

    // Its rest takes the server ten seconds to make.
    auto lenta = Query("SELECT idProduto, REPEAT('x', 2000) AS largo, IF(idProduto > 400, SLEEP(0.05), 0) AS pausa FROM produtos"
                       " WHERE idProduto <= 600 ORDER BY idProduto");
    lenta->Open();
    bool chamada = false;
    lenta->FetchInBackground({}, [&chamada](std::exception_ptr) { chamada = true; });
    // Beyond row 400 the server pauses at each row, so the close below surely meets a read in
    // progress.
    Girar([&] { return lenta->RecordCount() > 400; });
    EXPECT_TRUE(lenta->FetchingInBackground());
    QElapsedTimer relogio;
    relogio.start();
    lenta->Close();
    EXPECT_LT(relogio.elapsed(), 2000);
    // The condition never holds, so the loop simply turns for 300 ms, giving a Done left in the
    // queue the chance to show itself.
    Girar([] { return false; }, 300);
    EXPECT_FALSE(chamada);
    EXPECT_EQ(Conexao().ExecSQLScalar("SELECT COUNT(*) FROM produtos").toInt(), 1000);
}

TEST_F(QueryTest, ChangingALineClosesTheQueryAndKeepsParameterValues)
{
    Fill(10);
    // The fourth line is left blank as a place for a further condition.
    auto q = Query("SELECT *\nFROM produtos\nWHERE idProduto <= :ate\n\nORDER BY idProduto DESC\n");
    q->ParamByName("ate").AsInteger = 5;
    q->Open();
    EXPECT_EQ(q->RecordCount(), 5);
    // Index 3 is the blank line. Filling it changes the statement, so the open result no longer
    // belongs to it and is closed.
    q->SQL[3] = QStringLiteral("AND idProduto > :desde");
    EXPECT_FALSE(q->Active());
    q->ParamByName("desde").AsInteger = 3;
    q->Open();
    // ate still holds 5 and desde is 3, which leaves keys 5 and 4.
    EXPECT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->FieldByName("idProduto").AsInteger(), 5);
}

TEST_F(QueryTest, PostAndDeleteWriteTheBaseTable)
{
    Db().Exec("CREATE TABLE marcas (idMarca INT PRIMARY KEY, descricao VARCHAR(30))");
    Db().Exec("INSERT INTO marcas VALUES (1, 'Marca Um')");
    Db().Exec("ALTER TABLE produtos ADD idMarca INT NULL");
    // A join, so that the result has columns from two tables while a post writes to only one of
    // them.
    auto q = Query("SELECT p.*, m.descricao AS marca\nFROM produtos AS p\nLEFT JOIN marcas AS m ON m.idMarca = p.idMarca");
    q->Open();
    q->Append();
    q->FieldByName("idProduto").AsInt64 = 10;
    q->FieldByName("nome").AsString = QStringLiteral("Açúcar 'cristal'");
    q->FieldByName("preco").AsString = QStringLiteral("4,99");
    q->FieldByName("idMarca").AsInteger = 1;
    // The field can be edited like the others, but the insert leaves it out.
    q->FieldByName("marca").AsString = QStringLiteral("not written: another table");
    q->Post();
    EXPECT_EQ(q->RowsAffected(), 1);
    // The price comes back as 4.9900 because the column keeps four decimals.
    EXPECT_EQ(Conexao().ExecSQLScalar("SELECT CONCAT(nome, '|', preco, '|', ativo) FROM produtos").toString(),
              QStringLiteral("Açúcar 'cristal'|4.9900|S"));  // ativo left out: the column default applies

    q->Edit();
    // A cleared field is written as NULL, not left out of the update.
    q->FieldByName("preco").Clear();
    q->FieldByName("validade").AsDateTime = TDateTime::fromDate(QDate(2025, 5, 1));
    q->Post();
    EXPECT_EQ(Conexao().ExecSQLScalar("SELECT CONCAT(IFNULL(preco, 'nulo'), '|', validade) FROM produtos").toString(),
              QStringLiteral("nulo|2025-05-01"));

    q->Edit();
    q->FieldByName("idProduto").AsInt64 = 11;  // a changed key: found by its old value
    q->Post();
    // If the old row had stayed beside the new one, the list would hold both keys and not read as
    // 11.
    EXPECT_EQ(Conexao().ExecSQLScalar("SELECT GROUP_CONCAT(idProduto) FROM produtos").toInt(), 11);

    // Removes the row without the query knowing, so that its update finds nothing to change.
    Conexao().ExecSQL("DELETE FROM produtos");
    q->Edit();
    q->FieldByName("nome").AsString = QStringLiteral("gone");
    try {
        q->Post();
        FAIL() << "an update that finds no row must fail";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains("0 registros"));
    }
    // The failed post leaves the record in edit, so it has to be given up before going on.
    q->Cancel();
    // The row returns under the same key, which is all that Delete needs to find it.
    Conexao().ExecSQL("INSERT INTO produtos (idProduto, nome) VALUES (11, 'de novo')");
    q->Delete();
    EXPECT_EQ(q->RowsAffected(), 1);
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_EQ(Conexao().ExecSQLScalar("SELECT COUNT(*) FROM produtos").toInt(), 0);
    Conexao().Rollback();
}

TEST_F(QueryTest, AutoIncrementKeysAreReadBackAndTablesWithoutKeysAreNotUpdated)
{
    Db().Exec("CREATE TABLE log_itens (id INT AUTO_INCREMENT PRIMARY KEY, texto VARCHAR(20))");
    Db().Exec("CREATE TABLE sem_chave (texto VARCHAR(20))");
    Db().Exec("INSERT INTO sem_chave VALUES ('a')");
    auto q = Query("SELECT * FROM log_itens");
    q->Open();
    // The server fills this key, so a post may leave it null although the column cannot be.
    EXPECT_EQ(q->FieldByName("id").AutoGenerateValue(), arAutoInc);
    EXPECT_FALSE(q->FieldByName("id").Required());
    for (const char *t : {"um", "dois"}) {
        q->Append();
        q->FieldByName("texto").AsString = QString::fromLatin1(t);
        q->Post();
    }
    // The key generated for the second row is already in the record, without reopening the query.
    EXPECT_EQ(q->FieldByName("id").AsInteger(), 2);
    EXPECT_EQ(Conexao().LastInsertId(), 2);

    auto s = Query("SELECT * FROM sem_chave");
    s->Open();
    s->Edit();
    s->FieldByName("texto").AsString = QStringLiteral("b");
    // Without a key there is no telling which row to update, so the post is refused.
    EXPECT_THROW(s->Post(), EDatabaseError);
    s->Cancel();
    // Names the column to use as key. The row is then found by its old value, a, although the edit
    // changes that very column.
    s->UpdateOptions.KeyFields = QStringLiteral("texto");
    s->Edit();
    s->FieldByName("texto").AsString = QStringLiteral("b");
    s->Post();
    EXPECT_EQ(Conexao().ExecSQLScalar("SELECT texto FROM sem_chave").toString(), QStringLiteral("b"));
    Conexao().Rollback();
}

TEST_F(QueryTest, APostErrorCarriesTheServerTextAndMayBeRetried)
{
    Fill(3);
    auto q = Query("SELECT * FROM produtos");
    q->Open();
    int beforePost = 0, afterPost = 0;
    QStringList errors;
    q->BeforePost = [&](TDataSet &) { ++beforePost; };
    q->AfterPost = [&](TDataSet &) { ++afterPost; };
    q->OnPostError = [&](TDataSet &ds, const Exception &e, TDataAction &action) {
        errors << e.Message();
        // The count puts an end to the retries if the keys keep colliding. Here key 2 fails, then
        // 3, and 4 goes in.
        if (e.Message().contains("Duplicate entry") && errors.size() < 3) {
            ds.FieldByName("idProduto").AsInt64 = ds.FieldByName("idProduto").AsInt64() + 1;
            action = daRetry;
        }
    };
    q->Append();
    q->FieldByName("idProduto").AsInt64 = 2;
    q->FieldByName("nome").AsString = QStringLiteral("novo");
    q->Post();  // 2 and 3 are taken; 4 is free
    EXPECT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].contains("Duplicate entry '2'"));
    EXPECT_EQ(q->FieldByName("idProduto").AsInt64(), 4);
    // Three tries are still one post: the events around it run once each.
    EXPECT_EQ(beforePost, 1);
    EXPECT_EQ(afterPost, 1);

    errors.clear();
    q->Append();
    q->FieldByName("idProduto").AsInt64 = 1;
    q->FieldByName("nome").AsString = QStringLiteral("repetido");
    // This handler leaves the action as it is, so the error goes on to the caller.
    q->OnPostError = [&](TDataSet &, const Exception &e, TDataAction &) { errors << e.Message(); };
    try {
        q->Post();
        FAIL();
    } catch (const EFDDBEngineException &e) {
        EXPECT_TRUE(e.Message().contains("Duplicate entry"));
        // 1062 is the server's own number for a duplicate key.
        EXPECT_EQ(e.ErrorCode(), 1062u);
    }
    EXPECT_EQ(errors.size(), 1);
    // The record is kept for correction, and AfterPost has not run for it.
    EXPECT_EQ(q->State(), dsInsert);
    EXPECT_EQ(afterPost, 1);
    q->Cancel();
    Conexao().Rollback();
}

TEST_F(QueryTest, CalculatedFieldsAreSetForEveryRowFetched)
{
    Fill(250);
    auto q = Query("SELECT idProduto, preco FROM produtos ORDER BY idProduto");
    // Added before opening. It joins the columns that the statement returns.
    q->AddField("dobro", ftCurrency, 0, fkCalculated);
    q->OnCalcFields = [](TDataSet &ds) {
        ds.FieldByName("dobro").AsCurrency = ds.FieldByName("preco").AsCurrency() * 2;
    };
    q->Open();
    EXPECT_EQ(q->FieldByName("dobro").AsString(), QStringLiteral("0,02"));
    // Row 250 comes with the second block, so its value shows that later blocks are calculated
    // too: 2.50 twice is 5.
    q->SetRecNo(250);
    EXPECT_EQ(q->FieldByName("dobro").AsCurrency(), Currency::fromInt(5));
    // The pattern is always written with a point for decimals, while the text shown uses a comma.
    q->FieldByName("dobro").DisplayFormat = QStringLiteral("#,##0.00");
    EXPECT_EQ(q->FieldByName("dobro").DisplayText(), QStringLiteral("5,00"));
}

TEST_F(QueryTest, ServerErrorsCarryTheServerText)
{
    auto q = Query("SELEC * FROM produtos");
    try {
        q->Open();
        FAIL();
    } catch (const EFDDBEngineException &e) {
        EXPECT_TRUE(e.Message().contains("You have an error in your SQL syntax"));
    }
    // A failed open leaves the query closed, not half open.
    EXPECT_FALSE(q->Active());
    auto missing = Query("SELECT * FROM nao_existe WHERE id = :id");
    missing->ParamByName("id").AsInteger = 1;
    EXPECT_THROW(missing->Open(), EFDDBEngineException);
    EXPECT_EQ(Conexao().ExecSQLScalar("SELECT 1").toInt(), 1);  // the connection is still usable
}

TEST_F(QueryTest, DeclaredFieldsAndDisplaySettingsSurviveReopening)
{
    Fill(3);
    auto q = Query("SELECT idProduto, nome FROM produtos ORDER BY idProduto");
    q->AddField("idProduto", ftAutoInc);  // the key getId fills: only the declaration says so
    q->Open();
    // The address is kept so that the field can be recognised after the query is closed and opened
    // again.
    TField *id = &q->FieldByName("idProduto");
    EXPECT_EQ(id->DataType(), ftAutoInc);
    EXPECT_EQ(id->AsInt64(), 1);
    id->DisplayLabel = QStringLiteral("Código");
    q->FieldByName("nome").Visible = false;
    q->Close();
    q->Open();
    EXPECT_EQ(&q->FieldByName("idProduto"), id);  // the same field object: bound controls keep it
    EXPECT_EQ(id->DisplayLabel(), QStringLiteral("Código"));
    EXPECT_FALSE(q->FieldByName("nome").Visible());

    // The declaration of idProduto outlives the change of text, and this statement has no such
    // column.
    q->SQL.SetText("SELECT nome FROM produtos");
    try {
        q->Open();
        FAIL() << "a declared field the result lacks must be reported";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains("idProduto"));
    }
}

TEST_F(QueryTest, ObserversHearOfEveryBlockFetched)
{
    struct Recorder : TDataSetObserver {
        QStringList log;
        // The row count tells the reset on opening, with a block already loaded, from the one on
        // closing.
        void DataSetReset(TDataSet &ds) override { log << QStringLiteral("reset %1").arg(ds.RecordCount()); }
        void RowsInserted(TDataSet &, int first, int last) override { log << QStringLiteral("ins %1-%2").arg(first).arg(last); }
    } r;
    Fill(450);
    auto q = Query("SELECT * FROM produtos");
    q->AddObserver(&r);
    q->Open();
    // Row 201 is the first of the second block and brings rows 200 to 399. Last then brings the
    // remaining 50.
    q->SetRecNo(201);
    q->Last();
    q->Close();
    EXPECT_EQ(r.log.join(", ").toStdString(), "reset 200, ins 200-399, ins 400-449, reset 0");
    q->RemoveObserver(&r);
}

TEST_F(QueryTest, AProcedureResultLeavesTheConnectionFree)
{
    Fill(5);
    // A CALL returns a closing status after its rows. Until that has been read too, the connection
    // accepts no other command.
    Db().Exec("CREATE PROCEDURE listar(IN ate INT) SELECT idProduto FROM produtos WHERE idProduto <= ate");
    auto q = Query("CALL listar(:ate)");
    q->ParamByName("ate").AsInteger = 3;
    q->Open();
    EXPECT_EQ(q->RecordCount(), 3);
    // The rows of this call are wanted by nobody, and they must not block the next statement
    // either.
    Conexao().ExecSQL("CALL listar(2)");
    EXPECT_EQ(Conexao().ExecSQLScalar("SELECT COUNT(*) FROM produtos").toInt(), 5);
}

}  // namespace

TEST_F(QueryTest, ArrayDmlRunsOnceForEveryRowOfValues)
{
    auto ins = Query("INSERT INTO produtos (idProduto, nome, preco, qtde, validade, alterado, hora, obs)"
                     " VALUES (:id, :nome, :preco, :qtde, :validade, :alterado, :hora, :obs)");
    const QDate dia(2024, 6, 15);
    for (int i = 0; i < 3; ++i) {
        // The first argument is the row of values being filled. These keys do not fit in 32 bits,
        // so a narrower binding would show.
        ins->ParamByName("id").SetValueAt(i, Variant(qint64(5000000000LL + i)));
        ins->ParamByName("nome").SetValueAt(i, Variant(QStringLiteral("Produto nº %1 'x' \\").arg(i)));
        ins->ParamByName("preco").SetDataType(ftCurrency);
        // The second price is null among rows that have one, so nulls must be marked row by row.
        ins->ParamByName("preco").SetValueAt(i, i == 1 ? Variant() : Variant(Currency::fromRaw(12345 + i)));
        ins->ParamByName("qtde").SetDataType(ftInteger);
        ins->ParamByName("qtde").SetValueAt(i, Variant(i * 10));
        ins->ParamByName("validade").SetDataType(ftDate);
        ins->ParamByName("validade").SetValueAt(i, Variant(TDateTime::fromDate(dia.addDays(i))));
        ins->ParamByName("alterado").SetDataType(ftDateTime);
        ins->ParamByName("alterado").SetValueAt(i, Variant(TDateTime::fromQDateTime(QDateTime(dia, QTime(10, 30 + i)))));
        ins->ParamByName("hora").SetDataType(ftTime);
        ins->ParamByName("hora").SetValueAt(i, Variant(TDateTime::fromTime(QTime(8, i))));
    }
    ins->ParamByName("obs").SetDataType(ftString);  // never given: NULL on every row
    // The argument is the number of value rows to send.
    ins->Execute(3);
    EXPECT_EQ(ins->RowsAffected(), 3);
    EXPECT_TRUE(Conexao().InTransaction()) << "a write of the unit";
    Conexao().Commit();
    // CONCAT_WS skips nulls, so IFNULL is needed to keep each value in its place. Prices start at
    // raw 12345, which makes the third row 1.2347.
    EXPECT_EQ(Db().Value("SELECT GROUP_CONCAT(CONCAT_WS('|', idProduto, nome, IFNULL(preco, 'NULL'), qtde, validade, alterado, hora,"
                         " IFNULL(obs, 'NULL')) ORDER BY idProduto SEPARATOR ' ; ') FROM produtos"),
              QStringLiteral("5000000000|Produto nº 0 'x' \\|1.2345|0|2024-06-15|2024-06-15 10:30:00|08:00:00|NULL ; "
                             "5000000001|Produto nº 1 'x' \\|NULL|10|2024-06-16|2024-06-15 10:31:00|08:01:00|NULL ; "
                             "5000000002|Produto nº 2 'x' \\|1.2347|20|2024-06-17|2024-06-15 10:32:00|08:02:00|NULL"));

    // One row that fails fails them all: nothing of the statement stays in the unit.
    auto outra = Query("INSERT INTO produtos (idProduto, nome) VALUES (:id, :nome)");
    for (int i = 0; i < 3; ++i) {
        // The keys are 7, then one already committed above, then 9.
        outra->ParamByName("id").SetValueAt(i, Variant(i == 1 ? qint64(5000000001LL) : qint64(7 + i)));  // the second: taken
        outra->ParamByName("nome").SetValueAt(i, Variant(QStringLiteral("n")));
    }
    try {
        outra->Execute(3);
        FAIL() << "no error";
    } catch (const EFDDBEngineException &e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("Duplicate entry"))) << e.Message().toStdString();
    }
    // Row 7 came before the failing one and is gone as well: only the three committed rows remain.
    EXPECT_EQ(Conexao().ExecSQLScalar("SELECT COUNT(*) FROM produtos").toInt(), 3);
    Conexao().Rollback();
}

// A query run again with another statement reads each field from its own column, whatever
// order the earlier statement gave the fields it shares with this one.
TEST_F(QueryTest, ReusedQueryTakesTheColumnsOfItsNewStatement)
{
    Fill(2);
    auto q = Query("SELECT idProduto, nome FROM produtos ORDER BY idProduto");
    q->Open();
    EXPECT_EQ(q->FieldByName("nome").AsString(), QStringLiteral("P1"));
    q->Close();
    // nome moves from second to first place and idProduto from first to last, with new columns
    // between them. A field still tied to its old position would read a neighbour's value.
    q->SQL.SetText(QStringLiteral("SELECT nome, idProduto * 10 AS idTabelaPreco, preco, idProduto FROM produtos ORDER BY idProduto"));
    q->Open();
    EXPECT_EQ(q->FieldByName("nome").AsString(), QStringLiteral("P1"));
    // The key 1 times 10, which differs from every other value in the row.
    EXPECT_EQ(q->FieldByName("idTabelaPreco").AsInteger(), 10);
    EXPECT_EQ(q->FieldByName("preco").AsString(), QStringLiteral("0,01"));
    EXPECT_EQ(q->FieldByName("idProduto").AsInteger(), 1);
}
