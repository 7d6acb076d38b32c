#include "PrintersTesting.h"

#include "platform/print/Spooler.h"
#include "printers/MiniImpressoraFactory.h"
#include "printers/SpoolerPadrao.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
// Runs one of poppler's tools on a PDF and returns what it printed.
QString Poppler(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The left edge of the first word `palavra` in the PDF, from pdftotext's word boxes.
double XDe(const QString &pdf, const QString &palavra)
{
    const QString html = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>%1</word>").arg(QRegularExpression::escape(palavra)));
    const auto m = re.match(html);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}
}

class SpoolerPadraoTest : public PrinterTest {
protected:
    void SetUp() override
    {
        PrinterTest::SetUp();
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
        fPdf = Caminho(QStringLiteral("cupom.pdf"));
        RegisterFilePrinter(QStringLiteral("PDF Cupom"), fPdf);
    }
    void TearDown() override
    {
        UnregisterFilePrinter(QStringLiteral("PDF Cupom"));
        PrinterTest::TearDown();
    }
    QString fPdf;
};

TEST_F(SpoolerPadraoTest, PrintsTheTextLinesOnTheNamedPrinter)
{
    for (int modelo : {2, 6}) {
        SCOPED_TRACE(modelo);
        QFile::remove(fPdf);
        auto p = TMiniImpressoraFactory::GetAMiniImpressora(modelo, QStringLiteral("PDF Cupom"), QString());
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->Spooler());
        const TFonteMiniImpressora titulo = FonteTitulo();
        TFonteMiniImpressora direita;
        direita.Alinhamento = TAlinhamento::ADireita;
        p->CarregarImagem(QStringLiteral("/tmp/logo.bmp"));
        p->AddImagem();
        p->AddTexto(QStringLiteral("NERP"), &titulo);
        p->AddTexto(QStringLiteral("Pão de queijo"));
        p->AddCodigoBarras(QStringLiteral("7891234567895"), TCodigoBarras::ean13);
        p->AddTexto(QStringLiteral("10,00"), &direita);
        p->AddCorte();
        p->AbrirGaveta();
        EXPECT_EQ(p->Texto(), QStringList({QStringLiteral("<Imagem>/tmp/logo.bmp"), QStringLiteral("<Texto><S,N,N,N,3,C>NERP"),
                                           QStringLiteral("<Texto><N,N,N,N,2,E>Pão de queijo"),
                                           QStringLiteral("<CodigoBarras><ean13>7891234567895"),
                                           QStringLiteral("<Texto><N,N,N,N,2,D>10,00")}));
        EXPECT_TRUE(p->Imprimir(true));
        EXPECT_TRUE(p->Texto().isEmpty());

        const QString texto = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fPdf, QStringLiteral("-")});
        const qsizetype titulo_ = texto.indexOf(QStringLiteral("NERP"));
        const qsizetype linha = texto.indexOf(QStringLiteral("Pão de queijo"));
        const qsizetype valor = texto.indexOf(QStringLiteral("10,00"));
        EXPECT_TRUE(titulo_ >= 0 && linha > titulo_ && valor > linha) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("7891234567895")));  // bar codes draw nothing here
        // The title is centred on 24 columns (10 blanks of 16 points), the amount right-aligned on
        // 48 (43 blanks of 8 points); a monospace blank is 0.6 of the font size wide.
        const double xLinha = XDe(fPdf, QStringLiteral("Pão"));
        EXPECT_NEAR(XDe(fPdf, QStringLiteral("NERP")) - xLinha, 10 * 0.6 * 16, 3);
        EXPECT_NEAR(XDe(fPdf, QStringLiteral("10,00")) - xLinha, 43 * 0.6 * 8, 3);
        EXPECT_TRUE(Poppler(QStringLiteral("pdffonts"), {fPdf}).contains(QStringLiteral("Bold")));
    }
}

TEST_F(SpoolerPadraoTest, LongReceiptsGoOnANewPage)
{
    auto p = TMiniImpressoraFactory::GetAMiniImpressora(2, QStringLiteral("PDF Cupom"), QString());
    for (int i = 0; i < 150; ++i) p->AddTexto(QStringLiteral("linha %1").arg(i));
    EXPECT_TRUE(p->Imprimir(false));
    const QString info = Poppler(QStringLiteral("pdfinfo"), {fPdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+[2-9]")))) << info.toStdString();
    // The buffer stays for another copy.
    EXPECT_EQ(p->Texto().size(), 150);
}

TEST_F(SpoolerPadraoTest, AnEmptyJobPrintsNothing)
{
    auto p = TMiniImpressoraFactory::GetAMiniImpressora(2, QStringLiteral("PDF Cupom"), QString());
    EXPECT_FALSE(p->Imprimir(true));
    EXPECT_FALSE(QFile::exists(fPdf));
}

TEST_F(SpoolerPadraoTest, APrinterNameNoPrinterHasIsAnError)
{
    // Letter case counts, and there is no falling back to the default printer.
    const QString prefixo = QStringLiteral("TMiniImpressoraFactory.GetAMiniImpressora: ");
    EXPECT_EQ(ErroDe([] { TMiniImpressoraFactory::GetAMiniImpressora(2, QStringLiteral("pdf cupom"), QString()); }),
              prefixo + QStringLiteral("Impressora \"pdf cupom\" não encontrada."));
    Config().SetFabricante(6);
    EXPECT_EQ(ErroDe([] { TMiniImpressoraFactory::GetAMiniImpressora(-1, QString(), QString()); }),
              prefixo + QStringLiteral("Impressora \"\" não encontrada."));
    Config().SetImpressora(QStringLiteral("PDF Cupom"));
    auto p = TMiniImpressoraFactory::GetAMiniImpressora(-1, QString(), QString());
    EXPECT_EQ(static_cast<TSpoolerPadrao *>(p.get())->NomeImpressora(), QStringLiteral("PDF Cupom"));
}
