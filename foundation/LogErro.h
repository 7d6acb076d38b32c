#pragma once

#include "foundation/Aviso.h"

#include <QString>
#include <functional>

// Appends the text to the day's error log, Log/ beside the executable, file "Erros" + the
// application title + " " + the date as "yyyy_mm_dd" + ".txt": one line "hh:nn:ss", two blanks
// and the text, CR LF line ends, Windows ANSI code page (CP1252), no byte-order mark; date and
// time come from Clock. When Exibir is set the text is also shown in a warning box titled with
// the application title, each ": " followed by a line break; the box is shown even when writing
// failed, and the failure reaches the caller after it.
void GravarLogErro(const QString &Texto, bool Exibir);
// For business code, which shows no box: the text logged as GravarLogErro logs it, and the warning
// it would show (text, the application title, mbIconWarning) handed to Avisar instead; unset, none.
// Avisar is called even when writing failed, and the failure reaches the caller after it.
void GravarLogErroAvisando(const QString &Texto, const std::function<void(const TAviso &aviso)> &Avisar);
