/*
 * Tests how a sale is turned into the data of a CF-e coupon and what stops it. Some tests run
 * TVendaSAT's long constructor, which fills a TSATDto from the sale, the payments and the change
 * and throws when it refuses; the others build it with the short constructor and call AddItem or
 * CompletarImpostos for single products. Db() prepares the tables in one session while the code
 * under test works in Conexao(), whose writes stay uncommitted, so the tests of the tax defaults
 * roll back there to get a product without codes again. Questions to the operator are answered by
 * scripted dialogs.
 */
#include "data/FormaPgtoDto.h"
#include "foundation/Aviso.h"
#include "foundation/Exceptions.h"
#include "movements/SATDto.h"
#include "movements/VendaSAT.h"
#include "movements/tests/MovimentosFixture.h"
#include "movements/tests/MovimentosTeste.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Product 1 (group 1) with every code the coupon needs, NCM 82052000 with a burden of 13.45 %
// federal and 18 % state, and the CF-e series 1 with numbers left.
class VendaSATTest : public MovimentosTest {
protected:
    void SetUp() override
    {
        MovimentosTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the statements below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        Db().Exec(QStringLiteral("UPDATE produtos SET origem = '0', ncm = '82052000', codBarras = '7891234500014', cest = "
                                 "'0100100' WHERE idProduto = 1"));
        Db().Exec(QStringLiteral("INSERT INTO ncm VALUES ('82052000', 13.45, 18, 0)"));
        Serie(3, "CFe", "1", std::nullopt, 999);
    }

    // Pagamentos gets the bare pointer and Donos keeps the object alive for the whole test. The
    // pointer is added before the move empties p, and it stays valid when Donos grows, since only
    // the unique_ptr moves, not the DTO.
    TFormaPgtoDto &Pagamento(TTipoNFCe meio, const char *valor)
    {
        auto p = std::make_unique<TFormaPgtoDto>();
        p->fTipoNFCe = meio;
        p->Valor = Dinheiro(valor);
        Pagamentos.Add(p.get());
        Donos.push_back(std::move(p));
        return *Donos.back();
    }
    // The tax codes of a product, "cstICMS|cstPIS|cstCOFINS|origem|cstIPI|codCfop", NULL as "-",
    // as the fixture's own session sees them; CodigosNaUnidade as the connection under test does.
    QString Codigos(qint64 id) { return Valor(SqlCodigos(id)); }
    // Sees what TVendaSAT has written and not committed; compared with Codigos() it tells whether
    // a write is still inside the open transaction.
    QString CodigosNaUnidade(qint64 id) { return Conexao().ExecSQLScalar(SqlCodigos(id)).toString(); }
    static QString SqlCodigos(qint64 id)
    {
        // COALESCE is needed because CONCAT_WS leaves NULL arguments out: without it a missing
        // code would shift those after it into the wrong place.
        return QStringLiteral("SELECT CONCAT_WS('|', COALESCE(cstICMS, '-'), COALESCE(cstPIS, '-'), COALESCE(cstCOFINS, '-'), "
                              "COALESCE(origem, '-'), COALESCE(cstIPI, '-'), COALESCE(codCfop, '-')) FROM produtos "
                              "WHERE idProduto = %1")
            .arg(id);
    }

    TListaFormaPgto Pagamentos;
    std::vector<std::unique_ptr<TFormaPgtoDto>> Donos;
};

// Five lines are added and two reach the coupon: the line without a price, the cancelled one and
// the service are skipped, and the numbering closes up, so the fifth sale line becomes item 2.
TEST_F(VendaSATTest, TheCouponTakesTheRecipientTheGoodsLinesTheBurdenAndThePaymentsByMeans)
{
    Venda->Obs = QStringLiteral("Entrega na obra");
    Linha(1, "2", "50");
    Linha(1, "1", "0");  // no price: no coupon line and no number
    TItemVendaDto &cancelada = Linha(1, "1", "10");
    cancelada.Cancelado = QStringLiteral("S");
    TItemVendaDto &servico = Linha(1, "1", "10");
    servico.Tipo = QStringLiteral("S");
    TItemVendaDto &ultima = Linha(1, "1", "10.01");
    ultima.Un = QStringLiteral("UN");
    Pagamento(TTipoNFCe::Dinheiro, "50");
    Pagamento(TTipoNFCe::CartaoCredito, "20");
    Pagamento(TTipoNFCe::CartaoCredito, "10");
    Pagamento(TTipoNFCe::Cheque, "0");  // nothing paid in it: no coupon payment
    auto antecipado = std::make_unique<TPgtoAntecipado>();
    antecipado->TipoNFCe = TTipoNFCe::PagamentoInstantaneo;
    antecipado->Valor = Dinheiro("30.01");
    Venda->LstPgtoParcial.Add(std::move(antecipado));

    TSATDto sat;
    // The temporary does all its work in the constructor and is gone at the semicolon; the result
    // stays in sat. The 40 is the change.
    TVendaSAT(&Conexao(), fSessao.Empresa, &sat, Venda.get(), &Pagamentos, Dinheiro("40"), PerguntarSimNao);

    EXPECT_EQ(sat.Destinatario.Nome, QStringLiteral("Construtora Horizonte Ltda"));
    EXPECT_EQ(sat.Destinatario.CnpjCpf, QStringLiteral("04252011000110"));
    EXPECT_EQ(sat.Destinatario.Endereco.Cidade, QStringLiteral("Rio de Janeiro"));
    EXPECT_EQ(sat.Destinatario.Endereco.UF, QStringLiteral("RJ"));
    ASSERT_EQ(sat.Itens.Count(), 2);
    const TItemSATDto &primeira = *sat.Itens[0];
    const TItemSATDto &segunda = *sat.Itens[1];
    EXPECT_EQ(primeira.Item, 1);
    EXPECT_EQ(segunda.Item, 2);
    EXPECT_EQ(primeira.Produto.Codigo, QStringLiteral("1"));
    EXPECT_EQ(primeira.Produto.EAN, QStringLiteral("7891234500014"));
    EXPECT_EQ(primeira.Produto.NCM, QStringLiteral("82052000"));
    EXPECT_EQ(primeira.Produto.CEST, QStringLiteral("0100100"));
    EXPECT_EQ(primeira.Produto.CFOP, QStringLiteral("5405"));
    EXPECT_EQ(segunda.Produto.Unidade, QStringLiteral("UN"));
    EXPECT_EQ(primeira.Produto.GetTotal(), Dinheiro("100"));
    EXPECT_EQ(primeira.Impostos.ICMS.CST, TCstCsosn::icms00);
    EXPECT_EQ(primeira.Impostos.ICMS.Percentual, Dinheiro("18"));
    EXPECT_EQ(primeira.Impostos.PIS.CST, TCstPis::pis01);
    EXPECT_EQ(primeira.Impostos.PIS.BaseCalculo, Dinheiro("100"));
    EXPECT_EQ(primeira.Impostos.PIS.Percentual, Dinheiro("1.65"));
    EXPECT_EQ(primeira.Impostos.COFINS.BaseCalculo, Dinheiro("100"));
    EXPECT_EQ(primeira.Impostos.COFINS.Percentual, Dinheiro("7.6"));
    EXPECT_EQ(primeira.Impostos.PIS.Valor, Currency());  // nothing is computed here
    EXPECT_EQ(primeira.Impostos.Lei12741.NacionalVal, Dinheiro("13.45"));
    EXPECT_EQ(segunda.Impostos.Lei12741.NacionalVal, Dinheiro("1.3463"));  // 10.01 x 13.45 % kept at four places
    // Federal 13.45 + 1.3463, state 18.00 + 1.8018, municipal 0.
    EXPECT_EQ(sat.InfCpl, QStringLiteral("Entrega na obra\r Tributos Federais   R$ 14,80\r Tributos Estaduais  R$ 19,80"
                                         "\r Tributos Municipais R$ 0,00"));

    // Cash 50.00 takes back the change of 40.00 (the first payment worth more than it), the two
    // credit-card payments make one, and the PIX paid in advance is listed too.
    ASSERT_EQ(sat.Pagamento.Count(), 3);
    EXPECT_EQ(sat.Pagamento[0]->TipoNFCe(), TTipoNFCe::Dinheiro);
    // The change is added to the 50 in cash, not taken from it: 90 + 30 + 30.01 = 150.01, and less
    // the change of 40 that is 110.01, the two coupon lines of 100 and 10.01.
    EXPECT_EQ(sat.Pagamento[0]->Valor(), Dinheiro("90"));
    EXPECT_EQ(sat.Pagamento[1]->TipoNFCe(), TTipoNFCe::CartaoCredito);
    EXPECT_EQ(sat.Pagamento[1]->Valor(), Dinheiro("30"));
    EXPECT_EQ(sat.Pagamento[2]->TipoNFCe(), TTipoNFCe::PagamentoInstantaneo);
    EXPECT_EQ(sat.Pagamento[2]->Valor(), Dinheiro("30.01"));
    EXPECT_EQ(TVendaSAT::LocalizarPagamento(TTipoNFCe::Cheque, sat), nullptr);
}

// Neither payment of 5 is worth more than the change of 6, so the last one takes it: 5 + 6 = 11 on
// the debit card, while the cash stays at 5.
TEST_F(VendaSATTest, AChangeLargerThanEveryPaymentGoesToTheLast)
{
    Linha(1, "1", "10");
    Pagamento(TTipoNFCe::Dinheiro, "5");
    Pagamento(TTipoNFCe::CartaoDebito, "5");
    TSATDto sat;
    TVendaSAT(&Conexao(), fSessao.Empresa, &sat, Venda.get(), &Pagamentos, Dinheiro("6"), PerguntarSimNao);
    EXPECT_EQ(sat.Pagamento[0]->Valor(), Dinheiro("5"));
    EXPECT_EQ(sat.Pagamento[1]->Valor(), Dinheiro("11"));
}

// Each try block ends in ADD_FAILURE, so a constructor that does not throw fails the test. The
// cases share one sat and one sale and prepare the tables for one another, so their order matters.
TEST_F(VendaSATTest, TheRefusals)
{
    TSATDto sat;
    try {
        TVendaSAT(nullptr, fSessao.Empresa);
        ADD_FAILURE();
    } catch (const EParamError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Informe um conector"));
    }
    try {
        TVendaSAT(&Conexao(), fSessao.Empresa, &sat, nullptr, &Pagamentos, Currency(), PerguntarSimNao);
        ADD_FAILURE();
    } catch (const EParamError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Informe a venda"));
    }
    // Uses up every series, so no CF-e number is left. Setting ultimoNumero back to NULL
    // afterwards lets the next case get past this check.
    Db().Exec(QStringLiteral("UPDATE aidfs SET ultimoNumero = numFinal"));
    try {
        TVendaSAT(&Conexao(), fSessao.Empresa, &sat, Venda.get(), &Pagamentos, Currency(), PerguntarSimNao);
        ADD_FAILURE();
    } catch (const EPropertyError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cadastre a AIDF CFe"));
    }
    Db().Exec(QStringLiteral("UPDATE aidfs SET ultimoNumero = NULL"));
    // Product 2 has every code but the CFOP. The first sale line passes; the second brings up the
    // question about the defaults, the No leaves the code missing, and the constructor throws.
    Produto(2, QStringLiteral("cstICMS = '000', cstPIS = '01', cstCOFINS = '01', cstIPI = '50', origem = '0'"));
    Linha(1, "1", "10");
    Linha(2, "1", "10");
    ScopedScriptedDialogs dialogos;
    dialogos.QueueAnswer(mrNo);
    try {
        TVendaSAT(&Conexao(), fSessao.Empresa, &sat, Venda.get(), &Pagamentos, Currency(), PerguntarSimNao);
        ADD_FAILURE();
    } catch (const EParamError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Informe o CFOP para CF-e do produto 2 - Produto 2"));
    }
    EXPECT_EQ(sat.Itens.Count(), 1);  // the coupon stays as far as it got
}

TEST_F(VendaSATTest, EachMissingCodeFailsTheLineWithItsMessage)
{
    struct Caso {
        const char *coluna, *mensagem;
    };
    const Caso casos[] = {{"cstICMS", "Informe o CST ICMS do produto 1 - Produto 1"},
                          {"cstPIS", "Informe o CST PIS do produto 1 - Produto 1"},
                          {"cstCOFINS", "Informe o CST COFINS do produto 1 - Produto 1"},
                          {"codCfop", "Informe o CFOP para CF-e do produto 1 - Produto 1"}};
    const TItemVendaDto &linha = Linha(1, "1", "10");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.coluna);
        // MySQL and MariaDB assign from left to right, so the last assignment to a column wins: in
        // the cstPIS case the '01' is overwritten by NULL. The other columns are filled again each
        // time, which undoes the NULL of the case before.
        Db().Exec(QStringLiteral("UPDATE produtos SET cstICMS = '000', cstPIS = '01', cstCOFINS = '01', codCfop = '5405', %1 = NULL")
                      .arg(QLatin1String(c.coluna)));
        ScopedScriptedDialogs dialogos;
        dialogos.QueueAnswer(mrNo);
        // A new object for each case: the operator's answer is kept by the object, so a shared one
        // would ask in the first case only and the count of one message below would fail.
        TVendaSAT venda(&Conexao(), fSessao.Empresa, PerguntarSimNao);
        TSATDto sat;
        // Unlike the long constructor, AddItem does not throw for a missing code: it returns
        // HasError, -1 and the message, and leaves the coupon without the line.
        const TReturnInteger r = venda.AddItem(&sat, &linha, 1);
        EXPECT_TRUE(r.HasError);
        EXPECT_EQ(r.Value, -1);
        EXPECT_EQ(r.Mensage, QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(sat.Itens.IsEmpty());
        EXPECT_EQ(dialogos.shownMessages.size(), 1);
    }
    // No product 99 exists, so all its codes are missing and the one checked first, the ICMS, is
    // reported. The name in the message comes from the sale line.
    TItemVendaDto inexistente;
    inexistente.IdProduto = 99;
    inexistente.Nome = QStringLiteral("Sumiu");
    ScopedScriptedDialogs dialogos;
    dialogos.QueueAnswer(mrNo);
    TVendaSAT venda(&Conexao(), fSessao.Empresa, PerguntarSimNao);
    TSATDto sat;
    EXPECT_EQ(venda.AddItem(&sat, &inexistente, 1).Mensage, QStringLiteral("Informe o CST ICMS do produto 99 - Sumiu"));
    EXPECT_EQ(venda.AddItem(&sat, nullptr, 1).Mensage, QStringLiteral("Informe a venda"));
}

TEST_F(VendaSATTest, TheLineComesToTheSaleLinesTotal)
{
    struct Caso {
        const char *regra, *valUn, *qtde, *desconto, *esperadoDesconto, *esperadoOutro, *total;
    };
    // The unit price 1.0005 also comes to 1.000 on the coupon, so 20.00 needs 0.01 of other costs
    // to reach the sale's 20.01. With a discount of 1 the sale makes 19.01 and the coupon 19.00,
    // so the discount drops to 0.99 instead of adding other costs.
    const Caso casos[] = {
        // 0.9995 x 20 = 19.99 on the sale; the coupon's three places make 1.000 x 20 = 20.00.
        {"a product above the line takes a discount", "0.9995", "20", "0", "0.01", "0", "19.99"},
        {"a product below the line takes other costs", "1.0005", "20", "0", "0", "0.01", "20.01"},
        {"a product with a discount has it lowered", "1.0005", "20", "1", "0.99", "0", "19.01"},
        {"equal totals change nothing", "2.5", "4", "0.5", "0.5", "0", "9.5"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        TItemVendaDto linha;
        linha.IdProduto = 1;
        linha.ValUn = Dinheiro(c.valUn);
        linha.Qtde = Dinheiro(c.qtde);
        linha.VDesconto = Dinheiro(c.desconto);
        TVendaSAT venda(&Conexao(), fSessao.Empresa, PerguntarSimNao);
        TSATDto sat;
        ASSERT_FALSE(venda.AddItem(&sat, &linha, 1).HasError);
        const TProdutoSATDto &p = sat.Itens[0]->Produto;
        EXPECT_EQ(p.ValDesconto(), Dinheiro(c.esperadoDesconto));
        EXPECT_EQ(p.ValOutro(), Dinheiro(c.esperadoOutro));
        EXPECT_EQ(p.GetTotal(), Dinheiro(c.total));
        // The rule behind all the cases: the coupon line must come to exactly the sale line's own
        // total, whatever rounding the unit price does.
        EXPECT_EQ(p.GetTotal(), linha.GetTotal(true));
    }
    TItemVendaDto invalido;
    invalido.IdProduto = 1;
    invalido.ValUn = Dinheiro("1");
    invalido.Qtde = Dinheiro("1");
    // Only the check digit differs from the fixture's barcode: the first twelve digits, weighted 1
    // and 3 in turn, add up to 76, so the last must be 4 to reach 80, and 8 fails.
    Db().Exec(QStringLiteral("UPDATE produtos SET codBarras = '7891234500018' WHERE idProduto = 1"));
    TVendaSAT venda(&Conexao(), fSessao.Empresa, PerguntarSimNao);
    TSATDto sat;
    // A bad barcode does not refuse the line, it is only left off. The item number is the caller's
    // and is taken as given, here 7 for the first line of the coupon.
    ASSERT_FALSE(venda.AddItem(&sat, &invalido, 7).HasError);
    EXPECT_TRUE(sat.Itens[0]->Produto.EAN.isEmpty());  // not a valid GTIN
    EXPECT_EQ(sat.Itens[0]->Item, 7);
}

TEST_F(VendaSATTest, TheGroupsDefaultsAreWrittenInsideTheCallersUnit)
{
    Produto(2, QString());
    // The 'S' and 'E' rows differ in every code, so reading the wrong one would show. The row
    // holds the IPI before the origin, while SqlCodigos puts the origin first: '99', '0' here
    // reads 0|99 there.
    Db().Exec(QStringLiteral("INSERT INTO impostos VALUES (1, 'S', '102', '49', '49', '99', '0', '5102'), "
                             "(1, 'E', '999', '98', '98', '98', '9', '1102')"));
    TItemVendaDto linha;
    linha.IdProduto = 2;
    linha.ValUn = Dinheiro("10");
    linha.Qtde = Dinheiro("1");
    // No answer is queued: the group's codes complete the product, so no question is due.
    ScopedScriptedDialogs dialogos;
    TVendaSAT venda(&Conexao(), fSessao.Empresa, PerguntarSimNao);
    TSATDto sat;
    const TReturnInteger r = venda.AddItem(&sat, &linha, 1);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_EQ(sat.Itens[0]->Impostos.ICMS.CST, TCstCsosn::csosn102);
    EXPECT_EQ(sat.Itens[0]->Produto.CFOP, QStringLiteral("5102"));
    EXPECT_TRUE(dialogos.shownMessages.isEmpty());
    EXPECT_EQ(CodigosNaUnidade(2), QStringLiteral("102|49|49|0|99|5102"));
    EXPECT_EQ(Codigos(2), QStringLiteral("-|-|-|-|-|-"));  // unseen outside the unit
    // AddItem has not committed, so this undoes its write and gives the second half a product
    // without codes again; with codes in place there would be nothing to fill.
    Conexao().Rollback();
    EXPECT_EQ(CodigosNaUnidade(2), QStringLiteral("-|-|-|-|-|-"));

    // Under the normal regime the group's CST gets its origin in front.
    fSessao.Empresa.CRT = 3;
    Db().Exec(QStringLiteral("UPDATE impostos SET cstICMS = '60' WHERE operacao = 'S'"));
    // The same object must follow the regime changed after it was built: origin 0 in front of 60
    // gives 060, where the 102 above was taken as it stood.
    venda.CompletarImpostos(2);
    EXPECT_EQ(CodigosNaUnidade(2), QStringLiteral("060|49|49|0|99|5102"));
}

TEST_F(VendaSATTest, TheFixedDefaultsAreAskedOnceAndFillOnlyWhatIsStillMissing)
{
    Db().Exec(QStringLiteral("INSERT INTO grupo_produtos (idGrupoProduto, descricao, tipo) VALUES (3, 'Com padrão', 'P'), "
                             "(4, 'Padrão sem IPI', 'P')"));
    // Group 3 has every code, group 4 lacks the IPI. Products 2 and 5 stay in a group without a
    // row here, so only the fixed defaults can complete them.
    Db().Exec(QStringLiteral("INSERT INTO impostos VALUES (3, 'S', '102', '49', '49', '53', '0', '5102'), "
                             "(4, 'S', '102', '49', '49', NULL, '0', '5102')"));
    Produto(2, QString());
    Produto(3, QString());
    Produto(4, QString());
    Produto(5, QStringLiteral("cstICMS = '000'"));
    Db().Exec(QStringLiteral("UPDATE produtos SET idGrupoProduto = 3 WHERE idProduto = 3"));
    Db().Exec(QStringLiteral("UPDATE produtos SET idGrupoProduto = 4 WHERE idProduto = 4"));

    {
        // Refused: asked once over two products, and both lines fail.
        ScopedScriptedDialogs dialogos;
        // One answer for two products: the object remembers the No. Product 5 fails too, since the
        // ICMS code is the only one it has.
        dialogos.QueueAnswer(mrNo);
        TVendaSAT venda(&Conexao(), fSessao.Empresa, PerguntarSimNao);
        TSATDto sat;
        for (qint64 id : {2, 5}) {
            TItemVendaDto linha;
            linha.IdProduto = id;
            linha.Nome = QStringLiteral("Produto %1").arg(id);
            linha.ValUn = linha.Qtde = Dinheiro("1");
            EXPECT_TRUE(venda.AddItem(&sat, &linha, 1).HasError);
        }
        ASSERT_EQ(dialogos.shownMessages.size(), 1);
        const MessageRequest &pergunta = dialogos.shownMessages[0];
        EXPECT_TRUE(pergunta.text.startsWith(QStringLiteral("O Produto não possui impostos cadastrados.\rGostaria que o sistema "
                                                            "fizesse uma atualização com impostos padrões?\r\rAVISO:")));
        EXPECT_TRUE(pergunta.caption.startsWith(QStringLiteral("AVISO")));
        // No is the default button, so a box confirmed without thought changes no product.
        EXPECT_EQ(pergunta.defaultButton, mrNo);
        EXPECT_EQ(CodigosNaUnidade(2), QStringLiteral("-|-|-|-|-|-"));
    }
    {
        // Nobody to ask: no box of its own, and the fixed defaults count as refused.
        ScopedScriptedDialogs dialogos;
        TVendaSAT venda(&Conexao(), fSessao.Empresa);
        venda.CompletarImpostos(2);
        EXPECT_TRUE(dialogos.shownMessages.isEmpty());
        EXPECT_EQ(CodigosNaUnidade(2), QStringLiteral("-|-|-|-|-|-"));
    }
    // Accepted: the fixed defaults of the Simples Nacional fill what the product lacks; a later
    // product keeps its group's codes, and gets a fixed default only where its group had none.
    ScopedScriptedDialogs dialogos;
    dialogos.QueueAnswer(mrYes);
    TVendaSAT venda(&Conexao(), fSessao.Empresa, PerguntarSimNao);
    // Product 2 comes first, so the Yes is already given when 3 and 4 are completed; even then it
    // must not put fixed defaults over their groups' codes.
    for (qint64 id : {2, 5, 3, 4}) venda.CompletarImpostos(id);
    EXPECT_EQ(dialogos.shownMessages.size(), 1);
    EXPECT_EQ(CodigosNaUnidade(2), QStringLiteral("500|99|99|0|99|5405"));
    EXPECT_EQ(CodigosNaUnidade(5), QStringLiteral("000|99|99|0|99|5405"));
    EXPECT_EQ(CodigosNaUnidade(3), QStringLiteral("102|49|49|0|53|5102"));
    // The fixed 99 fills only the IPI; the fixed 500 and 5405 do not replace the group's 102 and
    // 5102.
    EXPECT_EQ(CodigosNaUnidade(4), QStringLiteral("102|49|49|0|99|5102"));
    Conexao().Rollback();

    fSessao.Empresa.CRT = 3;
    ScopedScriptedDialogs normal;
    normal.QueueAnswer(mrYes);
    // A new object, because the old one would not ask again.
    TVendaSAT outra(&Conexao(), fSessao.Empresa, PerguntarSimNao);
    outra.CompletarImpostos(2);
    // Against the Simples Nacional only three codes change: ICMS 060 for 500, and PIS and COFINS
    // 01 for 99.
    EXPECT_EQ(CodigosNaUnidade(2), QStringLiteral("060|01|01|0|99|5405"));
    Conexao().Rollback();
    fSessao.Empresa.CRT = 4;  // no fixed defaults for another regime
    ScopedScriptedDialogs outroRegime;
    // The Yes is queued so that the product left empty below cannot be put down to a refusal.
    outroRegime.QueueAnswer(mrYes);
    TVendaSAT terceira(&Conexao(), fSessao.Empresa, PerguntarSimNao);
    terceira.CompletarImpostos(2);
    EXPECT_EQ(CodigosNaUnidade(2), QStringLiteral("-|-|-|-|-|-"));
}

}  // namespace
