#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TUAApplicationMessage;

// One received message: sender, date, subject and text, read-only, on top of the other windows.
class TMsgRecForm : public TForm {
    Q_OBJECT
public:
    // Takes its texts from the messaging component's settings when it has one.
    explicit TMsgRecForm(TUAApplicationMessage *owner, QWidget *parent = nullptr);

    void SetMessage(const QString &de, const QString &data, const QString &assunto, const QString &mensagem);

private:
    QLabel *lbTitulo, *lbDE, *stDe, *lbAssunto, *stAssunto, *lbData, *stData, *lbMensagem;
    QPlainTextEdit *MemoMsg;
    QPushButton *btFechar;
};
