/*
 * Lays out a small receipt page as a stack of one-element bands and prints it through the spooler.
 * The helpers build the bands, rlCupomTroca puts them in order with bracketed names where the
 * sale's texts go, then gives those names their values. Imprimir prepares that report and sends it
 * to the printer. A new report is built at each print, so one object can print repeatedly.
 */
#include "sales/forms/CupomTrocaSpooler.h"

#include "foundation/ConfigIni.h"
#include "platform/print/PageReport.h"
#include "platform/print/SpoolerPrinter.h"

namespace {

constexpr double kLargura = 68;                   // the paper's 70 mm less the right margin
// At 96 pixels to the 25.4 mm inch, 7 pixels come to about 1.85 mm.
constexpr double kIntervalo = 7 * 25.4 / 96;      // the 7-pixel gaps of the page's design
constexpr double kLinha = 3.5;                    // one line of 8-point text
const QString kTracos = QString(72, QLatin1Char('-'));

ReportFont Fonte(double pontos, bool negrito = false)
{
    ReportFont fonte;
    fonte.size = pontos;
    fonte.bold = negrito;
    return fonte;
}

// One element of the stack in a band of its own, so that a text that grows pushes the rest down.
ReportBand Faixa(const QString &nome, double altura, std::vector<ReportElement> elementos = {})
{
    ReportBand band;
    band.name = nome;
    band.kind = ReportBand::Kind::ReportTitle;
    band.height = altura;
    band.elements = std::move(elementos);
    return band;
}

// The height is only where the band starts: the three lines of terms need about 10.5 mm, and the
// 12-point title, about 4.2 mm, is already taller than kLinha. Without grow they would not fit.
ReportBand Linhas(const QString &nome, const QString &texto, ReportFont fonte = Fonte(8),
                 Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop)
{
    ReportElement e = ReportElement::Text(nome, {0, 0, kLargura, kLinha}, texto, fonte, alinhamento);
    e.grow = true;
    return Faixa(nome, kLinha, {e});
}

// Unlike Linhas, this neither wraps nor grows, so the dashes stay on one line whatever width the
// font gives them.
ReportBand Tracos(const QString &nome)
{
    ReportElement e = ReportElement::Text(nome, {0, 0, kLargura, kLinha}, kTracos, Fonte(8));
    e.wrap = false;
    return Faixa(nome, kLinha, {e});
}

}  // namespace

const QStringList &TCupomTrocaSpooler::Texto()
{
    static const QStringList texto = {QStringLiteral("Para efetuar trocas de mercadorias é necessário"),
                                      QStringLiteral("apresentar este cupom ou o documento original"), QStringLiteral("de venda.")};
    return texto;
}

std::unique_ptr<PageReport> TCupomTrocaSpooler::rlCupomTroca() const
{
    // The margins are left, top, right and bottom, leaving 68 by 68 mm to print on. kLargura must
    // follow any change to the width or the side margins. The bands add up to about 51 mm before
    // any text grows.
    ReportLayout layout;
    layout.name = QStringLiteral("Cupom de Troca");
    layout.page.paper = PageSetup::Paper::Custom;
    layout.page.customSize = QSizeF(70, 90);
    layout.page.margins = QMarginsF(0, 2, 2, 20);
    // The bar code is 48 mm wide with 1 mm margins, in the middle of the line.
    ReportElement codigo = ReportElement::Barcode(QStringLiteral("bcVenda"), {(kLargura - 48) / 2 + 1, 1, 46, 10},
                                                  Symbology::Code128A, QStringLiteral("[venda]"));
    // The code's element runs from 11 to 57 mm across, and its 12 mm band leaves 1 mm above and
    // below the 10 mm bars.
    layout.bands = {Linhas(QStringLiteral("mEmpresa"), QStringLiteral("[empresa]")),
                    Tracos(QStringLiteral("tracoTitulo")),
                    Linhas(QStringLiteral("lTitulo"), QStringLiteral("CUPOM DE TROCA"), Fonte(12, true),
                          Qt::AlignHCenter | Qt::AlignTop),
                    Tracos(QStringLiteral("tracoVenda")),
                    Linhas(QStringLiteral("lInfoVenda"), QStringLiteral("[infoVenda]")),
                    Faixa(QStringLiteral("intervaloTexto"), kIntervalo),
                    Linhas(QStringLiteral("mTexto"), Texto().join(QLatin1Char('\n'))),
                    Faixa(QStringLiteral("intervaloPrazo"), kIntervalo),
                    Linhas(QStringLiteral("lDataHora"), QStringLiteral("[prazo]")),
                    Faixa(QStringLiteral("intervaloCodigo"), kIntervalo),
                    Faixa(QStringLiteral("codigo"), 12, {codigo}),
                    Faixa(QStringLiteral("intervaloCaixa"), kIntervalo),
                    Tracos(QStringLiteral("tracoCaixa")),
                    Linhas(QStringLiteral("lCaixa"), QStringLiteral("[caixa]"))};
    // Each name set below must match its bracketed name in the layout, and be set before the
    // report is prepared.
    auto relatorio = std::make_unique<PageReport>(std::move(layout));
    // The caller's texts go in as values, never read as expressions.
    relatorio->SetVariable(QStringLiteral("empresa"), Variant(fTextos.Empresa.join(QLatin1Char('\n'))));
    relatorio->SetVariable(QStringLiteral("infoVenda"), Variant(fTextos.InfoVenda));
    relatorio->SetVariable(QStringLiteral("prazo"), Variant(fTextos.Prazo));
    // Code set A has digits and capitals but no lower-case letters.
    relatorio->SetVariable(QStringLiteral("venda"), Variant(fTextos.Venda));
    relatorio->SetVariable(QStringLiteral("caixa"), Variant(fTextos.Caixa));
    return relatorio;
}

void TCupomTrocaSpooler::Imprimir() const { Imprimir(TConfigIni::GetInstance().MiniImpressora().Impressora()); }

void TCupomTrocaSpooler::Imprimir(const QString &impressora) const
{
    // The temporary report lives until PrintReport returns.
    PrintReport(rlCupomTroca()->Prepare(), impressora, 1);
}
