/*
 * Checks the message boxes through scripted dialogs: a queued answer, either a key press or a
 * button, is resolved against the box, and the recorded request shows what the user would have
 * seen. The tests cover the caption, which button Enter and Escape reach, and how numeric flags or
 * a set of buttons become the box's contents.
 */
#include "foundation/MsgBox.h"

#include <gtest/gtest.h>

namespace {
// Every test starts with the title Pedidos and clears it at the end, as the title is shared by the
// whole process. The scripted dialogs live as long as the test, so shownMessages keeps growing
// through a loop.
class MsgBoxTest : public testing::Test {
protected:
    void SetUp() override { SetApplicationTitle(QStringLiteral("Pedidos")); }
    void TearDown() override { SetApplicationTitle(QString()); }
    ScopedScriptedDialogs dialogs;
};
}

TEST_F(MsgBoxTest, CaptionRule)
{
    struct Caso { const char *regra, *titulo, *caption, *esperado; };
    // The title is added unless the caption already contains it, wherever it stands and whatever
    // its case. An empty title does not count as contained, so "Erro" still becomes "Erro - ".
    for (const Caso &c : {Caso{"sem o título: acrescenta", "Pedidos", "Erro", "Erro - Pedidos"},
                          Caso{"já tem o título em outra caixa: fica", "Pedidos", "erro - pedidos", "erro - pedidos"},
                          Caso{"título no meio: fica", "Pedidos", "MDI PEDIDOS x", "MDI PEDIDOS x"},
                          Caso{"vazio: só o título", "Pedidos", "", " - Pedidos"},
                          Caso{"título vazio: sempre acrescenta", "", "Erro", "Erro - "},
                          Caso{"acentos na caixa alta", "Ação", "AÇÃO", "AÇÃO"}}) {
        SCOPED_TRACE(c.regra);
        SetApplicationTitle(QString::fromUtf8(c.titulo));
        EXPECT_EQ(CaptionComTitulo(QString::fromUtf8(c.caption)), QString::fromUtf8(c.esperado));
    }
}

TEST_F(MsgBoxTest, SecondButtonIsTheDefaultUnlessTheFirstIsAsked)
{
    // Enter answers with whichever button is the default, so the result reveals the default that
    // MsgBox chose.
    dialogs.QueueAnswer(ScriptedDialogs::PressEnter);
    dialogs.QueueAnswer(ScriptedDialogs::PressEnter);
    EXPECT_EQ(MsgBox(QStringLiteral("Confirma?"), QStringLiteral("Atenção"), 36, false), mrNo);
    EXPECT_EQ(MsgBox(QStringLiteral("Confirma?"), QStringLiteral("Atenção"), 36, true), mrYes);
    const MessageRequest &shown = dialogs.shownMessages[0];
    EXPECT_EQ(shown.caption, QStringLiteral("Atenção - Pedidos"));
    EXPECT_EQ(shown.kind, DialogKind::Confirmation);
    EXPECT_EQ(shown.buttons, (QList<int>{mrYes, mrNo}));
    // Yes/No can be answered only with a button.
    EXPECT_EQ(shown.cancelButton, mrNone);
    EXPECT_EQ(shown.closeResult, mrNone);
}

TEST_F(MsgBoxTest, FlagsGiveButtonsIconAndEscape)
{
    struct Caso { const char *regra; int flags; QList<int> botoes; DialogKind kind; int enter, esc; };
    // The flags are a sum of icon and buttons: 35 is 32 for the question plus 3 for Yes, No and
    // Cancel, and 69 is 64 for information plus 5 for Retry and Cancel. Enter gives the second
    // button where there is one, while Escape gives Cancel, or OK when it stands alone.
    for (const Caso &c : {Caso{"stop, só OK: Esc é OK", 16, {mrOk}, DialogKind::Error, mrOk, mrOk},
                          Caso{"aviso", 48, {mrOk}, DialogKind::Warning, mrOk, mrOk},
                          Caso{"informação", 64, {mrOk}, DialogKind::Information, mrOk, mrOk},
                          Caso{"sim, não, cancelar", 35, {mrYes, mrNo, mrCancel}, DialogKind::Confirmation, mrNo, mrCancel},
                          Caso{"repetir e cancelar", 69, {mrRetry, mrCancel}, DialogKind::Information, mrCancel, mrCancel}}) {
        SCOPED_TRACE(c.regra);
        // Two answers for the two calls below, taken in the order queued.
        dialogs.QueueAnswer(ScriptedDialogs::PressEnter);
        dialogs.QueueAnswer(ScriptedDialogs::PressEscape);
        EXPECT_EQ(MsgBox(QStringLiteral("x"), QStringLiteral("y"), c.flags, false), c.enter);
        EXPECT_EQ(MsgBox(QStringLiteral("x"), QStringLiteral("y"), c.flags, false), c.esc);
        EXPECT_EQ(dialogs.shownMessages.last().buttons, c.botoes);
        EXPECT_EQ(dialogs.shownMessages.last().kind, c.kind);
    }
}

TEST_F(MsgBoxTest, MsgBoxBotoesGivesTheCallerCaptionsInTheStandardOrder)
{
    const QStringList captions = {QStringLiteral("Orçamento"), QStringLiteral("Voltar"), QStringLiteral("Pré-Venda")};
    dialogs.QueueAnswer(ScriptedDialogs::PressEnter);
    dialogs.QueueAnswer(ScriptedDialogs::PressEscape);
    // Closing the window gives mrCancel even though the box has no Cancel button, so callers must
    // expect a result that is none of their buttons.
    dialogs.QueueAnswer(ScriptedDialogs::CloseFrame);
    dialogs.QueueAnswer(mrYes);
    // The caller's order of flags does not matter: Yes, No, OK stand in that order.
    const TMsgDlgButtons botoes = mbOK | mbYes | mbNo;
    // Enter reaches OK, the last button, which here reads "Pré-Venda"; Escape in the next call
    // reaches No, which reads "Voltar".
    EXPECT_EQ(MsgBoxBotoes(QStringLiteral("Informe o Tipo de Venda?"), DialogKind::Confirmation, botoes, captions), mrOk);
    EXPECT_EQ(MsgBoxBotoes(QStringLiteral("Informe o Tipo de Venda?"), DialogKind::Confirmation, botoes, captions), mrNo);
    EXPECT_EQ(MsgBoxBotoes(QStringLiteral("Informe o Tipo de Venda?"), DialogKind::Confirmation, botoes, captions), mrCancel);
    EXPECT_EQ(MsgBoxBotoes(QStringLiteral("Informe o Tipo de Venda?"), DialogKind::Confirmation, botoes, captions), mrYes);
    const MessageRequest &shown = dialogs.shownMessages[0];
    // This caption follows from the kind of box, and the application title is not added to it.
    EXPECT_EQ(shown.caption, QStringLiteral("Confirme"));
    EXPECT_EQ(shown.buttons, (QList<int>{mrYes, mrNo, mrOk}));
    EXPECT_EQ(shown.buttonTexts, captions);
}

TEST_F(MsgBoxTest, MsgBoxBotoesButtonsBeyondTheCaptionsKeepTheirOwn)
{
    dialogs.QueueAnswer(mrCancel);
    // Two captions for three buttons: they go to Yes and No, and Cancel keeps its standard text.
    MsgBoxBotoes(QStringLiteral("x"), DialogKind::Warning, mbYes | mbNo | mbCancel,
                 {QStringLiteral("Um"), QStringLiteral("Dois")});
    const MessageRequest &shown = dialogs.shownMessages[0];
    EXPECT_EQ(shown.buttonTexts, (QStringList{"Um", "Dois", "Cancelar"}));
    EXPECT_EQ(shown.caption, QStringLiteral("Informação"));
    // Without an OK button among them, the default falls on Yes.
    EXPECT_EQ(shown.defaultButton, mrYes);
    EXPECT_EQ(shown.cancelButton, mrCancel);
}
