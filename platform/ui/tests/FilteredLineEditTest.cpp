#include "platform/ui/FilteredLineEdit.h"

#include "platform/ui/tests/Typing.h"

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
