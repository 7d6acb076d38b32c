#pragma once

#include "data/ItemVendaDto.h"
#include "platform/values/Currency.h"

#include <cstdint>
#include <random>
#include <vector>

class TVenda;
class TVendaDto;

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

class TPedidosAleatorios {
public:
    explicit TPedidosAleatorios(std::uint64_t semente) : fGerador(semente) {}

    qint64 Entre(qint64 de, qint64 ate) { return std::uniform_int_distribution<qint64>(de, ate)(fGerador); }
    Currency Aleatorio(qint64 deRaw, qint64 ateRaw) { return Currency::fromRaw(Entre(deRaw, ateRaw)); }
    bool Chance(int porCento) { return Entre(1, 100) <= porCento; }

    // A new order on the sale: one to eight lines, prices and quantities of up to four places,
    // some lines promotional, some with a per-unit add-on, some worth nothing, some cancelled
    // with shares of an earlier spreading left on them; mostly a plan (ids 1 to 3) with entry
    // minimum and interest. Some orders take the service fee.
    void NovoPedido(TVenda &venda);
    // How many operations the order goes through (1 to 4).
    int QuantasOperacoes() { return std::uniform_int_distribution<int>(1, 4)(fGerador); }
    // The next operation on the sale's lines as they stand: Zerar mostly, a value that is
    // sometimes 0 and sometimes one to refuse.
    TOperacaoSorteada Sortear(const TVendaDto &venda);
    // The freight, and on some orders with a plan an entry typed up to the plan base, sometimes
    // released below the minimum.
    void Fechar(TVenda &venda);
    // A whole order as an operator leaves it: a new order, its operations (those the sale refuses
    // are left out) and its close.
    void PedidoCompleto(TVenda &venda);

private:
    std::mt19937_64 fGerador;
    bool fTaxaServico = false;
};
