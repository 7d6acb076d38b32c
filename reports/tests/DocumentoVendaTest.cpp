/*
 * Checks the texts and item rows that TDocumentoVenda and its helper functions derive from a sale.
 * Most tests build a fresh TVendaTeste, point fVenda at its Venda and compare the result with
 * literal text, often from a table of cases whose regra field names the rule and labels a failure.
 * Titles and observations depend on the sale's type and status, amounts and instalments on
 * formatting functions that need no document. The item test also loads fdmItens through
 * CarregarItens and reads it back as displayed.
 */
#include "VendaTeste.h"

#include "reports/DocumentoVenda.h"

#include <gtest/gtest.h>

TEST(DocumentoVenda, TitlesPerOutputFollowTheDeliveryTheKindThenTheStatus)
{
    struct Caso {
        const char *regra;
        TTipoRelatorio tipo;
        const char *tipoVenda;
        TStatusVenda status;
        const char *pagina, *matricial, *mini;
    };
    // Rows mix competing conditions to fix the precedence: the first is a delivery receipt, a
    // pre-sale and cancelled all at once, and the receipt wins. The second is a finalised
    // pre-sale, and the type wins over the status.
    for (const Caso &c : {
             Caso{"delivery receipt before all", trComprovanteEntrega, "PRE", svCancelada, "Comprovante de Entrega",
                  "C O M P R O V A N T E   D E   E N T R E G A", "COMPROVANTE DE ENTREGA"},
             Caso{"pre-sale before the status", trVendas, "PRE", svFinalizada, "Pré-Venda", "P R E - V E N D A", "PRÉ-VENDA"},
             Caso{"reserved", trVendas, "NOR", svReservado, "Reserva de Mercadoria", "R E S E R V A   D E   M E R C A D O R I A",
                  "RESERVA DE MERCADORIA"},
             Caso{"cancelled", trVendas, "NOR", svCancelada, "Cancelamento de Venda", "C A N C E L A M E N T O   D E   V E N D A",
                  "CANCELAMENTO DE VENDA"},
             Caso{"finalised", trVendas, "NOR", svFinalizada, "Proposta de Venda", "P R O P O S T A   D E   V E N D A", "PEDIDO"},
             Caso{"open quote", trVendas, "NOR", svAberta, "Orçamento de Venda", "O R Ç A M E N T O   D E   V E N D A",
                  "ORÇAMENTO DE VENDA"},
         }) {
        SCOPED_TRACE(c.regra);
        TVendaTeste t;
        t.Venda.Tipo = QLatin1String(c.tipoVenda);
        t.Venda.Status = c.status;
        TDocumentoVenda d{EmpresaTeste()};
        // Only a pointer is stored, so the sale must outlive the document; t is declared before d
        // and is therefore destroyed after it.
        d.fVenda = &t.Venda;
        d.TipoRelatorio = c.tipo;
        EXPECT_EQ(d.Titulo(TSaidaVenda::Pagina), QString::fromUtf8(c.pagina));
        EXPECT_EQ(d.Titulo(TSaidaVenda::Matricial), QString::fromUtf8(c.matricial));
        // The mini printer's title is not just the page title in capitals: a finalised sale is
        // "Proposta de Venda" on the page but "PEDIDO" here.
        EXPECT_EQ(d.Titulo(TSaidaVenda::MiniImpressora), QString::fromUtf8(c.mini));
    }
}

TEST(DocumentoVenda, ObservationJoinsTheAdditionalTextThePiecesAndTheNotices)
{
    struct Caso {
        const char *regra, *tipo;
        TStatusVenda status;
        const char *obs, *extra;
        bool reduzida;
        const char *esperado;
    };
    // The full form joins notice, pieces, additional text and observation with CRs. An empty or
    // blank additional text still keeps its place, hence the two CRs in a row. In the reduced form
    // the CR after the notice survives, because line breaks become blanks before the notice is put
    // in front.
    for (const Caso &c : {
             Caso{"quote: notice, pieces, additional text, observation", "NOR", svAberta, "  Entregar cedo ", "Frete por conta",
                  false, "*Orçamento sujeito a reajuste de preços*\r Piso - 5 X 2,5 X 1\rFrete por conta\rEntregar cedo"},
             Caso{"the default blank additional text leaves two CRs after the pieces", "NOR", svFinalizada, "Obs", " ", false,
                  " Piso - 5 X 2,5 X 1\r\rObs"},
             Caso{"an additional text already in the observation (any case) goes in once", "NOR", svFinalizada,
                  "Frete POR CONTA do cliente", "frete por conta", false, " Piso - 5 X 2,5 X 1\rFrete POR CONTA do cliente"},
             Caso{"pre-sale notice", "PRE", svAberta, "Obs", "", false,
                  "** Sem valor fiscal, exija nota fiscal **\r Piso - 5 X 2,5 X 1\r\rObs"},
             Caso{"reduced: blanks between the parts, CR LF pairs made blanks before the notice", "NOR", svAberta,
                  "linha 1\r\nlinha 2", "Extra", true, "*Orçamento sujeito a reajuste de preços*\r Piso - 5 X 2,5 X 1 Extra linha 1 linha 2"},
         }) {
        SCOPED_TRACE(c.regra);
        TVendaTeste t;
        t.Venda.Tipo = QLatin1String(c.tipo);
        t.Venda.Status = c.status;
        t.Venda.Obs = QString::fromUtf8(c.obs);
        TDocumentoVenda d{EmpresaTeste()};
        d.fVenda = &t.Venda;
        d.ObsAdicional = QString::fromUtf8(c.extra);
        // Set by hand, so this test needs no call to CarregarItens. The leading blank is part of
        // the text and shows up in the expected results.
        d.sPecas = QStringLiteral(" Piso - 5 X 2,5 X 1");
        EXPECT_EQ(d.Observacao(c.reduzida), QString::fromUtf8(c.esperado));
    }
}

TEST(DocumentoVenda, NumberTextsOfTheDocuments)
{
    struct Caso {
        const char *regra, *valor, *moeda, *fixo2;
    };
    // The tie 0,005 must give 0,01; rounding to the even digit would give 0,00. FixoDocumento
    // never groups thousands, so 1234,5 becomes 1234,50 there and R$ 1.234,50 as money.
    for (const Caso &c : {Caso{"below one keeps its zero", "0,5", "R$ 0,50", "0,50"},
                          Caso{"thousands points in money only", "1234,5", "R$ 1.234,50", "1234,50"},
                          Caso{"a tie rounds half away on the third place", "0,005", "R$ 0,01", "0,01"},
                          Caso{"zero", "0", "R$ 0,00", "0,00"},
                          Caso{"every group of three", "1234567,89", "R$ 1.234.567,89", "1234567,89"}}) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(MoedaDocumento(C(c.valor)), QString::fromUtf8(c.moeda));
        EXPECT_EQ(FixoDocumento(C(c.valor), 2), QString::fromUtf8(c.fixo2));
    }
    TVendaTeste t;
    EXPECT_EQ(FreteDocumento(t.Venda), "CIF 25,00");
    // Type 0 turns the freight from CIF to FOB and leaves its value of 25,00 unchanged.
    t.Venda.TipoFrete = 0;
    EXPECT_EQ(FreteDocumento(t.Venda), "FOB 25,00");
    // The trailing blank belongs to the returned text.
    EXPECT_EQ(TipoFreteDocumento(t.Venda), "FOB ");
    EXPECT_EQ(DataHoraVenda(t.Venda), "15/03/2024 10:20:30");
}

TEST(DocumentoVenda, InstalmentsPrintAsTheSaleListsThemTheLastWithItsRemainder)
{
    struct Caso {
        const char *regra;
        std::vector<Currency> parcelas;
        const char *texto;
    };
    // Counts are padded to two digits, so 3 prints as 03 while 120 stays whole. A sale without
    // instalments still gives a text, with a count and a value of zero.
    const Caso casos[] = {
        {"equal ones in one group", {C("295,49"), C("295,49"), C("295,49")}, "03 X R$ 295,49"},
        // A group to a line, so that a narrow column never breaks one.
        {"the last one's remainder on its own", {C("128,60"), C("128,60"), C("128,61")}, "02 X R$ 128,60 +\n01 X R$ 128,61"},
        {"a single one", {C("99,99")}, "01 X R$ 99,99"},
        {"none", {}, "00 X R$ 0,00"},
        {"padding never cuts", std::vector<Currency>(120, C("1")), "120 X R$ 1,00"},
        {"thousands grouped as all money", {C("4514,69"), C("4514,69"), C("1234567,01")}, "02 X R$ 4.514,69 +\n01 X R$ 1.234.567,01"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // The text between count and value, currency sign included, comes from the caller.
        EXPECT_EQ(ParcelamentoEmLinha(c.parcelas, " X R$ "), QString::fromUtf8(c.texto));
        // Guards against a grouping that loses or alters an instalment: 2 x 128,60 + 1 x 128,61
        // must equal the listed 385,81. With no instalments both sums stay at zero.
        Currency soma;
        for (const TGrupoParcelas &g : GruposParcelas(c.parcelas)) soma += g.Valor * g.Quantidade;
        Currency esperada;
        for (const Currency &p : c.parcelas) esperada += p;
        EXPECT_EQ(soma, esperada);  // the groups add up to what the sale lists
    }
}

TEST(DocumentoVenda, ItemTableHasEveryLineWithTheSaleFigures)
{
    TVendaTeste t;
    TDocumentoVenda d{EmpresaTeste()};
    d.fVenda = &t.Venda;
    // Reads the sale through fVenda, which therefore has to be set first.
    d.CarregarItens();
    // A reference, so the count after the second load is taken from the same table.
    TFDMemTable &i = d.fdmItens;
    ASSERT_EQ(i.RecordCount(), 4);
    QStringList linhas;
    for (i.First(); !i.Eof(); i.Next()) {
        QStringList campos;
        for (const char *f : {"Item", "Nome", "Unid", "Qtde", "ValUn", "vDesconto", "vAcrescimo", "vTotal", "cancelado", "M2", "Subtotal"})
            campos << i.FieldByName(QLatin1String(f)).DisplayText();
        linhas << campos.join('|');
    }
    // DisplayText makes the number of decimals part of the check. In row 1, 10 x 32,90 = 329,00 is
    // the Subtotal, and less 9,87 it gives the vTotal of 319,13; in row 4 the surcharge makes
    // 84,00 into 85,00. The cancelled item 3 stays in the table, marked S, so whoever adds up the
    // rows must look at that field.
    EXPECT_EQ(linhas, QStringList({
                          "1|10 - Cimento CP-II 50kg|UN|10|32,900|9,870|0,000|319,13|N|0 X 0 X 0|329,00",
                          "2|20 - Piso cerâmico 60x60|M2|12,5|45,900|3,750|0,000|570,00|N|5 X 2,5 X 1|573,75",
                          "3|30 - Tomada 2P+T 10A|UN|4|13,000|0,000|0,000|52,00|S|0 X 0 X 0|52,00",
                          "4|40 - Argamassa AC-III 20kg|SC|3|28,000|0,000|1,000|85,00|N|0 X 0 X 0|84,00",
                      }))
        << linhas.join('\n').toStdString();
    // Loading again replaces the rows.
    d.CarregarItens();
    // Four and not eight: the table is emptied before it is filled again.
    EXPECT_EQ(i.RecordCount(), 4);

    // Both conditions are needed: the unit M2 and measures other than zero.
    EXPECT_TRUE(PossuiMedidas("M2", "5 X 2,5 X 1"));
    EXPECT_FALSE(PossuiMedidas("M2", "0 X 0 X 0"));
    EXPECT_FALSE(PossuiMedidas("UN", "5 X 2,5 X 1"));
}
