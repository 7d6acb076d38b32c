#include "sales/forms/CupomTrocaSpooler.h"

#include "platform/print/Code128.h"
#include "platform/print/Spooler.h"
#include "platform/values/Exception.h"
#include "printers/ConfigMiniImpressora.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace {
// Arial's metrics, under the family the project installs.
const QString kFamilia = QStringLiteral("Liberation Sans");
const QString kTracos = QString(72, QLatin1Char('-'));
constexpr qreal kLarguraCodigoMm = 48;
constexpr qreal kMargemCodigoMm = 1;
constexpr qreal kAlturaCodigoMm = 10;
constexpr qreal kIntervaloPol = 7.0 / 96;  // the 7-pixel gaps of the page's design, in inches

// Lays the elements out from the top of the printable area down.
class TPagina {
public:
    TPagina(QPainter &painter, const QRectF &area, int dpi) : fPainter(painter), fArea(area), fDpi(dpi) {}

    qreal Mm(qreal mm) const { return mm * fDpi / 25.4; }

    void Texto(const QString &texto, int pontos, bool negrito, Qt::Alignment alinhamento)
    {
        QFont fonte(kFamilia);
        fonte.setPointSize(pontos);
        fonte.setBold(negrito);
        fPainter.setFont(fonte);
        const QRectF caixa(fArea.left(), fY, fArea.width(), fArea.bottom() - fY);
        const int opcoes = int(alinhamento | Qt::AlignTop | Qt::TextWordWrap);
        const QRectF usado = fPainter.boundingRect(caixa, opcoes, texto);
        fPainter.drawText(caixa, opcoes, texto);
        fY += texto.isEmpty() ? fPainter.fontMetrics().height() : usado.height();
    }
    void Intervalo() { fY += kIntervaloPol * fDpi; }
    void Codigo(const QString &texto)
    {
        const std::vector<bool> modulos = Code128Modules(Code128SetA(texto));
        const qreal largura = Mm(kLarguraCodigoMm - 2 * kMargemCodigoMm);
        const QRectF area(fArea.left() + (fArea.width() - largura) / 2, fY + Mm(kMargemCodigoMm), largura, Mm(kAlturaCodigoMm));
        DrawBarcode(fPainter, area, modulos);
        fY += Mm(kAlturaCodigoMm + 2 * kMargemCodigoMm);
    }

private:
    QPainter &fPainter;
    QRectF fArea;
    int fDpi;
    qreal fY = 0;
};
}  // namespace

const QStringList TCupomTrocaSpooler::Texto = {QStringLiteral("Para efetuar trocas de mercadorias é necessário"),
                                               QStringLiteral("apresentar este cupom ou o documento original"),
                                               QStringLiteral("de venda.")};

void TCupomTrocaSpooler::Imprimir() const { Imprimir(ConfigMiniImpressora().Impressora()); }

void TCupomTrocaSpooler::Imprimir(const QString &impressora) const
{
    // The bar code is checked before anything reaches the printer.
    Code128SetA(bcVenda);
    std::unique_ptr<QPrinter> printer = OpenSpoolerPrinter(impressora, QStringLiteral("Cupom de Troca"));
    printer->setPageSize(QPageSize(QSizeF(70, 90), QPageSize::Millimeter, QStringLiteral("Cupom de Troca"), QPageSize::ExactMatch));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setPageMargins(QMarginsF(0, 2, 2, 20), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(printer.get())) throw Exception(QStringLiteral("A impressora \"%1\" recusou o trabalho.").arg(impressora));
    TPagina pagina(painter, QRectF(QPointF(0, 0), printer->pageLayout().paintRectPixels(printer->resolution()).size()),
                   printer->resolution());
    pagina.Texto(mEmpresa.join(QLatin1Char('\n')), 8, false, Qt::AlignLeft);
    pagina.Texto(kTracos, 8, false, Qt::AlignLeft);
    pagina.Texto(QStringLiteral("CUPOM DE TROCA"), 12, true, Qt::AlignHCenter);
    pagina.Texto(kTracos, 8, false, Qt::AlignLeft);
    pagina.Texto(lInfoVenda, 8, false, Qt::AlignLeft);
    pagina.Intervalo();
    pagina.Texto(Texto.join(QLatin1Char('\n')), 8, false, Qt::AlignLeft);
    pagina.Intervalo();
    pagina.Texto(lDataHora, 8, false, Qt::AlignLeft);
    pagina.Intervalo();
    pagina.Codigo(bcVenda);
    pagina.Intervalo();
    pagina.Texto(kTracos, 8, false, Qt::AlignLeft);
    pagina.Texto(lCaixa, 8, false, Qt::AlignLeft);
    if (!painter.end()) throw Exception(QStringLiteral("A impressora \"%1\" recusou o trabalho.").arg(impressora));
}
