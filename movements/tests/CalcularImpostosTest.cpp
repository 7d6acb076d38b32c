/*
 * Checks the arithmetic of one sale line in TcalcularImpostos against fixed expected amounts. A
 * test builds the line through Linha, adds discounts, charges and rates, calls Calcular and then
 * reads bases and values from the tax members; subtotal and total can be read without that call.
 * The tables of cases run under SCOPED_TRACE, so a failure names its row. Amounts are written as
 * decimal texts, which keeps binary floating point out of the expected values.
 */
#include "foundation/Exceptions.h"
#include "movements/CalcularImpostos.h"
#include "movements/tests/MovimentosTeste.h"

#include <gtest/gtest.h>

namespace {

// Goes through the setters, so quantity and price must be ones they accept: a quantity of zero
// would throw here. Without a rule the subtotal is rounded, not cut.
TcalcularImpostos Linha(const char *qtde, const char *valUn, const char *regra = "")
{
    TcalcularImpostos calc;
    calc.SetQtde(Dinheiro(qtde));
    calc.SetValorUnit(Dinheiro(valUn));
    calc.SetRegraCalculo(QString::fromLatin1(regra));
    return calc;
}

}  // namespace

TEST(CalcularImpostos, SubtotalIsBroughtOnceToTwoPlacesByTheRule)
{
    struct Caso {
        const char *regra, *qtde, *valUn, *regraCalculo, *subtotal;
    };
    // 3 x 0.333 = 0.999 tells cutting (0.99) from rounding (1.00). 1.0001 x 2.9997 = 2.99999997
    // tells when the product is shortened: brought to four places first it would be 3.0000, and
    // the cut would then give 3.00 instead of 2.99.
    const Caso casos[] = {
        {"C cuts 0.999", "3", "0.333", "C", "0.99"},
        {"another rule rounds 0.999", "3", "0.333", "", "1.00"},
        {"only an upper-case C cuts", "3", "0.333", "c", "1.00"},
        {"2.99999997 cut, not first kept as 3.0000", "1.0001", "2.9997", "C", "2.99"},
        {"2.99999997 rounded", "1.0001", "2.9997", "A", "3.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(Linha(c.qtde, c.valUn, c.regraCalculo).GetSubTotal(), Dinheiro(c.subtotal));
    }
}

TEST(CalcularImpostos, PisCofinsIpiAndTheFundsOnSubtotalLessDiscount)
{
    // The shared base is 110 - 10 = 100; had the 5 of other expenses entered it, the PIS base
    // would read 105. The IPI value of 0.125 lies halfway between two cents and goes to the even
    // one, 0.12.
    TcalcularImpostos calc = Linha("1", "110");
    calc.SetValorDesconto(Dinheiro("10"));
    calc.SetValorOutrasDespesas(Dinheiro("5"));  // not in these bases
    calc.PIS.Aliquota = Dinheiro("1.65");
    calc.COMFINS.Aliquota = Dinheiro("7.6");
    calc.IPI.Aliquota = Dinheiro("0.125");  // 0.125 on 100: a tie kept even
    calc.FCP.Aliquota = Dinheiro("2");
    calc.FCPST.BC = Dinheiro("7");  // no rate: left as it was
    calc.FCPST.Valor = Dinheiro("0.7");
    // A negative rate counts as no rate: the stored 3 survives Calcular, just as the FCPST amounts
    // do with a rate of zero.
    calc.FCPSTRet.Aliquota = Dinheiro("-1");
    calc.FCPSTRet.Valor = Dinheiro("3");
    calc.Calcular();
    EXPECT_EQ(calc.PIS.BC, Dinheiro("100"));
    EXPECT_EQ(calc.PIS.Valor, Dinheiro("1.65"));
    EXPECT_EQ(calc.COMFINS.Valor, Dinheiro("7.60"));
    EXPECT_EQ(calc.IPI.Valor, Dinheiro("0.12"));
    EXPECT_EQ(calc.FCP.BC, Dinheiro("100"));
    EXPECT_EQ(calc.FCP.Valor, Dinheiro("2"));
    EXPECT_EQ(calc.FCPST.BC, Dinheiro("7"));
    EXPECT_EQ(calc.FCPST.Valor, Dinheiro("0.7"));
    EXPECT_EQ(calc.FCPSTRet.Valor, Dinheiro("3"));
}

TEST(CalcularImpostos, IcmsAndIcmsStBases)
{
    struct Caso {
        const char *regra, *valUn, *redIcms, *pIcms, *margem, *redSt, *pSt, *pIpi;
        const char *bcIcms, *vIcms, *bcSt, *vSt;
    };
    // With IPI the ST base is (100 + 10) x 1.40 = 154, and the ST value is 18 % of it less the
    // ICMS: 27.72 - 12 = 15.72. Margin and reduction are added before they are applied, 100 x (1 +
    // 0.40 - 0.10) = 130; one after the other they would give 126. The 0.125001 row catches a
    // double rounding, since 0.1250 would go to the even 0.12. Where the ICMS exceeds the ST
    // amount, 12 - 18, the value stops at zero.
    const Caso casos[] = {
        {"18 % on a base reduced by 33.33 %", "100", "33.33", "18", "0", "0", "0", "0", "66.67", "12.00", "100", "0"},
        {"12.5001 % of 1.00 is 0.125001: rounded once, 0.13", "1", "0", "12.5001", "0", "0", "0", "0", "1", "0.13",
         "1", "0"},
        {"ST base with IPI and a 40 % margin, less the ICMS", "100", "0", "12", "40", "0", "18", "10", "100", "12",
         "154", "15.72"},
        {"margin and reduction together", "100", "0", "0", "40", "10", "10", "0", "100", "0", "130", "13"},
        {"ICMS above the ST amount gives no ST", "100", "0", "18", "0", "0", "12", "0", "100", "18", "100", "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        TcalcularImpostos calc = Linha("1", c.valUn);
        calc.ICMS.PercentRed = Dinheiro(c.redIcms);
        calc.ICMS.Aliquota = Dinheiro(c.pIcms);
        calc.ICMSST.PercentAgr = Dinheiro(c.margem);
        calc.ICMSST.PercentRed = Dinheiro(c.redSt);
        calc.ICMSST.Aliquota = Dinheiro(c.pSt);
        calc.IPI.Aliquota = Dinheiro(c.pIpi);
        calc.Calcular();
        EXPECT_EQ(calc.ICMS.BC, Dinheiro(c.bcIcms));
        EXPECT_EQ(calc.ICMS.Valor, Dinheiro(c.vIcms));
        EXPECT_EQ(calc.ICMSST.BC, Dinheiro(c.bcSt));
        EXPECT_EQ(calc.ICMSST.Valor, Dinheiro(c.vSt));
    }
}

TEST(CalcularImpostos, FreightEntersTheIcmsBasesOnlyUnderModalityZeroButAlwaysTheTotal)
{
    for (const qint32 modalidade : {0, 1}) {
        SCOPED_TRACE(modalidade);
        TcalcularImpostos calc = Linha("2", "50");
        calc.SetValorDesconto(Dinheiro("10"));
        calc.SetValorOutrasDespesas(Dinheiro("3"));
        calc.SetValorSeguro(Dinheiro("2"));
        calc.SetFrete(modalidade, Dinheiro("5"));
        calc.ICMS.Aliquota = Dinheiro("10");
        calc.Calcular();
        // Without freight the base is 2 x 50 - 10 + 3 + 2 = 95. Modality 0 raises it to 100,
        // modality 1 leaves it, and the total is 95 + 5 in both.
        const Currency frete = modalidade == 0 ? Dinheiro("5") : Currency();
        EXPECT_EQ(calc.ICMS.BC, Dinheiro("95") + frete);
        EXPECT_EQ(calc.ICMSST.BC, Dinheiro("95") + frete);
        EXPECT_EQ(calc.GetTotal(), Dinheiro("100"));
    }
}

TEST(CalcularImpostos, ARefusedValueRaisesAndKeepsTheOneBefore)
{
    struct Caso {
        const char *regra;
        void (*definir)(TcalcularImpostos &, Currency);
        const char *mensagem;
    };
    const Caso casos[] = {
        {"quantity", [](TcalcularImpostos &c, Currency v) { c.SetQtde(v); }, "A quantidade deve ser maior que zero."},
        {"unit price", [](TcalcularImpostos &c, Currency v) { c.SetValorUnit(v); },
         "O valor unitário deve ser maior ou igual a ZERO."},
        {"discount", [](TcalcularImpostos &c, Currency v) { c.SetValorDesconto(v); },
         "O valor do desconto deve ser maior ou igual a ZERO."},
        {"other expenses", [](TcalcularImpostos &c, Currency v) { c.SetValorOutrasDespesas(v); },
         "O valor de outras despesas deve ser maior ou igual a ZERO."},
        {"insurance", [](TcalcularImpostos &c, Currency v) { c.SetValorSeguro(v); },
         "O valor do seguro deve ser maior ou igual a ZERO."},
        {"freight", [](TcalcularImpostos &c, Currency v) { c.SetFrete(1, v); },
         "O valor do frete deve ser maior ou igual a ZERO."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        TcalcularImpostos calc = Linha("1", "1");
        // A valid 2 goes in first, so the total read next depends on the setter under test. The
        // refused value is a single step of the fourth decimal below zero, which shows that the
        // limit is tested before any rounding to cents.
        c.definir(calc, Dinheiro("2"));
        const Currency antes = calc.GetTotal();
        try {
            c.definir(calc, Dinheiro("-0.0001"));
            ADD_FAILURE() << "not refused";
        } catch (const EParamError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ(calc.GetTotal(), antes);
    }
    // Zero separates the limits: a quantity must be above it, while discount and unit price may
    // equal it. The failed SetQtde leaves the 3, so the subtotal is still 3 x 1.
    TcalcularImpostos calc = Linha("3", "1");
    EXPECT_THROW(calc.SetQtde(Currency()), EParamError);
    EXPECT_EQ(calc.GetSubTotal(), Dinheiro("3"));
    calc.SetValorDesconto(Currency());
    calc.SetValorUnit(Currency());
    EXPECT_EQ(calc.GetSubTotal(), Currency());
}

TEST(CalcularImpostos, LimparKeepsTheCodesOfPisCofinsIpiAndTheOtherInputs)
{
    TcalcularImpostos calc = Linha("2", "10", "C");
    calc.SetValorDesconto(Dinheiro("1"));
    calc.SetFrete(0, Dinheiro("3"));
    calc.ICMS.CST = QStringLiteral("000");
    calc.ICMS.Aliquota = Dinheiro("18");
    calc.ICMSST.Aliquota = Dinheiro("12");
    calc.PIS.CST = QStringLiteral("01");
    calc.PIS.Aliquota = Dinheiro("1.65");
    calc.IPI.CST = QStringLiteral("50");
    calc.FCP.Aliquota = Dinheiro("2");
    calc.Calcular();
    calc.Limpar();
    EXPECT_EQ(calc.GetSubTotal(), Currency());
    EXPECT_TRUE(calc.ICMS.CST.isEmpty());
    // Bases, rates and values go back to zero together, so a cleared object carries no rate into
    // the next line. Discount, freight and the cutting rule do stay, and a caller reusing the
    // object has to set them again.
    for (const Currency v : {calc.ICMS.BC, calc.ICMS.Valor, calc.ICMS.Aliquota, calc.ICMSST.BC, calc.ICMSST.Aliquota,
                             calc.PIS.BC, calc.PIS.Valor, calc.PIS.Aliquota, calc.FCP.BC, calc.FCP.Aliquota, calc.FCP.Valor})
        EXPECT_EQ(v, Currency());
    EXPECT_EQ(calc.PIS.CST, QStringLiteral("01"));
    EXPECT_EQ(calc.IPI.CST, QStringLiteral("50"));
    EXPECT_EQ(calc.RegraCalculo(), rcTruncamento);
    EXPECT_EQ(calc.GetTotal(), Dinheiro("2"));  // 0 - 1 discount + 3 freight
}
