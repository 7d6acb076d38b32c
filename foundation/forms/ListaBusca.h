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
class TFields;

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
TPartesBusca CriarPartesBusca(QWidget *form, const char *nomeGrade, int intervalo);

// The search line of the lookup lists, typed into from their grid: Backspace takes the last
// character away and a typed character is appended. True when the key was one of those (the
// grid must not take it then).
bool DigitarNaBusca(QLineEdit *linha, const QKeyEvent &event);
// The same from the lookup's grid, where the search waits for the operator to stop typing: a
// key that changes the line starts the timer of the delayed search again. Tab stays the grid's.
bool DigitarComAtraso(QKeyEvent *event, QLineEdit *busca, QTimer *timer);

// What a lookup list's form does with Enter, Escape and F3.
struct TTeclasLista {
    QPushButton *Ok = nullptr;
    QPushButton *Cancelar = nullptr;
    // A text typed into the search line and not searched yet, and its search.
    std::function<bool()> TextoNovo;
    std::function<void()> Pesquisar;
    // Enter picks from the list it has just searched as well; otherwise the operator sees the new
    // list first and picks with a second Enter.
    bool EscolherAposPesquisar = false;
    // F3, where the list has it.
    std::function<void()> F3;
};
// The keys of a lookup list's form: Enter searches a text typed but not searched yet, so that it
// never picks from a list about to be refilled, and otherwise picks with Ok; Escape cancels; F3
// where the list has it. Keys typed into the data memo stay there. True for the keys taken; an
// error of their work shows in the error box.
bool TeclaDaLista(QKeyEvent *event, const TTeclasLista &teclas);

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

// The hourglass while a search runs, restored on every way out.
class TCursorEspera {
public:
    TCursorEspera();
    ~TCursorEspera();
    TCursorEspera(const TCursorEspera &) = delete;
    TCursorEspera &operator=(const TCursorEspera &) = delete;
};

// The lookup lists' display of a result: money and other decimal columns as "#,##0.00", a column
// 200 or more characters wide shown 70 wide.
void FormatarCamposBusca(TFields &campos);
