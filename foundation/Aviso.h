#pragma once

#include "foundation/MsgBox.h"

#include <QString>
#include <functional>

// What business code has to tell the operator, handed to the screen that shows it: business
// code returns or passes a notice and never opens the box itself.
struct TAviso {
    QString Texto;
    QString Titulo;
    TMsgBoxFlags Flags = mbIconInformation;
};

// A Sim/Não question an operation asks in its course; the screen answers true for Sim.
using TPergunta = std::function<bool(const TAviso &pergunta)>;

// The screen's side: the notice in the message box, its first button the default; one without
// caption and flags is the platform's plain notice under the application title.
void MostrarAviso(const TAviso &aviso);
// The screen's side of a question: the box with Não as the default; true for Sim.
bool PerguntarSimNao(const TAviso &pergunta);
