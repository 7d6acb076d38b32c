#pragma once

#include "movements/SatEnumeradores.h"
#include "platform/values/Currency.h"

#include <QString>

// The product of one CF-e coupon line. The amount setters refuse a negative amount (ESat, the
// old value kept) and store the amount brought to its places by the line's rule: cut for fuel,
// rounded by ABNT otherwise, so set EhCombustivel first.
class TProdutoSATDto {
public:
    void Clear() { *this = TProdutoSATDto(); }

    Currency Quantidade() const { return fQuantidade; }
    Currency ValUnitario() const { return fValUnitario; }
    Currency ValDesconto() const { return fValDesconto; }
    Currency ValOutro() const { return fValOutro; }
    void SetQuantidade(Currency Value);   // four places
    void SetValUnitario(Currency Value);  // three places
    void SetValDesconto(Currency Value);  // two places
    void SetValOutro(Currency Value);     // two places

    // irTruncamento for fuel, irArredondamento otherwise.
    TIndicadorRegra GetIndRegra() const;
    // ValUnitario x Quantidade, brought once to two places by the rule.
    Currency GetSubtotal() const;
    // GetSubtotal - GetDesconto + GetAcrescimo, brought to two places by the rule.
    Currency GetTotal() const;
    // ValDesconto + ValRatDesc, ValOutro + ValRatAcr.
    Currency GetDesconto() const;
    Currency GetAcrescimo() const;

    QString Codigo;
    QString Nome;
    QString Unidade;
    QString EAN;
    QString NCM;
    QString CEST;
    QString CFOP;
    QString CodigoANP;
    bool EhCombustivel = false;
    Currency ValRatDesc;  // the line's share of the coupon discount
    Currency ValRatAcr;   // and of the coupon surcharge

private:
    Currency Reduzir(Currency Value, int casas) const;

    Currency fQuantidade;
    Currency fValUnitario;
    Currency fValDesconto;
    Currency fValOutro;
};
