#pragma once

#include "sales/Estoque.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

struct TPedidoBusca;

// The windows of the stock service: the stock-location picker, the foundation's price-table
// picker and its lookup list. The product list runs on a connection of its own, opened with the
// service connection's parameters for as long as it is shown: browsing the whole catalogue
// never holds the shared connection.
class TEstoqueJanelasQt : public TEstoqueJanelas {
public:
    int EscolherEstoque(QObject *AOwner, TFDConnection &Conector) override;
    int EscolherTabelaPreco(QObject *AOwner, TFDConnection &Conector, int Atual) override;
    bool EscolherProduto(QObject *AOwner, const TConsultaProduto &Consulta,
                         const std::function<void(const TDataSet &)> &Tomar) override;
    void Avisar(const TAviso &aviso) override;
    // The plain input box: its caption as given.
    std::optional<QString> Digitar(const QString &titulo, const QString &pedido) override;

    // Where set, every search of the product list goes through it, on the list's own connection:
    // the statements it reads (see TlstAuxiliar::SetRestringir).
    std::function<std::optional<std::vector<QStringList>>(const TPedidoBusca &, const QStringList &, TFDConnection &)>
        RestringirProdutos;
};
