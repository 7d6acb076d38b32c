/*
 * Calls MostrarStatus twice and inspects the top-level window it leaves on screen, to show that
 * the second call reuses that window and that an empty line leaves the label's earlier text in
 * place.
 */
#include "foundation/forms/Status.h"

#include "foundation/MsgBox.h"
#include "platform/ui/tests/Controle.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {
TfrmStatus *JanelaStatus()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *status = qobject_cast<TfrmStatus *>(w))
            return status;
    }
    return nullptr;
}
}

TEST(MostrarStatus, OneWindowWhoseEmptyLinesKeepTheirText)
{
    SetApplicationTitle(QStringLiteral("Pedidos"));
    MostrarStatus(QStringLiteral("Status do componente Impressora"), QStringLiteral("Imprimindo Promissória..."));
    TfrmStatus *janela = JanelaStatus();
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->size(), QSize(481, 48));
    EXPECT_EQ(Controle<QLabel>(janela, "lbl1")->text(), QStringLiteral("Status do componente Impressora - Pedidos"));

    MostrarStatus(QString(), QStringLiteral("Concluído"));
    // The same pointer means no second window was made; only lblStatus changes, since the caption
    // passed was empty.
    EXPECT_EQ(JanelaStatus(), janela);
    EXPECT_EQ(Controle<QLabel>(janela, "lbl1")->text(), QStringLiteral("Status do componente Impressora - Pedidos"));
    EXPECT_EQ(Controle<QLabel>(janela, "lblStatus")->text(), QStringLiteral("Concluído"));
    // The title outlives this test, so it is cleared for the ones that follow.
    SetApplicationTitle(QString());
}
