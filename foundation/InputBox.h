#pragma once

#include <QString>

// The input boxes: a prompt, one editor, "Ok" and "Cancelar", through the dialog service. The
// caption gets the application title by the caption rule.

// Plain text box: what was typed, or the default when cancelled.
QString InputBox(const QString &caption, const QString &prompt, const QString &defaultText);

// The same; false when cancelled (text unchanged), true on Ok with what was typed.
bool InputQuery(const QString &caption, const QString &prompt, QString &text);

// Password box: at most 20 characters shown as "*", no case conversion, blue text. True on Ok
// (text then holds what was typed); false on cancel, text unchanged.
bool InputQuerySenha(const QString &caption, const QString &prompt, QString &text);
// What was typed, or the default when cancelled.
QString InputBoxSenha(const QString &caption, const QString &prompt, const QString &defaultText);

// Digits box: at most 11 characters, only digits (and the comma), no symbols.
bool InputQueryNumero(const QString &caption, const QString &prompt, QString &text);
QString InputBoxNumero(const QString &caption, const QString &prompt, const QString &defaultText);

// Whole-number box on the number editor: at most 20 characters, no symbols. On Ok the typed text
// read as an integer (0 when it is not one); on cancel the value becomes 0 and the result false.
bool InputQueryInteiro(const QString &caption, const QString &prompt, int &value);
int InputBoxInteiro(const QString &caption, const QString &prompt, int defaultValue);
