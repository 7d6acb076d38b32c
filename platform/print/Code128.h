#pragma once

#include <QString>
#include <vector>

class QPainter;
class QRectF;

// Code 128 in code set A alone (capitals, digits, punctuation and the control characters), as
// the exchange coupon prints it. The encoders at hand choose the code sets themselves or force
// set B, so the symbol is built here from the standard's table.

// The symbol values of the text: start A, one value per character, the check value (modulo
// 103) and the stop. Throws Exception for a character outside set A.
std::vector<int> Code128SetA(const QString &text);
// The widths, in modules, of the bars and spaces of one symbol value: six elements starting with
// a bar (seven for the stop, 106).
QByteArray Code128Widths(int value);
// The modules of a whole symbol, true for a bar.
std::vector<bool> Code128Modules(const std::vector<int> &values);
// Draws the modules across the area at its full height. Each module takes the same whole number
// of device pixels when the area allows it, so that every bar keeps its width on the printer;
// the symbol is centred.
void DrawBarcode(QPainter &painter, const QRectF &area, const std::vector<bool> &modules);
