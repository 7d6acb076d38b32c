#pragma once

#include "platform/values/Variant.h"

#include <QString>

class TFDConnection;

// Whether the table holds a row whose key column has that value. The table and column are the
// program's own names; the value is a parameter. Database errors pass to the caller.
bool RegistroArmazenado(TFDConnection &conexao, const QString &tabela, const QString &chave, const Variant &valor);
