// The order document of a 50-line order to PDF through the page-report layer (the item table
// filled, the band fills run, the pages laid out and written by QPdfWriter), against a direct
// QPainter drawing of the same texts in the same fonts and places onto a QPdfWriter, page by
// page. Both run alternately in one process; the medians per page and their ratio are printed.
#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "foundation/VariaveisGlobais.h"
#include "platform/print/ReportOutput.h"
#include "platform/print/TextLines.h"
#include "reports/DocumentoVenda.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int Linhas = 50;
constexpr int Rodadas = 31;

Currency C(const char *texto) { return *Currency::parse(QString::fromLatin1(texto), QLatin1Char(',')); }

struct TPedido {
    TPessoaDto cliente{nullptr}, vendedor{nullptr};
    TPlanoVendasDto plano;
    TVendaDto venda;
    TPedido()
    {
        cliente.ForceId(3);
        cliente.Razaosocial = QStringLiteral("Construtora Horizonte Ltda");
        cliente.Nomefantasia = QStringLiteral("Horizonte Obras");
        cliente.Cidade = QStringLiteral("Rio de Janeiro");
        cliente.Uf = QStringLiteral("RJ");
        cliente.Logradouro = QStringLiteral("Avenida Rio Branco");
        cliente.Numero = QStringLiteral("1000");
        cliente.Bairro = QStringLiteral("Centro");
        cliente.Cpfcnpj = QStringLiteral("04252011000110");
        cliente.Tel = QStringLiteral("2122334455");
        vendedor.ForceId(10);
        vendedor.Razaosocial = QStringLiteral("Carlos Vendedor");
        plano.IdPlanoVenda = 2;
        plano.Nome = QStringLiteral("Entrada + 30/60/90");
        venda.Cliente = &cliente;
        venda.Vendedor = &vendedor;
        venda.PlanoVenda = &plano;
        venda.IdVenda = 260;
        venda.DtVenda = TDateTime::fromDate(QDate(2024, 3, 15));
        venda.HrVenda = TDateTime::fromTime(QTime(9, 30));
        venda.Frete = C("80");
        venda.VEntrada = C("938,75");
        venda.QtdeParcelas = 3;
        venda.VParcela = C("693,46");
        venda.Obs = QStringLiteral("Entregar na obra da Rua do Ouvidor; descarga pela rampa lateral");
        for (int i = 1; i <= Linhas; ++i) {
            auto item = std::make_unique<TItemVendaDto>();
            item->IdItem = i;
            item->IdProduto = 100 + i;
            item->Nome = QStringLiteral("Produto de construção número %1 da obra").arg(i);
            item->Un = i % 5 == 0 ? QStringLiteral("M2") : QStringLiteral("UN");
            item->Qtde = Currency::fromInt(i % 7 + 1);
            item->ValUn = Currency::fromRaw(129000 + i * 1234);
            item->VDesRateio = Currency::fromRaw(i * 100);
            if (i % 5 == 0) {
                item->QtdeM2 = Currency::fromInt(10);
                item->AlturaM2 = C("0,6");
                item->LarguraM2 = C("0,6");
            }
            venda.Itens.Add(std::move(item));
        }
    }
};

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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
    gEmpresa.RazaoSocial = QStringLiteral("Casa Nuvora Materiais Ltda");
    gEmpresa.Logradouro = QStringLiteral("Rua Direita");
    gEmpresa.Numero = QStringLiteral("120");
    gEmpresa.Bairro = QStringLiteral("Centro");
    gEmpresa.Cidade = QStringLiteral("São Paulo");
    gEmpresa.UF = QStringLiteral("SP");
    gEmpresa.Tel = QStringLiteral("1133224455");
    gEmpresa.Email = QStringLiteral("contato@casanuvora.com.br");

    TPedido pedido;
    TDocumentoVenda documento;
    documento.fVenda = &pedido.venda;
    const QString pdfLayer = pasta.filePath(QStringLiteral("layer.pdf"));
    const QString pdfDireto = pasta.filePath(QStringLiteral("direto.pdf"));

    const PreparedReport &primeira = documento.PrepararPagina(PageSetup::Paper::A4, QPageLayout::Portrait, QStringLiteral("Orçamento de Venda"));
    const int paginas = primeira.PageCount();
    const std::vector<TTextoFixo> textos = TextosDe(primeira);

    std::vector<double> layer, direto;
    for (int i = 0; i < Rodadas + 2; ++i) {
        QElapsedTimer t;
        t.start();
        ExportPdf(documento.PrepararPagina(PageSetup::Paper::A4, QPageLayout::Portrait, QStringLiteral("Orçamento de Venda")), pdfLayer);
        const double a = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        DesenharDireto(textos, paginas, pdfDireto);
        const double b = double(t.nsecsElapsed()) / 1e6;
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
