/*
 * These tests check how a sale becomes a movement record through TMovimentacaoBlo. Most tests
 * adjust the fixture's shared sale, customer, session, product rows and settings, then call
 * SetVenda and read the outcome through Registro(). Setup has to come before that call, because
 * the call reads the sale and the stored values at that moment. AddItem and CalcularTotais are
 * also driven directly, to pin the base-copying rule and the totals without a sale. Failures
 * arrive in two ways, as a result with HasError set or as an exception, and the tests fix which
 * case gives which.
 */
#include "foundation/Configuracoes.h"
#include "foundation/Exceptions.h"
#include "movements/tests/MovimentosFixture.h"
#include "movements/tests/MovimentosTeste.h"

#include <gtest/gtest.h>

namespace {

// Every value is stored as text, so numbers and flags are passed as "12" or "True". The value is
// decoded as UTF-8 so that accented text survives, while group and key are plain ASCII names.
void Configurar(TFDConnection &conexao, const char *grupo, const char *chave, const char *valor)
{
    SetConfig(QString::fromLatin1(grupo), QString::fromLatin1(chave), Variant(QString::fromUtf8(valor)), false, conexao);
}

}  // namespace

TEST_F(MovimentosTest, ConstructionWantsAConnectionAndTheSaleConstructorFailsWithTheSalesMessage)
{
    // The declaration needs its own braces to stand as a statement inside the macro. Its comma is
    // harmless because it sits within parentheses, so the macro still sees two arguments.
    EXPECT_THROW({ TMovimentacaoBlo semConexao(nullptr, fSessao); }, EParamError);
    // An empty column list leaves product 2 without an ICMS code, which an NF-e requires. This is
    // what makes the constructor below fail.
    Produto(2, QString());
    Linha(2, "1", "10");
    try {
        // A constructor has no result to return, so the error that SetVenda would report through
        // HasError and Mensage comes out here as an exception carrying the same text.
        TMovimentacaoBlo blo(&Conexao(), fSessao, Venda.get(), tnNFe);
        ADD_FAILURE() << "built";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Informe o CST ICMS do produto 2 - Produto 2"));
    }
    TMovimentacaoBlo blo(&Conexao(), fSessao);
    EXPECT_THROW((void)blo.SetVenda(nullptr, tnNFe), EParamError);  // raises before it has a result
}

TEST_F(MovimentosTest, TypeAndDirectionAreThePositionsOfTheirCodes)
{
    TMovimentacaoBlo blo(&Conexao(), fSessao);
    EXPECT_EQ(blo.Tipo(), tnSem);
    blo.SetTipo(tnNFCe);
    EXPECT_EQ(blo.Registro()->TpNota, QStringLiteral("NFCe"));
    EXPECT_EQ(blo.Tipo(), tnNFCe);
    // Writing the field directly bypasses SetTipo. Text that matches no known code gives -1, which
    // is not an enumerator, so callers must allow for it before using the type as an index.
    blo.Registro()->TpNota = QStringLiteral("nfce");  // compared exactly
    EXPECT_EQ(int(blo.Tipo()), -1);
    EXPECT_EQ(int(blo.Modo()), -1);  // a cleared record has no direction
    blo.SetModo(mmSaida);
    EXPECT_EQ(blo.Registro()->ModoMov, QStringLiteral("S"));
    EXPECT_EQ(blo.Modo(), mmSaida);
    blo.SetFinNfe(1);
    EXPECT_EQ(blo.Registro()->FinNfe, 1);

    auto outro = std::make_unique<TMovimentacao>();
    outro->IdMovimentacao = 9;
    // Ownership moves into the object and outro is empty afterwards, so the record can only be
    // checked through Registro().
    blo.SetRegistro(std::move(outro));
    EXPECT_EQ(blo.Registro()->IdMovimentacao, 9);
    blo.Clear();
    EXPECT_EQ(blo.Registro()->IdMovimentacao, 0);
    // The cleared code is "-" rather than an empty string, and it is the code that reads back as
    // tnSem on a new object.
    EXPECT_EQ(blo.Registro()->TpNota, QStringLiteral("-"));
}

TEST_F(MovimentosTest, SetVendaFillsTheHeaderAndTheRecipientAsHeIsNow)
{
    // The operation id is stored under the NFCe group, yet the NF-e built below is expected to
    // carry it as IdNatOp 12.
    Configurar(Conexao(), "NFCe", "natOp", "12");
    Venda->Obs = QStringLiteral("Entregar pela manhã");
    TMovimentacaoBlo blo(&Conexao(), fSessao);
    blo.Registro()->IdTransportador = 44;  // not the sale's: kept
    const TReturnBoolean r = blo.SetVenda(Venda.get(), tnNFe);
    // An ASSERT stops the test here on failure and prints the message, so the field checks below
    // never run on a record that was not filled.
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_TRUE(r.Value);
    const TMovimentacao &m = *blo.Registro();
    EXPECT_EQ(m.TpNota, QStringLiteral("NFe"));
    EXPECT_EQ(m.IdOperador, 7);
    EXPECT_EQ(m.IdVenda, 500);
    EXPECT_EQ(m.DocProprio, QStringLiteral("S"));
    EXPECT_EQ(m.DtEmissao.toDate(), QDate(2024, 1, 17));
    EXPECT_EQ(m.HrEmissao.toTime(), QTime(14, 5, 9));
    EXPECT_EQ(m.InfCpl, QStringLiteral("Entregar pela manhã"));
    EXPECT_EQ(m.ModFrete, 0);
    // 36 characters is the hyphenated UUID form without braces: 32 hexadecimal digits and 4
    // hyphens.
    EXPECT_EQ(m.Uuid.size(), 36);
    EXPECT_EQ(m.IdNatOp, 12);
    EXPECT_EQ(m.IdTransportador, 44);
    // One list comparison covers the whole recipient. Both lists must keep the same order, and the
    // QStringList parentheses stop the macro from splitting its arguments at the commas.
    EXPECT_EQ(QStringList({QString::number(m.IdPessoa), m.CpfCnpj, m.NomePessoa, m.Emial, m.Telefone, m.CodPais, m.Uf,
                           m.Codcidade, m.Cidade, m.Bairro, m.Logradouro, m.Numero, m.Complemento, m.Cep, m.Rgie}),
              QStringList({"3", "04252011000110", "Construtora Horizonte Ltda", "compras@horizonte.example.com",
                           "2122334455", "1058", "RJ", "3304557", "Rio de Janeiro", "Centro", "Avenida Rio Branco", "1000",
                           "sala 2", "20040002", "123456789110"}));

    // A person's identity card is not the recipient's state registration; a session without an
    // operator names none.
    Cliente->Tipo = QStringLiteral("F");
    // The session is changed after blo was built and the new value is still expected, so the
    // object must read the caller's session instead of a copy taken at construction.
    fSessao.IdOperador = 0;
    // Clearing drops the values of the first call. Without it, the old registration or operator 7
    // could remain in the record and blur what the second call wrote.
    blo.Clear();
    ASSERT_FALSE(blo.SetVenda(Venda.get(), tnNFe).HasError);
    EXPECT_TRUE(blo.Registro()->Rgie.isEmpty());
    EXPECT_EQ(blo.Registro()->IdOperador, 0);
}

TEST_F(MovimentosTest, WithoutAnObservationTheComplementaryTextFollowsTheSettingOrTheRegime)
{
    struct Caso {
        const char *regra;
        int crt;
        const char *configuracao, *esperado;
    };
    // Order matters: the setting written by the last case stays in the database and is never
    // removed, so placed earlier it would replace the text expected by the cases after it.
    const Caso casos[] = {
        {"Simples Nacional", 1, nullptr,
         "EMPRESA OPTANTE PELO SIMPLES NACIONAL.\r\nDOCUMENTO FISCAL NÃO GERA DIREITO A CRÉDITO FISCAL DE ICMS."},
        {"normal regime", 3, nullptr, ""},
        {"the setting wins", 1, "Texto da loja", "Texto da loja"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        fSessao.Empresa.CRT = c.crt;
        if (c.configuracao) Configurar(Conexao(), "InfoGeral", "infCplNFe", c.configuracao);
        TMovimentacaoBlo blo(&Conexao(), fSessao);
        // A failed ASSERT leaves the whole test, not just this pass, so later cases would not run.
        ASSERT_FALSE(blo.SetVenda(Venda.get(), tnVB).HasError);
        EXPECT_EQ(blo.Registro()->InfCpl, QString::fromUtf8(c.esperado));
    }
}

TEST_F(MovimentosTest, ItemsComeFromTheActiveLinesOfGoodsWithTheirProductsTaxes)
{
    Produto(2, QStringLiteral("cstICMS = '000', cstPIS = '01', cstCOFINS = '01', cstIPI = '99'"));
    TItemVendaDto &a = Linha(1, "2.5", "40");
    a.IdGrade = 7;
    a.Grade = QStringLiteral("Azul");
    a.VDesRateio = Dinheiro("5");
    a.VAcrRateio = Dinheiro("1");
    a.VJuros = Dinheiro("0.5");
    a.PesoBruto = Dinheiro("1.25");
    a.Lote = QStringLiteral("L-9");
    // The cancelled line and the service line are both skipped, while kind "C" below still counts
    // as goods. Four lines therefore give two items.
    Linha(2, "1", "10").Cancelado = QStringLiteral("S");
    Linha(2, "1", "30").Tipo = QStringLiteral("S");  // a service
    Linha(2, "3", "0.333").Tipo = QStringLiteral("C");

    TMovimentacaoBlo blo(&Conexao(), fSessao);
    const TReturnBoolean r = blo.SetVenda(Venda.get(), tnNFe);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    const TMovimentacao &m = *blo.Registro();
    ASSERT_EQ(m.Itens.Count(), 2);

    const TItemMovimentacaoDto &i = *m.Itens[0];
    EXPECT_EQ(i.IdItem, 1);
    EXPECT_EQ(i.IdProduto, 1);
    EXPECT_EQ(i.CodCfop, QStringLiteral("5102"));  // an NF-e keeps the setting's CFOP
    EXPECT_EQ(i.MedNLote, QStringLiteral("L-9"));
    EXPECT_EQ(i.ValDesconto, Dinheiro("5"));
    EXPECT_EQ(i.ValOutrasDespesas, Dinheiro("1.5"));
    EXPECT_EQ(i.Subtotal, Dinheiro("100"));
    // Other expenses enter the ICMS base but not the PIS or IPI base: 100 + 1.5 - 5 = 96.5 here,
    // against 100 - 5 = 95 below. The surcharge 1 and the interest 0.5 together make the 1.5.
    EXPECT_EQ(i.BcIcms, Dinheiro("96.5"));  // 100 + 1.5 - 5
    EXPECT_EQ(i.VIcms, Dinheiro("17.37"));
    EXPECT_EQ(i.BcPis, Dinheiro("95"));
    EXPECT_EQ(i.VPis, Dinheiro("1.57"));  // 1.5675
    EXPECT_EQ(i.VCofins, Dinheiro("7.22"));
    EXPECT_EQ(i.BcIpi, Dinheiro("95"));  // IPI code 50 carries a base
    EXPECT_EQ(i.VIpi, Dinheiro("9.50"));
    ASSERT_EQ(i.ItensGrade.Count(), 1);
    EXPECT_EQ(i.ItensGrade[0]->IdGrade().Value(), 7);
    EXPECT_EQ(i.ItensGrade[0]->Grade().Value(), QStringLiteral("Azul"));
    EXPECT_EQ(i.ItensGrade[0]->Qtde().Value(), 2);  // 2.5 without its fraction

    const TItemMovimentacaoDto &c = *m.Itens[1];
    // The item keeps its place in the sale, 4, although it is second in the movement. Skipped
    // lines leave gaps in the numbering.
    EXPECT_EQ(c.IdItem, 4);
    // 3 x 0.333 = 0.999, which becomes 1.00.
    EXPECT_EQ(c.Subtotal, Dinheiro("1.00"));  // group 1 rounds, whatever the line's kind
    EXPECT_EQ(c.Tipo, QStringLiteral("C"));
    EXPECT_EQ(c.BcIpi, Dinheiro("1"));  // IPI code 99 carries a base too

    EXPECT_EQ(m.TotalBruto, Dinheiro("101"));
    EXPECT_EQ(m.ValDesconto, Dinheiro("5"));
    // The line's weight is per unit: 2.5 x 1.25 = 3.125, kept to three decimals.
    EXPECT_EQ(m.PesoBruto, Dinheiro("3.125"));
    // The known part is 101 - 5 + 1.5 + 9.5 = 107. The second item's IPI is read from the item, so
    // the check does not depend on the rate product 2 has.
    EXPECT_EQ(m.TotalLiquido, Dinheiro("101") - Dinheiro("5") + Dinheiro("1.5") + Dinheiro("9.5") + c.VIpi);
}

TEST_F(MovimentosTest, ProductChecksByDocumentType)
{
    Produto(2, QStringLiteral("cstPIS = '01', cstCOFINS = '01', cstIPI = '99'"));                     // no ICMS code
    Produto(3, QStringLiteral("cstICMS = '000', cstPIS = '01', cstCOFINS = '01'"));                     // no IPI code
    Produto(4, QStringLiteral("cstICMS = '102', cstPIS = '49', cstCOFINS = '49', cstIPI = '99'"));      // no CFOP
    Produto(5, QStringLiteral("cstICMS = '000', cstPIS = '49', cstCOFINS = '49', cstIPI = '99', codCfop = '5405'"));
    struct Caso {
        const char *regra;
        qint64 produto;
        TTipoNota tipo;
        bool spedObrigatorio;
        const char *mensagem;  // nullptr: accepted
    };
    // The ICMS code is demanded for an NF-e but not for a plain sale, the IPI code only while the
    // SPED setting is on, and the CFOP only for NFC-e and CF-e. Product 99 is never registered
    // here, yet the message still names it, so that name cannot come from a product row.
    const Caso casos[] = {
        {"no ICMS code in a plain sale", 2, tnVB, true, nullptr},
        {"no ICMS code in an NF-e", 2, tnNFe, true, "Informe o CST ICMS do produto 2 - Produto 2"},
        {"no IPI code while SPED asks for it", 3, tnVB, true, "Informe o CST IPI do produto 3 - Produto 3"},
        {"no IPI code when SPED does not", 3, tnNFe, false, nullptr},
        {"no CFOP in an NFC-e", 4, tnNFCe, true, "Informe o CFOP para NFC-e/CF-e do produto 4 - Produto 4"},
        {"no CFOP in a CF-e", 4, tnCFe, true, "Informe o CFOP para NFC-e/CF-e do produto 4 - Produto 4"},
        {"no CFOP in an NF-e", 4, tnNFe, true, nullptr},
        {"an unknown product in an NF-e", 99, tnNFe, true, "Informe o CST ICMS do produto 99 - Produto 99"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // Settings and sale lines outlive each pass, so both are reset before the next case.
        Configurar(Conexao(), "InfoGeral", "ObrigadoSPEDA", c.spedObrigatorio ? "True" : "False");
        Venda->Itens.Clear();
        // Product 5 has all its codes and goes first, so a refusal comes only at the second line.
        // That gives the check for an empty record its meaning: the good first item must go too.
        Linha(5, "1", "10");
        Linha(c.produto, "1", "10");
        TMovimentacaoBlo blo(&Conexao(), fSessao);
        const TReturnBoolean r = blo.SetVenda(Venda.get(), c.tipo);
        if (c.mensagem) {
            EXPECT_TRUE(r.HasError);
            EXPECT_FALSE(r.Value);
            EXPECT_EQ(r.Mensage, QString::fromUtf8(c.mensagem));
            EXPECT_TRUE(blo.Registro()->Itens.IsEmpty());  // the record is cleared
            EXPECT_EQ(blo.Registro()->IdVenda, 0);
        } else {
            EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
            EXPECT_EQ(blo.Registro()->Itens.Count(), 2);
        }
    }
}

TEST_F(MovimentosTest, AnNfceItemTakesTheProductsCfop)
{
    // The product's own CFOP, 5405, must reach the item. It differs from the 5102 that the NF-e
    // test expects from the setting, so the two sources cannot be confused.
    Produto(5, QStringLiteral("cstICMS = '102', cstPIS = '49', cstCOFINS = '49', cstIPI = '99', codCfop = '5405'"));
    Linha(5, "1", "10");
    TMovimentacaoBlo blo(&Conexao(), fSessao);
    ASSERT_FALSE(blo.SetVenda(Venda.get(), tnNFCe).HasError);
    EXPECT_EQ(blo.Registro()->Itens[0]->CodCfop, QStringLiteral("5405"));
}

TEST_F(MovimentosTest, ABaseIsCopiedOnlyWhenTheSituationCodeCarriesIt)
{
    struct Caso {
        const char *regra, *cstIcms, *bcIcms, *bcSt;
    };
    // The value 0.5 marks a base that was left alone. A copied ICMS base is 1 x 100 = 100, and the
    // ST base adds the 40 percent margin: 100 + 40 = 140.
    const Caso casos[] = {
        {"000 carries the ICMS base", "000", "100", "0.5"},
        {"040 (exempt) keeps the item's value", "040", "0.5", "0.5"},
        {"010 carries both", "010", "100", "140"},
        {"a code that is no number counts as 0", "0x", "100", "0.5"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // The same product id is used in every pass, so the previous row is removed before the
        // next code is stored. On the first pass this may delete nothing.
        Db().Exec(QStringLiteral("DELETE FROM produtos WHERE idProduto = 8"));
        Produto(8, QStringLiteral("cstICMS = '%1', pICMS = 10, pAgrICMSST = 40, pICMSST = 18, cstPIS = '01', "
                                  "cstCOFINS = '01', cstIPI = '99'")
                       .arg(QLatin1String(c.cstIcms)));
        TMovimentacaoBlo blo(&Conexao(), fSessao);
        blo.SetTipo(tnNFe);
        auto item = std::make_unique<TItemMovimentacaoDto>();
        item->IdProduto = 8;
        item->Qtde = Dinheiro("1");
        item->ValUn = Dinheiro("100");
        item->BcIcms = Dinheiro("0.5");
        item->BcIcmsSt = Dinheiro("0.5");
        // The item is moved into the record and the local pointer is empty afterwards. The value
        // returned is the item's position, so 0 means success for the first item.
        const TReturnInteger r = blo.AddItem(std::move(item));
        ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
        EXPECT_EQ(r.Value, 0);
        const TItemMovimentacaoDto &i = *blo.Registro()->Itens[0];
        EXPECT_EQ(i.BcIcms, Dinheiro(c.bcIcms));
        EXPECT_EQ(i.BcIcmsSt, Dinheiro(c.bcSt));
        // The tax is 10 percent of 100 in every case, even for 040, where the base stays at 0.5.
        // The situation code decides only whether the bases are copied.
        EXPECT_EQ(i.VIcms, Dinheiro("10"));
        EXPECT_EQ(i.CstIcms, QString::fromLatin1(c.cstIcms));
    }
    TMovimentacaoBlo blo(&Conexao(), fSessao);
    // A null item is reported through the result with position -1, not thrown, unlike the null
    // sale passed to SetVenda.
    const TReturnInteger r = blo.AddItem(nullptr);
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Value, -1);
    EXPECT_EQ(r.Mensage, QStringLiteral("Informe a venda"));
}

TEST_F(MovimentosTest, ACalculatorRefusalPassesOutOfSetVenda)
{
    // A quantity of zero makes the calculation throw, whereas a missing tax code comes back in the
    // result. Callers of SetVenda must handle both.
    Linha(1, "0", "10");
    TMovimentacaoBlo blo(&Conexao(), fSessao);
    EXPECT_THROW((void)blo.SetVenda(Venda.get(), tnNFe), EParamError);  // raises before it has a result
}

TEST_F(MovimentosTest, TotalsCountOnlyActiveItemsExactly)
{
    TMovimentacaoBlo blo(&Conexao(), fSessao);
    TMovimentacao &m = *blo.Registro();
    m.ValFrete = Dinheiro("9");  // header figures the totals do not touch
    m.ValAcrecimo = Dinheiro("8");
    // Both items carry identical figures and differ only in the cancelled flag, so counting the
    // wrong one would double every total.
    for (const char *cancelado : {"N", "S"}) {
        auto i = std::make_unique<TItemMovimentacaoDto>();
        i->Cancelado = QString::fromLatin1(cancelado);
        i->Qtde = Dinheiro("3");
        i->PesoBruto = Dinheiro("0.3333");
        i->PesoLiquido = Dinheiro("0.1111");
        i->Subtotal = Dinheiro("10.005");
        i->ValDesconto = Dinheiro("1");
        i->ValOutrasDespesas = Dinheiro("0.5");
        i->ValFrete = Dinheiro("2");
        i->ValSeguro = Dinheiro("0.25");
        i->vII = Dinheiro("0.1");
        i->VIpi = Dinheiro("0.7");
        i->VIcmsSt = Dinheiro("3");
        i->BcIcms = Dinheiro("9.505");
        i->VIcms = Dinheiro("1.71");
        // Adding straight to the list bypasses AddItem, so no tax calculation replaces the figures
        // set above.
        m.Itens.Add(std::move(i));
    }
    for (const char *soma : {"N", "S"}) {
        SCOPED_TRACE(soma);
        m.SomaIcmsSt = QString::fromLatin1(soma);
        // The second pass runs on the same record and expects the same sums, so totals must be
        // rebuilt each time and not added to the earlier ones.
        blo.CalcularTotais();
        EXPECT_EQ(m.PesoBruto, Dinheiro("0.9999"));
        EXPECT_EQ(m.PesoLiquido, Dinheiro("0.3333"));
        EXPECT_EQ(m.TotalBruto, Dinheiro("10.005"));
        EXPECT_EQ(m.BcIcms, Dinheiro("9.505"));
        EXPECT_EQ(m.ValIcms, Dinheiro("1.71"));
        EXPECT_EQ(m.ValIcmsSt, Dinheiro("3"));
        EXPECT_EQ(m.ValDesconto, Dinheiro("1"));
        // 10.005 - 1 + 0.5 + 2 + 0.25 + 0.1 + 0.7 = 12.555, and the ICMS ST of 3 is added only
        // when SomaIcmsSt is "S", giving 15.555. The third decimal must survive, so nothing is
        // rounded to cents here.
        EXPECT_EQ(m.TotalLiquido, Dinheiro(soma[0] == 'S' ? "15.555" : "12.555"));
        EXPECT_EQ(m.ValFrete, Dinheiro("9"));
        EXPECT_EQ(m.ValAcrecimo, Dinheiro("8"));
    }
}

TEST_F(MovimentosTest, ASaleWithoutLinesOfGoodsGivesAMovementWithoutItems)
{
    Linha(1, "1", "10").Tipo = QStringLiteral("S");
    Linha(1, "1", "10").Cancelado = QStringLiteral("S");
    TMovimentacaoBlo blo(&Conexao(), fSessao);
    // Having nothing to move is a success, not an error. Callers that need at least one item must
    // check Itens themselves.
    const TReturnBoolean r = blo.SetVenda(Venda.get(), tnNFe);
    EXPECT_FALSE(r.HasError);
    EXPECT_TRUE(r.Value);
    EXPECT_TRUE(blo.Registro()->Itens.IsEmpty());
}
