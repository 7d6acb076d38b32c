/*
 * Reads a JSON report template into a ReportLayout and throws at the first fault, giving the path
 * of the key concerned. ReportLayoutFromJson reads the root and the page, readBand each band and
 * readElement each element. Each wraps its JSON object in a Node, which first checks the keys and
 * then hands out typed values or fallbacks. Fonts pass down from report to band to element, each
 * level overriding only the keys it gives. The layout's own Validate runs last, over the finished
 * result.
 */
#include "platform/print/ReportJson.h"

#include "platform/values/Exception.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QRegularExpression>

#include <initializer_list>
#include <utility>
#include <vector>

namespace {
// Because it never returns, Choice can end in it without a return value, and readElement can go on
// knowing that kind was set.
[[noreturn]] void refuse(const QString &where, const QString &what)
{
    throw Exception(QStringLiteral("Modelo de relatório inválido: %1 %2").arg(where, what));
}

// One JSON object whose keys are checked against a list as they are read.
class Node {
public:
    // Keys are checked before any value is read, so a misspelt optional key is refused instead of
    // silently giving way to its default. The key list is needed only during construction and is
    // not kept.
    Node(QJsonObject object, QString path, const std::vector<const char *> &keys) : fObject(std::move(object)), fPath(std::move(path))
    {
        for (auto it = fObject.begin(); it != fObject.end(); ++it) {
            bool known = false;
            for (const char *k : keys) known = known || it.key() == QLatin1String(k);
            if (!known) refuse(At(it.key()), QStringLiteral("não é uma chave conhecida."));
        }
    }
    // Paths grow as nodes nest, for example "bands[0].elements[2].font.size"; the root's path is
    // empty, so its keys stand alone.
    QString At(const QString &key) const { return fPath.isEmpty() ? key : fPath + QLatin1Char('.') + key; }
    bool Has(const char *key) const { return fObject.contains(QLatin1String(key)); }
    QJsonValue Value(const char *key) const { return fObject.value(QLatin1String(key)); }

    // The fallback is for a missing key only. A key that is present with another type is refused,
    // and so is null, as it counts as present.
    QString Text(const char *key, const QString &fallback = {}) const
    {
        if (!Has(key)) return fallback;
        if (!Value(key).isString()) refuse(At(key), QStringLiteral("deve ser um texto."));
        return Value(key).toString();
    }
    double Number(const char *key, double fallback) const
    {
        if (!Has(key)) return fallback;
        // JSON has one number type, so 10 and 10.5 both pass, while "10" in quotes is refused.
        if (!Value(key).isDouble()) refuse(At(key), QStringLiteral("deve ser um número."));
        return Value(key).toDouble();
    }
    bool Flag(const char *key, bool fallback) const
    {
        if (!Has(key)) return fallback;
        if (!Value(key).isBool()) refuse(At(key), QStringLiteral("deve ser true ou false."));
        return Value(key).toBool();
    }
    // Unlike the other readers this one has no fallback: a missing key is refused too, so callers
    // test Has first for an optional object.
    QJsonObject Object(const char *key) const
    {
        if (!Value(key).isObject()) refuse(At(key), QStringLiteral("deve ser um objeto."));
        return Value(key).toObject();
    }
    QJsonArray Array(const char *key) const
    {
        // A missing list reads as an empty one, so a report without bands or a band without
        // elements gets through this reader.
        if (!Has(key)) return {};
        if (!Value(key).isArray()) refuse(At(key), QStringLiteral("deve ser uma lista."));
        return Value(key).toArray();
    }
    // One of the names, as its index in `names`.
    template <class T> T Choice(const char *key, std::initializer_list<std::pair<const char *, T>> names, T fallback) const
    {
        if (!Has(key)) return fallback;
        const QString v = Text(key);
        // The comparison is exact, letter case included: "Left" is refused where "left" is
        // accepted.
        for (const auto &[n, value] : names)
            if (v == QLatin1String(n)) return value;
        refuse(At(key), QStringLiteral("tem o valor desconhecido \"%1\".").arg(v));
    }
    // A missing key gives an invalid QColor, which callers must be ready for. The pattern is
    // narrower than what QColor itself accepts, so colour names and short forms such as "#FFF" are
    // refused.
    QColor Colour(const char *key) const
    {
        if (!Has(key)) return {};
        const QString v = Text(key);
        static const QRegularExpression rgb(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!rgb.match(v).hasMatch()) refuse(At(key), QStringLiteral("deve ser uma cor \"#RRGGBB\"."));
        return QColor(v);
    }
    int Frame(const char *key) const
    {
        if (!Has(key)) return FrameNone;
        const QJsonValue v = Value(key);
        if (v.isString() && v.toString() == QLatin1String("all")) return FrameAll;
        if (v.isString() && v.toString() == QLatin1String("none")) return FrameNone;
        if (!v.isArray()) refuse(At(key), QStringLiteral("deve ser \"all\", \"none\" ou uma lista de lados."));
        // Sides add up as bits: ["left", "top"] gives FrameLeft | FrameTop. An empty list gives
        // FrameNone, and naming a side twice changes nothing.
        int sides = FrameNone;
        for (const QJsonValue &side : v.toArray()) {
            // An entry that is not a string turns into empty text and is refused below as an
            // unknown side.
            const QString s = side.toString();
            if (s == QLatin1String("left")) sides |= FrameLeft;
            else if (s == QLatin1String("top")) sides |= FrameTop;
            else if (s == QLatin1String("right")) sides |= FrameRight;
            else if (s == QLatin1String("bottom")) sides |= FrameBottom;
            else refuse(At(key), QStringLiteral("tem o lado desconhecido \"%1\".").arg(s));
        }
        return sides;
    }

private:
    QJsonObject fObject;
    QString fPath;
};

// The font comes in by value as the inherited one. With 10 pt inherited, {"bold": true} gives a
// bold 10 pt font of the same family, and the parent's copy stays as it was.
ReportFont readFont(const Node &parent, const char *key, ReportFont font)
{
    if (!parent.Has(key)) return font;
    const Node n(parent.Object(key), parent.At(key), {"family", "size", "bold", "italic", "underline", "strikeOut"});
    font.family = n.Text("family", font.family);
    font.size = n.Number("size", font.size);
    font.bold = n.Flag("bold", font.bold);
    font.italic = n.Flag("italic", font.italic);
    font.underline = n.Flag("underline", font.underline);
    font.strikeOut = n.Flag("strikeOut", font.strikeOut);
    // Checked after merging, so it covers the size that will really be used, given here or
    // inherited.
    if (font.size <= 0) refuse(n.At("size"), QStringLiteral("deve ser maior que zero."));
    return font;
}

// The type is read first because it decides which keys the Node allows; the element's font starts
// from the band's.
ReportElement readElement(const QJsonValue &value, const QString &path, const ReportFont &bandFont)
{
    if (!value.isObject()) refuse(path, QStringLiteral("deve ser um objeto."));
    const QJsonObject o = value.toObject();
    // A missing type, or one that is not a string, becomes empty text and is refused by the last
    // branch below.
    const QString type = o.value(QLatin1String("type")).toString();
    using K = ReportElement::Kind;
    K kind;
    std::vector<const char *> keys;
// The keys shared by all element types, spliced into each list. A key added here is accepted for
// every type, but still has to be read below.
#define NERP_COMMON "type", "name", "left", "top", "width", "height", "visible"
    if (type == QLatin1String("text")) {
        kind = K::Text;
        keys = {NERP_COMMON, "text", "font", "align", "valign", "wrap", "grow", "color", "fill", "frame", "lineWidth"};
    } else if (type == QLatin1String("line")) {
        kind = K::Line;
        keys = {NERP_COMMON, "lineWidth"};
    } else if (type == QLatin1String("rect")) {
        kind = K::Rect;
        keys = {NERP_COMMON, "fill", "frame", "lineWidth"};
    } else if (type == QLatin1String("picture")) {
        kind = K::Picture;
        keys = {NERP_COMMON, "keepAspect"};
    } else if (type == QLatin1String("barcode")) {
        kind = K::Barcode;
        keys = {NERP_COMMON, "text", "symbology", "showText"};
    } else {
        refuse(path + QStringLiteral(".type"), QStringLiteral("tem o valor desconhecido \"%1\".").arg(type));
    }
#undef NERP_COMMON
    // From here on one run of reads serves all types. A key foreign to the type has already been
    // refused, so reading it below just yields its fallback: a line never has text, and "text" on
    // a line throws.
    const Node n(o, path, keys);
    ReportElement e;
    e.kind = kind;
    e.name = n.Text("name");
    e.rect = QRectF(n.Number("left", 0), n.Number("top", 0), n.Number("width", 0), n.Number("height", 0));
    e.visible = n.Flag("visible", true);
    e.text = n.Text("text");
    e.font = readFont(n, "font", bandFont);
    const Qt::Alignment h = n.Choice<Qt::Alignment>(
        "align", {{"left", Qt::AlignLeft}, {"center", Qt::AlignHCenter}, {"right", Qt::AlignRight}}, Qt::AlignLeft);
    const Qt::Alignment v = n.Choice<Qt::Alignment>(
        "valign", {{"top", Qt::AlignTop}, {"center", Qt::AlignVCenter}, {"bottom", Qt::AlignBottom}}, Qt::AlignTop);
    // The horizontal and vertical flags are read from separate keys and joined, so giving only
    // "valign" keeps the text at the left.
    e.align = h | v;
    e.wrap = n.Flag("wrap", true);
    e.grow = n.Flag("grow", false);
    // Colour returns an invalid colour for a missing key, which would overwrite the element's
    // default text colour. For fill just below, that invalid value is stored as it is.
    if (n.Has("color")) e.color = n.Colour("color");
    e.fill = n.Colour("fill");
    e.frame = n.Frame("frame");
    // The fallback is the value the new element already holds, so the default is defined in one
    // place.
    e.lineWidth = n.Number("lineWidth", e.lineWidth);
    e.keepAspect = n.Flag("keepAspect", true);
    e.symbology = n.Choice<Symbology>("symbology",
                                      {{"code128", Symbology::Code128}, {"gs1-128", Symbology::Gs1_128},
                                       {"ean13", Symbology::Ean13}, {"qrcode", Symbology::QrCode},
                                       {"code128a", Symbology::Code128A}},
                                      Symbology::Code128);
    e.showText = n.Flag("showText", false);
    return e;
}

// The band's merged font is not stored in the band; it serves only as the starting font of its
// elements.
ReportBand readBand(const QJsonValue &value, const QString &path, const ReportFont &reportFont)
{
    if (!value.isObject()) refuse(path, QStringLiteral("deve ser um objeto."));
    const Node n(value.toObject(), path,
                 {"name", "kind", "height", "visible", "child", "dataSet", "master", "dataBand", "pageBreakBefore",
                  "reprintOnNewPage", "shiftRows", "fill", "stripeFill", "frame", "frameWidth", "font", "elements"});
    using K = ReportBand::Kind;
    ReportBand b;
    b.name = n.Text("name");
    // The kind is the one key a band must have. Without this check Choice would quietly return its
    // fallback and make the band a data band.
    if (!n.Has("kind")) refuse(n.At("kind"), QStringLiteral("falta."));
    b.kind = n.Choice<K>("kind",
                         {{"pageHeader", K::PageHeader}, {"reportTitle", K::ReportTitle}, {"dataHeader", K::DataHeader},
                          {"data", K::Data}, {"subDetail", K::SubDetail}, {"dataFooter", K::DataFooter},
                          {"child", K::Child}, {"summary", K::Summary}},
                         K::Data);
    b.height = n.Number("height", 0);
    b.visible = n.Flag("visible", true);
    b.child = n.Text("child");
    b.dataSet = n.Text("dataSet");
    b.master = n.Text("master");
    b.dataBand = n.Text("dataBand");
    b.pageBreakBefore = n.Flag("pageBreakBefore", false);
    b.reprintOnNewPage = n.Flag("reprintOnNewPage", false);
    b.shiftRows = n.Flag("shiftRows", false);
    b.fill = n.Colour("fill");
    b.stripeFill = n.Colour("stripeFill");
    b.frame = n.Frame("frame");
    b.frameWidth = n.Number("frameWidth", b.frameWidth);
    const ReportFont font = readFont(n, "font", reportFont);
    const QJsonArray elements = n.Array("elements");
    for (qsizetype i = 0; i < elements.size(); ++i)
        b.elements.push_back(readElement(elements[i], n.At(QStringLiteral("elements[%1]").arg(i)), font));
    return b;
}
}

ReportLayout ReportLayoutFromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Text that is not JSON at all is reported with the parser's own message and position, since
    // there is no key path to name yet.
    if (error.error != QJsonParseError::NoError)
        throw Exception(QStringLiteral("Modelo de relatório inválido: %1 (posição %2).").arg(error.errorString()).arg(error.offset));
    if (!doc.isObject()) refuse(QStringLiteral("o documento"), QStringLiteral("deve ser um objeto."));
    const Node root(doc.object(), QString(), {"name", "page", "font", "bands"});
    ReportLayout layout;
    layout.name = root.Text("name");
    if (root.Has("page")) {
        const Node page(root.Object("page"), root.At(QStringLiteral("page")), {"paper", "width", "height", "orientation", "margins"});
        using P = PageSetup::Paper;
        layout.page.paper = page.Choice<P>("paper", {{"A4", P::A4}, {"A5", P::A5}, {"custom", P::Custom}}, P::A4);
        // Width and height are read for every paper but required only for "custom". isEmpty is
        // true when either is zero or less, so a width of 80 without a height is refused.
        layout.page.customSize = QSizeF(page.Number("width", 0), page.Number("height", 0));
        if (layout.page.paper == P::Custom && layout.page.customSize.isEmpty())
            refuse(page.At(QStringLiteral("paper")), QStringLiteral("\"custom\" pede width e height."));
        layout.page.orientation = page.Choice<QPageLayout::Orientation>(
            "orientation", {{"portrait", QPageLayout::Portrait}, {"landscape", QPageLayout::Landscape}}, QPageLayout::Portrait);
        if (page.Has("margins")) {
            const Node m(page.Object("margins"), page.At(QStringLiteral("margins")), {"left", "top", "right", "bottom"});
            // Margins can be given in part: {"left": 5} changes the left one and keeps the
            // layout's defaults for the other three.
            const QMarginsF d = layout.page.margins;
            layout.page.margins = QMarginsF(m.Number("left", d.left()), m.Number("top", d.top()), m.Number("right", d.right()),
                                            m.Number("bottom", d.bottom()));
        }
    }
    const ReportFont font = readFont(root, "font", ReportFont());
    const QJsonArray bands = root.Array("bands");
    for (qsizetype i = 0; i < bands.size(); ++i)
        layout.bands.push_back(readBand(bands[i], QStringLiteral("bands[%1]").arg(i), font));
    // Must come after the loop: a band may name its child, master or data band before that band
    // appears in the list, so only now are all of them present.
    layout.Validate();
    return layout;
}
