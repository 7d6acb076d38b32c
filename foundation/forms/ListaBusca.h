#pragma once

#include <QObject>
#include <functional>

class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTimer;
class TDBGridEx;
class TDBMemoEx;
class TEditEx;

// The parts the lookup lists share, laid out on their form: the grid, the hidden data-aware memo,
// the disabled search line under them, "Ok e Sair" and "Cancelar" at the bottom right, and the
// stopped timer of the delayed search.
struct TPartesBusca {
    TDBGridEx *Grade;
    TDBMemoEx *Memo;
    TEditEx *Busca;
    QPushButton *Ok;
    QPushButton *Cancelar;
    QTimer *Timer;
    QHBoxLayout *Botoes;  // the row of the buttons
};
TPartesBusca CriarPartesBusca(QWidget *form, const QString &nomeGrade, int intervalo);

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
