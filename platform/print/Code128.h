#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Code 128 in code set A alone (capitals, digits, punctuation and the control characters), as
// the exchange coupon prints it. zint chooses the code sets itself or forces set B, so the
// symbol is built here from the standard's table; the page reports draw it as Symbology::Code128A.

// The symbol values of the text: start A, one value per character, the check value (modulo
// 103) and the stop. Throws Exception for a character outside set A.
std::vector<int> Code128SetA(const QString &text);
// The widths, in modules, of the bars and spaces of one symbol value: six elements starting with
// a bar (seven for the stop, 106).
QByteArray Code128Widths(int value);
// The modules of a whole symbol, true for a bar.
std::vector<bool> Code128Modules(const std::vector<int> &values);
