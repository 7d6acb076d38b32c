/*
 * Checks how a person record is loaded from the database, by id, by CNPJ and two at a time, along
 * with the values joined from the city, route, accountant and manager rows. SetIdpessoa is itself
 * the load: it fills the public members, or empties them when there is no such person. The fixture
 * inserts its rows again for each database test. The last tests pass a null connection to show
 * what works without any query.
 */
#include "data/PessoaDto.h"
#include "data/tests/TestDtos.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class PessoaDtoTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because Db() is used right after it.
        DbTest::SetUp();
        Db().Exec("INSERT INTO cidades (codCidade, cidade, uf) VALUES ('3509502', 'Campinas', 'SP')");
        Db().Exec("INSERT INTO rotas (idRota, nome, taxaEntrega) VALUES (5, 'Centro', 7.25)");
        // Persons 20 and 30 serve as accountant and manager of person 10. The vRepasse and
        // comissaoGerente values are on their rows and not on person 10's, so a loaded 150.5 or
        // 2.5 can only have come through the join.
        Db().Exec("INSERT INTO pessoas (idPessoa, razaoSocial, vRepasse) VALUES (20, 'Contábil Ltda', 150.5)");
        Db().Exec("INSERT INTO pessoas (idPessoa, razaoSocial, comissaoGerente) VALUES (30, 'Gerente', 2.5)");
        // The doubled quote is SQL for a single one, giving O'Brien. The manager id is written as
        // text, the neighbourhood is empty and contratoData has a time of day; the first test
        // depends on each of these.
        Db().Exec("INSERT INTO pessoas (idPessoa, tipo, razaoSocial, nomeFantasia, cpfCnpj, codCidade, logradouro, numero,"
                  " bairro, email, idContador, idGerente, idRota, contratoData, dtNascimento, limiteCredito, comissaoVenda,"
                  " pDesconto, idPlanoVenda, idTabelaPreco, diaVencimento, tpCliente, obs)"
                  " VALUES (10, 'J', 'Mercado O''Brien', 'Mercadinho', '12345678000190', '3509502', 'Rua A', '10', '',"
                  " 'compras@mercado.com', 20, '30', 5, '2024-03-05 14:30:00', '1980-01-31', 5000, 3.5, 2.25, 4, 6, 15,"
                  " 'S', 'paga em dia')");
        // The manager id is text that is no number, and the columns for city, accountant and route
        // are not given.
        Db().Exec("INSERT INTO pessoas (idPessoa, razaoSocial, idGerente, cpfCnpj) VALUES (11, 'Avulso', 'abc', '11122233344')");
    }
};

}  // namespace

TEST_F(PessoaDtoTest, LoadsThePersonWithCityAccountantManagerAndRoute)
{
    TPessoaDto pessoa(&Conexao());
    pessoa.SetIdpessoa(10);
    EXPECT_EQ(pessoa.Idpessoa(), 10);
    EXPECT_EQ(pessoa.Tipo, QStringLiteral("J"));
    EXPECT_EQ(pessoa.Razaosocial, QStringLiteral("Mercado O'Brien"));
    EXPECT_EQ(pessoa.Nomefantasia, QStringLiteral("Mercadinho"));
    EXPECT_EQ(pessoa.Cpfcnpj, QStringLiteral("12345678000190"));
    EXPECT_EQ(pessoa.Codcidade, QStringLiteral("3509502"));
    EXPECT_EQ(pessoa.Cidade, QStringLiteral("Campinas"));
    EXPECT_EQ(pessoa.Uf, QStringLiteral("SP"));
    EXPECT_EQ(pessoa.Idcontador, 20);
    EXPECT_EQ(pessoa.NomeContador, QStringLiteral("Contábil Ltda"));
    EXPECT_EQ(pessoa.VRepasse, Money("150.5"));
    // The text '30' is read as a number and also finds the manager's row.
    EXPECT_EQ(pessoa.Idgerente, 30);
    EXPECT_EQ(pessoa.Comissaogerente, Money("2.5"));
    EXPECT_EQ(pessoa.Idrota, 5);
    EXPECT_EQ(pessoa.Nomerota, QStringLiteral("Centro"));
    EXPECT_EQ(pessoa.Taxarota, Money("7.25"));
    // Whole days only.
    EXPECT_EQ(pessoa.Contratodata, TDateTime::fromDate(QDate(2024, 3, 5)));
    EXPECT_EQ(pessoa.Dtnascimento, TDateTime::fromDate(QDate(1980, 1, 31)));
    // A date column with no value loads as the zero date.
    EXPECT_TRUE(pessoa.Dtsaida.IsZero());
    EXPECT_EQ(pessoa.Limitecredito, Money("5000"));
    EXPECT_EQ(pessoa.Comissaovenda, Money("3.5"));
    EXPECT_EQ(pessoa.pDesconto, Money("2.25"));
    EXPECT_EQ(pessoa.IdPlanoVenda, 4);
    EXPECT_EQ(pessoa.IdTabelaPreco, 6);
    EXPECT_EQ(pessoa.Diavencimento, 15);
    EXPECT_EQ(pessoa.Tpcliente, QStringLiteral("S"));
    EXPECT_EQ(pessoa.Obs, QStringLiteral("paga em dia"));
    // The empty neighbourhood leaves no gap or extra comma, and the state is not part of the
    // address although it was loaded.
    EXPECT_EQ(pessoa.GetEndereco(), QStringLiteral("Rua A, 10, Campinas"));
}

TEST_F(PessoaDtoTest, PersonWithoutJoinsAndWithATextManagerLoadsEmptyJoinedValues)
{
    TPessoaDto pessoa(&Conexao());
    pessoa.SetIdpessoa(11);
    EXPECT_EQ(pessoa.Idpessoa(), 11);
    EXPECT_EQ(pessoa.Razaosocial, QStringLiteral("Avulso"));
    // The manager id 'abc' reads as 0 without failing the load. Rows that find no match in the
    // joined tables must still load the person, with empty texts and zero amounts.
    EXPECT_EQ(pessoa.Idgerente, 0);
    EXPECT_EQ(pessoa.Comissaogerente, Currency());
    EXPECT_TRUE(pessoa.Cidade.isEmpty());
    EXPECT_TRUE(pessoa.NomeContador.isEmpty());
    EXPECT_TRUE(pessoa.Nomerota.isEmpty());
    EXPECT_EQ(pessoa.Taxarota, Currency());
}

TEST_F(PessoaDtoTest, AnIdWithoutRowEmptiesEverything)
{
    TPessoaDto pessoa(&Conexao());
    pessoa.SetIdpessoa(10);
    // The same record is used again, so the values of person 10 must be wiped. The id then reads 0
    // and not the 999 asked for.
    pessoa.SetIdpessoa(999);
    EXPECT_EQ(pessoa.Idpessoa(), 0);
    EXPECT_TRUE(pessoa.Razaosocial.isEmpty());
    EXPECT_TRUE(pessoa.Cidade.isEmpty());
    EXPECT_EQ(pessoa.Limitecredito, Currency());
    EXPECT_TRUE(pessoa.Contratodata.IsZero());
}

TEST_F(PessoaDtoTest, TwoPeopleLoadTogetherAsEachAlone)
{
    struct Case {
        const char *why;
        qint32 uma, outra;
    };
    // Each pair must give what two separate calls of SetIdpessoa give, including a record emptied
    // for an id of 0, -1 or 999 while the other one still loads.
    for (const Case &c : {Case{"two people", 10, 11}, Case{"the same person twice", 10, 10}, Case{"nobody for the first", 0, 11},
                          Case{"an id of nobody", 999, 10}, Case{"nobody at all", -1, 0}}) {
        SCOPED_TRACE(c.why);
        TPessoaDto uma(&Conexao()), outra(&Conexao()), sozinha(&Conexao()), outraSozinha(&Conexao());
        // Records that held someone before: what is loaded replaces it whole.
        uma.SetIdpessoa(11);
        outra.SetIdpessoa(10);
        TPessoaDto::SetIdpessoas(uma, c.uma, outra, c.outra);
        sozinha.SetIdpessoa(c.uma);
        outraSozinha.SetIdpessoa(c.outra);
        // Pointers are paired so that the loaded records themselves are compared and not copies of
        // them.
        for (const auto &[junta, so] : {std::pair{&uma, &sozinha}, std::pair{&outra, &outraSozinha}}) {
            EXPECT_EQ(junta->Idpessoa(), so->Idpessoa());
            EXPECT_EQ(junta->Razaosocial, so->Razaosocial);
            EXPECT_EQ(junta->Cidade, so->Cidade);
            EXPECT_EQ(junta->Email, so->Email);
            EXPECT_EQ(junta->Limitecredito, so->Limitecredito);
            EXPECT_EQ(junta->Idgerente, so->Idgerente);
        }
    }
}

TEST_F(PessoaDtoTest, ConsultaCNPJReportsBlankAndUnknownAndKeepsAnEmailAlreadyGiven)
{
    TPessoaDto pessoa(&Conexao());
    // Spaces and tabs alone count as blank. The problem is reported in the returned record, not by
    // an exception.
    TReturnBoolean r = pessoa.ConsultaCNPJ(QStringLiteral(" \t "));
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QStringLiteral("CNPJ não informado."));

    r = pessoa.ConsultaCNPJ(QStringLiteral("99999999000199"));
    EXPECT_TRUE(r.HasError);
    EXPECT_FALSE(r.Value);
    EXPECT_EQ(r.Mensage, QStringLiteral("Cliente não encontrado."));

    pessoa.Email = QStringLiteral("digitado@cliente.com");
    r = pessoa.ConsultaCNPJ(QStringLiteral("12345678000190"));
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_TRUE(r.Value);
    EXPECT_TRUE(r.Mensage.isEmpty());
    EXPECT_EQ(pessoa.Idpessoa(), 10);
    EXPECT_EQ(pessoa.Cidade, QStringLiteral("Campinas"));
    EXPECT_EQ(pessoa.Email, QStringLiteral("digitado@cliente.com"));

    // An email of only spaces counts as not given, so the stored one replaces it.
    pessoa.Email = QStringLiteral("  ");
    ASSERT_FALSE(pessoa.ConsultaCNPJ(QStringLiteral("12345678000190")).HasError);
    EXPECT_EQ(pessoa.Email, QStringLiteral("compras@mercado.com"));
}

TEST(PessoaDto, IdsOfZeroOrLessClearWithoutAskingTheDatabase)
{
    TPessoaDto pessoa(nullptr);  // no connection: a query would fail
    // ForceId sets the id without loading, which is why it works here with no connection.
    pessoa.ForceId(7);
    pessoa.Razaosocial = QStringLiteral("Fulano");
    EXPECT_EQ(pessoa.Idpessoa(), 7);
    EXPECT_EQ(pessoa.Razaosocial, QStringLiteral("Fulano"));
    for (qint32 id : {0, -5}) {
        // The record is filled again on each pass; otherwise the pass for -5 would start from one
        // already emptied by 0.
        pessoa.ForceId(7);
        pessoa.Razaosocial = QStringLiteral("Fulano");
        pessoa.SetIdpessoa(id);
        EXPECT_EQ(pessoa.Idpessoa(), 0);
        EXPECT_TRUE(pessoa.Razaosocial.isEmpty());
    }
}

TEST(PessoaDto, AddressLeavesOutEmptyParts)
{
    TPessoaDto pessoa(nullptr);
    pessoa.Logradouro = QStringLiteral("Rua B");
    pessoa.Complemento = QStringLiteral("fundos");
    pessoa.Uf = QStringLiteral("SP");
    // Complemento and Uf are filled in but do not appear in the address.
    EXPECT_EQ(pessoa.GetEndereco(), QStringLiteral("Rua B"));
    pessoa.Bairro = QStringLiteral("Centro");
    pessoa.Cidade = QStringLiteral("Campinas");
    EXPECT_EQ(pessoa.GetEndereco(), QStringLiteral("Rua B, Centro, Campinas"));
}
