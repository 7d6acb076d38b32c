#pragma once

#include <QLineEdit>

// A one-line editor with the system's typing filters. Filters act on typed characters only;
// control keys (Enter, Esc, Tab, arrows, shortcuts) pass, so a dialog's buttons keep them.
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
    bool Numeric() const { return fNumeric; }
    void SetNumeric(bool on);

    // Typed characters show as "*".
    void SetPasswordEcho(bool on);

    // Whether the character would be refused by the filters now set.
    bool Rejects(QChar c) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ToUpper();

    bool fNumbersOnly = false;
    bool fNoEspecialChar = false;
    bool fUpperCase = false;
    bool fNumeric = false;
};
