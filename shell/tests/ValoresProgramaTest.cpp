/*
 * Checks how CarregarEmpresa and CarregarMultiEstoque fill the shared SessaoPrograma() values from
 * a query the caller has prepared. Rows are written through Db(), which commits at once, and read
 * through Conexao(), a second session on the same database. Both loaders are expected to leave the
 * query closed, which lets a test change the rows and run the same query object again.
 */
#include "shell/ValoresPrograma.h"

#include "foundation/Sessao.h"
#include "platform/db/Query.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {
class ValoresProgramaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The session values are reached through a global accessor and not through the fixture, so
        // they are reset before each test to keep one test's result out of the next.
        SessaoPrograma().Empresa = TEmpresa();
        SessaoPrograma().MultiEstoque = false;
    }
};
}  // namespace

TEST_F(ValoresProgramaTest, TheCompanyRowBecomesTheCompanyValuesWithTheCnpjUnmasked)
{
    Db().Exec(QStringLiteral(
        "INSERT INTO empresa (razaoSocial, nomeFantasia, cnpj, ie, uf, cidade, tel, email, contadorNome, contadoruf, "
        "contadorEMail, idToken, csc, diaPagamentoICMS, crt, ambiente, tributacaoIss) VALUES ('Loja Modelo Ltda', "
        "'Loja Modelo', '12.345.678/0001-90', '123456789', 'SP', 'São Paulo', '1133334444', 'loja@exemplo.com.br', "
        "'Ana Contadora', 'RJ', 'ana@exemplo.com.br', '000001', 'CSC-1', 10, 3, 2, 1)"));
    TFDQuery q(&Conexao());
    q.SQL.Add(QStringLiteral("SELECT *"));
    q.SQL.Add(QStringLiteral("FROM empresa"));
    q.SQL.Add(QStringLiteral("ORDER BY razaoSocial"));
    CarregarEmpresa(q);
    EXPECT_FALSE(q.Active());
    // A reference and not a copy, so the checks after the second load see what that load wrote.
    const TEmpresa &empresa = SessaoPrograma().Empresa;
    EXPECT_EQ(empresa.RazaoSocial, QStringLiteral("Loja Modelo Ltda"));
    EXPECT_EQ(empresa.NomeFantasia, QStringLiteral("Loja Modelo"));
    // The mask is dropped on loading: '12.345.678/0001-90' leaves the 14 digits 12345678000190.
    EXPECT_EQ(empresa.CNPJ, QStringLiteral("12345678000190"));
    EXPECT_EQ(empresa.Cidade, QStringLiteral("São Paulo"));
    EXPECT_EQ(empresa.Contador.Nome, QStringLiteral("Ana Contadora"));
    EXPECT_EQ(empresa.Contador.UF, QStringLiteral("RJ"));
    EXPECT_EQ(empresa.Contador.EMail, QStringLiteral("ana@exemplo.com.br"));
    EXPECT_EQ(empresa.CSC, QStringLiteral("CSC-1"));
    EXPECT_EQ(empresa.DiaPagamentoICMS, 10);
    EXPECT_EQ(empresa.CRT, 3);
    EXPECT_EQ(empresa.Ambiente, 2);
    EXPECT_EQ(empresa.TributacaoIss, 1);

    // Without a company row every value is empty.
    Db().Exec(QStringLiteral("DELETE FROM empresa"));
    // The delete was committed by the other session, so this load passes only if it sees the rows
    // as they are now and not as they were at the first load.
    CarregarEmpresa(q);
    EXPECT_TRUE(empresa.RazaoSocial.isEmpty());
    EXPECT_EQ(empresa.CRT, 0);
}

TEST_F(ValoresProgramaTest, TheCompanyQueryIsClosedWhenReadingFails)
{
    TFDQuery q(&Conexao());
    q.SQL.Add(QStringLiteral("SELECT razaoSocial FROM empresa"));  // lacks the other columns
    EXPECT_ANY_THROW(CarregarEmpresa(q));
    // The caller's query must end up closed on the exception path too, not only after a complete
    // read.
    EXPECT_FALSE(q.Active());
}

TEST_F(ValoresProgramaTest, MoreThanOneStockLocationSwitchesMultiStockOn)
{
    TFDQuery q(&Conexao());
    q.SQL.Add(QStringLiteral("SELECT e.*"));
    q.SQL.Add(QStringLiteral("FROM estoque AS e"));
    q.SQL.Add(QStringLiteral("ORDER BY e.idEstoque"));
    q.FetchOptions.RowsetSize = 1;  // the count must not stop at the first block
    Db().Exec(QStringLiteral("INSERT INTO estoque VALUES (1, 'Loja', 'A')"));
    CarregarMultiEstoque(q);
    EXPECT_FALSE(SessaoPrograma().MultiEstoque) << "um local";
    EXPECT_FALSE(q.Active());
    Db().Exec(QStringLiteral("INSERT INTO estoque VALUES (2, 'Depósito', 'A')"));
    CarregarMultiEstoque(q);
    EXPECT_TRUE(SessaoPrograma().MultiEstoque) << "dois locais";
    // Going back to one row shows that each load assigns the flag afresh; a loader that only ever
    // set it to true would fail here.
    Db().Exec(QStringLiteral("DELETE FROM estoque WHERE idEstoque = 2"));
    CarregarMultiEstoque(q);
    EXPECT_FALSE(SessaoPrograma().MultiEstoque) << "de volta a um";
}
