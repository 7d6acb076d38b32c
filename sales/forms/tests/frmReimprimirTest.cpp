/*
 * Opens the reprint question modally and checks its focus, answers, layout and tab order from
 * inside the running dialog. Perguntar blocks until an answer is given, so each scenario first
 * hands WhenModal a callback, which runs while the dialog is up and answers it. Values that the
 * callback stores in locals are compared once Perguntar has returned.
 */
#include "sales/forms/frmReimprimir.h"

#include "platform/dialogs/DialogService.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/OrdemTab.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(Reimprimir, SimHasTheFocusAndEnterAnswersYesNaoAnswersNo)
{
    TfrmReimprimir frm;
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Impressão TEF"));
    QWidget *foco = nullptr;
    QString pergunta;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        // Read while the dialog is still up and active, since closing it moves the focus
        // elsewhere.
        foco = QApplication::focusWidget();
        pergunta = Controle<QLabel>(dialogo, "lMensagem")->text();
        Teclar(dialogo, Qt::Key_Return);
    });
    EXPECT_TRUE(frm.Perguntar(QStringLiteral("Deseja reimprimir o comprovante?")));
    EXPECT_EQ(frm.ModalResult(), mrYes);
    EXPECT_EQ(foco, Controle<QPushButton>(&frm, "btnSim"));
    EXPECT_EQ(pergunta, QStringLiteral("Deseja reimprimir o comprovante?"));

    TfrmReimprimir nao;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        Controle<QPushButton>(dialogo, "btnNao")->click();
    });
    EXPECT_FALSE(nao.Perguntar(QStringLiteral("Deseja reimprimir o comprovante?")));
    EXPECT_EQ(nao.ModalResult(), mrNo);
}

// The question takes the dialog's width and the height it needs, the answers centred under it.
TEST(Reimprimir, TheQuestionAboveTheAnswersInTheMiddle)
{
    struct TCaso {
        const char *pergunta;
        QSize janela;
        QRect mensagem;
        int linhaBotoes;
    };
    const TCaso casos[] = {
        {"Deseja reimprimir o comprovante?", {380, 100}, {11, 11, 358, 50}, 67},
        {"Deseja reimprimir a via do estabelecimento? A transação foi aprovada e o comprovante do cliente já saiu na impressora.",
         {380, 126}, {11, 11, 358, 76}, 93},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.pergunta);
        TfrmReimprimir frm;
        WhenModal([&](QWidget *dialogo) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
            EXPECT_EQ(dialogo->size(), c.janela);
            EXPECT_EQ(Controle<QLabel>(dialogo, "lMensagem")->geometry(), c.mensagem);
            // Across, two 80-wide buttons with a gap of 6 take 166, and (380 - 166) / 2 = 107 for
            // the first, 107 + 86 = 193 for the second. Down, 11 + 50 + 6 = 67 for the short
            // question and 11 + 76 + 6 = 93 for the long one; 22 of button and 11 of margin below
            // give windows 100 and 126 high.
            EXPECT_EQ(Controle<QPushButton>(dialogo, "btnSim")->geometry(), QRect(107, c.linhaBotoes, 80, 22));
            EXPECT_EQ(Controle<QPushButton>(dialogo, "btnNao")->geometry(), QRect(193, c.linhaBotoes, 80, 22));
            EXPECT_EQ(OrdemDoTab(dialogo), (std::vector<std::string>{"btnSim", "btnNao"}));
            Teclar(dialogo, Qt::Key_Return);
        });
        EXPECT_TRUE(frm.Perguntar(QString::fromUtf8(c.pergunta)));
    }
}
