#pragma once

#include <QStringList>

// The search template of the price-table lookup (foundation/forms/frmTabelaPreco.h): the active
// tables as ID and Tabela, each "%%" placeholder to be filled with the search pattern.
QStringList ModeloBuscaTabelaPreco();
