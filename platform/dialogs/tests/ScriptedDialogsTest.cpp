/*
 * Checks that calls made through Dialogs() are answered from the scripted double's queues,
 * recorded for inspection, and refused with an Exception when no usable answer is left. The two
 * dialog tests install a guard first, then queue answers, then call, because answers are taken in
 * the order they were queued. The caption test needs no guard, as it calls plain functions.
 */
#include "platform/dialogs/DialogService.h"
#include "platform/values/Exception.h"

#include <gtest/gtest.h>

namespace {
// Enter and Esc lead to different results here, mrNo and mrCancel, so a test can tell which key
// was applied.
MessageRequest YesNoCancel()
{
    MessageRequest m;
    m.text = QStringLiteral("Confirma?");
    m.buttons = {mrYes, mrNo, mrCancel};
    m.defaultButton = mrNo;
    m.cancelButton = mrCancel;
    return m;
}
}

TEST(ScriptedDialogs, AnswersInOrderAndKeepsWhatWasShown)
{
    // Must outlive the Dialogs() calls below; its destructor puts the default service back for the
    // next test.
    ScopedScriptedDialogs dialogs;
    dialogs.QueueAnswer(mrNo);
    dialogs.QueueInput(QStringLiteral("123"));
    const MessageRequest m = YesNoCancel();
    EXPECT_EQ(Dialogs().ShowMessage(m), mrNo);
    EXPECT_EQ(Dialogs().Input(InputRequest{}), QStringLiteral("123"));
    ASSERT_EQ(dialogs.shownMessages.size(), 1);
    EXPECT_EQ(dialogs.shownMessages[0].text, QStringLiteral("Confirma?"));
    // A dialog nobody answers fails instead of blocking.
    EXPECT_THROW(Dialogs().ShowMessage(m), Exception);
    dialogs.QueueFile(QStringLiteral("/fotos/maria.jpg"));
    // A queued nullopt plays the operator cancelling, while an exhausted queue, as in the last
    // call of this test, throws.
    dialogs.QueueFile(std::nullopt);
    EXPECT_EQ(Dialogs().OpenFile({QStringLiteral("Carregar Imagem"), QString(), QString()}), QStringLiteral("/fotos/maria.jpg"));
    EXPECT_EQ(Dialogs().OpenFile(FileOpenRequest{}), std::nullopt);
    EXPECT_EQ(dialogs.shownFileRequests.value(0).caption, QStringLiteral("Carregar Imagem"));
    EXPECT_THROW(Dialogs().OpenFile(FileOpenRequest{}), Exception);
}

TEST(ScriptedDialogs, KeysAnswerWithTheButtonsTheRequestGivesThem)
{
    ScopedScriptedDialogs dialogs;
    MessageRequest m = YesNoCancel();
    // Replaces the default mrCancel, with which CloseFrame would be a valid answer.
    m.closeResult = mrNone;
    dialogs.QueueAnswer(ScriptedDialogs::PressEnter);
    dialogs.QueueAnswer(ScriptedDialogs::PressEscape);
    dialogs.QueueAnswer(ScriptedDialogs::CloseFrame);
    dialogs.QueueAnswer(mrOk);
    EXPECT_EQ(Dialogs().ShowMessage(m), mrNo);
    EXPECT_EQ(Dialogs().ShowMessage(m), mrCancel);
    // The frame cannot close this one, and it has no OK button: both are test mistakes.
    EXPECT_THROW(Dialogs().ShowMessage(m), Exception);
    EXPECT_THROW(Dialogs().ShowMessage(m), Exception);
}

TEST(DialogCaptions, StandardDialogsArePortuguese)
{
    EXPECT_EQ(DialogKindCaption(DialogKind::Warning), QStringLiteral("Informação"));
    EXPECT_EQ(DialogKindCaption(DialogKind::Information), QStringLiteral("Informação"));
    EXPECT_EQ(DialogKindCaption(DialogKind::Error), QStringLiteral("Erro"));
    EXPECT_EQ(DialogKindCaption(DialogKind::Confirmation), QStringLiteral("Confirme"));
    EXPECT_EQ(StandardButtonText(mrNo), QStringLiteral("&Não"));
    EXPECT_EQ(StandardButtonText(mrCancel), QStringLiteral("Cancelar"));
}
