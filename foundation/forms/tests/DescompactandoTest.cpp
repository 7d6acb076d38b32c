/*
 * Checks the unpacking progress window by calling the receiver it hands out, as an unpacker would.
 * A text shows the window, centred on the main form, and replaces the status line; an empty text
 * hides it. The main form must be set and shown first, since the expected position is taken from
 * its frame.
 */
#include "foundation/forms/Descompactando.h"

#include "platform/ui/Application.h"
#include "platform/ui/tests/Controle.h"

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
        const auto *status = Controle<QLabel>(&janela, "lblStatus");
        const TProgressoDescompactar progresso = janela.Receptor();
        progresso(QStringLiteral("Descompactando: 1 de 2"));
        EXPECT_TRUE(janela.isVisible());
        EXPECT_EQ(janela.height(), 80);
        EXPECT_EQ(janela.frameGeometry().center(), principal.frameGeometry().center());
        EXPECT_EQ(status->text(), QStringLiteral("Descompactando: 1 de 2"));
        EXPECT_EQ(status->pos(), QPoint(10, 10));
        progresso(QStringLiteral("Descompactando: 2 de 2"));
        EXPECT_EQ(status->text(), QStringLiteral("Descompactando: 2 de 2"));
        EXPECT_GE(status->width(), status->fontMetrics().horizontalAdvance(status->text()));
        progresso(QString());
        EXPECT_FALSE(janela.isVisible());
    }
    // The main window is a local of this test, so the global pointer to it is cleared before it is
    // destroyed.
    SetMainForm(nullptr);
}
