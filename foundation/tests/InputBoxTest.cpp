/*
 * Runs the input boxes against scripted dialogs: answers are queued first, each box takes the next
 * one, and the requests shown are inspected afterwards. The tests fix what a caller receives on
 * cancel, on OK and on text that is not a number.
 */
#include "foundation/InputBox.h"

#include "foundation/MsgBox.h"

#include <gtest/gtest.h>

TEST(InputBox, CancelGivesTheDefaultTextOrZero)
{
    ScopedScriptedDialogs dialogs;
    // An empty optional plays the user cancelling; one is queued for each of the four boxes below.
    dialogs.QueueInput(std::nullopt);
    dialogs.QueueInput(std::nullopt);
    dialogs.QueueInput(std::nullopt);
    dialogs.QueueInput(std::nullopt);
    EXPECT_EQ(InputBox(QStringLiteral("Motivo"), QStringLiteral("Informe"), QStringLiteral("nenhum")),
              QStringLiteral("nenhum"));
    EXPECT_EQ(InputBoxSenha(QStringLiteral("Senha"), QStringLiteral("Informe"), QStringLiteral("padrão")),
              QStringLiteral("padrão"));
    // Cancel gives 0 here and not the default 5, so the result alone does not tell a cancel from a
    // typed 0.
    EXPECT_EQ(InputBoxInteiro(QStringLiteral("Qtde"), QStringLiteral("Informe"), 5), 0);
    EXPECT_EQ(InputBoxNumero(QStringLiteral("Código"), QStringLiteral("Informe"), QStringLiteral("12")),
              QStringLiteral("12"));
    // The integer box starts with the default written in decimal.
    EXPECT_EQ(dialogs.shownInputs[2].value, QStringLiteral("5"));
}

TEST(InputBox, OkGivesWhatWasTyped)
{
    ScopedScriptedDialogs dialogs;
    SetApplicationTitle(QStringLiteral("Pedidos"));
    dialogs.QueueInput(QStringLiteral("Troca de produto"));
    dialogs.QueueInput(QStringLiteral("s3nh@"));
    dialogs.QueueInput(QStringLiteral("42"));
    dialogs.QueueInput(QStringLiteral("4x2"));
    EXPECT_EQ(InputBox(QStringLiteral("Motivo"), QStringLiteral("Informe"), QString()), QStringLiteral("Troca de produto"));
    EXPECT_EQ(InputBoxSenha(QStringLiteral("Senha"), QStringLiteral("Informe"), QString()), QStringLiteral("s3nh@"));
    // Starts at 7 so that both the 42 and the later 0 are seen to be written by the call.
    int valor = 7;
    EXPECT_TRUE(InputQueryInteiro(QStringLiteral("Qtde"), QStringLiteral("Informe"), valor));
    EXPECT_EQ(valor, 42);
    // Text that is not a whole number reads as 0.
    EXPECT_TRUE(InputQueryInteiro(QStringLiteral("Qtde"), QStringLiteral("Informe"), valor));
    // The query still returns true for 4x2, since the user pressed OK; the old 42 is replaced, not
    // kept.
    EXPECT_EQ(valor, 0);

    EXPECT_FALSE(dialogs.shownInputs[0].password);
    EXPECT_EQ(dialogs.shownInputs[0].editor, InputEditor::Text);
    const InputRequest &senha = dialogs.shownInputs[1];
    EXPECT_EQ(senha.caption, QStringLiteral("Senha - Pedidos"));
    EXPECT_TRUE(senha.password);
    // The password box takes at most 20 characters and leaves their case as typed.
    EXPECT_EQ(senha.maxLength, 20);
    EXPECT_FALSE(senha.upperCase);
    EXPECT_EQ(dialogs.shownInputs[2].editor, InputEditor::Numeric);
    // The title outlives this test, so it is cleared for the tests that follow.
    SetApplicationTitle(QString());
}
