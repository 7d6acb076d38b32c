#pragma once

#include <QString>
#include <QStringList>

// Fills the component's statement patterns: each "%s", "%S" or "%d" takes the next argument as
// it is. Values reach the arguments already quoted (QuotedSQL) or as decimal digits; table and
// column names come from the component's settings.
inline QString FormatSql(const QString &pattern, const QStringList &args)
{
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('%') && i + 1 < pattern.size() &&
            (pattern[i + 1] == QLatin1Char('s') || pattern[i + 1] == QLatin1Char('S') || pattern[i + 1] == QLatin1Char('d'))) {
            out += next < args.size() ? args[next] : QString();
            ++next;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}
