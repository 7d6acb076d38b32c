/*
 * Turns a statement's named markers into question marks and keeps the values bound to them. Parse
 * scans the text once and records the markers, DistinctNames reduces them to one spelling per
 * name, and Rebuild makes the parameter list from those names while carrying over the parameters
 * that remain. Names are matched in case-folded form at each of these steps, so :id and :ID share
 * one parameter.
 */
#include "platform/db/Param.h"

#include "platform/db/DatabaseError.h"

#include <unordered_set>

// Replaces the type together with the value, unlike SetValue, which converts the value to a type
// already given.
void TFDParam::Set(TFieldDataType type, Variant value)
{
    fDataType = type;
    fValue = std::move(value);
}

namespace {

// The value in the kind a parameter of that type sends; NULL stays NULL.
Variant ConvertedTo(TFieldDataType type, const Variant &v)
{
    if (v.isNull()) return v;
    switch (type) {
    case ftString: case ftMemo: case ftBlob: return Variant(v.toString());
    case ftShortint: case ftSmallint: case ftInteger: case ftLargeint: case ftAutoInc: return Variant(v.toInt64());
    case ftCurrency: case ftBCD: case ftFMTBcd: return Variant(v.toCurrency());
    case ftFloat: return Variant(v.toDouble());
    case ftBoolean: return Variant(v.toBool());
    case ftDate: case ftTime: case ftDateTime: return Variant(v.toDateTime());
    case ftUnknown: break;
    }
    return v;
}

// The type a value of that kind gives a parameter that has none; NULL gives none.
TFieldDataType TypeOf(const Variant &v)
{
    switch (v.kind()) {
    case Variant::Kind::String: return ftString;
    case Variant::Kind::Integer: return ftLargeint;
    case Variant::Kind::Currency: return ftCurrency;
    case Variant::Kind::Double: return ftFloat;
    case Variant::Kind::Boolean: return ftBoolean;
    case Variant::Kind::DateTime: return ftDateTime;
    case Variant::Kind::Null: break;
    }
    return ftUnknown;
}

}  // namespace

void TFDParam::SetDataType(TFieldDataType type)
{
    fDataType = type;
    fValue = ConvertedTo(type, fValue);
    // The array values follow the new type too, so that no execution sends a value of another
    // kind.
    for (Variant &v : fValues) v = ConvertedTo(type, v);
}

// NULL keeps the type already given (untyped it is a NULL text); a value without a type gives
// the parameter the type of its kind.
Variant TFDParam::Typed(Variant v)
{
    // The first value fixes the type: after an integer it is ftLargeint, and a text given later is
    // converted through toInt64 instead of changing the type.
    if (fDataType == ftUnknown) fDataType = v.isNull() ? ftString : TypeOf(v);
    return ConvertedTo(fDataType, v);
}

void TFDParam::SetValue(Variant v)
{
    fValue = Typed(std::move(v));
}

void TFDParam::SetValueAt(int index, Variant v)
{
    if (index < 0) throw EDatabaseError(QStringLiteral("Parâmetro '%1': índice %2 inválido").arg(fName).arg(index));
    // Indexes may come in any order: giving number 3 first grows the list to four values and
    // leaves 0 to 2 NULL.
    if (size_t(index) >= fValues.size()) fValues.resize(size_t(index) + 1);
    fValues[size_t(index)] = Typed(std::move(v));
}

Variant TFDParam::ValueAt(int index) const
{
    return index >= 0 && size_t(index) < fValues.size() ? fValues[size_t(index)] : Variant();
}

TFDParam *TFDParams::FindParam(const QString &name) const
{
    const auto it = fIndex.find(name.toCaseFolded());
    return it == fIndex.end() ? nullptr : fItems[size_t(it->second)].get();
}

TFDParam &TFDParams::ParamByName(const QString &name) const
{
    if (TFDParam *p = FindParam(name)) return *p;
    throw EDatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

// The names must already be distinct. A repeated one would find its old slot emptied by the move
// below and add a second parameter that the index never reaches.
void TFDParams::Rebuild(const QStringList &names)
{
    std::vector<std::unique_ptr<TFDParam>> items;
    std::unordered_map<QString, int> index;
    index.reserve(size_t(names.size()));
    for (const QString &name : names) {
        QString key = name.toCaseFolded();
        const auto old = fIndex.find(key);
        // The object itself moves, so references to a kept parameter stay valid and its type and
        // array values survive. Parameters whose names are gone are destroyed when the old list is
        // replaced.
        std::unique_ptr<TFDParam> kept = old == fIndex.end() ? nullptr : std::move(fItems[size_t(old->second)]);
        index.emplace(std::move(key), int(items.size()));
        items.push_back(kept ? std::move(kept) : std::make_unique<TFDParam>(name));
    }
    fItems = std::move(items);
    fIndex = std::move(index);
}

namespace {

bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

}  // namespace

TParsedSQL TParsedSQL::Parse(const QString &sql)
{
    TParsedSQL out;
    // Without a colon or a question mark there is nothing to find.
    if (!sql.contains(QLatin1Char(':')) && !sql.contains(QLatin1Char('?'))) {
        out.sql = sql;
        return out;
    }
    out.sql.reserve(sql.size());
    const QStringView texto(sql);
    const int n = int(sql.size());
    int i = 0;
    // Copies from i to the end of the quoted text that starts there, in one piece.
    auto copyQuoted = [&](QChar quote, bool backslashEscapes) {
        const int start = i++;
        while (i < n) {
            const QChar c = sql[i++];
            if (backslashEscapes && c == QLatin1Char('\\') && i < n) {
                // The character after a backslash is skipped, so an escaped quote does not close
                // the text.
                ++i;
            } else if (c == quote) {
                // A doubled quote is part of the text: 'it''s' is copied whole. A quote never
                // closed runs to the end of the statement.
                if (i < n && sql[i] == quote) ++i;
                else break;
            }
        }
        out.sql += texto.mid(start, i - start);
    };
    // The characters that may start a quoted text, a comment or a marker.
    auto special = [](QChar c) {
        switch (c.unicode()) {
        case '\'': case '"': case '`': case '#': case '-': case '/': case ':': case '?': return true;
        default: return false;
        }
    };
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            copyQuoted(c, true);
        } else if (c == QLatin1Char('`')) {
            // In MySQL a backslash is an ordinary character inside grave accents.
            copyQuoted(c, false);
        } else if (c == QLatin1Char('#') || (c == QLatin1Char('-') && next == QLatin1Char('-') &&
                                             (i + 2 >= n || sql[i + 2].isSpace()))) {
            // Two dashes open a comment only before white space or at the end of the statement, so
            // 5--:n keeps its marker.
            const int end = int(sql.indexOf(QLatin1Char('\n'), i));
            const int stop = end < 0 ? n : end;
            out.sql += texto.mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            const int stop = end < 0 ? n : end + 2;
            out.sql += texto.mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            out.sql += QLatin1Char(':');
            // Both colons are consumed, so in a::b the b is not taken for a marker and a:b is
            // sent.
            i += 2;
        } else if (c == QLatin1Char(':') && IsNameChar(next)) {
            int j = i + 1;
            while (j < n && IsNameChar(sql[j])) ++j;
            out.markers << sql.mid(i + 1, j - i - 1);
            out.sql += QLatin1Char('?');
            i = j;
        } else if (c == QLatin1Char('?')) {
            throw EDatabaseError(QStringLiteral("Parâmetros posicionais (?) não são aceitos; use :nome"));
        } else {
            // Plain text up to the next character that may start something, in one piece.
            int j = i + 1;
            while (j < n && !special(sql[j])) ++j;
            // The character at i is taken even when it is a special one, so a lone dash or the
            // colon of ":=" still moves the scan on.
            out.sql += texto.mid(i, j - i);
            i = j;
        }
    }
    return out;
}

QStringList TParsedSQL::DistinctNames() const
{
    QStringList names;
    // The first spelling wins: markers id, Nome, ID give id, Nome.
    std::unordered_set<QString> seen;
    seen.reserve(size_t(markers.size()));
    for (const QString &m : markers)
        if (seen.insert(m.toCaseFolded()).second) names << m;
    return names;
}
