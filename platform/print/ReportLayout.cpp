/*
 * Turns a page setup into paper measures, builds each kind of report element and checks that the
 * bands of a layout fit together. The element builders set only what their kind needs and leave
 * the other fields at the defaults of the struct. The validation leans on the band lookup by name:
 * it first proves the names present and unique, then follows the links between bands, and last
 * measures the margins against the paper.
 */
#include "platform/print/ReportLayout.h"

#include "platform/values/Exception.h"

#include <QPageSize>
#include <QSet>

namespace {
// Both texts go in through one arg call, so a "%2" inside the layout's name is not taken for a
// placeholder.
Exception layoutError(const ReportLayout &layout, const QString &what)
{
    return Exception(QStringLiteral("Relatório %1: %2").arg(layout.name, what));
}

// The kinds that run over rows. A master may be either, so sub-details can be nested.
bool isDataKind(ReportBand::Kind kind) { return kind == ReportBand::Kind::Data || kind == ReportBand::Kind::SubDetail; }
}

QSizeF PageSetup::Size() const
{
    // customSize counts as portrait like the named papers, so the swap applies to all three: A5 is
    // 148 x 210 and becomes 210 x 148 in landscape.
    QSizeF s = paper == Paper::A4 ? QSizeF(210, 297) : paper == Paper::A5 ? QSizeF(148, 210) : customSize;
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

QPageLayout PageSetup::PageLayout() const
{
    // ExactMatch keeps a custom size as given; a fuzzy match could turn it into a standard paper
    // of nearly the same size.
    const QPageSize size = paper == Paper::A4   ? QPageSize(QPageSize::A4)
                           : paper == Paper::A5 ? QPageSize(QPageSize::A5)
                                                : QPageSize(customSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, orientation, QMarginsF(), QPageLayout::Millimeter);
}

ReportElement ReportElement::Text(QString name, QRectF rect, QString text, ReportFont font, Qt::Alignment align)
{
    ReportElement e;
    e.kind = Kind::Text;
    e.name = std::move(name);
    e.rect = rect;
    e.text = std::move(text);
    e.font = std::move(font);
    e.align = align;
    return e;
}

ReportElement ReportElement::Line(QRectF rect, double width)
{
    ReportElement e;
    e.kind = Kind::Line;
    // A rect of zero height gives a horizontal line, one of zero width a vertical line.
    e.rect = rect;
    e.lineWidth = width;
    return e;
}

ReportElement ReportElement::Frame(QRectF rect, int sides, QColor fill)
{
    ReportElement e;
    e.kind = Kind::Rect;
    e.rect = rect;
    e.frame = sides;
    e.fill = fill;
    return e;
}

ReportElement ReportElement::Picture(QString name, QRectF rect)
{
    ReportElement e;
    e.kind = Kind::Picture;
    e.name = std::move(name);
    // The image stays null here and has to be set on the element afterwards.
    e.rect = rect;
    return e;
}

ReportElement ReportElement::Barcode(QString name, QRectF rect, Symbology symbology, QString text)
{
    ReportElement e;
    e.kind = Kind::Barcode;
    e.name = std::move(name);
    e.rect = rect;
    e.symbology = symbology;
    e.text = std::move(text);
    return e;
}

// The pointer goes into the bands vector, so adding or removing bands can leave it dangling. Gives
// null when no band has the name.
const ReportBand *ReportLayout::FindBand(const QString &name) const
{
    for (const ReportBand &b : bands)
        if (b.name == name) return &b;
    return nullptr;
}

void ReportLayout::Validate() const
{
    QSet<QString> names;
    QSet<QString> children;
    for (const ReportBand &b : bands) {
        if (b.name.isEmpty()) throw layoutError(*this, QStringLiteral("banda sem nome."));
        if (names.contains(b.name)) throw layoutError(*this, QStringLiteral("banda %1 repetida.").arg(b.name));
        names.insert(b.name);
    }
    // An empty target fails here too, because the loop above has refused bands without a name. So
    // a sub-detail must have a master, and a header or footer a data band.
    const auto need = [&](const ReportBand &b, const QString &target, const QString &role, auto ok) {
        const ReportBand *t = FindBand(target);
        if (!t || !ok(*t))
            throw layoutError(*this, QStringLiteral("a banda %1 indica %2 \"%3\" inválida.").arg(b.name, role, target));
    };
    for (const ReportBand &b : bands) {
        if (!b.child.isEmpty()) {
            need(b, b.child, QStringLiteral("filha"), [](const ReportBand &t) { return t.kind == ReportBand::Kind::Child; });
            if (children.contains(b.child))
                throw layoutError(*this, QStringLiteral("a banda %1 é filha de mais de uma banda.").arg(b.child));
            children.insert(b.child);
        }
        if (b.kind == ReportBand::Kind::SubDetail)
            need(b, b.master, QStringLiteral("mestre"), [](const ReportBand &t) { return isDataKind(t.kind); });
        if (b.kind == ReportBand::Kind::DataHeader || b.kind == ReportBand::Kind::DataFooter)
            need(b, b.dataBand, QStringLiteral("banda de dados"), [](const ReportBand &t) { return isDataKind(t.kind); });
        if (b.height < 0) throw layoutError(*this, QStringLiteral("a banda %1 tem altura negativa.").arg(b.name));
    }
    // A sub-detail chain that comes back to itself would repeat without end.
    for (const ReportBand &b : bands) {
        const ReportBand *m = &b;
        for (int depth = 0; m && m->kind == ReportBand::Kind::SubDetail; ++depth) {
            // A chain without a loop visits each band at most once, so a depth above the band
            // count proves a loop. With two sub-details that are each other's master, depths 0 to
            // 2 pass and depth 3 throws.
            if (depth > int(bands.size())) throw layoutError(*this, QStringLiteral("a banda %1 é mestre de si mesma.").arg(b.name));
            m = FindBand(m->master);
        }
    }
    const QSizeF size = page.Size();
    // Equality is refused as well, since it leaves an area of zero. The default margins on
    // portrait A4 leave 200 x 277 mm.
    if (size.width() <= page.margins.left() + page.margins.right() ||
        size.height() <= page.margins.top() + page.margins.bottom())
        throw layoutError(*this, QStringLiteral("as margens não deixam espaço na página."));
}
