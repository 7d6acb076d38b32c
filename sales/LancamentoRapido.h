#pragma once

#include "foundation/Aviso.h"
#include "platform/values/Currency.h"
#include "sales/Venda.h"

#include <QString>
#include <functional>
#include <optional>

class QObject;
class TEstoque;
class TFDConnection;
class TItemVendaDto;
class TPrecoDto;
class TListaProdutosDto;
class TProdutoDto;
class TVendaDto;

// The quick entry of an order line: the operator types "quantity*code" (or the code alone) and
// the product, broken into its components when it is a kit, becomes lines of the order at the
// price of the settings. No widget here: the windows it needs (the product list of the stock
// service, the variant list) come from the caller.

struct TTextoLancamento {
    QString Quantidade;
    QString Codigo;
};
// "3*123" gives quantity "3" and code "123": the code is what follows the first "*", the quantity
// what stands before it. Without "*" the whole text is the code and the quantity is "1".
TTextoLancamento SepararLancamento(const QString &texto);

// The typed quantity: 0 or less raises EConvertError "Quantidade inválida."; a text that is no
// number (the empty one included) raises the number reader's EConvertError.
Currency LerQuantidade(const QString &texto);

// The stock rule of a line of the product in that quantity, as the stock service applies it
// under the settings it read (InfoGeral/BloquearEstoqueNegativo, Estoque/CALCULAR_PRODUCAO_PROPRIA
// and MODULO_PRODUCAO): a service always passes. A refusal shows its message ("Só existem 2,000
// unidades disponíveis.") as an error notice under the application title; nullopt when it passes.
std::optional<TAviso> VerificarEstoqueItem(const TEstoque &estoque, const TProdutoDto &Produto, Currency Quantidade);

// What the order's active lines already hold of the product (in that stock location when the
// stock is kept per location, MultiEstoque): a new line's stock is checked for it and this together.
Currency QuantidadeNaVenda(const TVendaDto &venda, qint64 IdProduto, qint32 IdEstoque, bool MultiEstoque);

// The stock rule for the lines about to go in (a kit's components), each product's quantity
// together with what the order already holds of it and with the lines before it on the list.
// The first refusal; nullopt when every line passes.
std::optional<TAviso> VerificarEstoqueLinhas(const TEstoque &estoque, const TVendaDto &venda, const TListaProdutosDto &produtos);

// A line of the product at the price, in the quantity: product, kind, name, unit, ICMS percentage
// and CST, today's date, the product group's commission percentage, cost, acquisition value,
// stock location, weights, the price's table, value and commission percentage, and the product's
// promotional mark (a line priced by a promotion takes no share of a value discount or
// surcharge). Surcharges and discounts are left as they are.
void PreencherItem(TItemVendaDto &item, const TProdutoDto &produto, const TPrecoDto &preco, Currency quantidade);

// The name of the variant; for 0 an empty name, read from nowhere.
QString CarregarGrade(TFDConnection &conexao, qint64 IdGrade);

// The variant chosen in the variant list.
struct TGradeEscolhida {
    qint64 Id = 0;
    QString Nome;
};

class TLancamentoRapido {
public:
    // The stock service `estoque` is the program's one (the screen hands it in); every entry
    // prepares it afresh for the sale's session.
    TLancamentoRapido(TVenda &venda, TFDConnection &conexao, TEstoque &estoque)
        : fVenda(venda), fConector(conexao), fEstoque(estoque)
    {
    }

    QObject *Owner = nullptr;  // the form the product lookups belong to
    // The variant list of a product with variants (product type 7); nothing when cancelled.
    std::function<std::optional<TGradeEscolhida>(qint64 IdProduto)> SelecionarGrade;
    // The reasons a line is not added (a refused quantity or stock, "Informe a ID da grade" for a
    // variant not chosen), under the application title. Unset: nothing shows.
    std::function<void(const TAviso &aviso)> Avisar;

    // Adds the lines of the typed text: the product through the stock service (prepared with the
    // order and the customer's price table; several matches or no code open its product list),
    // the quantity, the stock rule, the kit's components, each priced for its quantity, and a
    // product with variants with its variant. The order's sale-wide percentage (per-sale discount
    // mode) is spread again over all its lines and its plan worked out again. False when nothing
    // was added: no product, a refused quantity or stock (the reason to Avisar), a cancelled kit
    // count or variant. A product with variants whose variant is not chosen adds nothing.
    bool Lancar(const QString &texto);

private:
    void Mostrar(const TAviso &aviso) const;

    TVenda &fVenda;
    TFDConnection &fConector;
    TEstoque &fEstoque;
};
