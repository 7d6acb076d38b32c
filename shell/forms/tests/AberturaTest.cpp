/*
 * Checks that the opening animation runs once, stops on its last frame and releases the start-up
 * by clearing gAguardandoAbertura, then that status texts reach the window while it is registered
 * as the status label.
 */
#include "shell/forms/Abertura.h"

#include "shell/ValoresPrograma.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(Abertura, TheAnimationPlaysOnceAndThenTheStartUpGoesOn)
{
    // One millisecond a frame keeps the test short. The setting belongs to the class, so the last
    // line sets 40 for the tests that follow.
    TAnimacaoAbertura::SetDuracaoQuadro(1);
    gAguardandoAbertura = true;
    {
        TfrmAbertura abertura;
        EXPECT_EQ(abertura.size(), QSize(500, 520));
        auto *animacao = abertura.findChild<TAnimacaoAbertura *>(QStringLiteral("ACBrGIF1"));
        ASSERT_NE(animacao, nullptr);
        // Attached before show, which starts the animation, so that no Stopped is missed.
        QSignalSpy fim(animacao, &TAnimacaoAbertura::Stopped);
        abertura.show();
        EXPECT_EQ(abertura.Caption(), QStringLiteral("Inicializando..."));
        EXPECT_TRUE(animacao->Playing());
        EXPECT_TRUE(gAguardandoAbertura);
        ASSERT_TRUE(QTest::qWaitFor([] { return !gAguardandoAbertura; }, 5000));
        EXPECT_EQ(fim.count(), 1);
        EXPECT_FALSE(animacao->Playing());
        EXPECT_EQ(animacao->Frame(), TAnimacaoAbertura::Quadros - 1) << "para no último quadro";
        // Thirty more frame times give a repeated Stopped the chance to appear.
        QTest::qWait(30);
        EXPECT_EQ(fim.count(), 1) << "uma vez só";

        // Its label is the start-up's status line while it is set.
        SetLabelStatus(&abertura);
        ExibirStatus(QStringLiteral("Estabelecendo Conexão"));
        EXPECT_EQ(abertura.Caption(), QStringLiteral("Estabelecendo Conexão"));
        // Unregistered before the block destroys the window, so that no pointer to it stays
        // behind.
        SetLabelStatus(nullptr);
        ExibirStatus(QStringLiteral("Depois"));
        EXPECT_EQ(abertura.Caption(), QStringLiteral("Estabelecendo Conexão"));
    }
    TAnimacaoAbertura::SetDuracaoQuadro(40);
}
