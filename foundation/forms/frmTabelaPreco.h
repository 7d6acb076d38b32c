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

// The price-table picker: the active price tables under a first row "Padrão" (ID 0, no
// particular table). The operator types into the grid to search the identifier and the
// description (a second after the last key, or at once with Enter) and picks the selected row
// with Enter, a double click or Ok. A title click orders the tables by that column.
//
// The caller asks Escolher; the sale layer skips the picker when the settings count no table.
class TfrmTabelaPreco : public TForm {
    Q_OBJECT
public:
    TfrmTabelaPreco();
    ~TfrmTabelaPreco() override;

    // Lists the active tables of `conexao`, puts the current row on the table `atual` and shows
    // the dialog: the id of the row the operator picks (0 for "Padrão"), nothing when cancelled.
    // Errors of the search reach the caller.
    std::optional<int> Escolher(TFDConnection &conexao, int atual);

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Pesquisar();
    void OrdenarPor(int coluna);

    TDBGridEx *DBGrid1;
    TFDMemTable cdsTabelaPrecos;
    TFDQuery zrqAuxiliar;
    TEditEx *edtConsulta;
    TDBMemoEx *DBMemo;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;
    QTimer *Timer1;
    int fId = 0;

    QString sFiltro;
    QString fOrdem;  // the field the tables are ordered by; empty: as the database returns them
    bool dplClick = false;
};
