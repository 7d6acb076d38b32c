#pragma once

#include "data/ProdutoDto.h"

#include <QString>
#include <memory>

class TFDConnection;

// How sale prices are built (settings InfoGeral/ModoVenda).
enum TModoPreco : int { mvVarejo, mvAtacado, mvAtacarejo };

// The one service that turns what the operator typed into a product record ready to become a
// sale line, with the prices that apply under the sale mode. One instance per program: reach it
// through GetInstance, release it through DeleteInstance.
class TEstoque {
public:
    // Creates the instance on first use and resets it: the connection given becomes the
    // service's, ModoVenda is read from the settings, every other property goes back to its
    // start value. Callers set the properties after each call. Errors come as
    // "TEstoque.GetInstance: " and the message.
    static TEstoque &GetInstance(TFDConnection &Conector);
    static void DeleteInstance();

    TEstoque(const TEstoque &) = delete;
    TEstoque &operator=(const TEstoque &) = delete;

    // The sale view of the product whose id is IdProduto, owned by the caller; an empty record
    // when no active product has that id. Its price list holds the price of the price table
    // for retail and wholesale, and under quantity tiers the product's own price followed by the
    // tiers in ascending minimum quantity (TProdutoDto::GetValorVenda relies on that order). A
    // sale mode other than the three raises. Database errors pass to the caller.
    std::unique_ptr<TProdutoDto> GetSaida(const QString &IdProduto);

    TModoPreco ModoVenda = mvVarejo;
    qint64 IdOperacao = -1;  // the sale the lookups serve
    qint32 IdTabelaEstoque = -1;  // -1: not chosen
    // -1: not chosen (the settings' default table is used), -2: ask the operator.
    qint32 IdTabelaPreco = -1;
    bool ExibirRestaurante = true;
    bool ExibirFracionados = true;
    bool Arredondar = false;  // sale prices to two places inside the queries
    bool MensagemProduto = true;

private:
    explicit TEstoque(TFDConnection &Conector) : fConector(&Conector) {}
    void Reiniciar(TFDConnection &Conector);

    // The price table of a retail or wholesale lookup: the one set, else the settings' default
    // (a number above 0), else none (0). Asking the operator (-2, or no default) waits for the
    // price-table picker; until then no table is used.
    qint32 GegIdTabelaPreco() const;
    // The product read by id with one price entry: its price in the table (its own price when the
    // table has none above 0) and the table's commission.
    std::unique_ptr<TProdutoDto> GetProduto(const QString &IdProduto, qint32 IdTabela) const;
    // Appends the product's quantity tiers, of every price table (active or not), in ascending
    // minimum quantity.
    void CarregarFaixas(TProdutoDto &Produto) const;
    // The number of active price tables.
    qint32 GetQtdeTabelasPreco() const;

    TFDConnection *fConector;
};
