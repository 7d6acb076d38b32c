#pragma once

#include <QString>

#include <optional>

// A whole number typed or carried as text (an order's id, a seller's code), blanks around it
// allowed; nullopt for anything else (signs, blanks inside, separators, SQL), so that only a
// number reaches a query.
std::optional<qint64> TextoInteiro(const QString &texto);
