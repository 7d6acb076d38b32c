#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TFormUserPerf;

// Adds a profile or gives the one at the profiles list's current row a new description.
class TfrmIncluirPerfil : public TForm {
    Q_OBJECT
public:
    TfrmIncluirPerfil(TFormUserPerf &console, bool altering, QWidget *parent = nullptr);

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void btGravarClick();

    bool FAltera;
    int FNewIdUser = 0;
    QLabel *LbDescricao, *lbNome;
    QLineEdit *EditDescricao;
    QPushButton *btGravar, *btCancela;

    TFormUserPerf &fConsole;
};
