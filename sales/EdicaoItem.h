#pragma once

#include "platform/values/Currency.h"
#include "foundation/Aviso.h"
#include "sales/CampoDesconto.h"
#include "sales/DesfechoVenda.h"

#include "data/ItemVendaDto.h"

#include <QString>
#include <functional>
#include <memory>

class TProdutoDto;
class TVenda;
enum class TTipoDesconto;

// The figure of the line a save refuses, to send the operator back to.
enum class TCampoItem { Produto, Quantidade, ValorUnitario, Grade, Desconto, Acrescimo };

// How a save of the line ended: it starts as a refusal (the product's, with no message).
struct TConferenciaItem {
    TDesfechoVenda Desfecho;
    TCampoItem Campo = TCampoItem::Produto;
};

// One line of an order being picked and priced before it goes in, and the money rules it answers
// to: the unit price below the product's price, the line's own discount and surcharge beyond the
// order plan's maximum, each needing the supervisor's release (asked through Liberar). The item
// form hands each figure typed to it and shows how it ended (TDesfechoVenda): applied (a release
// asked and answered: given, it holds; refused, the figure back to what is allowed), or refused
// with its message and the line as it was. A release is bound to the product and the amount it
// was given for: a lower price down to that price, a discount or surcharge up to that value;
// another product, or a larger amount, asks again. A change of quantity, price, area or
// commission 3 that moves the line's subtotal moves its base: the percentages given are applied
// again and the limits checked again; a figure typed stays as typed while its base stands. Every
// operation applies whole or leaves the line as it was.
class TEdicaoItem {
public:
    // The line item of the order venda (a new empty line, or a copy of one of its lines). Its unit
    // price is the reference a lower one is measured against; a discount or surcharge beyond the
    // plan that a copy carries was released when it went in, and holds for what it is. Discounts
    // per line only in the per-line mode (tipo ItemVenda); precoPorFaixa: the price follows the
    // product's quantity tiers and cannot be typed.
    TEdicaoItem(TVenda &venda, std::unique_ptr<TItemVendaDto> item, TTipoDesconto tipo, bool precoPorFaixa);
    ~TEdicaoItem();
    TEdicaoItem(const TEdicaoItem &) = delete;
    TEdicaoItem &operator=(const TEdicaoItem &) = delete;

    // The supervisor's release, asked with its question; true when released. Unset: refused.
    TPergunta Liberar;

    const TItemVendaDto &Item() const { return *fItem; }
    // Whether the line holds what the operator picked or typed and has not gone into the order: a
    // product picked into a new line, or any figure changed on a line opened for editing.
    bool Alterado() const;
    bool TemProduto() const;
    bool DescontosPorItem() const { return fPorItem; }
    // Sold by the unit ("UN", the product's or the line's): whole quantities only.
    bool UnidadeInteira() const;
    // The product has variants and the line must name one.
    bool ExigeGrade() const { return fExigeGrade; }

    // The product of a line opened for editing, read again with its tiers (only the tier mode
    // needs it); the line keeps its figures.
    void SetProduto(std::unique_ptr<TProdutoDto> produto);
    // A product picked into the line: the line cleared (its number kept) and filled from the
    // product at its price for any quantity, quantity 1; that price is the new reference, and the
    // releases given for the line before go.
    void EscolherProduto(std::unique_ptr<TProdutoDto> produto);
    // A line of that product at its price for any quantity and the product's quantity, as a kit's
    // component goes into the order.
    static std::unique_ptr<TItemVendaDto> LinhaDoProduto(const TProdutoDto &produto);
    void EscolherGrade(qint64 id, const QString &nome);
    void InformarPesos(Currency bruto, Currency liquido);

    // The figures that move the line's base. The quantity takes its tier's price in the tier mode;
    // the area is pieces x height x width rounded once to four places and becomes the quantity;
    // commission 3 is added to the unit price. Then the percentages given are applied again
    // (a subtotal of 0 leaves no amount) and the limits checked again.
    TDesfechoVenda InformarQuantidade(Currency qtde);
    TDesfechoVenda InformarArea(Currency pecas, Currency altura, Currency largura);
    TDesfechoVenda InformarComissao3(Currency valor);
    // Ctrl+Shift+3: commission 3 of the customer's accountant, his pass-through value when none
    // was given; refused without a customer.
    TDesfechoVenda OferecerComissao3(Currency valor);
    // A unit price typed: refused in the tier mode; below the reference it needs a release down to
    // it (refused, the reference comes back). A price other than the reference is no promotion's.
    TDesfechoVenda InformarValorUnitario(Currency valor);
    // One of the line's four discount and surcharge boxes typed, in the per-line mode: through the
    // discount-and-surcharge calculator over the line's subtotal (a discount clears the surcharge
    // and the reverse; DescontoItem.h); a discount refused while the line holds only a surcharge,
    // and the reverse, with no message; the calculator's refusal with its message. A percentage
    // above the plan's maximum needs a release up to that value (refused, the plan's maximum).
    TDesfechoVenda InformarDesconto(TCampoDesconto campo, Currency digitado);
    // Whether a release given for the line's product covers that amount: a unit price down to it,
    // a discount or surcharge up to it.
    bool Liberado(TLimiteVenda limite, Currency valor) const;

    // "Salvar": no product, a quantity or unit price of 0 or less, a variant missing, a figure
    // beyond what the plan and the releases allow, refused with the figure to go back to;
    // podeAlterar (the order still open for changes, after the product's check) may refuse with
    // its own notice. Otherwise the line goes into the order (a new one added, an edited one in
    // place of its original) and the edit starts again on a new empty line.
    TConferenciaItem Salvar(const std::function<bool()> &podeAlterar);

private:
    // The line's base moved, or may have: the tier's price in the tier mode, the percentages given
    // applied again when the subtotal moved, the limits checked (and asked) again.
    void MudouBase();
    void MudouPreco();
    // Every limit of the line checked; beyond the plan and the releases given the supervisor is
    // asked, and a refusal takes the figure back to the plan's maximum.
    void ConferirLimites();
    void ConferirLimite(TLimiteVenda limite);
    bool AlemDoLimite(TLimiteVenda limite) const;
    Currency MaximoDoPlano(TLimiteVenda limite) const;
    bool Perguntar(const QString &pergunta) const;
    void LimparLiberacoes();
    // Runs f as one operation on the line: whatever it raises leaves the line, its reference and
    // its releases as they were, and comes back as a refusal with its message.
    template <class F>
    TDesfechoVenda Inteira(F f);

    TVenda &fVenda;
    std::unique_ptr<TItemVendaDto> fItem;
    std::unique_ptr<TProdutoDto> fProduto;
    bool fPorItem;
    bool fPorFaixa;
    bool fExigeGrade = false;
    Currency fReferencia;  // the product's unit price, or the line's as it came
    QString fPromocional;  // the product's mark at the reference price
    Currency fSubtotal;    // the subtotal the percentages were last applied over
    TItemVendaDto fOriginal;  // the line as it came, to tell whether the operator changed it
    struct TLiberacao {
        bool Concedida = false;
        qint64 IdProduto = 0;
        Currency Valor;
    };
    TLiberacao fPreco, fDesconto, fAcrescimo;
    TLiberacao &LiberacaoDe(TLimiteVenda limite);
    const TLiberacao *LiberacaoDe(TLimiteVenda limite) const;
};
