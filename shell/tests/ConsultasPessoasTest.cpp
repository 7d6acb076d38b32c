/*
 * Checks two queries on people against rows inserted for the purpose: whether a document already
 * belongs to someone else, and how much credit and debit a person has. The fixture adds persons 20
 * and 21, and the tests vary the id passed in to show whose rows count.
 */
#include "shell/ConsultasPessoas.h"

#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {
class ConsultasPessoasTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        Db().Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, tipo, status, razaoSocial, cpfCnpj) VALUES"
                                 " (20, 'J', 'A', 'Contábil Exata Ltda', '11444777000161'), (21, 'F', 'A', 'Ana', '52998224725')"));
    }
};
}  // namespace

TEST_F(ConsultasPessoasTest, ADocumentRepeatsOnlyWhenAnotherPersonHoldsIt)
{
    struct Caso {
        const char *regra;
        const char *documento;
        // The person whose own record doesn't count as a repetition. With 0 no stored person is
        // exempt, so 11444777000161, held by person 20, counts as repeated.
        int idPessoa;
        bool repetido;
    };
    const Caso casos[] = {
        {"held by another person", "52998224725", 20, true},
        {"held by the person itself", "52998224725", 21, false},
        {"a new person (no id yet)", "11444777000161", 0, true},
        {"held by nobody", "39053344705", 0, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(CpfCnpjRepetido(Conexao(), QString::fromLatin1(c.documento), c.idPessoa), c.repetido);
    }
}

TEST_F(ConsultasPessoasTest, CreditsSumEachKindOfThePersonOnly)
{
    Db().Exec(QStringLiteral("INSERT INTO diferenca (idDiferenca, idPessoa, dtBase, tipo, vValor, historico) VALUES"
                             " (1, 21, '2024-05-02', 'C', 100.5, 'troca'), (2, 21, '2024-05-03', 'D', 30.25, 'uso'),"
                             " (3, 20, '2024-05-04', 'C', 999, 'outro')"));
    const TCreditosPessoa ana = CreditosPessoa(Conexao(), 21);
    // Raw values hold four decimal places: 100.5 is 1005000 and 30.25 is 302500. Person 20's
    // credit of 999 must stay out.
    EXPECT_EQ(ana.Credito, Currency::fromRaw(1005000));
    EXPECT_EQ(ana.Debito, Currency::fromRaw(302500));
    // No rows exist for person 99, and both sums must come back as zero.
    const TCreditosPessoa nenhum = CreditosPessoa(Conexao(), 99);
    EXPECT_EQ(nenhum.Credito, Currency());
    EXPECT_EQ(nenhum.Debito, Currency());
}
