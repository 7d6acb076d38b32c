#pragma once

#include "foundation/MsgBox.h"

#include <QString>

// What business code has to tell the operator, handed to the screen that shows it: business
// code returns or passes a notice and never opens the box itself.
struct TAviso {
    QString Texto;
    QString Titulo;
    TMsgBoxFlags Flags = mbIconInformation;
};

// The screen's side: the notice in the message box, its first button the default; one without
// caption and flags is the platform's plain notice under the application title.
void MostrarAviso(const TAviso &aviso);
