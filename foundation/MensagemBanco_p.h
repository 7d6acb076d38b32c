#pragma once

#include "platform/dialogs/DialogService.h"

#include <QCoreApplication>

// The messages of the database routines and the data module, with the Windows message-box
// flags they are written with: 16 stop, 32 question, 48 warning, 64 information icon; 0 OK,
// 4 Yes/No, 5 Retry/Cancel buttons. Returns the result of the button pressed.
inline int MensagemBanco(const QString &texto, const QString &titulo, int flags)
{
    MessageRequest r;
    r.text = texto;
    const QString app = QCoreApplication::applicationName();
    r.caption = titulo.toUpper().contains(app.toUpper()) && !app.isEmpty() ? titulo : titulo + QStringLiteral(" - ") + app;
    switch (flags & 0xF0) {
    case 16: r.kind = DialogKind::Error; break;
    case 32: r.kind = DialogKind::Confirmation; break;
    case 48: r.kind = DialogKind::Warning; break;
    default: r.kind = DialogKind::Information; break;
    }
    switch (flags & 0x0F) {
    case 4:
        r.buttons = {mrYes, mrNo};
        r.buttonTexts = {QStringLiteral("&Sim"), QStringLiteral("&Não")};
        r.defaultButton = mrNo;  // the second button, as the system's message box does
        r.cancelButton = mrNo;
        break;
    case 5:
        r.buttons = {mrRetry, mrCancel};
        r.buttonTexts = {QStringLiteral("&Repetir"), QStringLiteral("Cancelar")};
        r.defaultButton = mrCancel;
        r.cancelButton = mrCancel;
        break;
    default:
        r.buttons = {mrOk};
        r.buttonTexts = {QStringLiteral("OK")};
        r.defaultButton = mrOk;
        r.cancelButton = mrOk;
        break;
    }
    return Dialogs().ShowMessage(r);
}
