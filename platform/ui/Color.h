#pragma once

#include <QColor>
#include <QtGlobal>

class QWidget;

// Colours as the system stores them: Windows colour values with red in the low byte, plus the two
// special values of the screens (no colour, the control's default colour).
using TColor = quint32;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clBlue = 0xFF0000;

// An invalid QColor for clNone and clDefault.
QColor ToQColor(TColor color);

// Paints the background of an editor (its palette's base colour); an invalid colour changes nothing.
void SetEditorBackground(QWidget *editor, const QColor &color);
QColor EditorBackground(const QWidget *editor);
