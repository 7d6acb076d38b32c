/*
 * Reads a trimmed text of 1 to 18 digits as a number; 18 digits always fit a qint64.
 */
#include "reports/TextoInteiro.h"

#include <QRegularExpression>

std::optional<qint64> TextoInteiro(const QString &texto)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,18}$"));
    const QString t = texto.trimmed();
    if (!digitos.match(t).hasMatch()) return std::nullopt;
    return t.toLongLong();
}
