#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QLineEdit;

// The search line of the lookup lists, typed into from their grid: Backspace takes the last
// character away and a typed character is appended. True when the key was one of those (the
// grid must not take it then).
bool DigitarNaBusca(QLineEdit *linha, const QKeyEvent &event);

// Gives a control's key presses to a handler before the control sees them; true from the handler
// consumes the key.
class TFiltroTeclas : public QObject {
public:
    using THandler = std::function<bool(QKeyEvent *)>;
    TFiltroTeclas(QObject *control, THandler handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    THandler fHandler;
};
