#pragma once

#include "platform/db/DataSet.h"
#include "platform/values/Variant.h"

#include <QStringList>
#include <memory>
#include <vector>

class TFDConnection;

// A read-only list whose rows are those of several statements, one after the other, as if one
// statement gave them all: each part is read as the list is (streaming, a block at a time), and
// the next part runs on the same connection only once the rows before it have all been read. So
// a list the server can give in index order a part at a time shows its first rows without
// waiting for the parts after them. Every part selects the same columns; closing the list stops
// the part still streaming (as closing a query does).
class TListaEmPartes : public TDataSet {
public:
    explicit TListaEmPartes(TFDConnection *Conexao);
    ~TListaEmPartes() override;

    // Changing them closes the list.
    void SetPartes(std::vector<QStringList> Partes);
    const std::vector<QStringList> &Partes() const { return fPartes; }
    // The values of the parts' ":name" parameters: each part takes those it names. Changing them
    // closes the list.
    struct TParametro {
        QString Nome;
        TFieldDataType Tipo = ftUnknown;
        Variant Valor;
    };
    void SetParametros(std::vector<TParametro> Parametros);
    // Rows read at once from the server (the first block read by Open among them).
    int RowsetSize = 200;

protected:
    void DoOpen() override;
    void DoClose() override;
    bool FetchRows(int count) override;
    bool MoreRows() const override;

private:
    class TParte;
    // Opens part i with the parameters it names.
    std::unique_ptr<TParte> AbrirParte(std::size_t i) const;
    // Opens the next part; false when there is none.
    bool AbrirProxima();

    TFDConnection *fConexao;
    std::vector<QStringList> fPartes;
    std::vector<TParametro> fParametros;
    std::size_t fProxima = 0;
    std::unique_ptr<TParte> fLendo;
};
