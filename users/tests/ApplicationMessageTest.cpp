/*
 * Runs the messages between operators against a database table: SendAppMessage stores a row, and a
 * check hands the unread rows of whoever is logged in to a TUAMessageWindows and stamps them as
 * received. RecordingWindows takes the place of the real windows and appends to fReceived, which
 * is where the tests look for what would have been shown. The fixture only adds the operators Ana
 * and Beto. Each test therefore calls LogIn first to decide who sends or reads, and sets the clock
 * where the stored minute matters.
 */
#include "users/ApplicationMessage.h"

#include "platform/db/DataSet.h"
#include "platform/values/Exception.h"
#include "users/tests/UserAccessFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <vector>

namespace {

// The periodic check runs on the event loop of the main thread.
void EnsureCoreApplication()
{
    // Static because QCoreApplication keeps a reference to argc and uses argv for as long as it
    // lives, which is longer than this call.
    static int argc = 1;
    static char name[] = "users_tests";
    static char *argv[] = {name, nullptr};
    // The static initializer runs once, so later calls do nothing; an application that already
    // exists is used as it is, since Qt allows only one.
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

struct Received {
    QString de, data, subject, msg;
};

// Records what the component would show.
class RecordingWindows : public TUAMessageWindows {
public:
    // Keeps a reference, so the vector must outlive the message component that owns this object.
    explicit RecordingWindows(std::vector<Received> &received) : fReceived(received) {}
    void ShowReceived(TUAApplicationMessage &, const QString &de, const QString &data, const QString &subject,
                      const QString &msg) override
    {
        fReceived.push_back({de, data, subject, msg});
    }
    void ShowList(TUAApplicationMessage &, std::unique_ptr<TDataSet>, std::unique_ptr<TDataSet>) override {}

private:
    std::vector<Received> &fReceived;
};

class ApplicationMessageTest : public UserAccessDbTest {
protected:
    void SetUp() override
    {
        EnsureCoreApplication();
        UserAccessDbTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the lines below would go on with a half-made fixture.
        if (HasFatalFailure()) return;
        Start();
        fAna = AddUser(QStringLiteral("ana"), QStringLiteral("Ana Souza"));
        fBeto = AddUser(QStringLiteral("beto"), QStringLiteral("Beto Lima"));
        fMessages = std::make_unique<TUAApplicationMessage>();
        // The user component has to be set before Loaded, which throws without one.
        fMessages->SetUserAccess(&UA());
        fMessages->SetWindows(std::make_unique<RecordingWindows>(fReceived));
        fMessages->Loaded();
    }
    void TearDown() override
    {
        // The message component goes first, while the user component it was given is still there.
        fMessages.reset();
        UserAccessDbTest::TearDown();
    }

    int fAna = 0, fBeto = 0;
    std::vector<Received> fReceived;
    std::unique_ptr<TUAApplicationMessage> fMessages;
};

}  // namespace

TEST(FormataDataMsg, TwelveDigitsReadAsDayMonthYearHoursMinutes)
{
    EXPECT_EQ(FormataDataMsg(QStringLiteral("202403021405")), QStringLiteral("02/03/2024 14:05"));
}

TEST(TUAApplicationMessageLoad, WithoutAUserComponentTheLoadingStops)
{
    TUAApplicationMessage messages;
    try {
        messages.Loaded();
        // FAIL also leaves the test, so the Ready check after the block is reached only when the
        // exception was thrown and caught.
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Component UserAccess not defined!"));
    }
    EXPECT_FALSE(messages.Ready());
}

TEST_F(ApplicationMessageTest, TheTableIsMadeWhenMissing)
{
    EXPECT_TRUE(fConnector.UAFindTable(QStringLiteral("UATABMESSAGES")));
}

TEST_F(ApplicationMessageTest, AMessageSentIsShownOnceToItsRecipientAndMarkedRead)
{
    LogIn(fAna, QStringLiteral("ana"), QStringLiteral("Ana Souza"));
    // The 30 seconds are there to be dropped: the stamp stops at the minute, 202403021405.
    Clock::SetFixed(QDateTime(QDate(2024, 3, 2), QTime(14, 5, 30)));
    // The apostrophe and the backslash would break or change an SQL literal that isn't escaped;
    // the text has to come back exactly as typed.
    ASSERT_TRUE(fMessages->SendAppMessage(fBeto, QStringLiteral("Pedido 12"), QStringLiteral("O cliente d'Ávila ligou \\ volta")));
    ASSERT_TRUE(fMessages->SendAppMessage(fBeto, QStringLiteral("Outro"), QStringLiteral("Segundo")));
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(IdMsg ORDER BY IdMsg) FROM UATABMESSAGES")), QStringLiteral("1,2"));
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT CONCAT_WS('|', UsrFrom, UsrTo, DtSend) FROM UATABMESSAGES WHERE IdMsg = 1")),
              QStringLiteral("%1|%2|202403021405").arg(fAna).arg(fBeto));

    fMessages->CheckMessages();  // the sender has nothing to read
    EXPECT_TRUE(fReceived.empty());

    LogIn(fBeto, QStringLiteral("beto"), QStringLiteral("Beto Lima"));
    Clock::SetFixed(QDateTime(QDate(2024, 3, 2), QTime(15, 0)));
    // Called on the user component this time, which must pass the check on to the message
    // component attached to it in SetUp.
    UA().CheckAppMessages();
    ASSERT_EQ(fReceived.size(), 2u);
    EXPECT_EQ(fReceived[0].de, QStringLiteral("Ana Souza"));
    EXPECT_EQ(fReceived[0].data, QStringLiteral("02/03/2024 14:05"));
    EXPECT_EQ(fReceived[0].subject, QStringLiteral("Pedido 12"));
    EXPECT_EQ(fReceived[0].msg, QStringLiteral("O cliente d'Ávila ligou \\ volta"));
    // Both rows carry the moment of the check, 15:00, and not the 14:05 of the sending.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM UATABMESSAGES WHERE DtReceive = '202403021500'")), 2);

    // The rows now have a receipt stamp, so a second check adds nothing and the count stays at 2.
    fMessages->CheckMessages();
    EXPECT_EQ(fReceived.size(), 2u);
}

TEST_F(ApplicationMessageTest, IdsStayDistinctAboveThoseAnotherStationWrote)
{
    LogIn(fAna, QStringLiteral("ana"), QStringLiteral("Ana Souza"));
    // Stands for a row written by another program: the next ids must follow the highest one in the
    // table, 5, and so become 6 and 7.
    Db().Exec(QStringLiteral("INSERT INTO UATABMESSAGES (IdMsg, UsrFrom, UsrTo, Subject, Msg, DtSend) VALUES (5, 1, 1, 'a', 'b', '202401010000')"));
    ASSERT_TRUE(fMessages->SendAppMessage(fBeto, QStringLiteral("s"), QStringLiteral("m")));
    ASSERT_TRUE(fMessages->SendAppMessage(fBeto, QStringLiteral("s"), QStringLiteral("m")));
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(IdMsg ORDER BY IdMsg) FROM UATABMESSAGES")), QStringLiteral("5,6,7"));
}

TEST_F(ApplicationMessageTest, DeletingAsksFirst)
{
    LogIn(fAna, QStringLiteral("ana"), QStringLiteral("Ana Souza"));
    ASSERT_TRUE(fMessages->SendAppMessage(fBeto, QStringLiteral("s"), QStringLiteral("m")));
    fDialogs.QueueAnswer(mrNo);
    EXPECT_FALSE(fMessages->DeleteAppMessage(1));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM UATABMESSAGES")), 1);
    ASSERT_EQ(fDialogs.shownMessages.size(), 1);
    EXPECT_EQ(fDialogs.shownMessages[0].text, QStringLiteral("Confirma excluir as mensagens selecionadas ?"));
    fDialogs.QueueAnswer(mrYes);
    EXPECT_TRUE(fMessages->DeleteAppMessage(1));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM UATABMESSAGES")), 0);
}

TEST_F(ApplicationMessageTest, ThePeriodicCheckWaitsForALoginAndStopsWhileInactive)
{
    LogIn(fAna, QStringLiteral("ana"), QStringLiteral("Ana Souza"));
    ASSERT_TRUE(fMessages->SendAppMessage(fBeto, QStringLiteral("s"), QStringLiteral("m")));
    // Timers fire only while events are processed, so a plain sleep would let no check happen;
    // this pumps the loop until the time is over.
    const auto run = [](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    // The interval is changed while the check is off, so that switching it on starts with the
    // short one.
    fMessages->SetActive(false);
    fMessages->Interval = 5;
    fMessages->SetActive(true);

    LogIn(0, QString(), QString());  // nobody logged in: nothing is checked
    run(60);
    EXPECT_TRUE(fReceived.empty());

    // Switched off before Beto logs in, so that his waiting message can't be picked up between the
    // login and the next wait.
    fMessages->SetActive(false);
    LogIn(fBeto, QStringLiteral("beto"), QStringLiteral("Beto Lima"));
    run(60);
    EXPECT_TRUE(fReceived.empty());

    fMessages->SetActive(true);
    // Long enough for many short intervals, so the count of 1 also shows that the repeated checks
    // don't deliver the message again.
    run(200);
    EXPECT_EQ(fReceived.size(), 1u);
}
