#pragma once

#include "platform/ui/FormaNumero.h"

#include <QClipboard>
#include <QLineEdit>
#include <optional>

// A one-line editor with the system's typing filters. Filters act on typed characters only;
// control keys (Enter, Esc, Tab, arrows, shortcuts) pass, so a dialog's buttons keep them; a key
// a filter refuses is ignored. Text pasted (Ctrl+V, Shift+Insert, the context menu, the middle
// button) or dropped takes one road: a figure box (numbers only, or a number editor) takes it
// whole when its whole text then is a number of its form, or refuses it whole with a notice; a
// text box may refuse it whole with a notice too, and otherwise its filters take it character by
// character, as if typed.
class TFilteredLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TFilteredLineEdit(QWidget *parent = nullptr);

    // Only the digits, the comma and backspace (no minus sign, no point).
    bool NumbersOnly() const { return fNumbersOnly; }
    void SetNumbersOnly(bool on) { fNumbersOnly = on; }
    // No punctuation or symbols (the printable characters that are neither letters, digits nor
    // the blank, and "¨", "ª", "´", "º").
    bool NoEspecialChar() const { return fNoEspecialChar; }
    void SetNoEspecialChar(bool on) { fNoEspecialChar = on; }
    // Letters typed or set become capitals.
    bool UpperCase() const { return fUpperCase; }
    void SetUpperCase(bool on);
    // A number editor: right-aligned, only digits, the decimal comma and the minus sign.
    void SetNumeric(bool on);

    // Typed characters show as "*".
    void SetPasswordEcho(bool on);

    // Whether the character would be refused, now, by the filters set.
    virtual bool Rejects(QChar c) const;

protected:
    // Before pasted or dropped text that no key press brought goes in; false refuses it.
    virtual bool BeforeTextChange() { return true; }
    // The number a figure box takes; nothing for a text box. Read off the filters by default: the
    // minus and the comma as typing takes them, any number of places, no limits.
    virtual std::optional<TFormaNumero> FormaNumero() const;
    // For a text box, the notice refusing pasted or dropped text whole; empty lets the filters take
    // it character by character.
    virtual QString RecusaColagem(const QString &) const { return {}; }
    // Shows the notice of a refused paste; through the dialog service as an information.
    virtual void AvisarColagemRecusada(const QString &aviso);

    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void ToUpper();
    void Paste(QClipboard::Mode mode);
    // Pasted or dropped text, over the selection or at the cursor, by the box's rule; false when
    // nothing went in, with the notice to show when it was refused with one.
    bool Colar(const QString &text, QString &aviso);
    // The characters the filters take, inserted one by one at the cursor; line breaks and other
    // control characters are dropped.
    void InsertFiltered(const QString &text);

    bool fNumbersOnly = false;
    bool fNoEspecialChar = false;
    bool fUpperCase = false;
    bool fNumeric = false;
};
