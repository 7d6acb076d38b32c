#pragma once

// What the source files of TControleCaixa share.

#include <QString>

// A register's or an operator's name as the messages enclose it: in double-quote characters.
QString EntreAspas(const QString &texto);
// "Caixa informado inválido." (caption "Aviso", error icon).
