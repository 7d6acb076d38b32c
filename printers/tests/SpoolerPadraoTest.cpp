/*
 * Drives the spooler receipt printers from end to end: the factory hands out a printer, text lines
 * pile up in its buffer, and Imprimir sends them to a file printer registered as "PDF Cupom".
 * Poppler's tools then read the PDF back, so the checks are made on its text, word boxes, fonts
 * and page count. The fixture registers that printer before each test and removes it afterwards,
 * with fPdf as the path both sides share. The last test prints through a print server's queue and
 * uses fPdf only to hold the job it received.
 */
#include "PrintersTesting.h"
#include "PrintServer.h"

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
    // A tool that cannot be started gives an empty string, so the caller's check for expected text
    // is what fails.
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The box of the first word `palavra` in the PDF, in points, from pdftotext's word boxes.
struct Caixa {
    // -1 marks a word that was not found. The pattern in CaixaDe accepts no minus sign, so xMin >=
    // 0 means a real box.
    double xMin = -1, yMin = -1, xMax = -1, yMax = -1;
};
Caixa CaixaDe(const QString &pdf, const QString &palavra)
{
    const QString html = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // The escaped word must be the whole content of a word element: "10" would not find "10,00".
    // Words end at blanks, so a phrase such as "Pão de queijo" has to be located by one of its
    // words.
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">%1</word>")
                                    .arg(QRegularExpression::escape(palavra)));
    const auto m = re.match(html);
    if (!m.hasMatch()) return {};
    return {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()};
}
}

class SpoolerPadraoTest : public PrinterTest {
protected:
    void SetUp() override
    {
        PrinterTest::SetUp();
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
        fPdf = Caminho(QStringLiteral("cupom.pdf"));
        // The factory refuses a name that no printer has, so the registration must come before a
        // test asks for this one.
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
        // Without this, the second model could pass on the PDF left by the first.
        QFile::remove(fPdf);
        auto p = TMiniImpressoraFactory::GetAMiniImpressora(Config(), modelo, QStringLiteral("PDF Cupom"), QString());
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
        // Seven calls leave five entries, because the cut and the drawer add none. In a text
        // entry, bold turns the first field from N to S, the expanded width turns the fifth from 2
        // to 3, and the last is the alignment: C, E or D.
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
        // indexOf gives -1 for missing text. Once the title is known to be at 0 or later, the two
        // comparisons also prove that the other texts were found.
        EXPECT_TRUE(titulo_ >= 0 && linha > titulo_ && valor > linha) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("7891234567895")));  // bar codes draw nothing here
        // The title is centred on 24 columns (10 blanks of 16 points), the amount right-aligned on
        // 48 (43 blanks of 8 points); a character is half the font size wide.
        const Caixa pao = CaixaDe(fPdf, QStringLiteral("Pão"));
        // Measured from "Pão", which starts a left-aligned line, so the page margin drops out. The
        // title has (24 - 4) / 2 = 10 blanks of 8 points and starts 80 points in; the amount has
        // 48 - 5 = 43 blanks of 4 points and starts 172 points in.
        EXPECT_NEAR(CaixaDe(fPdf, QStringLiteral("NERP")).xMin - pao.xMin, 10 * 0.5 * 16, 1);
        EXPECT_NEAR(CaixaDe(fPdf, QStringLiteral("10,00")).xMin - pao.xMin, 43 * 0.5 * 8, 1);
        // The title is the one bold line, so a bold font in the PDF shows that Negrito reached the
        // drawing.
        EXPECT_TRUE(Poppler(QStringLiteral("pdffonts"), {fPdf}).contains(QStringLiteral("Bold")));
    }
}

// A full line of each width fits the 72 mm that an 80 mm roll prints on, and the lines follow
// one another by the font's size and 5 printer pixels.
TEST_F(SpoolerPadraoTest, AFullLineFitsTheRollAndLinesStepByTheFontSize)
{
    auto p = TMiniImpressoraFactory::GetAMiniImpressora(Config(), 2, QStringLiteral("PDF Cupom"), QString());
    struct Largura { TDensidade densidade; int colunas; double pontos; char letra; };
    // Each width has its own letter, so that its lines can be told apart in the PDF.
    const Largura larguras[] = {{TDensidade::Condensado, 57, 7, 'c'}, {TDensidade::Normal, 48, 8, 'n'},
                                {TDensidade::Expandido, 24, 16, 'e'}};
    for (const Largura &l : larguras) {
        TFonteMiniImpressora fonte;
        fonte.Densidade = l.densidade;
        // With no blanks the line is a single word, and its box spans the full width. The
        // upper-case copy is just as wide in a fixed-width font but can be looked up by itself.
        p->AddTexto(QString(l.colunas, QLatin1Char(l.letra)), &fonte);
        p->AddTexto(QString(l.colunas, QLatin1Char(l.letra)).toUpper(), &fonte);
    }
    ASSERT_TRUE(p->Imprimir(true));
    // 72 mm are about 204.1 points. The condensed line is the widest, 57 * 3.5 = 199.5 points; the
    // other two take 192.
    const double mm72 = 72 / 25.4 * 72;
    for (const Largura &l : larguras) {
        SCOPED_TRACE(l.colunas);
        const Caixa linha = CaixaDe(fPdf, QString(l.colunas, QLatin1Char(l.letra)));
        const Caixa seguinte = CaixaDe(fPdf, QString(l.colunas, QLatin1Char(l.letra)).toUpper());
        // A missing word has a box of -1 on all sides and so a width of 0, which would pass the
        // limit below.
        ASSERT_GE(linha.xMin, 0);
        ASSERT_GE(seguinte.xMin, 0);
        EXPECT_LE(linha.xMax - linha.xMin, mm72);
        EXPECT_NEAR(linha.xMax - linha.xMin, l.colunas * 0.5 * l.pontos, 1);
        // The PDF printer draws at 1200 dpi: 5 pixels are 0.3 points.
        EXPECT_NEAR(seguinte.yMin - linha.yMin, l.pontos + 5 * 72.0 / 1200, 0.2);
    }
}

TEST_F(SpoolerPadraoTest, LongReceiptsGoOnANewPage)
{
    auto p = TMiniImpressoraFactory::GetAMiniImpressora(Config(), 2, QStringLiteral("PDF Cupom"), QString());
    // At 8 points and a gap of 0.3 a line, 150 lines need about 1245 points of height.
    for (int i = 0; i < 150; ++i) p->AddTexto(QStringLiteral("linha %1").arg(i));
    EXPECT_TRUE(p->Imprimir(false));
    const QString info = Poppler(QStringLiteral("pdfinfo"), {fPdf});
    // The first digit of the page count must be 2 to 9, so a single page fails.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+[2-9]")))) << info.toStdString();
    // The buffer stays for another copy.
    EXPECT_EQ(p->Texto().size(), 150);
}

TEST_F(SpoolerPadraoTest, AnEmptyJobPrintsNothing)
{
    auto p = TMiniImpressoraFactory::GetAMiniImpressora(Config(), 2, QStringLiteral("PDF Cupom"), QString());
    // Having nothing to print is told by the return value, while a refused job raises an error.
    EXPECT_FALSE(p->Imprimir(true));
    EXPECT_FALSE(QFile::exists(fPdf));
}

TEST_F(SpoolerPadraoTest, APrinterNameNoPrinterHasIsAnError)
{
    // Letter case counts, and there is no falling back to the default printer.
    const QString prefixo = QStringLiteral("TMiniImpressoraFactory.GetAMiniImpressora: ");
    EXPECT_EQ(ErroDe([this] { TMiniImpressoraFactory::GetAMiniImpressora(Config(), 2, QStringLiteral("pdf cupom"), QString()); }),
              prefixo + QStringLiteral("Impressora \"pdf cupom\" não encontrada."));
    // With model -1 and no name, both come from the settings. Impressora is still empty at this
    // point, so the message quotes an empty name.
    Config().Fabricante = 6;
    EXPECT_EQ(ErroDe([this] { TMiniImpressoraFactory::GetAMiniImpressora(Config(), -1, QString(), QString()); }),
              prefixo + QStringLiteral("Impressora \"\" não encontrada."));
    Config().Impressora = QStringLiteral("PDF Cupom");
    auto p = TMiniImpressoraFactory::GetAMiniImpressora(Config(), -1, QString(), QString());
    // The cast relies on Fabricante 6 giving a TSpoolerPadrao.
    EXPECT_EQ(static_cast<TSpoolerPadrao *>(p.get())->NomeImpressora(), QStringLiteral("PDF Cupom"));
}

TEST_F(SpoolerPadraoTest, OnAPrintServersQueueTheReceiptArrivesAsAPdfAndARefusalIsAnError)
{
    if (!PrintServer::Available()) GTEST_SKIP() << "cupsd is not installed";
    // Two queues: Balcao takes jobs, and the false makes Recusa reject them.
    PrintServer servidor(QStringLiteral("127.0.0.1"), {{QStringLiteral("Balcao")}, {QStringLiteral("Recusa"), false}});
    servidor.UseAsDefault();
    auto p = TMiniImpressoraFactory::GetAMiniImpressora(Config(), 2, QStringLiteral("Balcao"), QString());
    p->AddTexto(QStringLiteral("Pão de queijo"));
    ASSERT_TRUE(p->Imprimir(true));
    const QByteArray job = servidor.NextJob(QStringLiteral("Balcao"));
    ASSERT_TRUE(job.startsWith("%PDF-")) << job.left(40).toStdString();
    // Poppler is given a path, so the received bytes are first written to a file. The "PDF Cupom"
    // printer plays no part in this test.
    QFile arquivo(fPdf);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(job);
    // Closing flushes the buffered bytes; pdftotext, a separate process, could otherwise read a
    // short file.
    arquivo.close();
    EXPECT_TRUE(Poppler(QStringLiteral("pdftotext"), {fPdf, QStringLiteral("-")}).contains(QStringLiteral("Pão de queijo")));

    // A queue that rejects jobs: the receipt is not taken as printed, and the buffer still goes.
    auto recusa = TMiniImpressoraFactory::GetAMiniImpressora(Config(), 2, QStringLiteral("Recusa"), QString());
    recusa->AddTexto(QStringLiteral("Pão de queijo"));
    const QString erro = ErroDe([&] { recusa->Imprimir(true); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("A impressora \"Recusa\" recusou o trabalho"))) << erro.toStdString();
    // The buffer is emptied even though Imprimir raised an error, so another attempt has to add
    // the lines again.
    EXPECT_TRUE(recusa->Texto().isEmpty());
    EXPECT_TRUE(servidor.NextJob(QStringLiteral("Recusa"), 300).isEmpty());
}
