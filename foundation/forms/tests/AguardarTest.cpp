#include "foundation/forms/Aguardar.h"

#include "foundation/forms/ProgressBarEx.h"
#include "platform/ui/Application.h"
#include "platform/ui/tests/Controle.h"

#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

TEST(TfrmAguardar, ShowsTheDownloadCentredOnTheMainWindowWithoutWaiting)
{
    QWidget principal;
    principal.setGeometry(100, 100, 1000, 800);
    principal.show();
    // Registered before the notice exists, since the centring checked below is measured against
    // this window.
    SetMainForm(&principal);
    {
        TfrmAguardar janela;
        const auto *mensagem = Controle<QLabel>(&janela, "lblMensagem");
        const auto *barra = Controle<QProgressBar>(&janela, "ProgressBar1");
        janela.Mostrar();  // returns at once: the download runs meanwhile
        EXPECT_TRUE(janela.isVisible());
        EXPECT_TRUE(janela.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(janela.size(), QSize(400, 200));
        EXPECT_EQ(janela.frameGeometry().center(), principal.frameGeometry().center());
        EXPECT_EQ(mensagem->text(), QStringLiteral("Download em andamento"));
        EXPECT_TRUE(mensagem->font().bold());
        EXPECT_EQ(mensagem->font().pointSize(), 12);
        EXPECT_EQ(barra->height(), 30);
        EXPECT_GT(barra->y(), mensagem->y());

        janela.Progresso(0, 0);  // size not known yet
        EXPECT_EQ(barra->value(), 0);
        janela.Progresso(3 * 1024 * 1024, 4 * 1024 * 1024);
        // Cross-multiplied so the check holds whatever the bar's maximum: 3 of 4 MiB must give
        // value / maximum = 3/4, with no rounding from a division.
        EXPECT_EQ(barra->value() * 4, barra->maximum() * 3);
        // 6 of 8 GiB is again three quarters, so the same equation must hold.
        janela.Progresso(qint64(6) << 30, qint64(8) << 30);  // beyond the range of an int in bytes
        EXPECT_EQ(barra->value() * 4, barra->maximum() * 3);

        janela.Fechar();
        EXPECT_FALSE(janela.isVisible());
    }
    // The main window is a local, so its pointer must not stay registered after the test returns.
    SetMainForm(nullptr);
}
