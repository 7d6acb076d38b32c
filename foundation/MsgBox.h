#pragma once

#include "platform/dialogs/DialogService.h"

#include <QString>
#include <QStringList>

// The message box and the questions every module shows, all through the dialog service.

// The application title, given by the program at start; every caption shown gets it appended.
QString ApplicationTitle();
void SetApplicationTitle(const QString &title);
// The caption rule: the caption unchanged when its upper-case form holds the upper-case title,
// else the caption, " - " and the title (an empty title is never held, so " - " is appended).
QString CaptionComTitulo(const QString &caption);

// The Windows message-box flags, valued as Windows values them: one button set or-ed with one
// icon (mbYesNo | mbIconQuestion).
enum TMsgBoxFlag : int {
    mbOkOnly = 0, mbOkCancel = 1, mbAbortRetryIgnore = 2, mbYesNoCancel = 3, mbYesNo = 4, mbRetryCancel = 5,
    mbIconError = 16, mbIconQuestion = 32, mbIconWarning = 48, mbIconInformation = 64
};
using TMsgBoxFlags = int;  // TMsgBoxFlag values or-ed together

// The message box with its flags. The second button is the default unless firstButtonDefault.
// Returns the Windows identifier of the button pressed (1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No).
int MsgBox(const QString &text, const QString &caption, TMsgBoxFlags flags, bool firstButtonDefault);

// The platform's plain notice: the text under the application title with one OK button.
void ShowMessage(const QString &text);

// The standard buttons of a question; they always stand in this order.
enum TMsgDlgBtn : int {
    mbYes = 1 << 0, mbNo = 1 << 1, mbOK = 1 << 2, mbCancel = 1 << 3, mbAbort = 1 << 4, mbRetry = 1 << 5,
    mbIgnore = 1 << 6, mbAll = 1 << 7, mbNoToAll = 1 << 8, mbYesToAll = 1 << 9, mbHelp = 1 << 10,
    mbClose = 1 << 11
};
using TMsgDlgButtons = int;  // TMsgDlgBtn values or-ed together

// A question whose buttons, in their standard order, take the captions given in turn (buttons
// beyond the captions keep their standard captions). Enter presses OK, else Yes, else Retry; Esc
// presses Cancel, else No, else OK; closing the frame gives mrCancel. The caption is the one of
// the dialog kind ("Confirme" for a confirmation). Returns the modal result of the button.
int MsgBoxBotoes(const QString &message, DialogKind kind, TMsgDlgButtons buttons, const QStringList &captions);
