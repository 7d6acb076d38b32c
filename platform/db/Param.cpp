#include "platform/db/Param.h"

#include "platform/db/DatabaseError.h"

void TFDParam::Set(TFieldDataType type, Variant value)
{
    fDataType = type;
    fValue = std::move(value);
}

void TFDParam::SetDataType(TFieldDataType type)
{
    fDataType = type;
    if (fValue.isNull()) return;
    switch (type) {
    case ftString: case ftMemo: case ftBlob: fValue = Variant(fValue.toString()); break;
    case ftShortint: case ftSmallint: case ftInteger: case ftLargeint: case ftAutoInc: fValue = Variant(fValue.toInt64()); break;
    case ftCurrency: case ftBCD: case ftFMTBcd: fValue = Variant(fValue.toCurrency()); break;
    case ftFloat: fValue = Variant(fValue.toDouble()); break;
    case ftBoolean: fValue = Variant(fValue.toBool()); break;
    case ftDate: case ftTime: case ftDateTime: fValue = Variant(fValue.toDateTime()); break;
    case ftUnknown: break;
    }
}

void TFDParam::SetValue(Variant v)
{
    if (v.isNull()) {
        // NULL of the type already given; untyped it is a NULL text.
        if (fDataType == ftUnknown) fDataType = ftString;
        fValue = Variant();
        return;
    }
    if (fDataType != ftUnknown) {
        fValue = std::move(v);
        SetDataType(fDataType);
        return;
    }
    switch (v.kind()) {
    case Variant::Kind::String: fDataType = ftString; break;
    case Variant::Kind::Integer: fDataType = ftLargeint; break;
    case Variant::Kind::Currency: fDataType = ftCurrency; break;
    case Variant::Kind::Double: fDataType = ftFloat; break;
    case Variant::Kind::Boolean: fDataType = ftBoolean; break;
    case Variant::Kind::DateTime: fDataType = ftDateTime; break;
    case Variant::Kind::Null: break;
    }
    fValue = std::move(v);
}

TFDParam *TFDParams::FindParam(const QString &name) const
{
    for (const auto &p : fItems)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0) return p.get();
    return nullptr;
}

TFDParam &TFDParams::ParamByName(const QString &name) const
{
    if (TFDParam *p = FindParam(name)) return *p;
    throw EDatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

void TFDParams::Rebuild(const QStringList &names)
{
    std::vector<std::unique_ptr<TFDParam>> items;
    for (const QString &name : names) {
        std::unique_ptr<TFDParam> kept;
        for (auto &p : fItems)
            if (p && p->Name().compare(name, Qt::CaseInsensitive) == 0) kept = std::move(p);
        items.push_back(kept ? std::move(kept) : std::make_unique<TFDParam>(name));
    }
    fItems = std::move(items);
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
                ++i;
            } else if (c == quote) {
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
            copyQuoted(c, false);
        } else if (c == QLatin1Char('#') || (c == QLatin1Char('-') && next == QLatin1Char('-') &&
                                             (i + 2 >= n || sql[i + 2].isSpace()))) {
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
            out.sql += texto.mid(i, j - i);
            i = j;
        }
    }
    return out;
}

QStringList TParsedSQL::DistinctNames() const
{
    QStringList names;
    for (const QString &m : markers) {
        bool seen = false;
        for (const QString &x : names) seen = seen || x.compare(m, Qt::CaseInsensitive) == 0;
        if (!seen) names << m;
    }
    return names;
}
