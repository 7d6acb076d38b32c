#include "foundation/tests/QtPrinters.h"

#include "RelatorioFixture.h"

#include "foundation/DM1.h"
#include "platform/db/Query.h"
#include "reports/forms/rptCarneBloqueto.h"
#include "test_support/ErroDe.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {
// Sale 261 with its movement 260 and two receivables, one of them cancelled.
class rptCarneBloquetoTest : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        if (HasFatalFailure()) return;
        Db().Exec("INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (2, 'Maria Aparecida Souza')");
        Db().Exec("INSERT INTO movimentacao (idMovimentacao, idVenda) VALUES (260, 261)");
        Db().Exec("INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, idPessoa, parcela, qtdeParcelas, dtVencimento,"
                  " valor) VALUES (11, 'MOV', 260, 'C', 'A', 2, 1, 2, '2024-04-10', 54.50),"
                  " (12, 'MOV', 260, 'C', 'C', 2, 2, 2, '2024-05-10', 54.50)");
    }
};
}  // namespace

TEST_F(rptCarneBloquetoTest, PrintPreviewsTheTicketsOrSaysThereAreNone)
{
    TrptCarneBloqueto f;
    f.fIdOrigem = "261";
    f.BtnPrint->click();
    EXPECT_TRUE(Mensagens().isEmpty());
    ASSERT_EQ(fPreviews.size(), 1);
    EXPECT_EQ(fUltimo.title, "Carnê de Pagamento");
    EXPECT_EQ(Textos().count("00000011"), 2);
    EXPECT_FALSE(Textos().contains("00000012"));

    // Cancelled accounts named in a list print: the list names what to print.
    f.ftpOrigem = TTipoOrigem::Sem;
    f.fIdOrigem = "11,12";
    f.BtnPrintClick();
    ASSERT_EQ(fPreviews.size(), 2);
    EXPECT_EQ(Textos().count("00000012"), 2);

    f.ftpOrigem = TTipoOrigem::Venda;
    f.fIdOrigem = "262";
    fDialogos.QueueAnswer(mrOk);
    f.BtnPrintClick();
    EXPECT_EQ(Mensagens(), QStringList({"Carnê de Pagamento - NERP: Não existe dados para exibir."}));
    EXPECT_EQ(fPreviews.size(), 2);
}

TEST_F(rptCarneBloquetoTest, IdTextsThatAreNotNumbersAreRefusedWithoutAQuery)
{
    TrptCarneBloqueto f;
    f.ftpOrigem = TTipoOrigem::Sem;
    const int antes = Selects();
    for (const char *ids : {"11,x", "1) OR (1=1", ""}) {
        f.fIdOrigem = ids;
        EXPECT_EQ(ErroDe([&] { f.BtnPrintClick(); }),
                  QStringLiteral("TrptCarneBloqueto.BtnPrintClick: código de origem inválido: \"%1\".").arg(ids));
    }
    EXPECT_EQ(Selects(), antes);
    // The button shows the same text.
    fDialogos.QueueAnswer(mrOk);
    f.BtnPrint->click();
    EXPECT_EQ(Mensagens(), QStringList({"Carnê de Pagamento - NERP: TrptCarneBloqueto.BtnPrintClick: código de origem inválido: \"\"."}));
    EXPECT_EQ(fPreviews.size(), 0);
}
