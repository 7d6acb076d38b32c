/*
 * Checks one promissory note in each form it can be rendered: page report, PDF, dot-matrix roll
 * text and receipt-printer lines, along with the amount in words. Most tests fill a fresh
 * TNotaPromissoria through Preencher, alter the fields they need, render it and compare texts. The
 * forms differ on purpose: the page keeps accents and says "dia(s)", the roll drops both, and the
 * receipt printer keeps the accents of field values and month names.
 */
#include "foundation/tests/QtPrinters.h"
#include "reports/NotaPromissoria.h"

#include "PdfTesting.h"
#include "reports/tests/TextosPaginas.h"

#include "foundation/Extenso.h"
#include "platform/os/CodePage.h"
#include "platform/print/ReportOutput.h"
#include "printers/ConfigMiniImpressora.h"
#include "printers/MiniImpressoraFactory.h"
#include "printers/MiniImpressoraTeste.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// The comma is the decimal separator, and the parse result is dereferenced directly, so the
// literal must be one that parses.
Currency C(const char *texto) { return *Currency::parse(QString::fromLatin1(texto), QLatin1Char(',')); }
// Pads expected lines to the 48-column roll: "N: 0000123" takes 10 columns, B(8) 8 and the due
// date text 30.
QString B(int n) { return QString(n, QLatin1Char(' ')); }

// Note 123 of 10/03/2024 due on 15/03/2024 for 1.234,15, of Construtora Horizonte to Casa Nuvora.
void Preencher(TNotaPromissoria &n)
{
    n.Nota.Numero = 123;
    n.Nota.Emissao = TDateTime::fromDate(QDate(2024, 3, 10));
    n.Nota.Vencimento = TDateTime::fromDate(QDate(2024, 3, 15));
    n.Nota.Valor = C("1234,15");
    // The braces fill fields by position: name, tax number, state, city, district, street, house
    // number. Swapping two still compiles, since they are all texts.
    n.Emitente = {"45 - Construtora Horizonte Ltda", "04252011000110", "PR", "Cascavel", "Centro", "R. Paraná", "1500"};
    n.Credor = {"Casa Nuvora Materiais", "11222333000181", "PR", "Toledo", "Jardim Gisela", "Av. Maripá", "20"};
}

}  // namespace

TEST(NotaPromissoria, AmountsInWordsKeepTheirCents)
{
    // The edges of the wording: below one real no number precedes "Real", a single cent is
    // singular, and whole reais still spell out "Zero Centavos".
    const struct {
        const char *valor, *extenso;
    } casos[] = {
        {"0,29", "Real e Vinte e Nove Centavos"},
        {"1234,15", "Um Mil e Duzentos e Trinta e Quatro Reais e Quinze Centavos"},
        {"10,01", "Dez Reais e Um Centavo"},
        {"1,00", "Um Real e Zero Centavos"},
        {"2000000,10", "Dois Milhões Reais e Dez Centavos"},
    };
    for (const auto &c : casos) EXPECT_EQ(ValorPorExtenso(true, C(c.valor)), c.extenso) << c.valor;
}

TEST(NotaPromissoria, PageTextsOfTheNote)
{
    TNotaPromissoria n;
    Preencher(n);
    n.Emitente.Numero.clear();
    n.Emitente.Bairro.clear();
    // The line break inside the name must reach the sentence as one blank or one newline; a
    // leftover carriage return would fail the comparison below.
    n.Credor.Nome = "Casa Nuvora\r\nMateriais";
    const QStringList t = TextosPaginas(n.PrepararNota(PageSetup::Paper::A4, "Nota"));
    EXPECT_TRUE(t.contains("0000000123"));
    EXPECT_TRUE(t.contains("15 de Março de 2024"));
    EXPECT_TRUE(t.contains("1.234,15"));
    EXPECT_TRUE(t.contains("10 de Março de 2024"));
    EXPECT_TRUE(t.contains("Um Mil e Duzentos e Trinta e Quatro Reais e Quinze Centavos"));
    EXPECT_TRUE(t.contains("Toledo - PR"));
    // No number, no district: every separator stays.
    EXPECT_TRUE(t.contains("R. Paraná, , , Cascavel-PR"));
    // Newlines become blanks so that the check covers the wording and not where the text item
    // breaks.
    const QString texto = t.filter("A(os) ").join("\n").replace("\n", " ").trimmed();
    EXPECT_EQ(texto, "A(os) Quinze dia(s) de Março de Dois Mil e Vinte e Quatro pagar por esta única via de NOTA "
                     "PROMISSÓRIA a Casa Nuvora Materiais, CPF/CNPJ: 11222333000181 OU A SUA ORDEM A QUANTIA DE:");
}

TEST(NotaPromissoria, DotMatrixRollGoldenText)
{
    TNotaPromissoria n;
    Preencher(n);
    // The sentence wraps within 48 columns: "Mil e Duzentos e Trinta e Quatro Reais e Quinze" is
    // 47 long, so "Centavos" moves down. The blank after "PAIS." is part of the expected text.
    const QString linhas[] = {
        "",
        QString(48, '*'),
        "        N O T A    P R O M I S S O R I A        ",
        QString(48, '*'),
        "",
        "N: 0000123" + B(8) + "VENCIMENTO 15 de Marco de 2024",
        B(34) + "VALOR 1.234,15",
        "",
        // Lines broken at blanks: no word is cut.
        "A(os) Quinze de Marco de Dois Mil e Vinte e",
        "Quatro pagar por esta unica via de NOTA",
        "PROMISSORIA a Casa Nuvora Materiais, CPF/CNPJ:",
        "11222333000181 OU A SUA ORDEM A QUANTIA DE Um",
        "Mil e Duzentos e Trinta e Quatro Reais e Quinze",
        "Centavos EM MOEDA CORRENTE DESTE PAIS. ",
        "",
        "PAGAVEL EM: Toledo - PR",
        "EMITENTE:   45 - Construtora Horizonte Ltda",
        "CPF/CNPJ:   04252011000110",
        "ENDERECO:   R. Parana, 1500, Centro, Cascavel-PR",
        "",
        "",
        "",
        B(4) + "10 de Marco de 2024 ________________________",
        B(25) + "assinatura do emitente",
        "", "", "", "",
    };
    // The printer command has no line break of its own, so the first, empty line follows it
    // directly.
    QString esperado = "\x1bM\x0f";
    for (const QString &l : linhas) esperado += l + "\r\n";
    const QString texto = n.TextoMatricialBobina();
    // Comparing lists makes a failure point at the differing line. The closing line break counts
    // too, as it leaves an empty last entry.
    EXPECT_EQ(texto.split("\r\n"), esperado.split("\r\n"));
    EXPECT_FALSE(texto.contains("dia(s)"));
    const QByteArray bytes = EncodeCodePage(texto, "CP1252");
    EXPECT_TRUE(bytes.startsWith("\x1bM\x0f\r\n"));
    EXPECT_TRUE(bytes.contains("VENCIMENTO 15 de Marco de 2024\r\n"));
}

TEST(NotaPromissoria, ReceiptPrinterLinesKeepAccents)
{
    TNotaPromissoria n;
    Preencher(n);
    n.Emitente.Nome = "45 - José da Conceição";
    // Recording starts before the factory is asked for a printer and stops once that printer has
    // left its scope; the job is read from gravacao afterwards.
    auto gravacao = GravarMiniImpressora();
    {
        auto impressora = TMiniImpressoraFactory::GetAMiniImpressora(TConfigMiniImpressora(), 0, "Teste", "COM1");
        ASSERT_TRUE(impressora);
        n.MontarMiniImpressora(*impressora);
        impressora->Imprimir(false);
    }
    PararGravacaoMiniImpressora();
    ASSERT_EQ(gravacao->Impressoes.size(), 1);
    const QList<TLinhaGravada> &l = gravacao->Impressoes.first();
    // Guards the fixed indexes below, which need at least three lines.
    ASSERT_GE(l.size(), 5);
    EXPECT_EQ(l[0].Tipo, TLinhaGravada::TTipo::Imagem);
    EXPECT_EQ(l[2].Texto, "NOTA PROMISSORIA");
    EXPECT_EQ(l[2].Fonte.Alinhamento, TAlinhamento::Centralizado);
    EXPECT_EQ(l[2].Fonte.Densidade, TDensidade::Expandido);
    EXPECT_TRUE(l[2].Fonte.Negrito);
    QStringList textos;
    for (const TLinhaGravada &g : l) textos << g.Texto;
    EXPECT_TRUE(textos.contains("N: 0000123" + B(8) + "VENCIMENTO 15 de Março de 2024"));
    EXPECT_TRUE(textos.contains("A(os) Quinze de Março de Dois Mil e Vinte e"));
    EXPECT_TRUE(textos.contains("EMITENTE:   45 - José da Conceição"));
    EXPECT_TRUE(textos.contains("ENDERECO:   R. Paraná, 1500, Centro, Cascavel-PR"));
    EXPECT_TRUE(textos.contains(B(4) + "10 de Março de 2024 ________________________"));
    // Second to last, because an empty line closes the job. The font aligns this text right, where
    // the roll pads it with blanks.
    const TLinhaGravada &assinatura = l[l.size() - 2];
    EXPECT_EQ(assinatura.Texto, "assinatura do emitente");
    EXPECT_EQ(assinatura.Fonte.Alinhamento, TAlinhamento::ADireita);
    EXPECT_EQ(l.last().Texto, "");
}

TEST(NotaPromissoria, A4PortraitAndA5LandscapePages)
{
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
    QTemporaryDir pasta;
    TNotaPromissoria n;
    Preencher(n);
    ExportPdf(n.PrepararNota(PageSetup::Paper::A4, "Nota"), pasta.filePath("a4.pdf"));
    ExportPdf(n.PrepararNota(PageSetup::Paper::A5, "Nota"), pasta.filePath("a5.pdf"));
    // Sizes are in points, 72 to the inch: 210 mm gives 595.3. A5 lies on its side, so both papers
    // share that width.
    EXPECT_NEAR(PdfPageSize(pasta.filePath("a4.pdf")).width(), 595, 1);
    EXPECT_NEAR(PdfPageSize(pasta.filePath("a4.pdf")).height(), 842, 1);
    EXPECT_NEAR(PdfPageSize(pasta.filePath("a5.pdf")).width(), 595, 1);
    EXPECT_NEAR(PdfPageSize(pasta.filePath("a5.pdf")).height(), 420, 1);
    EXPECT_EQ(PdfPageCount(pasta.filePath("a5.pdf")), 1);
    const std::vector<PdfWord> palavras = PdfWords(pasta.filePath("a5.pdf"));
    EXPECT_TRUE(FindPdfWord(palavras, "Março"));
    EXPECT_TRUE(FindPdfWord(palavras, "PROMISSÓRIA"));
}

TEST(NotaPromissoria, DotMatrixTextDropsTheControlCharactersOfItsFields)
{
    TNotaPromissoria n;
    Preencher(n);
    n.Emitente.Nome = "45 - Construtora\x0cHorizonte\x1b@";
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // \x1b escape.
    n.Emitente.Logradouro = "R.\x1b" "E Paraná";
    n.Credor.Nome = "Casa\x12 Nuvora";
    QString texto = n.TextoMatricialBobina();
    ASSERT_TRUE(texto.startsWith("\x1bM\x0f"));  // the layout's own command
    // Only CR LF pairs are taken out, so a lone carriage return or line feed still fails the loop.
    texto.remove(0, 3).remove("\r\n");
    for (QChar c : texto) EXPECT_FALSE(c.unicode() < 0x20 || c.unicode() == 0x7F) << int(c.unicode());
    // Control characters vanish without leaving a blank, and the printable "@" that followed one
    // stays.
    EXPECT_TRUE(texto.contains("EMITENTE:   45 - ConstrutoraHorizonte@"));
}
