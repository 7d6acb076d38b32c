#pragma once

#include <QColor>
#include <QString>
#include <optional>

// The text colour of an order's row by its stored status letter, in the sales list and in the
// item form's last purchases: cancelled ("C") red, finished ("F") green, reserved ("R") blue;
// nothing for an open order, which keeps the grid's colour.
std::optional<QColor> CorSituacaoVenda(const QString &status);
