#include "sales/forms/frmReimprimir.h"

#include "platform/dialogs/DialogService.h"
#include "platform/ui/tests/Controle.h"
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
