#pragma once

#include "foundation/MsgBox.h"

#include <QString>
#include <functional>
#include <optional>

// What business code has to tell the operator, handed to the screen that shows it: business
// code returns or passes a notice and never opens the box itself.
struct TAviso {
    QString Texto;
    QString Titulo;
    TMsgBoxFlags Flags = mbIconInformation;
};

// A Sim/Não question an operation asks in its course; the screen answers true for Sim.
using TPergunta = std::function<bool(const TAviso &pergunta)>;

// An answer the operator types in an operation's course (caption, prompt); none when he gives up.
using TDigitar = std::function<std::optional<QString>(const QString &titulo, const QString &pedido)>;

// The screen's side: the notice in the message box, its first button the default; one without
// caption and flags is the platform's plain notice under the application title.
void MostrarAviso(const TAviso &aviso);
// The screen's side of a question: the box with Não as the default; true for Sim.
bool PerguntarSimNao(const TAviso &pergunta);
// The screen's side of a typed password: the masked box of at most 20 characters.
std::optional<QString> DigitarSenha(const QString &titulo, const QString &pedido);
// The screen's side of a typed answer: the input box (its caption by the caption rule).
std::optional<QString> DigitarTexto(const QString &titulo, const QString &pedido);
