/*
 * Checks the plan object and the payment type reader against a test database. The plan object
 * keeps one current record: a lookup refills it, and a save takes its values from it. The fixture
 * seeds two plans and hooks the pause between save attempts, so a test can count the retries from
 * the recorded milliseconds. Rows are prepared through Db() and read by the tested objects through
 * Conexao(), which is why a saved plan is committed before Db() looks for it.
 */
#include "platform/db/Connection.h"
#include "platform/os/Pause.h"
#include "sales/FormaPgtoBlo.h"
#include "sales/PlanoVendasBlo.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class PlanoFormaPgtoTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The backslashes are escaped twice, for C++ and for the SQL literal, so the column holds
        // 30\60\90.
        Db().Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, descontoMax, acrescimoMax, juros,"
                  " comissao, intervalo, codTipoPgEnt, codTipoPgPar, baixarEntrada) VALUES"
                  " (1, 'À vista', 'S', 100, 10, 5, 0, 1.5, '', '01', '01', 'S'),"
                  " (2, 'Entrada + 30/60/90', 'S', 20, 5, 10, 1.99, 0, '30\\\\60\\\\90', '01', '15', 'N')");
        Pause::SetHook([this](int ms) { fPausas << ms; });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to be removed before the fixture is destroyed.
        Pause::SetHook({});
        DbTest::TearDown();
    }
    QList<int> fPausas;
};

}  // namespace

TEST_F(PlanoFormaPgtoTest, PlansAreReadIntoTheCurrentRecord)
{
    TplanoVendasBlo blo(&Conexao());
    TPlanoVendasDto *primeiro = blo.SelectPlanoVenda(2);
    EXPECT_EQ(primeiro->Nome, QStringLiteral("Entrada + 30/60/90"));
    EXPECT_EQ(primeiro->Intervalo, QStringLiteral("30\\60\\90"));
    // One instalment for each interval: 30, 60 and 90 give 3, and the entry is not counted.
    EXPECT_EQ(primeiro->GetQtdeParcelas(), 3);
    EXPECT_EQ(primeiro->Juros, Money("1.99"));
    EXPECT_EQ(primeiro->CodTipoPgPar, QStringLiteral("15"));
    EXPECT_EQ(primeiro->BaixarEntrada, QStringLiteral("N"));

    TPlanoVendasDto *segundo = blo.SelectPlanoVenda(1);
    // Both lookups return the same record, so primeiro now shows plan 1 as well. Code that needs
    // two plans at once has to use SelectPlanoVendaNovo.
    EXPECT_EQ(segundo, primeiro);
    EXPECT_EQ(segundo->IdPlanoVenda, 1);
    EXPECT_EQ(segundo->Comissao, Money("1.5"));
    EXPECT_EQ(segundo->Intervalo, QString());

    // A missing id leaves a cleared plan, no error.
    TPlanoVendasDto *nenhum = blo.SelectPlanoVenda(99);
    EXPECT_EQ(nenhum->IdPlanoVenda, 0);
    EXPECT_EQ(nenhum->Nome, QString());
    EXPECT_EQ(nenhum->EntradaMin, Currency());

    // This record belongs to the caller and leaves the current one alone, which is why blo still
    // holds the cleared plan of the lookup of 99.
    std::unique_ptr<TPlanoVendasDto> novo = blo.SelectPlanoVendaNovo(2);
    EXPECT_NE(novo.get(), blo.Registro());
    EXPECT_EQ(novo->IdPlanoVenda, 2);
    EXPECT_EQ(blo.Registro()->IdPlanoVenda, 0);
}

TEST_F(PlanoFormaPgtoTest, SavingTriesAFreshKeyWhenTheFirstIsTaken)
{
    // getId hands out 3 next; another station already stored a plan with that key.
    Db().Exec("INSERT INTO id_contador (tabela, ultimo) VALUES ('plano_vendas', 2)");
    Db().Exec("INSERT INTO plano_vendas (idPlanoVenda, nome) VALUES (3, 'Outra estação')");
    TplanoVendasBlo blo(&Conexao());
    blo.Registro()->Nome = QStringLiteral("Cartão 10x");
    blo.Registro()->Intervalo = QStringLiteral("30\\60");
    blo.Registro()->Juros = Money("2.5");
    blo.Gravar();
    EXPECT_EQ(blo.Registro()->IdPlanoVenda, 4);
    // Key 3 is refused as a duplicate, one pause of 500 ms follows, and key 4 succeeds.
    EXPECT_EQ(fPausas, QList<int>{500});
    Conexao().Commit();
    EXPECT_EQ(Db().Value("SELECT CONCAT(nome, '|', intervalo, '|', juros) FROM plano_vendas WHERE idPlanoVenda = 4"),
              QStringLiteral("Cartão 10x|30\\60|2.5000"));

    // Five keys taken: the save gives up.
    Db().Exec("INSERT INTO plano_vendas (idPlanoVenda, nome) VALUES (5, 'a'), (6, 'b'), (7, 'c'), (8, 'd'), (9, 'e')");
    fPausas.clear();
    try {
        blo.Gravar();
        // Reached only if Gravar did not throw; without it a missing error would let the test
        // pass.
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TplanoVendasBlo.Gravar: Erro ao Gravar plano de venda.\r"
                                              "Tabela em Processamento, tente novamente"));
    }
    // Keys 5 to 9 make five attempts with four pauses between them: there is no wait after the
    // last one.
    EXPECT_EQ(fPausas, (QList<int>{500, 500, 500, 500}));
    // A save that gives up resets the key to 0, so the record does not keep the key of another
    // station's plan.
    EXPECT_EQ(blo.Registro()->IdPlanoVenda, 0);

    // Any other error ends at once.
    Conexao().Rollback();
    // A required column without a default makes the insert fail for a reason other than a taken
    // key. The rollback comes first because ALTER TABLE waits while another session's open
    // transaction has used the table.
    Db().Exec("ALTER TABLE plano_vendas ADD COLUMN obrigatorio INT NOT NULL");
    fPausas.clear();
    try {
        blo.Gravar();
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TplanoVendasBlo.Gravar: Erro ao Gravar plano de venda.\r")));
        EXPECT_FALSE(e.Message().contains(QStringLiteral("Tabela em Processamento")));
    }
    EXPECT_TRUE(fPausas.isEmpty());
    EXPECT_EQ(blo.Registro()->IdPlanoVenda, 0);
}

TEST_F(PlanoFormaPgtoTest, PaymentTypesBecomePaymentEntries)
{
    // The rows are inserted out of code order, and tPag comes both with and without a leading zero
    // ('1', '3', '17'), empty and as a non-number.
    Db().Exec("INSERT INTO tipo_pg (idTipoPg, codTipoPg, descricao, parcelado, tPag, tpPix, chavePix) VALUES"
              " (1, '17', 'PIX', 'N', '17', 'EVP', 'chave-aleatoria'), (2, '01', 'Dinheiro', 'N', '1', NULL, NULL),"
              " (3, '03', 'Cartão de crédito', 'S', '3', '', ''), (4, '10', 'Vale alimentação', 'N', '10', '', ''),"
              " (5, '98', 'Sem código', 'N', '', '', ''), (6, '99', 'Código estranho', 'N', 'x', '', ''),"
              " (7, '15', 'Boleto', 'S', '15', '', '')");
    TFormaPgtoBlo blo(&Conexao());
    const std::vector<std::unique_ptr<TFormaPgtoDto>> formas = blo.GetListaFormaPgto();
    struct Esperado {
        const char *codigo;
        TTipoNFCe tipo;
        bool parcelado, tef, pix;
    };
    // Sorted by code, the order in which the list is expected. The empty tPag of 98 and the 'x' of
    // 99 both fall back to Dinheiro.
    const Esperado esperados[] = {
        {"01", TTipoNFCe::Dinheiro, false, false, false},
        {"03", TTipoNFCe::CartaoCredito, true, true, false},
        {"10", TTipoNFCe::ValeAlimentacao, false, true, false},
        {"15", TTipoNFCe::BoletoBancario, true, false, false},
        {"17", TTipoNFCe::PagamentoInstantaneo, false, false, true},
        {"98", TTipoNFCe::Dinheiro, false, false, false},
        {"99", TTipoNFCe::Dinheiro, false, false, false},
    };
    // Fatal on purpose, since the loop uses one index for both lists.
    ASSERT_EQ(formas.size(), std::size(esperados));
    for (size_t i = 0; i < formas.size(); ++i) {
        const Esperado &e = esperados[i];
        const TFormaPgtoDto &f = *formas[i];
        SCOPED_TRACE(e.codigo);
        EXPECT_EQ(f.CodTipoPg, QLatin1String(e.codigo));
        EXPECT_EQ(f.CodTipoPgLanc, QLatin1String(e.codigo));
        EXPECT_EQ(f.fTipoNFCe, e.tipo);
        EXPECT_EQ(f.Parcelado, e.parcelado);
        EXPECT_EQ(f.TEF, e.tef);
        EXPECT_EQ(f.PIX, e.pix);
        EXPECT_EQ(f.Valor, Currency());
        EXPECT_TRUE(f.RatearComissao);
    }
    // Index 4 is code 17 after sorting (01, 03, 10, 15, 17), although it was inserted first.
    EXPECT_EQ(formas[4]->Descricao, QStringLiteral("PIX"));
    EXPECT_EQ(formas[4]->TipoPix, QStringLiteral("EVP"));
    EXPECT_EQ(formas[4]->ChavePix, QStringLiteral("chave-aleatoria"));
}
