/*
 * Opens the cash report preview, reads its memo from inside the modal callback, presses its button
 * there and checks afterwards what was read.
 */
#include "finance/TelasCaixa.h"
#include "finance/forms/TelasCaixaForms.h"
#include "finance/forms/VisualizarCaixa.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/WhenModal.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(VisualizarCaixa, ThePreviewShowsTheReportUntilSairIsPressed)
{
    // Both values are copied out while the window is up, because the checks run after it has
    // closed.
    QString texto;
    bool fixo = false;
    WhenModal([&](QWidget *janela) {
        auto *frm = qobject_cast<TfrmVisualizarCaixa *>(janela);
        ASSERT_NE(frm, nullptr);
        const auto *memo = Controle<QPlainTextEdit>(frm, "Memo1");
        texto = memo->toPlainText();
        fixo = memo->font().styleHint() == QFont::Monospace && memo->isReadOnly();
        Controle<QPushButton>(frm, "BtnOk")->click();
    });
    TelasCaixaForms().VisualizarCaixa({QStringLiteral("#####"), QStringLiteral("  MOVIMENTAÇÃO DO CAIXA"), QString()});
    // The empty third line shows only as the final newline.
    EXPECT_EQ(texto, QStringLiteral("#####\n  MOVIMENTAÇÃO DO CAIXA\n"));
    EXPECT_TRUE(fixo);
}
