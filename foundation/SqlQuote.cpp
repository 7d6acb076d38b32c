/*
 * Builds the literal in one pass over the text, so an escape already written is not escaped again.
 */
#include "foundation/SqlQuote.h"

QString QuotedSQL(const QString &text)
{
    QString quoted;
    // Room for the outer quotes; escapes grow past it: d'água, 6 characters, becomes 'd''água', 9.
    quoted.reserve(text.size() + 2);
    quoted += QLatin1Char('\'');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': quoted += QLatin1String("\\\\"); break;
        case '\'': quoted += QLatin1String("''"); break;
        case '\r': quoted += QLatin1String("\\r"); break;
        case '\n': quoted += QLatin1String("\\n"); break;
        case 0: quoted += QLatin1String("\\0"); break;
        case 0x1A: quoted += QLatin1String("\\Z"); break;
        default: quoted += c;
        }
    }
    quoted += QLatin1Char('\'');
    return quoted;
}
