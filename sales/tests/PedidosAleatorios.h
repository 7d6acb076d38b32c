#pragma once

#include "data/ItemVendaDto.h"
#include "platform/values/Currency.h"
#include "sales/CampoDesconto.h"

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

class TPlanoVendasDto;
class TVenda;
class TVendaDto;
enum class TTipoDesconto;

// Seeded random orders for the tests that drive the order object as the order form does: the
// lines, the discount/surcharge/fee operations with their values, the freight and a typed entry.
// The same seed gives the same orders, whichever test draws them.

using Wide = __int128;

// Nearest, ties to the even digit (ABNT NBR 5891 on an exact value), of n / d with d above 0.
qint64 ArredondarPar(Wide n, Wide d);
// The line subtotal in cents, exactly: (price + per-unit add-on) x quantity, rounded once.
qint64 SubtotalExato(const TItemVendaDto &i);
bool Ativa(const TItemVendaDto &i);
bool Promocional(const TItemVendaDto &i);

enum TOperacao { ValDesconto, PerDesconto, ValAcrescimo, PerAcrescimo, Taxa, Operacoes };
extern const char *const NomeOperacao[Operacoes];

// One operation as drawn: the lines that take part in it and their exact subtotal in cents.
struct TOperacaoSorteada {
    TOperacao op;
    bool zerar, percentual;
    Currency valor;
    std::vector<const TItemVendaDto *> participam;
    qint64 base = 0;
    // Runs it on the sale as the order form calls it; a refusal throws EParamError.
    void Executar(TVenda &venda) const;
};

// The products the operator sequences sell: the list price the item form picks, and the price of
// the promotion some of them are on, which marks a line promotional (a stored line takes the mark
// again from the promotion, by its price). No other price drawn for a product is its promotion's,
// and a promotion's has the three places the item form's prices keep.
struct TProdutoOperador {
    qint64 Id;
    const char *Nome;
    Currency Preco;
    Currency Promocao;  // 0: no promotion
};
const std::vector<TProdutoOperador> &ProdutosOperador();
const TProdutoOperador &ProdutoOperador(qint64 id);
// Plans 1 to 3, with their maximum discount and surcharge and minimum entry.
std::vector<TPlanoVendasDto> PlanosOperador();

// One thing an operator does to an order, as the order form and its item form call the sale,
// drawn as data so that the same step runs alike on two sale objects (lines named by their
// position, which is the same on both).
enum class TAcaoOperador {
    AdicionarLinha,  // AddItem, as the quick entry and a kit's components go in
    LinhaNaFicha,    // the item form on a new line: product, quantity, price, commission 3, a box
    EditarLinha,     // the item form on a copy of an active line: the quantity, a box
    DeletarLinha,
    CancelarLinha,
    TrocarPrecos,
    TrocarCliente,
    TrocarPlano,  // as the order form takes a plan: its sale-wide amounts start again
    Desconto,     // a sale-wide box (in per-line mode only the customer's preset discount)
    Entrada,
    Frete,
};

struct TPrecoSorteado {
    int Posicao;
    Currency ValUn;
    bool Promocional;
};

struct TPassoOperador {
    TAcaoOperador Acao = TAcaoOperador::AdicionarLinha;
    int Posicao = 0;
    qint64 Produto = 0;
    Currency Qtde, ValUn, Comissao3;  // ValUn 0 in the item form: the product's price kept
    bool Promocional = false;
    std::optional<std::pair<TCampoDesconto, Currency>> Caixa;  // a discount box and what is typed
    Currency Valor;                                           // entry, freight
    qint32 Id = 0;                                            // customer, plan, freight type
    std::vector<TPrecoSorteado> Precos;
    // The supervisor's answers, one bit for each release the step asks, in order.
    unsigned Respostas = 0;

    std::string Texto() const;
    // Runs it on the sale as the screens do, the supervisor answering every release asked; how
    // each call ended, in order (applied, refused with its message, a release of an amount).
    std::vector<std::string> Executar(TVenda &venda, TTipoDesconto modo, const std::map<qint32, TPlanoVendasDto> &planos) const;
};

class TPedidosAleatorios {
public:
    explicit TPedidosAleatorios(std::uint64_t semente) : fGerador(semente) {}

    qint64 Entre(qint64 de, qint64 ate) { return std::uniform_int_distribution<qint64>(de, ate)(fGerador); }
    Currency Aleatorio(qint64 deRaw, qint64 ateRaw) { return Currency::fromRaw(Entre(deRaw, ateRaw)); }
    bool Chance(int porCento) { return Entre(1, 100) <= porCento; }

    // A new order on the sale: one to eight lines (or to `linhas`), prices and quantities of up
    // to four places, some lines promotional, some with a per-unit add-on, some worth nothing,
    // some cancelled with shares of an earlier spreading left on them; mostly a plan (ids 1 to 3)
    // with entry minimum and interest. Some orders take the service fee.
    void NovoPedido(TVenda &venda, qint64 linhas = 8);
    // How many operations the order goes through (1 to 4).
    int QuantasOperacoes() { return std::uniform_int_distribution<int>(1, 4)(fGerador); }
    // The next operation on the sale's lines as they stand: Zerar mostly, a value that is
    // sometimes 0 and sometimes one to refuse.
    TOperacaoSorteada Sortear(const TVendaDto &venda);
    // The freight, and on some orders with a plan an entry typed up to the plan base, sometimes
    // released below the minimum.
    void Fechar(TVenda &venda);
    // A whole order as an operator leaves it: a new order (of one to `linhas` lines), its
    // operations (those the sale refuses are left out) and its close.
    void PedidoCompleto(TVenda &venda, qint64 linhas = 8);

    // The operator's next step on the order as it stands, in that discount mode: lines of the
    // products above at drawn prices and quantities (promotional, with commission 3), edits,
    // removals, price tables, customers 0 to 2, plans 1 to 3, the boxes, entry and freight, with
    // values that are sometimes refused and releases asked and answered either way.
    TPassoOperador SortearPasso(const TVendaDto &venda, TTipoDesconto modo);

private:
    Currency PrecoSorteado(const TProdutoOperador &produto);
    // A box and what is typed into it, over that base; sempreProximo: never far beyond the limits
    // nor below zero.
    std::pair<TCampoDesconto, Currency> CaixaSorteada(Currency base, bool sempreProximo);

    std::mt19937_64 fGerador;
    bool fTaxaServico = false;
};
