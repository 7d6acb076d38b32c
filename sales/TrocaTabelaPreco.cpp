/*
 * Prices one line or all lines of an order again in two steps: the new prices are gathered first,
 * then handed to the sale in a single call. A product not found ends the search but does not
 * discard the prices gathered before it; they are still applied, and the notice travels with the
 * outcome.
 */
#include "sales/TrocaTabelaPreco.h"

#include "data/PrecoDto.h"
#include "data/ProdutoDto.h"
#include "data/VendaDto.h"
#include "sales/Estoque.h"
#include "sales/Venda.h"

#include <vector>

TDesfechoVenda TrocarTabelaPreco(TVenda &venda, TEstoque &estoque, int numero)
{
    const TVendaDto &v = *venda.GetDados();
    if (numero > v.Itens.Count())
        return TDesfechoVenda::Recusa(QStringLiteral("O item ") + QString::number(numero) + QStringLiteral(" não existe."));
    estoque.IdOperacao = v.IdVenda;
    estoque.IdTabelaPreco = -2;       // the operator picks the table
    estoque.MensagemProduto = false;  // a product that is gone is named below
    std::vector<TPrecoItem> precos;
    QString aviso;
    const auto reprecificar = [&](int posicao) {
        const TItemVendaDto *item = v.Itens[posicao];
        const std::unique_ptr<TProdutoDto> produto = estoque.GetSaida(QString::number(item->IdProduto));
        if (!produto || produto->ID <= 0) {
            aviso = QStringLiteral("O produto ") + QString::number(item->IdProduto) + QStringLiteral(" do item ") +
                    QString::number(posicao + 1) + QStringLiteral(" não foi encontrado.");
            return false;
        }
        // A product without a price for this quantity is passed over without a notice, and the
        // search goes on.
        if (const TPrecoDto *preco = produto->GetValorVenda(item->Qtde))
            precos.push_back({item->IdItem, preco->Valor(), preco->ID, preco->PComissao, produto->promocional});
        return true;
    };
    if (numero > 0) {
        reprecificar(numero - 1);
    } else {
        for (int i = 0; i < v.Itens.Count() && reprecificar(i); ++i) {
        }
    }
    TDesfechoVenda desfecho = precos.empty() ? TDesfechoVenda::Aplicacao() : venda.TrocarPrecos(precos);
    desfecho.Aviso = aviso;
    return desfecho;
}
