/*
 * Drives the message box and the input box of QtDialogs the way an operator would, with keys,
 * clicks and window closes, and checks both the answer and what was on screen. ShowMessage and
 * Input block in a modal loop, so a test first arms WhenModal with an action and then makes the
 * call; the action runs inside that loop and has to end the dialog, or the call never returns.
 * What the action sees goes into locals captured by reference, which are compared once the call is
 * back.
 */
#include "platform/ui/QtDialogs.h"
#include "platform/ui/FilteredLineEdit.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/tests/WhenModal.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
MessageRequest Pergunta()
{
    // Three buttons but two captions, so the third shows the standard one. The default and cancel
    // buttons differ, so the answers to Enter and Escape can be told apart. The lone carriage
    // return in the text is expected on screen as a line feed.
    MessageRequest m;
    m.text = QStringLiteral("Primeira linha\rSegunda linha");
    m.caption = QStringLiteral("Pergunta - Pedidos");
    m.kind = DialogKind::Confirmation;
    m.buttons = {mrYes, mrNo, mrCancel};
    m.buttonTexts = {QStringLiteral("Orçamento"), QStringLiteral("Voltar")};
    m.defaultButton = mrNo;
    m.cancelButton = mrCancel;
    return m;
}

// The buttons of a dialog from left to right.
QList<QPushButton *> ButtonsLeftToRight(QWidget *dialog)
{
    // findChildren follows the object tree, not the screen, hence the sort by x.
    QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    std::sort(buttons.begin(), buttons.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    return buttons;
}
}

TEST(QtDialogs, MessageShowsButtonsInOrderAndEnterPressesTheDefault)
{
    QtDialogs dialogs;
    QStringList texts, names;
    QString message, caption;
    bool defaultHasFocus = false, selectable = false;
    WhenModal([&](QWidget *modal) {
        caption = modal->windowTitle();
        const QLabel *label = modal->findChild<QLabel *>(QStringLiteral("Message"));
        message = label->text();
        selectable = label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
        for (QPushButton *b : ButtonsLeftToRight(modal)) {
            texts << b->text();
            names << b->objectName();
            if (b->isDefault())
                defaultHasFocus = modal->focusWidget() == b;  // the focus it takes once active
        }
        // The key goes to the dialog rather than to a button, so it is the default-button handling
        // that gives the answer.
        QTest::keyClick(modal, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.ShowMessage(Pergunta()), mrNo);
    EXPECT_EQ(caption, QStringLiteral("Pergunta - Pedidos"));
    EXPECT_EQ(message, QStringLiteral("Primeira linha\nSegunda linha"));
    EXPECT_TRUE(selectable);  // the text can be copied
    EXPECT_EQ(names, (QStringList{"Yes", "No", "Cancel"}));
    // Buttons beyond the given texts keep their standard Portuguese caption.
    EXPECT_EQ(texts, (QStringList{"Orçamento", "Voltar", "Cancelar"}));
    EXPECT_TRUE(defaultHasFocus);
}

TEST(QtDialogs, EscapeAndTheFrameAnswerAsTheRequestSays)
{
    QtDialogs dialogs;
    // Each WhenModal serves one dialog, since its timer stops at the first window it finds; every
    // further call needs its own.
    WhenModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(dialogs.ShowMessage(Pergunta()), mrCancel);

    // Without a cancel button or a close result, neither Escape nor the frame may end the dialog.
    MessageRequest semFechar = Pergunta();
    semFechar.buttons = {mrYes, mrNo};
    semFechar.cancelButton = mrNone;
    semFechar.closeResult = mrNone;
    bool stillOpen = false;
    WhenModal([&](QWidget *modal) {
        QTest::keyClick(modal, Qt::Key_Escape);
        modal->close();
        // Read before the click on Yes, which does end the dialog and would hide it.
        stillOpen = modal->isVisible();
        modal->findChild<QPushButton *>(QStringLiteral("Yes"))->click();
    });
    EXPECT_EQ(dialogs.ShowMessage(semFechar), mrYes);
    EXPECT_TRUE(stillOpen);

    MessageRequest fechavel = Pergunta();
    WhenModal([](QWidget *modal) { modal->close(); });
    EXPECT_EQ(dialogs.ShowMessage(fechavel), mrCancel);
    // The title is set by the constructor, so it can be read without showing the dialog.
    EXPECT_EQ(TMessageDialog(fechavel).windowTitle(), QStringLiteral("Pergunta - Pedidos"));
    // With no caption the title comes from elsewhere; for this confirmation it is "Confirme".
    fechavel.caption.clear();
    EXPECT_EQ(TMessageDialog(fechavel).windowTitle(), QStringLiteral("Confirme"));
}

TEST(QtDialogs, InputReturnsTheTypedTextOrNothingWhenCancelled)
{
    QtDialogs dialogs;
    InputRequest request;
    request.caption = QStringLiteral("Senha - Pedidos");
    request.prompt = QStringLiteral("Informe a senha");
    request.value = QStringLiteral("abc");
    request.password = true;
    request.maxLength = 20;
    bool allSelected = false;
    WhenModal([&](QWidget *modal) {
        auto *edit = modal->findChild<TFilteredLineEdit *>(QStringLiteral("Edit"));
        // The initial text must start selected, so that typing replaces it: the result is
        // "segredo", not "abcsegredo".
        allSelected = edit->selectedText() == QStringLiteral("abc");
        QTest::keyClicks(edit, QStringLiteral("segredo"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.Input(request), QStringLiteral("segredo"));
    EXPECT_TRUE(allSelected);

    WhenModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    // Cancelling gives no value at all, not the initial "abc", so callers can tell it from an
    // accepted text.
    EXPECT_EQ(dialogs.Input(request), std::nullopt);
}

TEST(QtDialogs, ALongPromptWidensTheInputBoxKeepingItsMargins)
{
    QtDialogs dialogs;
    InputRequest request;
    request.prompt = QStringLiteral("Curto");
    int shortWidth = 0;
    WhenModal([&](QWidget *modal) {
        shortWidth = modal->width();
        auto *ok = modal->findChild<QPushButton *>(QStringLiteral("OK"));
        auto *cancel = modal->findChild<QPushButton *>(QStringLiteral("Cancel"));
        auto *edit = modal->findChild<QWidget *>(QStringLiteral("Edit"));
        // Buttons split the width in three equal gaps; the editor stands centred.
        EXPECT_NEAR(ok->x(), modal->width() - cancel->geometry().right() - 1, 2);
        // QRect::right() is x + width - 1, hence the extra -1: in a window 300 wide, a control at
        // 200 that is 75 wide has right 274 and a gap of 25.
        EXPECT_NEAR(edit->x(), modal->width() - edit->geometry().right() - 1, 1);
        ok->click();
    });
    // An assertion that stops the test, because the second box is measured against the width this
    // one stored.
    ASSERT_TRUE(dialogs.Input(request).has_value());

    request.prompt = QString(120, QLatin1Char('W'));
    WhenModal([&](QWidget *modal) {
        auto *prompt = modal->findChild<QLabel *>(QStringLiteral("Prompt"));
        EXPECT_GT(modal->width(), shortWidth);
        EXPECT_EQ(modal->width() - prompt->geometry().right() - 1, prompt->x());
        modal->findChild<QPushButton *>(QStringLiteral("Cancel"))->click();
    });
    EXPECT_EQ(dialogs.Input(request), std::nullopt);
}
