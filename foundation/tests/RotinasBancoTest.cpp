/*
 * Exercises routines that edit a query's SQL line by line, format date literals, assign keys, run
 * statements, load pictures and derive the daily support code. The plain tests work on text alone,
 * while the fixture tests need the test database. There, Db() prepares and checks rows, Conexao()
 * is the connection handed to the routine, and the fixture's own data module serves the tests that
 * need an open dataset. That module has a connection of its own, which has to be closed before the
 * base class tears the database down.
 */
#include "foundation/RotinasBanco.h"

#include "foundation/CodigoSuporte.h"
#include "foundation/DM1.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/dialogs/DialogService.h"
#include "platform/values/Exception.h"
#include "test_support/TestDatabase.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Omitted time parts default to midnight, so dt(2024, 2, 29) is a pure date; the last
// FormatarDataSQL case depends on that.
TDateTime dt(int a, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return TDateTime::fromQDateTime(QDateTime(QDate(a, m, d), QTime(h, n, s)));
}

class RotinasBancoTest : public DbTest {
protected:
    // A shared query of the data module on the test database, open on table diferenca.
    TFDQuery &Diferenca()
    {
        // The order matters: parameters first, then the connection, then the dataset that is read
        // through it.
        FillParams(fDm.FDConnection);
        fDm.FDConnection.Open();
        fDm.zqDiferenca.Open();
        return fDm.zqDiferenca;
    }
    void TearDown() override
    {
        fDm.FDConnection.Close();  // its open transaction would keep the test database from being dropped
        DbTest::TearDown();
    }
    // Message boxes are recorded here instead of waiting for a user. Declared before fDm, it
    // exists before the data module is built and outlives it.
    ScopedScriptedDialogs fDialogos;
    TDM1 fDm;
};

}  // namespace

TEST(SQLAddWhere, PutsOneConditionIntoLineFive)
{
    TFDQuery q;
    // Index 5 is the blank slot for the added condition. ORDER BY stays at index 6 although the
    // count goes from eight to nine, so the condition replaces the blank and the extra line lands
    // further down.
    q.SQL.Assign({"SELECT *", "", "FROM vendas AS v", "", "", "", "ORDER BY v.idVenda", ""});
    SQLAddWhere(q, QStringLiteral("v.status = 'A'"), false);
    ASSERT_EQ(q.SQL.Count(), 9);
    EXPECT_EQ(q.SQL[5], QStringLiteral("WHERE v.status = 'A'"));
    EXPECT_EQ(q.SQL[6], QStringLiteral("ORDER BY v.idVenda"));
    // A second condition takes the place of the first instead of joining it, and the list no
    // longer grows.
    SQLAddWhere(q, QStringLiteral("v.tipo = 'PRE'"), false);
    EXPECT_EQ(q.SQL.Count(), 9);
    EXPECT_EQ(q.SQL[5], QStringLiteral("WHERE v.tipo = 'PRE'"));
    // Removing blanks the slot but keeps the line, so the indexes of the lines after it do not
    // move.
    SQLRemoveWhere(q);
    EXPECT_EQ(q.SQL[5], QString());
    EXPECT_EQ(q.SQL.Count(), 9);

    TFDQuery itens;
    itens.SQL.Assign({"SELECT i.*", "", "FROM itens_vendas AS i", "", "WHERE i.idVenda= :idVenda", "", "ORDER BY i.idItem"});
    SQLAddWhere(itens, QStringLiteral("i.qtde > 0"), false);
    EXPECT_EQ(itens.SQL[5], QStringLiteral("AND i.qtde > 0"));
}

TEST(GetNomeTabela, TheWordAfterFrom)
{
    struct Caso { QStringList sql; const char *tabela; };
    // The first case drops the alias after the name. The second shows that a lower-case "from" is
    // found too and that the name comes back in lower case: "Empresa" gives "empresa".
    for (const Caso &c : {Caso{{"SELECT c.*", "", "FROM contas AS c", "ORDER BY 1"}, "contas"},
                          Caso{{"SELECT *", "from Empresa"}, "empresa"}}) {
        SCOPED_TRACE(c.tabela);
        TFDQuery q;
        q.SQL.Assign(c.sql);
        EXPECT_EQ(GetNomeTabela(q), QString::fromLatin1(c.tabela));
    }
}

TEST(FormatarDataSQL, DateAloneOrDateAndTime)
{
    // The second argument supplies only the time: a zero value leaves the date alone, and from
    // 1999-01-01 08:09:10 just 08:09:10 is used. Without it the first value's own time counts, and
    // midnight is left out of the literal.
    EXPECT_EQ(FormatarDataSQL(dt(2024, 2, 29, 13, 5, 7), TDateTime()), QStringLiteral("'2024-02-29'"));
    EXPECT_EQ(FormatarDataSQL(dt(2024, 2, 29, 13, 5, 7), dt(1999, 1, 1, 8, 9, 10)), QStringLiteral("'2024-02-29 08:09:10'"));
    EXPECT_EQ(FormatarDataSQL(dt(2024, 2, 29, 13, 5, 7)), QStringLiteral("'2024-02-29 13:05:07'"));
    EXPECT_EQ(FormatarDataSQL(dt(2024, 2, 29)), QStringLiteral("'2024-02-29'"));
}

// A condition the server refuses must not leave the list showing every row.
TEST_F(RotinasBancoTest, ABrokenAddedConditionListsNothing)
{
    Db().Exec("INSERT INTO diferenca (idDiferenca) VALUES (1), (2)");
    TFDQuery &q = Diferenca();
    ASSERT_EQ(q.RecordCount(), 2);
    try {
        // The last argument true makes the routine reopen the query at once, so the server's
        // refusal surfaces here as an exception.
        SQLAddWhere(q, QStringLiteral("coluna_que_nao_existe = 1"), true);
        FAIL() << "the condition was not reported";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("SQLAddWhere\r"))) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("coluna_que_nao_existe"))) << e.what();
    }
    EXPECT_FALSE(q.Active());
    // The refused condition stays in its slot. Were it taken out again, the next Open would
    // succeed and list both rows unfiltered.
    EXPECT_EQ(q.SQL[5], QStringLiteral("WHERE coluna_que_nao_existe = 1"));
    EXPECT_THROW(q.Open(), Exception);  // reopening as it stands still lists nothing
    // A valid condition overwrites the refused one in the same slot, so the query recovers without
    // being rebuilt.
    SQLAddWhere(q, QStringLiteral("idDiferenca = 2"), true);
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(RotinasBancoTest, PreencherAutoIncReplacesOnlyAMissingOrProvisionalKey)
{
    TFDQuery &q = Diferenca();
    struct Caso { const char *regra; std::optional<qint64> chave; qint64 esperado; };
    // The cases share one counter and must run in this order: null draws 1, -3 draws 2, while 0
    // and 9 are kept and draw nothing. That is why the next number after the loop is 3.
    for (const Caso &c : {Caso{"nula", std::nullopt, 1}, Caso{"provisória", -3, 2}, Caso{"zero fica", 0, 0}, Caso{"positiva fica", 9, 9}}) {
        SCOPED_TRACE(c.regra);
        q.Append();
        if (c.chave) q.FieldByName(QStringLiteral("idDiferenca")).AsInt64 = *c.chave;
        EXPECT_FALSE(PreencherAutoInc(q).has_value()) << "nothing to tell";
        EXPECT_EQ(q.FieldByName(QStringLiteral("idDiferenca")).AsInt64, c.esperado);
        // Cancel discards the row but does not give back the number it drew; the next case
        // continues from there.
        q.Cancel();
    }
    EXPECT_EQ(GetProximoId(q), 3);
}

// Business code never opens the box: the notice goes back to the caller, the key stays.
TEST_F(RotinasBancoTest, AKeyThatCannotBeHadIsTheCallersNoticeAndNothingIsShown)
{
    // With the counter table renamed no number can be drawn, yet diferenca itself still opens and
    // accepts a new row, so only the key assignment fails.
    Db().Exec(QStringLiteral("RENAME TABLE id_contador TO id_contador_fora"));
    TFDQuery &q = Diferenca();
    q.Append();
    const std::optional<TAviso> aviso = PreencherAutoInc(q);
    ASSERT_TRUE(aviso.has_value());
    EXPECT_TRUE(aviso->Texto.startsWith(QStringLiteral("Provavelmene falta um campo autoInc\r"))) << aviso->Texto.toStdString();
    EXPECT_TRUE(aviso->Texto.contains(QStringLiteral("id_contador"))) << "the server's reason goes along";
    EXPECT_EQ(aviso->Titulo, QStringLiteral("zqDiferenca"));
    EXPECT_EQ(aviso->Flags, mbIconError);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("idDiferenca")).IsNull());
    EXPECT_TRUE(fDialogos.shownMessages.isEmpty());
    q.Cancel();
}

TEST_F(RotinasBancoTest, ExecutarSQLNeverDisconnectsUncommittedWork)
{
    TFDConnection c;
    FillParams(c);
    // With false the insert remains in the open transaction of c, and it is the Commit below that
    // keeps it.
    EXPECT_TRUE(ExecutarSQL(c, QStringLiteral("INSERT INTO block VALUES ('a')"), false));
    EXPECT_TRUE(c.Connected()) << "the insert is still to be committed by its owner";
    c.Commit();
    c.Close();
    // The connection is closed at this point, so the routine has to open it itself. With true it
    // also commits before disconnecting, otherwise 'b' would be absent from the final list.
    EXPECT_TRUE(ExecutarSQL(c, QStringLiteral("INSERT INTO block VALUES ('b')"), true));
    EXPECT_FALSE(c.Connected());
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(serial ORDER BY serial) FROM block")), QStringLiteral("a,b"));
}

TEST_F(RotinasBancoTest, ServerClockAndUuid)
{
    EXPECT_FALSE(GetDataHoraServidor(Conexao()).IsZero());
    const QString a = GetUUID(Conexao()), b = GetUUID(Conexao());
    // The text form of a UUID is 32 hexadecimal digits plus 4 hyphens.
    EXPECT_EQ(a.size(), 36);
    EXPECT_NE(a, b);
}

TEST_F(RotinasBancoTest, GetImagemProdutoTakesANumberAndDecodesThePicture)
{
    // Unequal sides make an exchange of width and height show up in the size check.
    QImage png(4, 3, QImage::Format_RGB32);
    png.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");
    // Pictures are stored as base64 text. Row 5 holds a real one, row 6 a null and row 7 text that
    // yields no picture; 6, 7 and the absent 9 must all give a null image, not an error.
    Db().Exec(QStringLiteral("INSERT INTO produtos_imagem VALUES (5, '%1'), (6, NULL), (7, 'bm90IGEgcGljdHVyZQ==')")
                  .arg(QString::fromLatin1(bytes.toBase64())));
    // The second argument of GetImagemProduto picks the table: 0 reads produtos_imagem, 1 reads
    // this one. Id 5 has a picture in the first and a null here, so the result tells which was
    // read.
    Db().Exec(QStringLiteral("INSERT INTO grupo_produtos_imagem VALUES (5, NULL)"));
    EXPECT_EQ(GetImagemProduto(QStringLiteral("5"), 0, Conexao()).size(), QSize(4, 3));
    EXPECT_TRUE(GetImagemProduto(QStringLiteral("6"), 0, Conexao()).isNull());
    EXPECT_TRUE(GetImagemProduto(QStringLiteral("7"), 0, Conexao()).isNull()) << "not a picture";
    EXPECT_TRUE(GetImagemProduto(QStringLiteral("9"), 0, Conexao()).isNull());
    EXPECT_TRUE(GetImagemProduto(QStringLiteral("5"), 1, Conexao()).isNull());
    try {
        // An empty id gets its own message, unlike text that is no number, which fails as a
        // conversion error.
        GetImagemProduto(QString(), 0, Conexao());
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Informe a ID."));
    }
    // The id must convert to a number as a whole, so this text raises an error instead of becoming
    // part of the statement.
    EXPECT_THROW(GetImagemProduto(QStringLiteral("5 OR 1=1"), 0, Conexao()), EConvertError);
}

TEST_F(RotinasBancoTest, TheDailySupportCodeComesFromTheDateAndTheInstallationsBase)
{
    const QString hoje = GerarCodigoSuporte(dt(2024, 5, 17), Conexao());
    // While the settings table gives no base, the overload taking a connection produces the same
    // code as this built-in base.
    EXPECT_EQ(hoje, GerarCodigoSuporte(dt(2024, 5, 17), QStringLiteral("NERP-SUPORTE")));
    EXPECT_EQ(hoje, QStringLiteral("458568"));  // pinned: the code must not change between builds
    EXPECT_NE(hoje, GerarCodigoSuporte(dt(2024, 5, 18), Conexao()));
    EXPECT_EQ(hoje.size(), 6);
    // The new base counts from the very next call with the same connection, so a base read earlier
    // must not be held on to.
    Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('INFOGERAL', 'CODIGOSUPORTEBASE', 'Loja-7')"));
    EXPECT_NE(GerarCodigoSuporte(dt(2024, 5, 17), Conexao()), hoje);
    EXPECT_EQ(GerarCodigoSuporte(dt(2024, 5, 17), Conexao()), GerarCodigoSuporte(dt(2024, 5, 17), QStringLiteral("Loja-7")));
}
