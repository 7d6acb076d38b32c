/*
 * Checks the payment booklet form through its two operations, printing by sale and printing by a
 * list of account numbers. The tests look at the recorded previews and messages: which tickets
 * appear, that malformed lists are refused before the database is asked, and that the button
 * repeats the last request. A last test fixes the geometry of the window.
 */
#include "foundation/tests/QtPrinters.h"

#include "RelatorioFixture.h"

#include "foundation/DM1.h"
#include "platform/db/Query.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/OrdemTab.h"
#include "reports/forms/rptCarneBloqueto.h"

#include <QPushButton>
#include <QTest>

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
        // The accounts point to movement 260 and the movement to sale 261, so finding them by sale
        // takes this extra step.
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
    f.ImprimirVenda(261);
    EXPECT_TRUE(Mensagens().isEmpty());
    ASSERT_EQ(fPreviews.size(), 1);
    EXPECT_EQ(fUltimo.title, "Carnê de Pagamento");
    // Each ticket carries its account number twice. Account 12 is cancelled and is left out when
    // printing by sale.
    EXPECT_EQ(Textos().count("00000011"), 2);
    EXPECT_FALSE(Textos().contains("00000012"));

    // Cancelled accounts named in a list print: the list names what to print.
    f.ImprimirContas("11,12");
    ASSERT_EQ(fPreviews.size(), 2);
    EXPECT_EQ(Textos().count("00000012"), 2);
    // "Imprimir" again: the same tickets.
    Controle<QPushButton>(&f, "BtnPrint")->click();
    ASSERT_EQ(fPreviews.size(), 3);
    EXPECT_EQ(Textos().count("00000012"), 2);

    // The answer is queued first because the message box asks for it while ImprimirVenda is still
    // running.
    fDialogos.QueueAnswer(mrOk);
    f.ImprimirVenda(262);
    EXPECT_EQ(Mensagens(), QStringList({"Carnê de Pagamento - NERP: Não existe dados para exibir."}));
    // The count stays at 3: a sale without accounts opens no preview.
    EXPECT_EQ(fPreviews.size(), 3);
}

TEST_F(rptCarneBloquetoTest, IdTextsThatAreNotNumbersAreRefusedWithoutAQuery)
{
    TrptCarneBloqueto f;
    // Taken after the form is built, so that queries of its constructor would not count.
    const int antes = Selects();
    for (const char *ids : {"11,x", "1) OR (1=1", ""}) {
        fDialogos.QueueAnswer(mrOk);
        f.ImprimirContas(ids);
        EXPECT_EQ(Mensagens(),
                  QStringList({QStringLiteral("Carnê de Pagamento - NERP: TrptCarneBloqueto.BtnPrintClick: código de origem inválido: \"%1\".")
                                   .arg(ids)}));
    }
    // An unchanged counter shows that the texts were refused before any SELECT ran.
    EXPECT_EQ(Selects(), antes);
    // The button refuses the same text again.
    fDialogos.QueueAnswer(mrOk);
    Controle<QPushButton>(&f, "BtnPrint")->click();
    EXPECT_EQ(Mensagens(), QStringList({"Carnê de Pagamento - NERP: TrptCarneBloqueto.BtnPrintClick: código de origem inválido: \"\"."}));
    EXPECT_EQ(Selects(), antes);
    EXPECT_EQ(fPreviews.size(), 0);
}

// The window only holds the button the named operations press: shown, it is the button's size.
TEST_F(rptCarneBloquetoTest, TheWindowIsItsButton)
{
    TrptCarneBloqueto f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The button plus a margin of 11 on each side: 11 + 80 + 11 = 102 wide and 11 + 22 + 11 = 44
    // high.
    EXPECT_EQ(f.size(), QSize(102, 44));
    EXPECT_EQ(Controle<QPushButton>(&f, "BtnPrint")->geometry(), QRect(11, 11, 80, 22));
    EXPECT_EQ(OrdemDoTab(&f), std::vector<std::string>{"BtnPrint"});
}
