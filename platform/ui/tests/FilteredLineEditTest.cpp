#include "platform/ui/FilteredLineEdit.h"

#include "platform/ui/tests/Typing.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

TEST(FilteredLineEdit, NumbersOnlyTakesDigitsAndTheCommaOnly)
{
    TFilteredLineEdit edit;
    edit.SetNumbersOnly(true);
    QTest::keyClicks(&edit, QStringLiteral("1,5-2.3a"));
    EXPECT_EQ(edit.text(), QStringLiteral("1,523"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("1,52"));
}

TEST(FilteredLineEdit, NoEspecialCharRefusesPunctuationAndSymbols)
{
    TFilteredLineEdit edit;
    edit.SetNoEspecialChar(true);
    Digitar(&edit, QStringLiteral("Rua São João, nº 1!@#º{}~"));
    EXPECT_EQ(edit.text(), QStringLiteral("Rua São João n 1"));
}

TEST(FilteredLineEdit, UpperCaseConvertsTypedAndAssignedText)
{
    TFilteredLineEdit edit;
    edit.SetUpperCase(true);
    Digitar(&edit, QStringLiteral("ação"));
    EXPECT_EQ(edit.text(), QStringLiteral("AÇÃO"));
    edit.setText(QStringLiteral("joão"));
    EXPECT_EQ(edit.text(), QStringLiteral("JOÃO"));
}

TEST(FilteredLineEdit, PasswordEchoIsAnAsterisk)
{
    TFilteredLineEdit edit;
    edit.SetPasswordEcho(true);
    EXPECT_EQ(edit.echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &edit), int('*'));
}

// Whatever way text is pasted or dropped in, the filters see it as typed characters.
TEST(FilteredLineEdit, PastedAndDroppedTextObeysTheFilters)
{
    TFilteredLineEdit edit;
    edit.SetNumbersOnly(true);
    edit.show();
    QGuiApplication::clipboard()->setText(QStringLiteral("-5,25x\n7"));
    const auto deNovo = [&] {
        edit.clear();
        edit.setFocus();
    };

    deNovo();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("5,257"));

    deNovo();
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("5,257"));

    deNovo();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&edit, &menu);
    QAction *colar = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible())
            for (QAction *a : m->actions())
                if (a->objectName() == QLatin1String("edit-paste")) colar = a;
    ASSERT_NE(colar, nullptr);
    colar->trigger();
    EXPECT_EQ(edit.text(), QStringLiteral("5,257"));
    colar->parentWidget()->close();

    deNovo();
    QMimeData dados;
    dados.setText(QStringLiteral("-12a"));
    QDragEnterEvent entra(QPoint(2, 2), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &entra);
    QDropEvent solta(QPointF(2, 2), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &solta);
    EXPECT_EQ(edit.text(), QStringLiteral("12"));

    // Without filters the text goes in whole (only line breaks are dropped).
    TFilteredLineEdit livre;
    livre.show();
    livre.setFocus();
    QTest::keyClick(&livre, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(livre.text(), QStringLiteral("-5,25x7"));
}
