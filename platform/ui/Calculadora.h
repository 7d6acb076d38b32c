#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Form.h"
#include "platform/values/Currency.h"

class QLineEdit;
class QPushButton;

// The calculator dialog the screens offer: the four operations and the percentage, typed or
// clicked, on exact decimal values (four places). Esc closes it.
class TCalculadora : public TForm {
    Q_OBJECT
public:
    explicit TCalculadora(QWidget *parent = nullptr);

    void SetTitulo(const QString &titulo);
    // The colour of the display's text.
    void SetCorDisplay(TColor cor);

    // One key of the calculator: a digit, ",", "+", "-", "*", "/", "%", "=", "C" (clear all) or
    // "<" (erase the last digit).
    void Tecla(QChar tecla);
    // The display's text.
    QString Visor() const;

    // Shows it modally.
    void Execute();

    QLineEdit *edVisor;

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void Digito(QChar d);
    void Operacao(QChar op);
    void Igual();
    void Mostrar();
    void Erro();

    Currency fAcumulado;
    Currency fAtual;
    QString fDigitado;  // the number being typed; empty when the display shows a result
    QChar fOperacao;
    bool fErro = false;
};
