#pragma once

#include "platform/ui/Form.h"

#include <QStringList>

class QPlainTextEdit;
class QPushButton;

// A shift's movement report as text, read-only in a fixed-pitch font; "Sair" closes it.
class TfrmVisualizarCaixa : public TForm {
    Q_OBJECT
public:
    TfrmVisualizarCaixa();

    void SetLinhas(const QStringList &linhas);

private:
    QPlainTextEdit *Memo1;
    QPushButton *BtnOk;
};
