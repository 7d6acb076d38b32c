#pragma once

#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

#include <QString>

class QPushButton;
class QTimer;
class TDBGridEx;
class TDBMemoEx;
class TEditEx;

// The stock-location picker: the active stock locations, searched by id and description. The
// operator types into the grid (the list reloads a second after the last key; Enter reloads at
// once and takes the current row of the new list) and picks with Enter, a double click or Ok.
//
// The caller binds zrqAuxiliar to the connection, may set IdTabelaEstoque (the row to make
// current), shows it, and on mrOk reads ID from cdsEstoque.
class TfrmTabelaEstoque : public TForm {
    Q_OBJECT
public:
    TfrmTabelaEstoque();
    ~TfrmTabelaEstoque() override;

    // Loads the list, puts the current row on IdTabelaEstoque and shows the dialog. Errors of the
    // load reach the caller.
    int ShowModal();

    TDBGridEx *DBGrid1;
    TDBMemoEx *DBMemo;
    TEditEx *edtConsulta;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;
    TFDMemTable cdsEstoque;
    TFDQuery zrqAuxiliar;
    QTimer *Timer1;  // the delay of the reload after typing (1 second)
    int IdTabelaEstoque = 0;

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Carregar();

    QString sFiltro;  // the search text of the last load
};
