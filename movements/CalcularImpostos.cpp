/*
 * Computes the taxes of one line of goods and copies a result onto the line's own fields. The
 * setters guard the inputs, and Calcular derives everything from them in a fixed order: PIS,
 * COFINS and IPI first, then the funds, then ICMS, and last ICMS-ST, which needs both the IPI and
 * the ICMS values. Limpar readies the same object for the next line.
 */
#include "movements/CalcularImpostos.h"

#include "foundation/Calculo.h"
#include "foundation/Exceptions.h"
#include "foundation/ValidarCST.h"

#include <algorithm>

namespace {

const Currency Cem = Currency::fromInt(100);

// rate % of base, rounded once to two places.
Currency Aplicar(Currency aliquota, Currency base) { return TCalculo::Proporcao(aliquota, base, Cem, -2); }

void NaoNegativo(Currency value, const char *mensagem)
{
    if (value < Currency()) throw EParamError(QString::fromUtf8(mensagem));
}

}  // namespace

// linha is passed by value but holds references, so the assignments land in the caller's fields.
void LancarTributo(TTributoLinha linha, const QString &cst, int tipoBase, const TPisCofinsIpi &calculado)
{
    linha.Cst = cst;
    if (CstTemBase(cst, tipoBase)) linha.Bc = calculado.BC;
    linha.Aliquota = calculado.Aliquota;
    linha.Valor = calculado.Valor;
}

void TcalcularImpostos::SetQtde(Currency value)
{
    if (value <= Currency()) throw EParamError(QStringLiteral("A quantidade deve ser maior que zero."));
    fQtde = value;
}

void TcalcularImpostos::SetValorUnit(Currency value)
{
    NaoNegativo(value, "O valor unitário deve ser maior ou igual a ZERO.");
    fValUn = value;
}

void TcalcularImpostos::SetValorDesconto(Currency value)
{
    NaoNegativo(value, "O valor do desconto deve ser maior ou igual a ZERO.");
    fDesconto = value;
}

void TcalcularImpostos::SetValorOutrasDespesas(Currency value)
{
    NaoNegativo(value, "O valor de outras despesas deve ser maior ou igual a ZERO.");
    fOutrDesp = value;
}

void TcalcularImpostos::SetValorSeguro(Currency value)
{
    NaoNegativo(value, "O valor do seguro deve ser maior ou igual a ZERO.");
    fSeguro = value;
}

void TcalcularImpostos::SetFrete(qint32 modalidade, Currency value)
{
    // Checked before either assignment, so a refused freight leaves the old modality in place as
    // well.
    NaoNegativo(value, "O valor do frete deve ser maior ou igual a ZERO.");
    fModFrete = modalidade;
    fFrete = value;
}

void TcalcularImpostos::SetRegraCalculo(const QString &value)
{
    // The match is exact, so a lower-case c rounds. The rule reaches the subtotal only: 3 x 0.3333
    // = 0.9999 becomes 0.99 truncated and 1.00 rounded.
    fRegraCalculo = value == QLatin1String("C") ? rcTruncamento : rcArredondamento;
}

Currency TcalcularImpostos::GetSubTotal() const
{
    return TCalculo::Produto(fQtde, fValUn, -2, fRegraCalculo == rcTruncamento ? tcTruncamento : tcArredondamento);
}

Currency TcalcularImpostos::GetTotal() const { return GetSubTotal() - fDesconto + fOutrDesp + fFrete + fSeguro; }

void TcalcularImpostos::Calcular()
{
    const Currency baseProdutos = GetSubTotal() - fDesconto;
    for (TPisCofinsIpi *imposto : {&PIS, &COMFINS, &IPI}) {
        imposto->BC = baseProdutos;
        imposto->Valor = Aplicar(imposto->Aliquota, imposto->BC);
    }
    // A fund without a rate keeps what it held.
    for (TFCP *fundo : {&FCP, &FCPST, &FCPSTRet}) {
        if (fundo->Aliquota <= Currency()) continue;
        fundo->BC = baseProdutos;
        fundo->Valor = Aplicar(fundo->Aliquota, fundo->BC);
    }

    // Freight enters the ICMS bases only when the sender pays it (modality 0).
    const Currency frete = fModFrete == 0 ? fFrete : Currency();
    // With subtotal 100, expenses 5, discount 10 and sender-paid freight 15 the base is 110; a 20
    // % reduction makes it 88, and 18 % of that is 15.84.
    const Currency baseIcms = GetSubTotal() + fOutrDesp + fSeguro - fDesconto + frete;
    ICMS.BC = TCalculo::Proporcao(baseIcms, Cem - ICMS.PercentRed, Cem, -2);
    ICMS.Valor = Aplicar(ICMS.Aliquota, ICMS.BC);

    const Currency baseSt = baseIcms + IPI.Valor;
    // Margin and reduction are added as points of one percentage: 40 and 10 give 130 %, not 140 %
    // cut by a tenth.
    ICMSST.BC = TCalculo::Proporcao(baseSt, Cem + ICMSST.PercentAgr - ICMSST.PercentRed, Cem, -2);
    // The ICMS already charged is taken off, so ICMS.Valor must be worked out first. When it
    // exceeds the ST amount the result stops at zero.
    ICMSST.Valor = std::max(Aplicar(ICMSST.Aliquota, ICMSST.BC) - ICMS.Valor, Currency());
}

void TcalcularImpostos::Limpar()
{
    fQtde = Currency();
    fValUn = Currency();
    ICMS = TICMS();
    ICMSST = TICMSST();
    for (TPisCofinsIpi *imposto : {&PIS, &COMFINS, &IPI}) {
        // The code is moved out first because the reset on the next line would wipe it.
        QString cst = std::move(imposto->CST);
        *imposto = TPisCofinsIpi();
        imposto->CST = std::move(cst);
    }
    // Calcular skips a fund without a rate, so amounts left here would pass to the next line.
    for (TFCP *fundo : {&FCP, &FCPST, &FCPSTRet}) *fundo = TFCP();
}
