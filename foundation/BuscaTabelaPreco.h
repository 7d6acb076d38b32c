#pragma once

#include <QString>
#include <QStringList>

// The search of the price-table lookup (foundation/forms/frmTabelaPreco.h): the active tables as
// ID and Tabela whose code or description matches a LIKE pattern.

// The template, each "%%" placeholder standing for the pattern; as it is, it lists every active
// table (the query the lookup's caller opens to see whether there is one).
QStringList ModeloBuscaTabelaPreco();

// The template with the placeholders filled with `padrao` (quoted into the text), ordered by the
// column `ordem` (ID or Tabela) or, empty, as the database returns them.
QStringList ConsultaBuscaTabelaPreco(const QString &padrao, const QString &ordem);
