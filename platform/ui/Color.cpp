#include "platform/ui/Color.h"

#include <QWidget>

QColor ToQColor(TColor color)
{
    if (color == clNone || color == clDefault)
        return QColor();
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TColor FromQColor(const QColor &color)
{
    if (!color.isValid())
        return clNone;
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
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
