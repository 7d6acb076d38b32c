#pragma once

#include "platform/ui/Form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TDataSet;
class TUAApplicationMessage;

// Writes a message to one user, chosen in the list of the other users, or to all of them.
class TEnvMsgForm : public TForm {
    Q_OBJECT
public:
    // users: the other users (idUser, Nome), not owned; its cursor follows the chosen user.
    TEnvMsgForm(TUAApplicationMessage &owner, TDataSet &users, QWidget *parent = nullptr);

    // Chooses the user of that id; false (nobody chosen) when the list does not hold him.
    bool SetUsuario(int idUser);
    // The id of the chosen user, 0 when none is chosen.
    int Usuario() const;
    // A reply: it goes to that user only (fixed when the list holds him); "Todos" is not offered.
    void ResponderA(int idUser);
    // The subject and the text the window opens with, cut to what the message table holds.
    void SetAssunto(const QString &assunto);
    void SetMensagem(const QString &mensagem);

    static constexpr int MaxAssunto = 50;
    static constexpr int MaxMensagem = 255;

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    QLabel *lbTitulo;
    QGroupBox *gbPara, *gbMensagem;
    QRadioButton *rbUsuario, *rbTodos;
    QComboBox *dbUsuario;
    QLabel *lbAssunto, *lbMensagem;
    QLineEdit *EditAssunto;
    QPlainTextEdit *MemoMsg;
    QPushButton *btEnvia, *btCancela;

    void dbUsuarioCloseUp(int index);
    void rbUsuarioClick();
    void btEnviaClick();

    TUAApplicationMessage &fOwner;
    TDataSet &fUsers;
};
