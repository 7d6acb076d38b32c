/*
 * Prints the exchange coupon to a PDF through a printer registered for the test, then checks page
 * size, text order, centring and bar code in the file. The fixture gives each test its own
 * settings folder and output path, so a missing file proves that nothing was printed.
 */
#include "sales/forms/CupomTrocaSpooler.h"

#include "PdfTesting.h"
#include "foundation/ConfigIni.h"
#include "platform/print/Spooler.h"
#include "platform/values/Exception.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class CupomTrocaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fDir.isValid());
        ASSERT_TRUE(HavePoppler()) << "poppler-utils and zbar-tools are needed";
        setenv("NERP_HOME", QFile::encodeName(fDir.path()).constData(), 1);
        // The settings object is a singleton; dropping it after the variable is set makes the next
        // GetInstance start from the temporary folder.
        TConfigIni::DeleteInstance();
        fPdf = fDir.filePath(QStringLiteral("troca.pdf"));
        RegisterFilePrinter(QStringLiteral("PDF Troca"), fPdf);
    }
    void TearDown() override
    {
        UnregisterFilePrinter(QStringLiteral("PDF Troca"));
        // Dropped again so that later tests do not inherit the printer chosen here.
        TConfigIni::DeleteInstance();
        unsetenv("NERP_HOME");
    }
    QTemporaryDir fDir;
    QString fPdf;
    TTextosCupomTroca fTextos{{QStringLiteral("Casa Nuvora Materiais Ltda"), QStringLiteral("Rua Direita, 120 - Centro")},
                              QStringLiteral("Venda: 48213 15/05/2024 10:31:07"),
                              QStringLiteral("Prazo máximo para a troca: 14/06/2024"),
                              QStringLiteral("48213"),
                              QStringLiteral("Caixa: 1 Operador: Carlos [gerente]")};
};

// Returns the message of the Exception, or an empty string when none was thrown.
QString Erro(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}

}  // namespace

TEST_F(CupomTrocaTest, OneSmallPageWithTheTextsInOrderAndTheSaleAsASetABarCode)
{
    // Imprimir is called without a name below, so the printer has to come from the settings.
    TConfigIni::GetInstance().MiniImpressora().SetImpressora(QStringLiteral("PDF Troca"));
    TCupomTrocaSpooler(fTextos).Imprimir();

    ASSERT_EQ(PdfPageCount(fPdf), 1);
    const QSizeF tamanho = PdfPageSize(fPdf);  // 70 x 90 mm in points
    // Millimetres to points: 70 * 72 / 25.4 is about 198.4, and 90 gives about 255.1.
    EXPECT_NEAR(tamanho.width(), 70 * 72 / 25.4, 0.5);
    EXPECT_NEAR(tamanho.height(), 90 * 72 / 25.4, 0.5);

    const std::vector<PdfWord> palavras = PdfWords(fPdf);
    QList<double> alturas;
    // The order of this list is the expected order on the page, as the loop below compares each
    // height with the one before it.
    for (const char *palavra : {"Casa", "Rua", "CUPOM", "Venda:", "Para", "apresentar", "Prazo", "Caixa:"}) {
        SCOPED_TRACE(palavra);
        const PdfWord *w = FindPdfWord(palavras, QString::fromUtf8(palavra));
        ASSERT_NE(w, nullptr);
        alturas << w->yMin;
    }
    for (int i = 1; i < alturas.size(); ++i) EXPECT_LT(alturas[i - 1], alturas[i]) << i;  // stacked from the top
    EXPECT_NE(FindPdfWord(palavras, QStringLiteral("[gerente]")), nullptr);  // the caller's text as written
    EXPECT_NE(FindPdfWord(palavras, QStringLiteral("14/06/2024")), nullptr);
    // The title is centred on the 68 mm the margins leave.
    const PdfWord *titulo = FindPdfWord(palavras, QStringLiteral("CUPOM"));
    const PdfWord *troca = FindPdfWord(palavras, QStringLiteral("TROCA"), 1);
    ASSERT_NE(troca, nullptr);
    // The middle of 68 mm is 34 mm, about 96.4 points, compared with the midpoint between the
    // start of the first title word and the end of the last.
    EXPECT_NEAR((titulo->xMin + troca->xMax) / 2, 34 * 72 / 25.4, 3);
    // The bottom margin stays empty.
    for (const PdfWord &w : palavras) EXPECT_LT(w.yMax, (90 - 20) * 72 / 25.4 + 0.5) << w.text.toStdString();

    EXPECT_EQ(ScanCodes(fPdf), QStringList{QStringLiteral("CODE-128:48213")});
}

TEST_F(CupomTrocaTest, AnUnknownPrinterOrASaleIdOutsideSetAPrintNothing)
{
    EXPECT_EQ(Erro([&] { TCupomTrocaSpooler(fTextos).Imprimir(QStringLiteral("Impressora que não existe")); }),
              QStringLiteral("Impressora \"Impressora que não existe\" não encontrada."));
    // Code set A has no lower-case letters, so the "a" cannot be encoded.
    fTextos.Venda = QStringLiteral("48213a");
    EXPECT_FALSE(Erro([&] { TCupomTrocaSpooler(fTextos).Imprimir(QStringLiteral("PDF Troca")); }).isEmpty());
    // Covers both attempts above: neither may leave a file behind.
    EXPECT_FALSE(QFile::exists(fPdf));
}
