#pragma once

#include "platform/ui/Form.h"

#include <QStringList>
#include <vector>

class QPushButton;
class QTreeWidget;

// One release of the program and what it brought.
struct TNotaVersao {
    QString Versao;  // "Versão 3.5.0.525 13/10/2017"
    QStringList Notas;
};
// The release notes, oldest first.
const std::vector<TNotaVersao> &NotasVersao();

// The release notes: a tree of the versions, each with its notes, the last one expanded.
class TfrmVersoes : public TForm {
    Q_OBJECT
public:
    TfrmVersoes();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    // The window to the size its rows in sight need, within the screen, centred again.
    void Ajustar();

    QTreeWidget *TreeView1;
    QPushButton *BtnOk;
};
