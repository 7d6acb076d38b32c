/*
 * Lays a report out into pages by walking its bands once while moving through the data sets. A
 * band goes through print, which runs its hook and adds up its sums, build, which evaluates the
 * texts and grows the boxes, place, which finds or opens a page, and put, which stores the items.
 * The bands share the vertical position, the row number, the running sums and the headings to
 * repeat, so the printing order decides what each text shows. Page numbers go in as marks and are
 * replaced once all pages exist.
 */
#include "platform/print/PageReport.h"

#include "platform/db/DataSet.h"
#include "platform/print/Barcode.h"
#include "platform/print/TextLines.h"
#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace {
// Slack for sums of heights: without it, rounding could push a band that exactly fits to the next
// page.
constexpr double Epsilon = 0.01;
constexpr double PaddingX = 0.5;  // between a text and the sides of its box
constexpr double PaddingY = 0.2;
// Stand-ins for the page numbers until the pages are counted.
constexpr QChar PageMark(0xE000);
// Both marks are private-use characters, which ordinary text does not contain, so replacing them
// later touches nothing else.
constexpr QChar PageCountMark(0xE001);

bool isData(const ReportBand &b) { return b.kind == ReportBand::Kind::Data || b.kind == ReportBand::Kind::SubDetail; }

// Null gives an empty text whatever the pattern; kinds other than numbers and dates ignore the
// pattern.
QString formatValue(const Variant &v, const QString &pattern)
{
    switch (v.kind()) {
    case Variant::Kind::Null: return QString();
    case Variant::Kind::Currency: return FormatFloat(pattern, v.toCurrency());
    case Variant::Kind::Integer: return FormatFloat(pattern, Currency::fromInt(v.toInt64()));
    case Variant::Kind::Double: return FormatFloat(pattern, v.toDouble());
    case Variant::Kind::DateTime: {
        const TDateTime d = v.toDateTime();
        return FormatDateTime(pattern, QDateTime(d.toDate(), d.toTime()));
    }
    default: return v.toString();
    }
}

// A band instance before it is placed: items with their top relative to the band.
struct Instance {
    std::vector<PreparedItem> items;
    double height = 0;
};

}

// One run of Prepare: walks the bands in printing order and fills the pages.
class ReportPreparer {
public:
    // Works on the report's own layout, not a copy: what a hook changes in a band stays for the
    // following rows and for the next Prepare.
    explicit ReportPreparer(PageReport &report) : r(report), L(report.fLayout) {}

    PreparedReport Run()
    {
        out.title = r.fTitle.isEmpty() ? L.name : r.fTitle;
        out.pageLayout = L.page.PageLayout();
        const QSizeF size = L.page.Size();
        left = L.page.margins.left();
        width = size.width() - L.page.margins.left() - L.page.margins.right();
        bottom = size.height() - L.page.margins.bottom();
        // Must come before anything prints, because print adds up only the fields found here.
        collectSums();
        // Needs the measures set above, and prints the page headers, so these stand above the
        // report title.
        newPage();
        for (ReportBand &b : L.bands)
            if (b.kind == ReportBand::Kind::ReportTitle) print(b, false);
        for (ReportBand &b : L.bands)
            if (b.kind == ReportBand::Kind::Data) runData(b);
        for (ReportBand &b : L.bands)
            if (b.kind == ReportBand::Kind::Summary) print(b, false);
        numberPages();
        return std::move(out);
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        throw Exception(QStringLiteral("Relatório %1: %2").arg(L.name, what));
    }

    // The "dataSet.field" pairs some text adds up, by data set.
    void collectSums()
    {
        static const QRegularExpression sum(QStringLiteral("\\[\\s*SUM\\(\\s*([^.\\s\\]]+)\\.([^)\\s\\]]+)\\s*\\)"));
        for (const ReportBand &b : L.bands)
            for (const ReportElement &e : b.elements)
                for (auto it = sum.globalMatch(e.text); it.hasNext();) {
                    const auto m = it.next();
                    // A field summed in two texts is listed once; listed twice, a row worth 10
                    // would add 20 to its sum.
                    if (!sumFields.values(m.captured(1)).contains(m.captured(2))) sumFields.insert(m.captured(1), m.captured(2));
                }
    }

    TDataSet *dataSet(const QString &name) const
    {
        TDataSet *ds = r.fDataSets.value(name);
        if (!ds) fail(QStringLiteral("conjunto de dados \"%1\" não informado.").arg(name));
        return ds;
    }

    void runData(ReportBand &data)
    {
        // What the enclosing row printed just before this run, and this run's headers, lead into
        // its rows: marked for reprinting, they head every page the rows go on to.
        std::vector<Reprint> heads = std::move(pending);
        // A moved-from vector has no certain content; it must be empty before this run's headers
        // add theirs.
        pending.clear();
        for (ReportBand &b : L.bands)
            if (b.kind == ReportBand::Kind::DataHeader && b.dataBand == data.name) print(b, false);
        heads.insert(heads.end(), std::make_move_iterator(pending.begin()), std::make_move_iterator(pending.end()));
        pending.clear();
        // Remembered so that the end of this run drops its own headings and keeps those of the
        // enclosing runs.
        const size_t outerReprints = reprints.size();
        reprints.insert(reprints.end(), std::make_move_iterator(heads.begin()), std::make_move_iterator(heads.end()));
        const int outerLine = line;
        // Sums restart with each run, so a sub-detail counts per master row. The footer prints
        // before the next reset and still sees the whole total.
        for (const QString &field : sumFields.values(data.dataSet)) sums[data.dataSet + QLatin1Char('.') + field] = Currency();
        const auto row = [&](int n) {
            line = n;
            print(data, false);
            for (ReportBand &sub : L.bands)
                if (sub.kind == ReportBand::Kind::SubDetail && sub.master == data.name) runData(sub);
            // What this row marked and no sub-detail took is dropped; otherwise it would head the
            // next row's sub-detail as well.
            pending.clear();
            line = n;
        };
        if (data.dataSet.isEmpty()) {
            row(1);
        } else {
            TDataSet *ds = dataSet(data.dataSet);
            if (!ds->Active()) fail(QStringLiteral("conjunto de dados \"%1\" fechado.").arg(data.dataSet));
            int n = 0;
            // A sub-detail starts again at its first record for each master row. The cursor is
            // left at the end, so a caller that shows the same data set has to restore it.
            for (ds->First(); !ds->Eof(); ds->Next()) row(++n);
        }
        // Cut back before the footers: a footer that opens a new page does not get the headings of
        // rows that have ended.
        reprints.resize(outerReprints);
        for (ReportBand &b : L.bands)
            if (b.kind == ReportBand::Kind::DataFooter && b.dataBand == data.name) print(b, false);
        // Back to the enclosing row's number, which a nested run has overwritten.
        line = outerLine;
    }

    void print(ReportBand &band, bool asChild)
    {
        // The hook runs before the band's visibility is read and before its values are added, so
        // it can hide a single row, which then stays out of the sums too.
        if (const auto hook = r.fHooks.constFind(band.name); hook != r.fHooks.cend()) {
            PageReport::BandEvent event{r, band, line};
            (*hook)(event);
        }
        if (band.visible) {
            // At the top of the body the break is already met; obeying it there would leave a page
            // without a body.
            if (band.pageBreakBefore && !inHeader && !atTop()) newPage();
            // Added before the texts are evaluated, so a SUM inside the row includes that row:
            // values 10, 20 and 5 show 10, 30 and 35.
            if (isData(band) && !band.dataSet.isEmpty()) {
                TDataSet *ds = dataSet(band.dataSet);
                for (const QString &field : sumFields.values(band.dataSet))
                    sums[band.dataSet + QLatin1Char('.') + field] += ds->FieldByName(field).GetAsCurrency();
            }
            Instance inst = build(band);
            // Copied before place takes the items away. It only waits here; the next data run
            // makes it a heading.
            if (band.reprintOnNewPage && !inHeader) pending.push_back({inst, band.name});
            place(std::move(inst), band.name);
        } else if (!asChild) {
            // A hidden band takes its child with it, unless it is a child itself: then the chain
            // goes on below it.
            return;
        }
        if (!band.child.isEmpty()) print(r.Band(band.child), true);
    }

    // Texts -------------------------------------------------------------------------------

    QString evaluate(const QString &text, const QString &where) const
    {
        QString result;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c != QLatin1Char('[')) {
                result += c;
                continue;
            }
            // The escape LiteralText writes: "[[" gives one "[", and a "]" outside an expression
            // is copied like any other character.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('[')) {
                result += c;
                ++i;
                continue;
            }
            // The first "]" closes the expression, so a format pattern cannot contain one.
            const qsizetype end = text.indexOf(QLatin1Char(']'), i);
            if (end < 0) fail(QStringLiteral("\"[\" sem \"]\" em %1.").arg(where));
            result += resolve(text.mid(i + 1, end - i - 1), where);
            i = end;
        }
        return result;
    }

    QString resolve(const QString &expression, const QString &where) const
    {
        // Only the first colon separates name and pattern: "itens.HORA:hh:nn" gives the name
        // "itens.HORA" and the pattern "hh:nn".
        const qsizetype colon = expression.indexOf(QLatin1Char(':'));
        const QString name = (colon < 0 ? expression : expression.left(colon)).trimmed();
        const QString pattern = colon < 0 ? QString() : expression.mid(colon + 1);
        if (name == QLatin1String("PAGE")) return PageMark;
        if (name == QLatin1String("TOTALPAGES")) return PageCountMark;
        if (name == QLatin1String("LINE")) return QString::number(line);
        static const QRegularExpression sum(QStringLiteral("^SUM\\(\\s*([^.\\s]+)\\.(\\S+?)\\s*\\)$"));
        if (const auto m = sum.match(name); m.hasMatch()) {
            // A sum whose data set has not run yet reads as a default Currency, the value runData
            // also starts from.
            const Currency total = sums.value(m.captured(1) + QLatin1Char('.') + m.captured(2));
            return FormatFloat(pattern.isEmpty() ? QStringLiteral("#,##0.00") : pattern, total);
        }
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        if (dot > 0) {
            TDataSet *ds = r.fDataSets.value(name.left(dot));
            TField *field = ds ? ds->FindField(name.mid(dot + 1)) : nullptr;
            if (!field) fail(QStringLiteral("campo \"%1\" desconhecido em %2.").arg(name, where));
            // Checked after the field look-up, so a wrong field name fails even when there are no
            // rows; a known field of a closed or empty data set prints nothing.
            if (!ds->Active() || ds->IsEmpty()) return QString();
            return pattern.isEmpty() ? field->DisplayText() : formatValue(field->GetAsVariant(), pattern);
        }
        const auto v = r.fVariables.constFind(name);
        if (v == r.fVariables.cend()) fail(QStringLiteral("variável \"%1\" desconhecida em %2.").arg(name, where));
        return pattern.isEmpty() ? v->toString() : formatValue(*v, pattern);
    }

    // Band instances ----------------------------------------------------------------------

    // The items of one element at its design place, and how much taller its text made it.
    struct Laid {
        const ReportElement *element;
        std::vector<PreparedItem> items;
        double growth = 0;
        // Stays 0 in lay; build fills it in once the growth of all elements is known.
        double shift = 0;
    };

    Laid lay(const ReportBand &band, const ReportElement &e) const
    {
        Laid laid{&e, {}, 0, 0};
        // Only the left margin is added here; the top stays relative to the band until put adds
        // the page position.
        const QRectF rect = e.rect.translated(left, 0);
        const QString where = QStringLiteral("%1.%2").arg(band.name, e.name.isEmpty() ? QStringLiteral("?") : e.name);
        switch (e.kind) {
        case ReportElement::Kind::Text: {
            PreparedItem text;
            text.kind = PreparedItem::Kind::Text;
            text.font = e.font;
            text.color = e.color;
            text.align = e.align;
            text.padding = PaddingX;
            const TextMetrics m = MetricsOf(e.font);
            // Lines break at the box width less the padding on both sides: a 30 mm box gives them
            // 29 mm.
            text.lines = BreakLines(evaluate(e.text, where), e.font, rect.width() - 2 * PaddingX, e.wrap);
            double height = rect.height();
            // Three lines of 4 mm need 12.4 mm with the padding; a growing box designed 10 mm high
            // reports a growth of 2.4.
            const double needed = double(text.lines.size()) * m.lineHeight + 2 * PaddingY;
            if (e.grow && needed > height) {
                laid.growth = needed - height;
                height = needed;
            } else {
                // A box that does not grow shows the lines that fit, and at least one.
                while (text.lines.size() > 1 && double(text.lines.size()) * m.lineHeight + 2 * PaddingY > height + Epsilon)
                    text.lines.pop_back();
            }
            const double used = double(text.lines.size()) * m.lineHeight;
            // For 4 mm of text in a 10 mm box the first line starts at 5.8 when bottom-aligned, at
            // 3 when centred and at 0.2 otherwise.
            const double top = e.align & Qt::AlignBottom    ? height - PaddingY - used
                               : e.align & Qt::AlignVCenter ? (height - used) / 2
                                                            : PaddingY;
            for (PreparedLine &l : text.lines) l.baseline += top;
            text.rect = QRectF(rect.left(), rect.top(), rect.width(), height);
            // The box goes in ahead of its text, so drawing in list order keeps the fill behind
            // the letters.
            if (e.fill.isValid() || e.frame != FrameNone) laid.items.push_back(box(text.rect, e.fill, e.frame, e.lineWidth));
            laid.items.push_back(std::move(text));
            break;
        }
        case ReportElement::Kind::Line: {
            PreparedItem l;
            l.kind = PreparedItem::Kind::Line;
            l.rect = rect;
            l.lineWidth = e.lineWidth;
            laid.items.push_back(std::move(l));
            break;
        }
        case ReportElement::Kind::Rect:
            laid.items.push_back(box(rect, e.fill, e.frame, e.lineWidth));
            break;
        case ReportElement::Kind::Picture: {
            // A null image leaves no item, yet its element still counts towards the band's height
            // in build.
            if (e.image.isNull()) break;
            PreparedItem p;
            p.kind = PreparedItem::Kind::Image;
            p.image = e.image;
            QSizeF s = rect.size();
            // A picture of 200 x 100 pixels in a 40 x 40 mm box becomes 40 x 20 mm, at the box's
            // top left corner.
            if (e.keepAspect) s = QSizeF(e.image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
            p.rect = QRectF(rect.topLeft(), s);
            laid.items.push_back(std::move(p));
            break;
        }
        case ReportElement::Kind::Barcode: {
            const QString data = evaluate(e.text, where);
            if (!data.isEmpty()) laid.items = DrawBarcode(e.symbology, data, rect, e.showText);
            break;
        }
        }
        return laid;
    }

    static PreparedItem box(const QRectF &rect, const QColor &fill, int frame, double width)
    {
        PreparedItem b;
        b.kind = PreparedItem::Kind::Rect;
        b.rect = rect;
        b.fill = fill;
        b.frame = frame;
        b.lineWidth = width;
        return b;
    }

    Instance build(const ReportBand &band) const
    {
        std::vector<Laid> laid;
        for (const ReportElement &e : band.elements)
            if (e.visible) laid.push_back(lay(band, e));
        // What stands under a grown text (and overlaps it sideways) moves down with it.
        std::vector<size_t> byTop(laid.size());
        for (size_t i = 0; i < laid.size(); ++i) byTop[i] = i;
        // Going from top to bottom, the shift of an element is final before those below it build
        // on it.
        std::stable_sort(byTop.begin(), byTop.end(),
                         [&](size_t a, size_t b) { return laid[a].element->rect.top() < laid[b].element->rect.top(); });
        for (size_t j : byTop) {
            const QRectF rj = laid[j].element->rect;
            for (size_t i : byTop) {
                const QRectF ri = laid[i].element->rect;
                // Only a grown element that ends above this one's top, by the design places,
                // pushes it; one standing beside it does not.
                if (i == j || laid[i].growth <= 0 || ri.bottom() > rj.top() + Epsilon) continue;
                // With shiftRows the sideways overlap does not matter: everything below a grown
                // text moves.
                if (!band.shiftRows && (ri.right() <= rj.left() + Epsilon || rj.right() <= ri.left() + Epsilon)) continue;
                // Growth adds up along a chain and not side by side: a text grown by 4 above one
                // grown by 2 moves the element below both by 6, while two neighbours grown by 4
                // and 3 move it by 4.
                laid[j].shift = std::max(laid[j].shift, laid[i].shift + laid[i].growth);
            }
        }
        Instance inst;
        // The design height is the least; an element ending at 5 mm that grew by 4 makes a 5 mm
        // band 9 mm high.
        inst.height = band.height;
        for (const Laid &l : laid)
            inst.height = std::max(inst.height, l.element->rect.bottom() + l.shift + l.growth);
        const QRectF area(left, 0, width, inst.height);
        // Stripes fall on the odd rows, 1, 3, 5 and so on; the other rows keep the band's plain
        // fill.
        const QColor fill = band.stripeFill.isValid() && isData(band) && line % 2 == 1 ? band.stripeFill : band.fill;
        // The fill goes in before the elements and the band's frame after them, so neither hides
        // the wrong part when drawn in order.
        if (fill.isValid()) inst.items.push_back(box(area, fill, FrameNone, 0));
        for (Laid &l : laid)
            for (PreparedItem &item : l.items) {
                item.rect.translate(0, l.shift);
                inst.items.push_back(std::move(item));
            }
        if (band.frame != FrameNone) inst.items.push_back(box(area, QColor(), band.frame, band.frameWidth));
        return inst;
    }

    // Pages -------------------------------------------------------------------------------

    bool atTop() const { return y <= bodyTop + Epsilon; }

    // Opens a page with its page headers and then the headings of the running data bands. bodyTop
    // ends below all of these, so atTop() tells whether the body is still empty.
    void newPage()
    {
        out.pages.emplace_back();
        out.pages.back().size = L.page.Size();
        y = L.page.margins.top();
        bodyTop = y;
        // While set, place opens no page, which would call newPage again from within itself, and
        // print collects no headings for reprinting.
        inHeader = true;
        for (ReportBand &b : L.bands)
            if (b.kind == ReportBand::Kind::PageHeader) print(b, false);
        // The stored instance goes in as it was first built: its texts are not evaluated again and
        // nothing is added to the sums twice.
        for (const Reprint &r : reprints) put(r.instance, r.band);
        inHeader = false;
        bodyTop = y;
    }

    void place(Instance inst, const QString &name)
    {
        if (!inHeader) {
            // What does not fit the rest of the page moves whole to a new one; only an instance
            // taller than an empty body is split. With 180 mm of body, a plain box of 400 mm
            // prints as 180, 180 and 40.
            if (y + inst.height > bottom + Epsilon && !atTop()) newPage();
            while (y + inst.height > bottom + Epsilon) {
                auto [fits, rest] = split(std::move(inst), bottom - y);
                // Without this stop, a picture taller than the body would move whole from page to
                // page and open new ones without end.
                if (fits.items.empty() && atTop()) {
                    inst = std::move(rest);
                    break;  // nothing of it fits even a whole page: it overflows here
                }
                put(std::move(fits), name);
                newPage();
                inst = std::move(rest);
            }
        }
        put(std::move(inst), name);
    }

    // Both placed bands and repeated headings land here; it turns band-relative tops into page
    // positions and moves y down for the next band.
    void put(Instance inst, const QString &name)
    {
        PreparedPage &page = out.pages.back();
        for (PreparedItem &item : inst.items) {
            item.rect.translate(0, y);
            page.items.push_back(std::move(item));
        }
        page.bands.push_back({name, QRectF(left, y, width, inst.height)});
        y += inst.height;
    }

    // The part of an instance above `cut` and the rest, moved up to start at 0.
    static std::pair<Instance, Instance> split(Instance inst, double cut)
    {
        Instance fits, rest;
        // The upper part counts as reaching the cut even when its items end earlier, so it fills
        // the page to the bottom.
        fits.height = cut;
        for (PreparedItem &item : inst.items) {
            const QRectF r = item.rect;
            if (r.bottom() <= cut + Epsilon) {
                fits.items.push_back(std::move(item));
                continue;
            }
            if (r.top() >= cut - Epsilon) {
                item.rect.translate(0, -cut);
                rest.items.push_back(std::move(item));
                continue;
            }
            PreparedItem upper = item;
            PreparedItem lower = std::move(item);
            upper.rect.setBottom(cut);
            lower.rect = QRectF(r.left(), 0, r.width(), r.bottom() - cut);
            switch (upper.kind) {
            case PreparedItem::Kind::Text: {
                // Lines that fit stay; the first that does not starts the rest at the top.
                const TextMetrics m = MetricsOf(upper.font);
                // With the cut at 10 and 4 mm lines starting at 0.2, 4.2 and 8.2, the first two
                // stay; the third would end at 12.2, so it moves and starts the rest at 0.
                const std::vector<PreparedLine> all = std::move(upper.lines);
                upper.lines.clear();
                lower.lines.clear();
                double offset = -1;
                for (PreparedLine l : all) {
                    const double top = r.top() + l.baseline - m.ascent;
                    if (offset < 0 && top + m.lineHeight <= cut + Epsilon) {
                        upper.lines.push_back(std::move(l));
                        continue;
                    }
                    // Once set, this sends every later line to the rest as well, which keeps the
                    // lines in order.
                    if (offset < 0) offset = top;
                    l.baseline = top - offset + m.ascent;
                    // The cut-off part of the box may be lower than the lines moved into it, so it
                    // is raised to hold the last one and its padding.
                    lower.rect.setHeight(std::max(lower.rect.height(), l.baseline - m.ascent + m.lineHeight + PaddingY));
                    lower.lines.push_back(std::move(l));
                }
                break;
            }
            case PreparedItem::Kind::Rect:
                // A split box stays open at the cut: no bottom edge above it and no top edge
                // below.
                upper.frame &= ~FrameBottom;
                lower.frame &= ~FrameTop;
                break;
            case PreparedItem::Kind::Line:
                if (r.width() > Epsilon) {  // only upright lines split; others move whole
                    lower.rect = r.translated(0, -r.top());
                    rest.items.push_back(std::move(lower));
                    continue;
                }
                break;
            case PreparedItem::Kind::Image:
                // A picture is not cut: it moves whole to the top of the rest.
                lower.rect = r.translated(0, -r.top());
                rest.items.push_back(std::move(lower));
                continue;
            }
            // A text with no line above the cut leaves nothing there, so place can see that
            // nothing fitted.
            if (upper.kind != PreparedItem::Kind::Text || !upper.lines.empty()) fits.items.push_back(std::move(upper));
            rest.items.push_back(std::move(lower));
        }
        rest.height = inst.height - cut;
        // Items moved whole can reach below the plain remainder: of 50 mm cut at 20, 30 are left,
        // but a 35 mm picture that crossed the cut makes it 35.
        for (const PreparedItem &i : rest.items) rest.height = std::max(rest.height, i.rect.bottom());
        return {std::move(fits), std::move(rest)};
    }

    void numberPages()
    {
        const QString count = QString::number(out.pages.size());
        for (size_t p = 0; p < out.pages.size(); ++p) {
            const QString number = QString::number(p + 1);
            for (PreparedItem &item : out.pages[p].items)
                for (PreparedLine &l : item.lines) {
                    if (!l.text.contains(PageMark) && !l.text.contains(PageCountMark)) continue;
                    l.text.replace(PageMark, number).replace(PageCountMark, count);
                    // The digits differ in width from the marks, so the line is measured again,
                    // without wrapping: the line breaks made with the marks stay.
                    const auto relaid = BreakLines(l.text, item.font, 1e6, false);
                    l.width = relaid.empty() ? 0 : relaid.front().width;
                }
        }
    }

    PageReport &r;
    ReportLayout &L;
    PreparedReport out;
    // A band instance printed again on the pages its data band's rows go on to.
    struct Reprint {
        Instance instance;
        QString band;
    };
    std::vector<Reprint> pending;   // printed since the last data run began, waiting for it
    std::vector<Reprint> reprints;  // heading the pages of the runs going on now, outer first
    // Data set name to the fields summed from it; fixed after collectSums.
    QMultiHash<QString, QString> sumFields;
    // Running totals, keyed "dataSet.field".
    QHash<QString, Currency> sums;
    double left = 0, width = 0, bottom = 0;
    // y is where the next band goes, bodyTop where the body of the current page begins.
    double y = 0, bodyTop = 0;
    bool inHeader = false;
    int line = 0;
};

PageReport::PageReport(ReportLayout layout) : fLayout(std::move(layout)) {}

// The first band of that name wins; the reference points into the report's own layout, so changes
// through it show in the bands printed afterwards.
ReportBand &PageReport::Band(const QString &name)
{
    for (ReportBand &b : fLayout.bands)
        if (b.name == name) return b;
    throw Exception(QStringLiteral("Relatório %1: banda \"%2\" desconhecida.").arg(fLayout.name, name));
}

// Searches the elements of all bands in layout order, so of two elements with the same name only
// the first can be reached.
ReportElement &PageReport::Element(const QString &name)
{
    for (ReportBand &b : fLayout.bands)
        for (ReportElement &e : b.elements)
            if (e.name == name) return e;
    throw Exception(QStringLiteral("Relatório %1: elemento \"%2\" desconhecido.").arg(fLayout.name, name));
}

const PreparedReport &PageReport::Prepare()
{
    fLayout.Validate();
    // A new preparer for each call, so pages, sums and headings start empty; if Run throws, the
    // earlier result stays in place.
    fPrepared = ReportPreparer(*this).Run();
    return fPrepared;
}
