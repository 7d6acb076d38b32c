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

// The price-table picker: the active price tables under a first row "Padrão" (ID 0, no
// particular table). The operator types into the grid to search the identifier and the
// description (a second after the last key, or at once with Enter) and picks the selected row
// with Enter, a double click or Ok. A title click orders the tables by that column.
//
// The caller binds zrqAuxiliar to the connection, sets fId (the table to preselect), opens
// zrqAuxiliar and skips the dialog when it has no row; on mrOk it reads ID from cdsTabelaPrecos.
class TfrmTabelaPreco : public TForm {
    Q_OBJECT
public:
    TfrmTabelaPreco();
    ~TfrmTabelaPreco() override;

    // Searches, puts the current row on fId and shows the dialog. Errors of the search reach the
    // caller.
    int ShowModal();

    TDBGridEx *DBGrid1;
    TFDMemTable cdsTabelaPrecos;
    TFDQuery zrqAuxiliar;
    TEditEx *edtConsulta;
    TDBMemoEx *DBMemo;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;
    QTimer *Timer1;
    int fId = 0;

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Pesquisar();
    void OrdenarPor(int coluna);

    QString sFiltro;
    QString fOrdem;  // the field the tables are ordered by; empty: as the database returns them
    bool dplClick = false;
};
