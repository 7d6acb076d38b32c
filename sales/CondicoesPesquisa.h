#pragma once

#include <QStringList>

// The search condition lines of a lookup's SQL template (see TlstAuxiliar): one line a column,
// each compared with the whole pattern ("  col LIKE \"%%\"", then "  OR col LIKE \"%%\"").
QStringList CondicoesPesquisa(const QStringList &colunas);
