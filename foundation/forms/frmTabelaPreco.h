#pragma once

#include "foundation/forms/SeletorTabela.h"

// The price-table picker: the active price tables under a first row "Padrão" (ID 0, no
// particular table), searched by identifier and description. Enter right after typing shows the
// new list, and a second Enter picks from it. A title click orders the tables by that column.
//
// The caller asks Escolher (0 for "Padrão"); the sale layer skips the picker when the settings
// count no table.
class TfrmTabelaPreco : public TSeletorTabela {
    Q_OBJECT
public:
    TfrmTabelaPreco();

protected:
    void PrepararBusca(TFDQuery &busca, const QString &padrao) override;

private:
    void OrdenarPor(int coluna);

    QString fOrdem;  // the field the tables are ordered by; empty: as the database returns them
    bool dplClick = false;
};
