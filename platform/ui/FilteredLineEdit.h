#pragma once

#include <QClipboard>
#include <QLineEdit>

// A one-line editor with the system's typing filters. Filters act on typed characters only;
// control keys (Enter, Esc, Tab, arrows, shortcuts) pass, so a dialog's buttons keep them. Text
// pasted (Ctrl+V, Shift+Insert, the context menu, the middle button) or dropped goes through the
// same filters, character by character as if typed: what typing could not put in, pasting cannot.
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
    // Whether pasted or dropped text goes in at all, before the filters take it character by
    // character; false refuses the whole text.
    virtual bool AcceptsPasted(const QString &) { return true; }

    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void ToUpper();
    void Paste(QClipboard::Mode mode);
    // The characters the filters take, inserted one by one at the cursor; line breaks and other
    // control characters are dropped.
    void InsertFiltered(const QString &text);

    bool fNumbersOnly = false;
    bool fNoEspecialChar = false;
    bool fUpperCase = false;
    bool fNumeric = false;
};
