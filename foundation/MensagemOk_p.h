#pragma once

#include "foundation/MsgBox.h"
#include "platform/dialogs/DialogService.h"

// A box with the application title as caption and one OK button, as the routines of this
// folder that report without asking show it.
inline void MostrarMensagemOk(const QString &texto, DialogKind tipo)
{
    Dialogs().ShowMessage({.text = texto,
                           .caption = ApplicationTitle(),
                           .kind = tipo,
                           .buttons = {mrOk},
                           .buttonTexts = {QStringLiteral("OK")},
                           .defaultButton = mrOk,
                           .cancelButton = mrOk});
}
