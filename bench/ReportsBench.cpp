// The order document of a 50-line order to PDF through the page-report layer (the item table
// filled, the band fills run, the pages laid out and written by QPdfWriter), against a direct
// QPainter drawing of the same texts in the same fonts and places onto a QPdfWriter, page by
// page. Both run alternately in one process; the medians per page and their ratio are printed.
#include "VendaTeste.h"

#include "bench/Medicao.h"
#include "platform/print/ReportOutput.h"
#include "platform/print/TextLines.h"
#include "reports/DocumentoVenda.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {
constexpr int Linhas = 50;
constexpr int Rodadas = 31;

// The tests' order of four lines (an "M2" one, a cancelled one), grown to 50 lines.
void AcrescentarLinhas(TVendaDto &venda)
{
    for (int i = venda.Itens.Count() + 1; i <= Linhas; ++i) {
        auto item = venda.Itens[i % 4]->Clone();
        item->IdItem = i;
        item->Nome = QStringLiteral("Produto de construção número %1 da obra").arg(i);
        venda.Itens.Add(std::move(item));
    }
}

// The same texts straight onto the pages: every text item of the prepared document drawn with
// QPainter::drawText at its place in its font, with no layout work of the layer.
struct TTextoFixo {
    int pagina;
    QRectF caixa;  // mm
    QFont fonte;
    int alinhamento;
    QString texto;
};

std::vector<TTextoFixo> TextosDe(const PreparedReport &r)
{
    std::vector<TTextoFixo> textos;
    for (int p = 0; p < r.PageCount(); ++p)
        for (const PreparedItem &i : r.pages[size_t(p)].items)
            if (i.kind == PreparedItem::Kind::Text)
                textos.push_back({p, i.rect, ToQFont(i.font), int(i.align), i.Text()});
    return textos;
}

void DesenharDireto(const std::vector<TTextoFixo> &textos, int paginas, const QString &arquivo)
{
    QPdfWriter pdf(arquivo);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&pdf);
    const double porMm = pdf.logicalDpiX() / 25.4;
    size_t t = 0;
    for (int pagina = 0; pagina < paginas; ++pagina) {
        if (pagina > 0) pdf.newPage();
        for (; t < textos.size() && textos[t].pagina == pagina; ++t) {
            const TTextoFixo &x = textos[t];
            p.setFont(x.fonte);
            const QRectF r(x.caixa.left() * porMm, x.caixa.top() * porMm, x.caixa.width() * porMm, x.caixa.height() * porMm);
            p.drawText(r, x.alinhamento | Qt::TextWordWrap, x.texto);
        }
    }
}
}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir pasta;
    qputenv("NERP_HOME", pasta.path().toUtf8());
    TVendaTeste pedido;
    AcrescentarLinhas(pedido.Venda);
    TDocumentoVenda documento(EmpresaTeste());
    documento.fVenda = &pedido.Venda;
    const QString pdfLayer = pasta.filePath(QStringLiteral("layer.pdf"));
    const QString pdfDireto = pasta.filePath(QStringLiteral("direto.pdf"));

    const PreparedReport &primeira = documento.PrepararPagina(PageSetup::Paper::A4, QPageLayout::Portrait, QStringLiteral("Orçamento de Venda"));
    const int paginas = primeira.PageCount();
    const std::vector<TTextoFixo> textos = TextosDe(primeira);

    std::vector<double> layer, direto;
    for (int i = 0; i < Rodadas + 2; ++i) {
        const auto inicio = Relogio::now();
        const PreparedReport &r = documento.PrepararPagina(PageSetup::Paper::A4, QPageLayout::Portrait, QStringLiteral("Orçamento de Venda"));
        ExportPdf(r, pdfLayer);
        const auto meio = Relogio::now();
        // Every run must lay out the same document, or the figures per page compare nothing.
        if (r.PageCount() != paginas) qFatal("run %d laid out %d pages instead of %d", i, r.PageCount(), paginas);
        DesenharDireto(textos, paginas, pdfDireto);
        const double a = Ms(meio - inicio), b = Ms(Relogio::now() - meio);
        if (i >= 2) {  // the first runs warm the font caches of both
            layer.push_back(a);
            direto.push_back(b);
        }
    }
    const double porPaginaLayer = Mediana(layer) / paginas, porPaginaDireto = Mediana(direto) / paginas;
    std::printf("reports_bench: %d-line order, %d pages, %zu texts, medians of %d runs\n", Linhas, paginas, textos.size(), Rodadas);
    std::printf("  page-report layer to PDF: %.2f ms/page\n", porPaginaLayer);
    std::printf("  direct QPainter to PDF:   %.2f ms/page\n", porPaginaDireto);
    std::printf("  ratio: %.2fx (goal at most 2x)\n", porPaginaLayer / porPaginaDireto);
    return 0;
}
