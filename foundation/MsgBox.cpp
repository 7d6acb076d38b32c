/*
 * Turns message-box flags or a set of buttons into a MessageRequest, hands it to the dialog
 * service and returns the result. MsgBox decodes a single integer by masks: the low four bits
 * choose the buttons, the next four the icon and the four above them the default button.
 * MsgBoxBotoes picks its buttons from a fixed table and can replace their captions. The
 * application title is state shared by the functions that build captions from it, so it has to be
 * set before they run.
 */
#include "foundation/MsgBox.h"

#include <QLocale>

namespace {
QString &title()
{
    // Created on the first call, so the title can be used whatever the order in which static
    // objects are initialized.
    static QString value;
    return value;
}

constexpr int MB_TYPEMASK = 0x0F;
constexpr int MB_ICONMASK = 0xF0;
constexpr int MB_DEFMASK = 0xF00;
constexpr int MB_DEFBUTTON2 = 0x100;

DialogKind IconKind(int flags)
{
    switch (flags & MB_ICONMASK) {
    case 0x10: return DialogKind::Error;
    case 0x20: return DialogKind::Confirmation;
    case 0x30: return DialogKind::Warning;
    case 0x40: return DialogKind::Information;
    default: return DialogKind::Custom;
    }
}

// The buttons of a Windows button set and the one Esc (and the frame) answers with: only boxes
// with a Cancel button, or the plain OK box, can be dismissed that way.
void ButtonSet(int flags, QList<int> &buttons, int &cancel)
{
    switch (flags & MB_TYPEMASK) {
    case 1: buttons = {mrOk, mrCancel}; cancel = mrCancel; break;
    case 2: buttons = {mrAbort, mrRetry, mrIgnore}; cancel = mrNone; break;
    case 3: buttons = {mrYes, mrNo, mrCancel}; cancel = mrCancel; break;
    case 4: buttons = {mrYes, mrNo}; cancel = mrNone; break;
    case 5: buttons = {mrRetry, mrCancel}; cancel = mrCancel; break;
    case 6: buttons = {mrCancel, mrTryAgain, mrContinue}; cancel = mrCancel; break;
    default: buttons = {mrOk}; cancel = mrOk; break;
    }
}
}

QString ApplicationTitle() { return title(); }

void SetApplicationTitle(const QString &value) { title() = value; }

QString CaptionComTitulo(const QString &caption)
{
    const QLocale locale;
    const QString t = ApplicationTitle();
    // The empty test is needed because every text contains the empty one. With the title "Loja",
    // "LOJA 2" stays as it is and "Vendas" becomes "Vendas - Loja".
    if (!t.isEmpty() && locale.toUpper(caption).contains(locale.toUpper(t)))
        return caption;
    return caption + QStringLiteral(" - ") + t;
}

int MsgBox(const QString &text, const QString &caption, TMsgBoxFlags flags, bool firstButtonDefault)
{
    // Added, not or-ed: flags must arrive without default-button bits, since 0x100 twice would
    // make 0x200 and select the third button.
    if (!firstButtonDefault)
        flags += MB_DEFBUTTON2;
    MessageRequest request;
    request.text = text;
    request.caption = CaptionComTitulo(caption);
    request.kind = IconKind(flags);
    ButtonSet(flags, request.buttons, request.cancelButton);
    request.closeResult = request.cancelButton;
    // A default beyond the last button falls back to the first, as the Windows box does.
    const int index = (flags & MB_DEFMASK) >> 8;
    // Yes/No with the question icon is 0x24; with the second button as default it is 0x124, which
    // gives index 1 and so mrNo.
    request.defaultButton = request.buttons.value(index, request.buttons.first());
    return Dialogs().ShowMessage(request);
}

void ShowMessage(const QString &text)
{
    MessageRequest request;
    request.text = text;
    request.caption = ApplicationTitle();
    request.kind = DialogKind::Custom;
    request.buttons = {mrOk};
    request.defaultButton = mrOk;
    request.cancelButton = mrOk;
    request.closeResult = mrOk;
    Dialogs().ShowMessage(request);
}

int MsgBoxBotoes(const QString &message, DialogKind kind, TMsgDlgButtons buttons, const QStringList &captions)
{
    static const std::pair<TMsgDlgBtn, int> order[] = {
        {mbYes, mrYes}, {mbNo, mrNo}, {mbOK, mrOk}, {mbCancel, mrCancel}, {mbAbort, mrAbort},
        {mbRetry, mrRetry}, {mbIgnore, mrIgnore}, {mbAll, mrAll}, {mbNoToAll, mrNoToAll},
        {mbYesToAll, mrYesToAll}, {mbHelp, mrHelp}, {mbClose, mrClose}};
    MessageRequest request;
    request.text = message;
    request.caption = DialogKindCaption(kind);
    request.kind = kind;
    for (const auto &[button, result] : order) {
        if (!(buttons & button))
            continue;
        // Counts the buttons accepted so far, not the table rows: Yes and Cancel with the captions
        // "A" and "B" give "A" to Yes and "B" to Cancel.
        const int i = int(request.buttons.size());
        request.buttons << result;
        request.buttonTexts << (i < captions.size() ? captions[i] : StandardButtonText(result));
    }
    auto first = [&](std::initializer_list<int> candidates) {
        for (int c : candidates) {
            if (request.buttons.contains(c))
                return c;
        }
        // Reached when no candidate is among the buttons, as in a box with only Close.
        return int(mrNone);
    };
    request.defaultButton = first({mrOk, mrYes, mrRetry});
    request.cancelButton = first({mrCancel, mrNo, mrOk});
    // Holds even when the box has no Cancel button, so callers must expect mrCancel from a Yes/No
    // question too.
    request.closeResult = mrCancel;
    return Dialogs().ShowMessage(request);
}
