#pragma once

#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TFormUserPerf;

// Adds a user (asking for his first password) or alters the one at the users list's current row
// (his password stays).
class TfrmIncluirUsuario : public TForm {
    Q_OBJECT
public:
    TfrmIncluirUsuario(TFormUserPerf &console, bool altering, QWidget *parent = nullptr);

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    bool FAltera;
    int vNovoIDUsuario = 0;
    QLabel *LbDescricao, *lbNome, *lbLogin, *lbEmail, *lbPerfil, *LabelExpira, *LabelDias, *Label1;
    QLineEdit *EditNome, *EditLogin, *EditEmail;
    QCheckBox *ckPrivilegiado, *ckUserExpired;
    QComboBox *ComboPerfil, *ComboStatus;
    QPushButton *btlimpa, *btGravar, *btCancela;
    QSpinBox *SpinExpira;

    void SetUserForm();
    void Execute();
    void Preencher();
    void btGravarClick();
    bool Gravar();

    TFormUserPerf &fConsole;
};
