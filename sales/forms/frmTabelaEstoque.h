#pragma once

#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

#include <QString>

#include <optional>

class QPushButton;
class QTimer;
class TDBGridEx;
class TDBMemoEx;
class TEditEx;
class TFDConnection;

// The stock-location picker: the active stock locations, searched by id and description. The
// operator types into the grid (the list reloads a second after the last key; Enter reloads at
// once and takes the current row of the new list) and picks with Enter, a double click or Ok.
//
// The caller asks Escolher; its controls are found by their object names (DBGrid1, edtConsulta,
// Timer1, BtnOk, BtnCancel).
class TfrmTabelaEstoque : public TForm {
    Q_OBJECT
public:
    TfrmTabelaEstoque();
    ~TfrmTabelaEstoque() override;

    // Lists the active locations of `conexao`, puts the current row on the location `atual` (0:
    // none in particular) and shows the dialog: the id of the row the operator picks, nothing when
    // cancelled or when none is listed. Errors of the load reach the caller.
    std::optional<int> Escolher(TFDConnection &conexao, int atual);

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Carregar();

    TDBGridEx *DBGrid1;
    TDBMemoEx *DBMemo;
    TEditEx *edtConsulta;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;
    TFDMemTable cdsEstoque;
    TFDQuery zrqAuxiliar;
    QTimer *Timer1;  // the delay of the reload after typing (1 second)
    QString sFiltro;  // the search text of the last load
};
