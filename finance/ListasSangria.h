#pragma once

#include <QStringList>

class TFDConnection;

// The choices of the withdrawal dialog (finance/forms/Sangria.h), as combo items "[code]  name".
// Errors of the queries pass.

// Every operator, by display name.
QStringList ListaOperadoresSangria(TFDConnection &conexao);

// Every payment type, after a first line "- Todos" that withdraws them all.
QStringList ListaTiposSangria(TFDConnection &conexao);
