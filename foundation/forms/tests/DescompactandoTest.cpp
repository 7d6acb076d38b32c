#include "foundation/forms/Descompactando.h"

#include "platform/ui/Application.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(TfrmDescompactando, ShowsEachEntryCentredOnTheMainWindowAndHidesAtTheEnd)
{
    QWidget principal;
    principal.setGeometry(100, 100, 1000, 800);
    principal.show();
    SetMainForm(&principal);
    {
        TfrmDescompactando janela;
        const TProgressoDescompactar progresso = janela.Receptor();
        progresso(QStringLiteral("Descompactando: 1 de 2"));
        EXPECT_TRUE(janela.isVisible());
        EXPECT_EQ(janela.height(), 80);
        EXPECT_EQ(janela.frameGeometry().center(), principal.frameGeometry().center());
        EXPECT_EQ(janela.lblStatus->text(), QStringLiteral("Descompactando: 1 de 2"));
        EXPECT_EQ(janela.lblStatus->pos(), QPoint(10, 10));
        progresso(QStringLiteral("Descompactando: 2 de 2"));
        EXPECT_EQ(janela.lblStatus->text(), QStringLiteral("Descompactando: 2 de 2"));
        EXPECT_GE(janela.lblStatus->width(), janela.lblStatus->fontMetrics().horizontalAdvance(janela.lblStatus->text()));
        progresso(QString());
        EXPECT_FALSE(janela.isVisible());
    }
    SetMainForm(nullptr);
}
