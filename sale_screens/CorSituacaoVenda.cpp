/*
 * Matches the status letter exactly, case included; other text, even empty, gives no colour.
 */
#include "sale_screens/CorSituacaoVenda.h"

std::optional<QColor> CorSituacaoVenda(const QString &status)
{
    if (status == QLatin1String("C")) return QColor(Qt::red);
    if (status == QLatin1String("F")) return QColor(Qt::darkGreen);
    if (status == QLatin1String("R")) return QColor(Qt::blue);
    return std::nullopt;
}
