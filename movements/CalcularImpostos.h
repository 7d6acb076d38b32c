#pragma once

#include "platform/values/Currency.h"

#include <QString>

// The taxes of one line of goods. Every amount and percentage keeps four places; percentages are
// written as 18 for 18 %.
struct TICMS {
    Currency Valor;
    Currency Aliquota;
    Currency PercentRed;  // base reduction
    Currency BC;
    QString CST;
};

struct TICMSST {
    Currency Valor;
    Currency Aliquota;
    Currency PercentAgr;  // added-value margin
    Currency PercentRed;  // base reduction
    Currency BC;
};

struct TPisCofinsIpi {
    Currency Valor;
    Currency Aliquota;
    Currency BC;
    QString CST;
};

// Where a line keeps one of those taxes: its situation code, base, rate and value (the goods and
// the service lines name them each in their own way).
struct TTributoLinha {
    QString &Cst;
    Currency &Bc;
    Currency &Aliquota;
    Currency &Valor;
};
// The line takes the product's situation code, the calculated base only where that code carries a
// base of this kind (tipoBase, as CstTemBase counts them: 20 IPI, 23 PIS, 27 COFINS; otherwise the
// line keeps the base it had), and the rate and value in any case.
void LancarTributo(TTributoLinha linha, const QString &cst, int tipoBase, const TPisCofinsIpi &calculado);

// The poverty-fund surcharges.
struct TFCP {
    Currency Valor;
    Currency Aliquota;
    Currency BC;
};

enum TRegraCalculo { rcArredondamento, rcTruncamento };

// Works out, for one line of goods, its subtotal and the base and value of each tax the movement
// stores per item. Fill the inputs through the setters and the rates into the value objects, call
// Calcular, read the value objects.
class TcalcularImpostos {
public:
    // The setters refuse a value with EParamError and keep the one they had.
    void SetQtde(Currency value);  // above zero
    void SetValorUnit(Currency value);
    void SetValorDesconto(Currency value);
    void SetValorOutrasDespesas(Currency value);
    void SetValorSeguro(Currency value);
    void SetFrete(qint32 modalidade, Currency value);
    // "C" truncates the subtotal; any other text rounds it.
    void SetRegraCalculo(const QString &value);
    TRegraCalculo RegraCalculo() const { return fRegraCalculo; }

    // Quantity x unit price brought once to two places by the rule.
    Currency GetSubTotal() const;
    // Subtotal - discount + other expenses + freight + insurance, whatever the freight modality.
    Currency GetTotal() const;
    // Fills every value object from the inputs. Each tax value is rounded once to two places
    // (ABNT) from the exact rate x base; the reduced and margin bases likewise.
    void Calcular();
    // Quantity, unit price, the ICMS code and every base, rate, reduction, margin and value to
    // zero; the PIS, COFINS and IPI codes, discount, expenses, insurance, freight and rule stay.
    void Limpar();

    TICMS ICMS;
    TICMSST ICMSST;
    TPisCofinsIpi PIS;
    TPisCofinsIpi COMFINS;  // COFINS (the name is spelled so)
    TPisCofinsIpi IPI;
    TFCP FCPST;
    TFCP FCP;
    TFCP FCPSTRet;

private:
    Currency fQtde;
    Currency fValUn;
    Currency fOutrDesp;
    Currency fSeguro;
    Currency fDesconto;
    qint32 fModFrete = 0;
    Currency fFrete;
    TRegraCalculo fRegraCalculo = rcArredondamento;
};
