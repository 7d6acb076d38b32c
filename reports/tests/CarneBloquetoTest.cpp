/*
 * Checks TCarneBloqueto from the origin code to the printed ticket. The code parser is tested
 * alone, without a database, while the other tests share a fixture whose SetUp stores one sale's
 * accounts. Those tests fill in the origin fields, open the query with AbrirConsulta, and then
 * read zqMestre or pass the result of PrepararBoletos on. Texts are counted on the prepared pages;
 * the last test exports a PDF to check word positions and scan the bar codes.
 */
#include "foundation/tests/QtPrinters.h"
#include "reports/CarneBloqueto.h"

#include "PdfTesting.h"
#include "reports/tests/TextosPaginas.h"

#include "foundation/Empresa.h"
#include "platform/print/ReportOutput.h"
#include "test_support/ErroDe.h"
#include "test_support/TestDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(CarneBloquetoIds, OnlyWholeNumbersAreTaken)
{
    EXPECT_EQ(TCarneBloqueto::IdsOrigem("261", false), QList<qint64>({261}));
    EXPECT_EQ(TCarneBloqueto::IdsOrigem("11,12", true), QList<qint64>({11, 12}));
    // Blanks around a number are accepted, and 9000000000 does not fit in 32 bits, so the ids must
    // stay 64-bit throughout.
    EXPECT_EQ(TCarneBloqueto::IdsOrigem(" 11 , 9000000000 ", true), QList<qint64>({11, 9000000000}));
    const struct {
        const char *texto;
        // Tells whether commas may separate several ids: "261,262" is refused when this is false.
        // The twenty-digit case exceeds a signed 64-bit integer and must be refused, not wrapped.
        bool lista;
    } recusados[] = {{"11,x", true}, {"1) OR (1=1", true}, {"", true}, {"11,,12", true}, {"-1", true},
                     {"261,262", false}, {"", false}, {"261 OR 1=1", false}, {"99999999999999999999", false}};
    for (const auto &r : recusados)
        EXPECT_EQ(ErroDe([&] { TCarneBloqueto::IdsOrigem(r.texto, r.lista); }),
                  QStringLiteral("código de origem inválido: \"%1\".").arg(r.texto))
            << r.texto;
}

namespace {
// Sale 261 of customer 2 with its movement 260: receivables 260 (paid, with discount and fees),
// 123456789 (open) and 262 (cancelled), a payable 263 of the same movement, and account 264 of
// another origin with the same number.
class CarneBloquetoTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts would still run.
        if (HasFatalFailure()) return;
        Db().Exec("INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (2, 'Maria Aparecida Souza')");
        Db().Exec("INSERT INTO movimentacao (idMovimentacao, idVenda) VALUES (260, 261)");
        // The accounts point to movement 260, not to sale 261. Account 260 balances: 54.50 - 1.50
        // + 0.40 + 0.60 = 54.00 paid.
        Db().Exec("INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, idPessoa, parcela, qtdeParcelas, dtVencimento,"
                  " valor, valDesconto, valMulta, valJuros, dtBaixa, valBaixa) VALUES"
                  " (260, 'MOV', 260, 'C', 'P', 2, 1, 3, '2024-04-10', 54.50, 1.50, 0.40, 0.60, '2024-04-12 10:00:00', 54.00),"
                  " (123456789, 'MOV', 260, 'C', 'A', 2, 2, 3, '2024-05-10', 54.50, 0, 0, 0, NULL, 0),"
                  " (262, 'MOV', 260, 'C', 'C', 2, 3, 3, '2024-06-10', 54.50, 0, 0, 0, NULL, 0),"
                  " (263, 'MOV', 260, 'D', 'A', 2, 1, 1, '2024-04-10', 10.00, 0, 0, 0, NULL, 0),"
                  " (264, 'VEN', 260, 'C', 'A', 2, 1, 1, '2024-04-10', 10.00, 0, 0, 0, NULL, 0)");
    }
    static TEmpresa Empresa()
    {
        TEmpresa e;
        e.RazaoSocial = "Casa Nuvora Materiais";
        return e;
    }
    // Leaves the cursor at the end of zqMestre, so a later PrepararBoletos has to print every
    // ticket from there.
    QStringList Codigos(TCarneBloqueto &c)
    {
        QStringList codigos;
        for (c.zqMestre.First(); !c.zqMestre.Eof(); c.zqMestre.Next()) codigos << c.zqMestre.FieldByName("idConta").GetAsString();
        return codigos;
    }
    // The directory and the PDF in it are removed when the fixture is destroyed.
    QTemporaryDir fPasta;
};

}  // namespace

TEST_F(CarneBloquetoTest, TheSaleMovementsReceivablesThatAreNotCancelled)
{
    TCarneBloqueto c(Empresa());
    // ftpOrigem keeps its default here, under which 261 is taken as a sale number.
    c.fIdOrigem = "261";
    ASSERT_TRUE(c.AbrirConsulta(Conexao()));
    EXPECT_EQ(Codigos(c), QStringList({"260", "123456789"}));
    const QStringList t = TextosPaginas(c.PrepararBoletos("Carnê"));
    // Both halves of each ticket, paid and open.
    EXPECT_EQ(t.count("00000260"), 2);
    // Codes are padded to eight digits but never cut: 260 gains zeros, while this nine-digit one
    // prints whole.
    EXPECT_EQ(t.count("123456789"), 2);
    EXPECT_EQ(t.count("001/003"), 2);
    EXPECT_EQ(t.count("10/04/2024"), 2);
    // Two tickets with two halves each give four; values of the paid ticket alone give two.
    EXPECT_EQ(t.count("2-Maria Aparecida Souza"), 4);
    EXPECT_EQ(t.count("54,50"), 4);
    EXPECT_EQ(t.count("1,50"), 2);
    EXPECT_EQ(t.count("1,00"), 2);  // fine and interest
    EXPECT_EQ(t.count("54,00"), 2);
    EXPECT_EQ(t.count("12/04/2024"), 2);
    EXPECT_EQ(t.count("261"), 4);
    EXPECT_EQ(t.count("Casa Nuvora Materiais"), 2);
    EXPECT_FALSE(t.contains("0,00"));  // the open ticket leaves its payment boxes empty
}

TEST_F(CarneBloquetoTest, AccountListsAndNoRows)
{
    TCarneBloqueto c(Empresa());
    // With Sem the ids are the accounts themselves, so the payable 263 and account 264 of another
    // origin are both listed.
    c.ftpOrigem = TTipoOrigem::Sem;
    c.fIdOrigem = "263,264";
    ASSERT_TRUE(c.AbrirConsulta(Conexao()));
    EXPECT_EQ(Codigos(c), QStringList({"263", "264"}));
    const QStringList t = TextosPaginas(c.PrepararBoletos("Carnê"));
    EXPECT_FALSE(t.contains("261"));  // no sale named with a list

    c.ftpOrigem = TTipoOrigem::Venda;
    c.fIdOrigem = "999";
    EXPECT_FALSE(c.AbrirConsulta(Conexao()));

    c.ftpOrigem = TTipoOrigem::Sem;
    c.fIdOrigem = "1) OR (1=1";
    // Closed first, so that the last check proves the refused code did not open the query.
    c.zqMestre.Close();
    EXPECT_EQ(ErroDe([&] { c.AbrirConsulta(Conexao()); }), "código de origem inválido: \"1) OR (1=1\".");
    EXPECT_FALSE(c.zqMestre.Active());
}

TEST_F(CarneBloquetoTest, ThePdfShowsBothHalvesAndTheBarCodeCarriesTheCode)
{
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils or zbar-tools missing";
    TCarneBloqueto c(Empresa());
    c.fIdOrigem = "261";
    ASSERT_TRUE(c.AbrirConsulta(Conexao()));
    const QString pdf = fPasta.filePath("carne.pdf");
    ExportPdf(c.PrepararBoletos("Carnê"), pdf);
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const std::vector<PdfWord> palavras = PdfWords(pdf);
    // The stub ends at 52 mm (147 pt); the customer's part starts after it.
    for (const char *valor : {"00000260", "123456789", "001/003", "002/003", "12/04/2024", "54,00"}) {
        int canhoto = 0, cliente = 0;
        // A word belongs to the stub only if its right edge lies before the limit; one crossing it
        // counts for the customer's part.
        for (const PdfWord &w : palavras)
            if (w.text == valor) ++(w.xMax < 147 ? canhoto : cliente);
        EXPECT_EQ(canhoto, 1) << valor;
        EXPECT_EQ(cliente, 1) << valor;
    }
    EXPECT_EQ(ScanCodes(pdf), QStringList({"CODE-128:00000260", "CODE-128:123456789"}));
}
