#include "sales/forms/frmReimprimir.h"

#include "platform/dialogs/DialogService.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(Reimprimir, SimHasTheFocusAndEnterAnswersYesNaoAnswersNo)
{
    TfrmReimprimir frm;
    frm.lMensagem->setText(QStringLiteral("Deseja reimprimir o comprovante?"));
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Impressão TEF"));
    QWidget *foco = nullptr;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        foco = QApplication::focusWidget();
        Teclar(&frm, Qt::Key_Return);
    });
    EXPECT_EQ(frm.ShowModal(), mrYes);
    EXPECT_EQ(foco, frm.btnSim);

    TfrmReimprimir nao;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        nao.btnNao->click();
    });
    EXPECT_EQ(nao.ShowModal(), mrNo);
}
