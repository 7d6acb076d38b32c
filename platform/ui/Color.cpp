/*
 * Converts stored colour values to Qt colours and reads or sets an editor's background.
 */
#include "platform/ui/Color.h"

#include <QWidget>

QColor ToQColor(TColor color)
{
    if (color == clNone || color == clDefault)
        return QColor();
    // Red is the low byte, so clBlue, 0xFF0000, gives red 0, green 0, blue 255.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

void SetEditorBackground(QWidget *editor, const QColor &color)
{
    if (!color.isValid())
        return;
    QPalette p = editor->palette();
    p.setColor(QPalette::Base, color);
    editor->setPalette(p);
}

QColor EditorBackground(const QWidget *editor) { return editor->palette().color(QPalette::Base); }
