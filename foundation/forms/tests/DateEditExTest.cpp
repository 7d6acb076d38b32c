/*
 * Checks a date editor that is worked segment by segment: Left and Right select the day, month,
 * year and, with SetShowTime, the parts of the time, while Up and Down change the selected one. It
 * also covers clicks on the text, the calendar's buttons and the rule for OnChange, which fires
 * for the operator's changes and for dates set by code only with ActiveChangeValue on. The fixture
 * shows the window with the focus on another control, so setFocus enters the editor at the day.
 * Clock is shared, so a case that fixes it also resets it.
 */
#include "foundation/forms/DateEditEx.h"

#include "foundation/forms/tests/Janela.h"
#include "platform/os/Clock.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Makes the protected lineEdit() public, so that the cases can read the selection and click on the
// text.
class Data : public TDateEditEx {
public:
    using TDateEditEx::lineEdit;
};

class DateEditExTest : public testing::Test {
protected:
    void SetUp() override
    {
        data = janela.Add(new Data);
        outro = janela.Add(new QLineEdit);
        janela.Mostrar();
        outro->setFocus();
    }
    void Tecla(Qt::Key key) { QTest::keyClick(data, key); }
    QString Selecao() const { return data->lineEdit()->selectedText(); }

    Janela janela;
    Data *data = nullptr;
    QLineEdit *outro = nullptr;
};
}

TEST(DateEditExStart, StartsAtTodayWithoutAChangeEvent)
{
    // Fixed before the editor is built, because the constructor takes today's date from it. It can
    // be reset straight after, since the editor already holds its date.
    Clock::SetFixed(QDateTime(QDate(2024, 5, 17), QTime(10, 0)));
    TDateEditEx data;
    Clock::Reset();
    EXPECT_EQ(data.date(), QDate(2024, 5, 17));
    EXPECT_EQ(data.text(), QStringLiteral("17/05/2024"));
}

TEST_F(DateEditExTest, UpOnTheYearAddsTwelveMonths)
{
    data->SetDate(QDate(2024, 2, 29));
    data->setFocus();
    EXPECT_EQ(Selecao(), QStringLiteral("29"));
    Tecla(Qt::Key_Right);
    EXPECT_EQ(Selecao(), QStringLiteral("02"));
    Tecla(Qt::Key_Right);
    EXPECT_EQ(Selecao(), QStringLiteral("2024"));
    // Twelve months after 29 February 2024 there is no 29th, so the day falls to 28. It stays 28
    // when the month goes down to January.
    Tecla(Qt::Key_Up);
    EXPECT_EQ(data->date(), QDate(2025, 2, 28));
    EXPECT_EQ(Selecao(), QStringLiteral("2025"));
    Tecla(Qt::Key_Left);
    Tecla(Qt::Key_Down);
    EXPECT_EQ(data->date(), QDate(2025, 1, 28));
    Tecla(Qt::Key_Left);
    Tecla(Qt::Key_Up);
    EXPECT_EQ(data->date(), QDate(2025, 1, 29));
}

TEST_F(DateEditExTest, TheArrowsWalkTheTimeSegmentsToo)
{
    data->SetShowTime(true);
    data->SetDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 30)));
    data->setFocus();
    // Starts from the day, so the first Right selects the month. The second 30 shows that Right on
    // the last segment stays there.
    for (const char *esperado : {"12", "2024", "23", "59", "30", "30"}) {
        Tecla(Qt::Key_Right);
        EXPECT_EQ(Selecao(), QString::fromLatin1(esperado));
    }
    Tecla(Qt::Key_Up);
    EXPECT_EQ(data->dateTime(), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 31)));
    Tecla(Qt::Key_Left);
    // The minute steps from 59 and carries through hour, day, month and year: 31/12/2024 23:59:31
    // becomes 01/01/2025 00:00:31.
    Tecla(Qt::Key_Up);
    EXPECT_EQ(data->dateTime(), QDateTime(QDate(2025, 1, 1), QTime(0, 0, 31)));
}

TEST_F(DateEditExTest, AClickSelectsTheSegmentUnderTheCaret)
{
    data->SetShowTime(true);
    data->SetDateTime(QDateTime(QDate(2024, 3, 5), QTime(8, 30, 0)));
    data->setFocus();
    QLineEdit *edit = data->lineEdit();
    // Clicks just right of the caret boundary before the position.
    auto clicar = [&](int posicao) {
        // Placing the caret first lets the editor itself report where that position is on screen,
        // whatever the font.
        edit->setCursorPosition(posicao);
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center() + QPoint(1, 0));
    };
    // In "05/03/2024 08:30:00" position 7 is inside the year, 14 is the start of the minutes and 3
    // the start of the month.
    clicar(7);
    EXPECT_EQ(Selecao(), QStringLiteral("2024"));
    clicar(14);
    EXPECT_EQ(Selecao(), QStringLiteral("30"));
    clicar(3);
    EXPECT_EQ(Selecao(), QStringLiteral("03"));
}

TEST_F(DateEditExTest, TheTodayButtonIsTheOperatorsChange)
{
    Clock::SetFixed(QDateTime(QDate(2024, 5, 17), QTime(10, 30, 15)));
    data->SetShowTime(true);
    data->SetDate(QDate(2020, 1, 1));
    QSignalSpy mudancas(data, &TDateEditEx::OnChange);
    data->calendarWidget()->findChild<QPushButton *>(QStringLiteral("btnNow"))->click();
    EXPECT_EQ(data->dateTime(), QDateTime(QDate(2024, 5, 17), QTime(10, 30, 15)));
    data->calendarWidget()->findChild<QPushButton *>(QStringLiteral("btnToday"))->click();
    // The second button sets midnight, whereas the first one took the time of the clock as well.
    EXPECT_EQ(data->dateTime(), QDateTime(QDate(2024, 5, 17), QTime(0, 0)));
    EXPECT_EQ(mudancas.count(), 2);
    Clock::Reset();
}

TEST_F(DateEditExTest, TheArrowsAreTheOperatorsChangeAndDatesFromCodeFireOnlyWithActiveChangeValue)
{
    QSignalSpy mudancas(data, &TDateEditEx::OnChange);
    data->SetDate(QDate(2024, 1, 10));
    EXPECT_EQ(mudancas.count(), 0);
    data->setFocus();
    Tecla(Qt::Key_Up);
    EXPECT_EQ(data->date(), QDate(2024, 1, 11));
    EXPECT_EQ(mudancas.count(), 1) << "whatever ActiveChangeValue says";
    Tecla(Qt::Key_Down);
    EXPECT_EQ(mudancas.count(), 2);
    data->SetActiveChangeValue(true);
    data->SetDate(QDate(2024, 1, 20));
    EXPECT_EQ(mudancas.count(), 3);
    data->SetDate(QDate(2024, 1, 20));
    // The editor already holds this date, so choosing it in the calendar must not fire either.
    data->calendarWidget()->setSelectedDate(QDate(2024, 1, 20));
    EXPECT_EQ(mudancas.count(), 3) << "the date it holds is no change";
}
