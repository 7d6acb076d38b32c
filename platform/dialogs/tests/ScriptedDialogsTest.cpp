#include "platform/dialogs/DialogService.h"
#include "platform/values/Exception.h"

#include <gtest/gtest.h>

TEST(ScriptedDialogs, AnswersInOrderAndKeepsWhatWasShown)
{
    ScopedScriptedDialogs dialogs;
    dialogs.QueueAnswer(mrNo);
    dialogs.QueueInput(QStringLiteral("123"));
    MessageRequest m;
    m.text = QStringLiteral("Confirma?");
    EXPECT_EQ(Dialogs().ShowMessage(m), mrNo);
    EXPECT_EQ(Dialogs().Input(InputRequest{}), QStringLiteral("123"));
    ASSERT_EQ(dialogs.shownMessages.size(), 1);
    EXPECT_EQ(dialogs.shownMessages[0].text, QStringLiteral("Confirma?"));
    // A dialog nobody answers fails instead of blocking.
    EXPECT_THROW(Dialogs().ShowMessage(m), Exception);
}
