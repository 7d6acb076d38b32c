#pragma once

#include "foundation/MsgBox.h"

#include <QString>
#include <QStringList>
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

// A question of more answers than Sim and Não (the flags give its buttons); the screen answers
// with the button pressed (mrYes, mrNo, mrCancel, ...).
using TPerguntaOpcoes = std::function<int(const TAviso &pergunta)>;

// A question whose buttons, in their standard order, carry captions of their own.
struct TPerguntaBotoes {
    QString Texto;
    DialogKind Tipo = DialogKind::Confirmation;
    TMsgDlgButtons Botoes = 0;
    QStringList Legendas;
};
// The screen answers with the button pressed (mrYes, mrNo, mrOk, ...; mrCancel for a closed frame).
using TEscolherBotao = std::function<int(const TPerguntaBotoes &pergunta)>;

// An answer the operator types in an operation's course (caption, prompt); none when he gives up.
using TDigitar = std::function<std::optional<QString>(const QString &titulo, const QString &pedido)>;

// The screen's side: the notice in the message box, its first button the default; one without
// caption and flags is the platform's plain notice under the application title.
void MostrarAviso(const TAviso &aviso);
// The screen's side of a question: the box with Não as the default; true for Sim.
bool PerguntarSimNao(const TAviso &pergunta);
// The screen's side of a question of more answers: the box with its first button the default.
int PerguntarOpcoes(const TAviso &pergunta);
// The screen's side of a question with captioned buttons: the box of the dialog kind's caption.
int EscolherBotao(const TPerguntaBotoes &pergunta);
// The screen's side of a typed password: the masked box of at most 20 characters.
std::optional<QString> DigitarSenha(const QString &titulo, const QString &pedido);
// The screen's side of a typed answer: the input box (its caption by the caption rule).
std::optional<QString> DigitarTexto(const QString &titulo, const QString &pedido);
