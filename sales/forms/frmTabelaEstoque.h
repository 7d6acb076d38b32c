#pragma once

#include "foundation/forms/SeletorTabela.h"

// The stock-location picker: the active stock locations, searched by id and description. Enter
// right after typing reloads the list at once and takes the current row of the new list, its
// first.
//
// The caller asks Escolher (`atual` 0: no location in particular).
class TfrmTabelaEstoque : public TSeletorTabela {
    Q_OBJECT
public:
    TfrmTabelaEstoque();

protected:
    // The search goes to the server as a parameter.
    void PrepararBusca(TFDQuery &busca, const QString &padrao) override;
};
