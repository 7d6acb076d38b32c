/*
 * Checks how TServicoBlo turns a sale into a service document and stores, reloads and cancels it.
 * A test fills fVenda through Linha, passes it to SetVenda and compares the document in Registro()
 * with amounts worked out from the products of the fixture. Refused data and failed saves come
 * back in the result, while missing arguments raise and are caught by Falha. Gravar and Cancelar
 * write in the transaction of Conexao() and leave its end to the caller, so a test commits before
 * it reads the rows through Db(), or reads them through Conexao() itself.
 */
#include "data/ItemVendaDto.h"
#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"
#include "sales/ServicoBlo.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/TestDatabase.h"

namespace {

// Services 50 (ISS 2 %, PIS "01" at 1.65 %, COFINS "01" at 7.60 %), 51 (PIS code empty, COFINS
// "04"), 52 (no PIS code) and 53 (no COFINS code); goods 60. Customer 2 lives at Rua A, 10,
// Centro, city 3550308. The clock at 10/05/2024.
class ServicoTest : public DbTest {
protected:
    // Starts without a cash register, which the test of the second save relies on before it sets
    // one.
    TSessao fSessao;
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        Clock::SetFixed(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        Db().Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, logradouro, numero, bairro, codCidade) VALUES "
                                 "(2, 'Maria', 'Rua A', '10', 'Centro', '3550308')"));
        Db().Exec(QStringLiteral(
            "INSERT INTO produtos (idProduto, nome, codServico, idCnae, pSN, cstPIS, pPIS, cstCOFINS, pCOFINS) VALUES "
            "(50, 'Instalação', '14.01', 4321500, 2, '01', 1.65, '01', 7.60), (51, 'Frete', '16.01', NULL, 5, '', 0, '04', 0), "
            "(52, 'Sem PIS', NULL, NULL, 0, NULL, 0, '01', 0), (53, 'Sem COFINS', NULL, NULL, 0, '01', 0, NULL, 0), "
            "(60, 'Parafuso', NULL, NULL, 0, '01', 0, '01', 0)"));
        fCliente = std::make_unique<TPessoaDto>(&Conexao());
        // Only the id is given; the address expected in the document has to come from the row in
        // pessoas.
        fCliente->SetIdpessoa(2);
        fVenda.IdVenda = 900;
        fVenda.Obs = QStringLiteral("entregar cedo");
        fVenda.Cliente = fCliente.get();
    }
    void TearDown() override
    {
        Clock::Reset();
        DbTest::TearDown();
    }

    void Linha(qint32 idItem, qint64 idProduto, const char *valUn, const char *qtde, const char *tipo = "S", const char *cancelado = "N")
    {
        // The :: is needed because this method hides the shared helper of the same name.
        auto linha = ::Linha(valUn, qtde);
        linha->IdItem = idItem;
        linha->IdProduto = idProduto;
        linha->Tipo = QLatin1String(tipo);
        linha->Cancelado = QLatin1String(cancelado);
        fVenda.Itens.Add(std::move(linha));
    }

    // fVenda.Cliente points to this object without owning it. Being declared first, it outlives
    // the sale.
    std::unique_ptr<TPessoaDto> fCliente;
    TVendaDto fVenda;
};

TEST_F(ServicoTest, ADocumentTakesTheActiveServiceLinesWithTheirTaxes)
{
    Linha(1, 50, "150.00", "2");
    Linha(2, 60, "3.00", "10", "P");
    Linha(3, 51, "40.00", "1", "S", "S");
    Linha(4, 51, "40.00", "1");
    TServicoBlo blo(&Conexao(), fSessao);
    const TReturnBoolean r = blo.SetVenda(&fVenda);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_TRUE(r.Value);
    const TServico &s = *blo.Registro();
    EXPECT_EQ(s.IdVenda, 900);
    EXPECT_EQ(s.ModoServ, "S");
    EXPECT_EQ(s.StatusRps, "A");
    EXPECT_EQ(s.DtEmissao.toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(s.Obs, "entregar cedo");
    EXPECT_EQ(s.IdPessoa, 2);
    EXPECT_EQ(s.Logradouro, "Rua A");
    EXPECT_EQ(s.Codcidade, "3550308");
    ASSERT_EQ(s.Itens.Count(), 2);
    const TServicoItemDto &a = *s.Itens[0];
    EXPECT_EQ(a.IdItem, 1);
    EXPECT_EQ(a.CodigoISS, "14.01");
    EXPECT_EQ(a.Atividade, "4321500");
    // 150.00 x 2 gives the base of 300.00 for all three taxes: 2 % is 6.00, 1.65 % is 4.95 and
    // 7.60 % is 22.80.
    EXPECT_EQ(a.BcISS, Money("300.00"));
    EXPECT_EQ(a.VISS, Money("6.00"));
    EXPECT_EQ(a.BcPIS, Money("300.00"));
    EXPECT_EQ(a.VPIS, Money("4.95"));
    EXPECT_EQ(a.BcCOFINS, Money("300.00"));
    EXPECT_EQ(a.VCOFINS, Money("22.80"));
    // An empty PIS code passes the check but carries no base; nor does COFINS "04".
    const TServicoItemDto &b = *s.Itens[1];
    // The line keeps its number from the sale; it is not renumbered to 2 after the skipped ones.
    EXPECT_EQ(b.IdItem, 4);
    EXPECT_EQ(b.CstPIS, "");
    EXPECT_EQ(b.BcPIS, Currency());
    EXPECT_EQ(b.BcCOFINS, Currency());
    // ISS does not depend on the PIS and COFINS codes: 5 % of 40.00 is 2.00.
    EXPECT_EQ(b.VISS, Money("2.00"));
    EXPECT_EQ(s.VTotal, Money("340.00"));
}

TEST_F(ServicoTest, ASaleWithoutServicesGivesAnEmptyDocument)
{
    Linha(1, 60, "3.00", "10", "P");
    TServicoBlo blo(&Conexao(), fSessao);
    const TReturnBoolean r = blo.SetVenda(&fVenda);
    // A sale of goods alone is a normal case: no error and no message, just a document without
    // lines.
    EXPECT_FALSE(r.HasError);
    EXPECT_TRUE(r.Mensage.isEmpty());
    EXPECT_EQ(blo.Registro()->Itens.Count(), 0);
    EXPECT_EQ(blo.Registro()->VTotal, Currency());
    EXPECT_EQ(Falha([&] { (void)blo.SetVenda(nullptr); }), "Informe a venda");  // raises: no result
    EXPECT_EQ(Falha([this] { TServicoBlo semConector(nullptr, fSessao); }), "Informe um conector");
}

TEST_F(ServicoTest, AProductWithoutItsPisOrCofinsCodeFailsAndClearsTheDocument)
{
    struct Caso {
        // Product 99 has no row at all. It is reported like a NULL PIS code, the first of the two
        // codes to be checked.
        qint64 produto;
        const char *mensagem;
    } casos[] = {{52, "Informe o CST PIS do produto 52"}, {53, "Informe o CST COFINS do produto 53"}, {99, "Informe o CST PIS do produto 99"}};
    for (const Caso &caso : casos) {
        fVenda.Itens.Clear();
        // A valid line comes first, so the empty document checked below shows that lines already
        // accepted are dropped as well.
        Linha(1, 50, "10.00", "1");
        Linha(2, caso.produto, "10.00", "1");
        TServicoBlo blo(&Conexao(), fSessao);
        const TReturnBoolean r = blo.SetVenda(&fVenda);
        EXPECT_TRUE(r.HasError);
        EXPECT_FALSE(r.Value);
        EXPECT_EQ(r.Mensage, caso.mensagem);
        EXPECT_EQ(blo.Registro()->Itens.Count(), 0);
        EXPECT_EQ(blo.Registro()->IdVenda, 0);
        // A constructor has no result to return, so the same message is raised as an exception.
        EXPECT_EQ(Falha([&] { TServicoBlo comVenda(&Conexao(), fSessao, &fVenda); }), caso.mensagem);
    }
}

TEST_F(ServicoTest, ACancelledLineAddedDirectlyIsStoredButLeftOutOfTheTotal)
{
    TServicoBlo blo(&Conexao(), fSessao);
    auto ativo = std::make_unique<TServicoItemDto>();
    ativo->IdProduto = 50;
    ativo->ValUn = Money("10.00");
    ativo->Qtde = Money("1");
    // Cloned before the first AddItem, because the move there leaves ativo null.
    auto cancelado = ativo->Clone();
    cancelado->Cancelado = QStringLiteral("S");
    // The value is the position of the new line, counted from 0; a refused line gives -1.
    EXPECT_EQ(blo.AddItem(std::move(ativo)).Value, 0);
    EXPECT_EQ(blo.AddItem(std::move(cancelado)).Value, 1);
    EXPECT_EQ(blo.Registro()->VTotal, Money("10.00"));
    const TReturnInteger vazio = blo.AddItem(nullptr);
    EXPECT_TRUE(vazio.HasError);
    EXPECT_EQ(vazio.Value, -1);
    ASSERT_FALSE(blo.Gravar().HasError);
    // Read through Conexao() since nothing is committed yet. Both lines are stored, although the
    // total holds only the active one's 10.00.
    EXPECT_EQ(Conexao().ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM servicos_itens WHERE idServico = %1").arg(blo.Registro()->IdServico)).toInt(), 2);
}

TEST_F(ServicoTest, SavingAgainCancelsTheEarlierDocumentWithItsAccountsAndLoadsBack)
{
    Linha(1, 50, "150.00", "2");
    TServicoBlo blo(&Conexao(), fSessao);
    ASSERT_FALSE(blo.SetVenda(&fVenda).HasError);
    ASSERT_FALSE(blo.Gravar().HasError);
    const qint64 primeiro = blo.Registro()->IdServico;
    Conexao().Commit();
    // Account 1 belongs to the document just saved. Account 2 has the same origin type but another
    // origin id, so it must stay open when the document is cancelled.
    Db().Exec(QStringLiteral("INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, valor) VALUES "
                             "(1, 'SER', %1, 'C', 'A', 300), (2, 'SER', 0, 'C', 'A', 10)").arg(primeiro));
    // The accounts go with the document: without a register to reverse them on, no second save.
    const TReturnBoolean semCaixa = blo.Gravar();
    EXPECT_TRUE(semCaixa.HasError);
    EXPECT_EQ(semCaixa.Mensage, QStringLiteral("TServicoBlo: Erro ao Cancelar Conta"));
    // The failed save leaves the object on the first document, so the later Gravar still knows
    // which one to replace.
    EXPECT_EQ(blo.Registro()->IdServico, primeiro);
    // Drops whatever the failed save had written before it stopped; the retry starts from the
    // committed state.
    Conexao().Rollback();
    fSessao.IdCaixa = 1;
    fSessao.IdOperador = 7;
    Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('INFOGERAL', 'CODCONTACAIXAESTORNO', '2.3')"));
    ASSERT_FALSE(blo.Gravar().HasError);
    const qint64 segundo = blo.Registro()->IdServico;
    EXPECT_NE(primeiro, segundo);
    Conexao().Commit();
    // Saving again does not overwrite: the first document stays as cancelled (C) and the second
    // one is active (A).
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(statusRps ORDER BY idServico) FROM servicos WHERE idVenda = 900")), "C,A");
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(idConta, status) ORDER BY idConta) FROM contas")), "1C,2A");
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT vISS FROM servicos_itens WHERE idServico = %1").arg(segundo)), "6.0000");

    // A separate object, so the values below can come only from the tables and not from what blo
    // still holds.
    TServicoBlo leitor(&Conexao(), fSessao);
    const TServico *lido = leitor.Select(segundo);
    EXPECT_EQ(lido->IdVenda, 900);
    EXPECT_EQ(lido->Logradouro, "Rua A");
    EXPECT_EQ(lido->VTotal, Money("300.00"));
    ASSERT_EQ(lido->Itens.Count(), 1);
    EXPECT_EQ(lido->Itens[0]->VCOFINS, Money("22.80"));
    EXPECT_EQ(lido->Itens[0]->CodigoISS, "14.01");

    // Acts on the document loaded by Select. The status is read through Conexao() because the
    // change is not committed.
    leitor.Cancelar();
    EXPECT_EQ(Conexao().ExecSQLScalar(QStringLiteral("SELECT statusRps FROM servicos WHERE idServico = %1").arg(segundo)).toString(), "C");
    // An unknown id is no error: it gives a blank document, and the one loaded before is gone from
    // Registro(). A negative id raises.
    EXPECT_EQ(leitor.Select(123456)->IdServico, 0);
    EXPECT_EQ(leitor.Registro()->IdVenda, 0);
    EXPECT_TRUE(Falha([&] { leitor.Select(-1); }).startsWith("A ID da movimentacao"));
}

TEST_F(ServicoTest, AFailedSaveKeepsTheDocumentsIds)
{
    Linha(1, 50, "150.00", "2");
    TServicoBlo blo(&Conexao(), fSessao);
    ASSERT_FALSE(blo.SetVenda(&fVenda).HasError);
    // Makes the server refuse the insert of the lines, so the save breaks off partway for a reason
    // outside the document.
    Db().Exec(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON servicos_itens FOR EACH ROW "
                             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'linha recusada'"));
    const TReturnBoolean r = blo.Gravar();
    EXPECT_TRUE(r.HasError);
    EXPECT_TRUE(r.Mensage.startsWith("TServicoBlo: ")) << r.Mensage.toStdString();
    EXPECT_TRUE(r.Mensage.contains("linha recusada"));
    // Document and line must be back at id 0. An id kept from the failed save would point to a row
    // that the rollback removes.
    EXPECT_EQ(blo.Registro()->IdServico, 0);
    EXPECT_EQ(blo.Registro()->Itens[0]->IdServico, 0);
    Conexao().Rollback();
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT COUNT(*) FROM servicos")), "0");
}

}  // namespace
