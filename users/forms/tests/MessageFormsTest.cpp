/*
 * Drives the message windows through their controls against a database, and checks both what the
 * user sees and which rows are stored. The fixture adds three users and joins the message
 * component to the user access and to the real windows. Steps for a modal window are queued with
 * WhenModal before the call that opens it, because that call returns only when the window closes.
 * A send window opened from the list therefore has its own steps queued inside the list's steps.
 * Tests switch between sender and recipient by logging in as the other user.
 */
#include "users/forms/EnvMsgForm.h"
#include "users/forms/MsgRecForm.h"
#include "users/forms/MsgsForm.h"
#include "users/forms/UAMessageForms.h"

#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/OrdemTab.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"
#include "users/tests/UserAccessFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <array>

namespace {

// Where the named controls of a window stand in it: left, top, width, height.
using Onde = std::array<int, 4>;

// Positions are translated to the window's own coordinates, so a control inside a panel or group
// box is compared on the same footing as one placed directly in the window. A missing control ends
// this function only, and the calling test goes on.
void EsperaLugares(QWidget *janela, const std::vector<std::pair<const char *, Onde>> &lugares)
{
    for (const auto &[controle, onde] : lugares) {
        auto *w = janela->findChild<QWidget *>(QLatin1String(controle));
        ASSERT_NE(w, nullptr) << controle;
        const QPoint canto = w->mapTo(janela, QPoint(0, 0));
        EXPECT_EQ((Onde{canto.x(), canto.y(), w->width(), w->height()}), onde) << controle;
    }
}

// The message windows' controls, found by their names once.
struct TListPage {
    explicit TListPage(QWidget *w)
        : window(w), ListView1(Controle<QTreeWidget>(w, "ListView1")), MemoMsg(Controle<QPlainTextEdit>(w, "MemoMsg")),
          btnova(Controle<QToolButton>(w, "btnova")), btResponder(Controle<QToolButton>(w, "btResponder")),
          btEncaminhar(Controle<QToolButton>(w, "btEncaminhar")), btExcluir(Controle<QToolButton>(w, "btExcluir")),
          btClose(Controle<QToolButton>(w, "btClose"))
    {
    }
    QWidget *window;
    QTreeWidget *ListView1;
    QPlainTextEdit *MemoMsg;
    QToolButton *btnova, *btResponder, *btEncaminhar, *btExcluir, *btClose;
};

// Finds the send window's controls and waits until it can take keyboard focus, so steps that press
// Tab can start at once.
struct TSendPage {
    explicit TSendPage(QWidget *w)
        : window(w), lbTitulo(Controle<QLabel>(w, "lbTitulo")), dbUsuario(Controle<QComboBox>(w, "dbUsuario")),
          rbTodos(Controle<QRadioButton>(w, "rbTodos")), EditAssunto(Controle<QLineEdit>(w, "EditAssunto")),
          MemoMsg(Controle<QPlainTextEdit>(w, "MemoMsg")), btEnvia(Controle<QPushButton>(w, "btEnvia")),
          btCancela(Controle<QPushButton>(w, "btCancela"))
    {
        // Both checks in this constructor are non-fatal, because a fatal assertion returns a value
        // expression that a constructor does not allow.
        EXPECT_NE(qobject_cast<TEnvMsgForm *>(w), nullptr);
        // Tab leaves out the radio button not chosen once the chosen one has had the focus, which
        // it gets when the window is active: on a busy machine that comes after the window shows.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    QWidget *window;
    QLabel *lbTitulo;
    QComboBox *dbUsuario;
    QRadioButton *rbTodos;
    QLineEdit *EditAssunto;
    QPlainTextEdit *MemoMsg;
    QPushButton *btEnvia, *btCancela;
};

class MessageFormsTest : public UserAccessDbTest {
protected:
    void SetUp() override
    {
        UserAccessDbTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be
        // tested here before anything uses the database.
        if (HasFatalFailure()) return;
        Start();
        fAna = AddUser(QStringLiteral("ana"), QStringLiteral("Ana Souza"));
        fBeto = AddUser(QStringLiteral("beto"), QStringLiteral("Beto Lima"));
        fCaio = AddUser(QStringLiteral("caio"), QStringLiteral("Caio Reis"));
        // The user access and the windows are both handed over before Loaded() is called.
        fMessages = std::make_unique<TUAApplicationMessage>();
        fMessages->SetUserAccess(&UA());
        auto forms = std::make_unique<TUAMessageForms>();
        // The plain pointer is taken before ownership moves to fMessages, so that tests can still
        // ask which windows are open.
        fForms = forms.get();
        fMessages->SetWindows(std::move(forms));
        fMessages->Loaded();
    }
    void TearDown() override
    {
        // The component goes before the base class tears down the user access it was given. fForms
        // must not be used after this.
        fMessages.reset();
        UserAccessDbTest::TearDown();
    }

    void AsAna() { LogIn(fAna, QStringLiteral("ana"), QStringLiteral("Ana Souza")); }
    void AsBeto() { LogIn(fBeto, QStringLiteral("beto"), QStringLiteral("Beto Lima")); }

    // Opens the list modally and runs the steps on it; the steps end by closing it.
    void WithList(const std::function<void(TListPage &)> &steps)
    {
        // Queued first, because ShowMessages(true) holds the test until the list is closed. The
        // steps are copied into the handler, while the page they receive lives only as long as
        // that call.
        WhenModal([steps](QWidget *w) {
            ASSERT_NE(qobject_cast<TMsgsForm *>(w), nullptr);
            TListPage page(w);
            steps(page);
        });
        fMessages->ShowMessages(true);
    }

    // The column text goes into the statement unquoted, so a caller can pass an expression such as
    // CONCAT_WS and compare several columns as one string.
    QString Stored(const QString &column, int id)
    {
        return Db().Value(QStringLiteral("SELECT %1 FROM UATABMESSAGES WHERE IdMsg = %2").arg(column).arg(id));
    }

    int fAna = 0, fBeto = 0, fCaio = 0;
    TUAMessageForms *fForms = nullptr;
    std::unique_ptr<TUAApplicationMessage> fMessages;
};

}  // namespace

TEST_F(MessageFormsTest, AMessageWrittenByOneUserIsReadAndAnsweredByTheOther)
{
    AsAna();
    // The fixed time is what later appears as 202403020907 in DtSend and as 02/03/2024 09:07 in
    // the windows.
    Clock::SetFixed(QDateTime(QDate(2024, 3, 2), QTime(9, 7)));
    WithList([&](TListPage &list) {
        EXPECT_EQ(list.window->windowTitle(), QStringLiteral("Mensagens do Sistema"));
        EXPECT_EQ(list.ListView1->topLevelItemCount(), 0);
        WhenModal([&](QWidget *w) {
            TSendPage env(w);
            EXPECT_EQ(env.lbTitulo->text(), QStringLiteral("Enviar Nova Mensagem"));
            // The other users, by name; the sender is not among them.
            ASSERT_EQ(env.dbUsuario->count(), 3);
            // The three entries are Beto, Caio and the user with id 1, who exists besides the ones
            // added in SetUp.
            EXPECT_EQ(env.dbUsuario->itemText(0), QStringLiteral("Beto Lima"));
            EXPECT_EQ(env.dbUsuario->findText(QStringLiteral("Ana Souza")), -1);
            env.dbUsuario->setCurrentIndex(0);
            // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so
            // the signal is sent by hand to let the window react to the selection.
            emit env.dbUsuario->activated(0);
            Digitar(env.EditAssunto, QStringLiteral("Pedido 12"));
            env.MemoMsg->setPlainText(QStringLiteral("Cliente pediu\nentrega amanhã"));
            env.btEnvia->click();
        }, list.window);
        list.btnova->click();
        list.btClose->click();
    });
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM UATABMESSAGES")), 1);
    // The first message gets id 1, and the reply further down gets id 2.
    EXPECT_EQ(Stored(QStringLiteral("CONCAT_WS('|', UsrFrom, UsrTo, Subject, DtSend)"), 1),
              QStringLiteral("%1|%2|Pedido 12|202403020907").arg(fAna).arg(fBeto));

    AsBeto();
    // The received message opens in a window that is not modal, so this call returns at once and
    // the window is examined directly, without WhenModal.
    UA().CheckAppMessages();
    const auto open = fForms->OpenReceived();
    ASSERT_EQ(open.size(), 1u);
    TMsgRecForm *rec = open.front();
    EXPECT_TRUE(rec->isVisible());
    EXPECT_FALSE(rec->isModal());
    EXPECT_TRUE(rec->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(OrdemDoTab(rec), (std::vector<std::string>{"MemoMsg", "btFechar"}));
    EXPECT_EQ(rec->size(), QSize(420, 300));
    // The numbers keep a gap of 6 between neighbours: stDe ends at 54 + 208 = 262 and lbData
    // starts at 268. The right-hand controls end at the window's width, for example 303 + 117 =
    // 420 for stData and 340 + 80 = 420 for btFechar.
    EsperaLugares(rec, {{"Panel1", {0, 0, 420, 52}}, {"lbDE", {0, 58, 48, 16}}, {"stDe", {54, 58, 208, 16}},
                        {"lbData", {268, 58, 29, 16}}, {"stData", {303, 58, 117, 16}}, {"lbAssunto", {0, 80, 48, 16}},
                        {"stAssunto", {54, 80, 366, 16}}, {"lbMensagem", {0, 102, 420, 14}}, {"MemoMsg", {0, 122, 420, 144}},
                        {"btFechar", {340, 272, 80, 22}}});
    struct { const char *label, *text; } shown[] = {{"lbTitulo", "Mensagem Recebida"}, {"stDe", "Ana Souza"},
                                                    {"stData", "02/03/2024 09:07"}, {"stAssunto", "Pedido 12"}};
    for (const auto &c : shown) EXPECT_EQ(Controle<QLabel>(rec, c.label)->text(), QString::fromUtf8(c.text)) << c.label;
    EXPECT_EQ(Controle<QPlainTextEdit>(rec, "MemoMsg")->toPlainText(), QStringLiteral("Cliente pediu\nentrega amanhã"));
    // Read before the window is closed, which shows that the receipt time is stored when the
    // message is shown and not when it is dismissed.
    EXPECT_FALSE(Stored(QStringLiteral("DtReceive"), 1).isEmpty());
    Controle<QPushButton>(rec, "btFechar")->click();

    WithList([&](TListPage &list) {
        ASSERT_EQ(list.ListView1->topLevelItemCount(), 1);
        const QTreeWidgetItem *item = list.ListView1->topLevelItem(0);
        EXPECT_EQ(item->text(0), QStringLiteral("Ana Souza"));
        EXPECT_EQ(item->text(1), QStringLiteral("Pedido 12"));
        EXPECT_EQ(item->text(2), QStringLiteral("02/03/2024 09:07"));
        // The list opens with its message already selected and its text shown, so the reply button
        // can be clicked without choosing a row first.
        EXPECT_TRUE(item->isSelected());
        EXPECT_EQ(list.MemoMsg->toPlainText(), QStringLiteral("Cliente pediu\nentrega amanhã"));
        WhenModal([&](QWidget *w) {
            TSendPage env(w);
            EXPECT_EQ(env.dbUsuario->currentText(), QStringLiteral("Ana Souza"));
            EXPECT_FALSE(env.dbUsuario->isEnabled());
            EXPECT_FALSE(env.rbTodos->isEnabled());
            EXPECT_EQ(env.EditAssunto->text(), QStringLiteral("Re: Pedido 12"));
            env.MemoMsg->setPlainText(QStringLiteral("Combinado"));
            env.btEnvia->click();
        }, list.window);
        list.btResponder->click();
        list.btClose->click();
    });
    EXPECT_EQ(Stored(QStringLiteral("CONCAT_WS('|', UsrFrom, UsrTo, Subject, Msg)"), 2),
              QStringLiteral("%1|%2|Re: Pedido 12|Combinado").arg(fBeto).arg(fAna));
}

TEST_F(MessageFormsTest, ForwardQuotesTheMessageAndAMessageToAllReachesEveryOtherUser)
{
    AsAna();
    ASSERT_TRUE(fMessages->SendAppMessage(fBeto, QStringLiteral("Preço"), QStringLiteral("linha 1\nlinha 2")));
    AsBeto();
    WithList([&](TListPage &list) {
        WhenModal([&](QWidget *w) {
            TSendPage env(w);
            EXPECT_TRUE(env.dbUsuario->isEnabled());
            EXPECT_EQ(env.EditAssunto->text(), QStringLiteral("Enc: Preço"));
            // The quotation starts with a line holding the sender and the sending time, then puts
            // ">" before each line of the text. This test sets no clock of its own, so 10:05 is
            // the time in force after SetUp.
            EXPECT_EQ(env.MemoMsg->toPlainText(), QStringLiteral("Ana Souza 02/03/2024 10:05\n>linha 1\n>linha 2"));
            env.rbTodos->click();
            // Tab goes from the chosen "Todos" to the list, as it does from "Usuário".
            env.rbTodos->setFocus();
            Teclar(w, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), env.dbUsuario);
            env.btEnvia->click();
        }, list.window);
        list.btEncaminhar->click();
        list.btClose->click();
    });
    // Sending to all stores one row per recipient: user 1, Ana and Caio, but not Beto himself. The
    // filter on UsrFrom leaves out Ana's original message, and the ORDER BY makes the joined
    // string predictable.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(UsrTo ORDER BY UsrTo) FROM UATABMESSAGES WHERE UsrFrom = %1").arg(fBeto)),
              QStringLiteral("%1,%2,%3").arg(1).arg(fAna).arg(fCaio));
}

TEST_F(MessageFormsTest, WithNobodyChosenNothingIsSent)
{
    AsAna();
    WithList([&](TListPage &list) {
        WhenModal([&](QWidget *w) {
            TSendPage env(w);
            // "rbTodos" is absent because Tab skips the radio button that is not chosen.
            EXPECT_EQ(OrdemDoTab(w), (std::vector<std::string>{"rbUsuario", "dbUsuario", "EditAssunto", "MemoMsg",
                                                                "btEnvia", "btCancela"}));
            EXPECT_EQ(w->size(), QSize(280, 488));
            // Vertically the blocks also stand 6 apart: gbPara ends at 58 + 89 = 147 and
            // gbMensagem starts at 153; that ends at 454 and the buttons start at 460. They end at
            // 482, which leaves 6 below them in the height of 488.
            EsperaLugares(w, {{"Panel1", {0, 0, 280, 52}}, {"gbPara", {0, 58, 280, 89}}, {"rbUsuario", {12, 88, 79, 20}},
                              {"dbUsuario", {97, 87, 171, 22}}, {"rbTodos", {12, 115, 79, 20}}, {"gbMensagem", {0, 153, 280, 301}},
                              {"EditAssunto", {12, 202, 256, 22}}, {"MemoMsg", {12, 250, 256, 192}}, {"btEnvia", {114, 460, 80, 22}},
                              {"btCancela", {200, 460, 80, 22}}});
            Digitar(env.EditAssunto, QStringLiteral("Sem destino"));
            env.btEnvia->click();
            // Sending without a recipient must leave the window open, so the steps have to close
            // it with btCancela before the list can be closed.
            EXPECT_TRUE(env.window->isVisible());
            env.btCancela->click();
        }, list.window);
        list.btnova->click();
        list.btClose->click();
    });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM UATABMESSAGES")), 0);
}

TEST_F(MessageFormsTest, TwoSelectedMessagesAreDeletedOneQuestionEachAndLeaveTheList)
{
    AsAna();
    ASSERT_TRUE(fMessages->SendAppMessage(fBeto, QStringLiteral("a"), QStringLiteral("1")));
    ASSERT_TRUE(fMessages->SendAppMessage(fBeto, QStringLiteral("b"), QStringLiteral("2")));
    AsBeto();
    // The answers are used in order: Yes to the first message's question, No to the second's, and
    // Ok to the notice shown when nothing is selected.
    fDialogs.QueueAnswer(mrYes);
    fDialogs.QueueAnswer(mrNo);
    fDialogs.QueueAnswer(mrOk);
    WithList([&](TListPage &list) {
        ASSERT_EQ(list.ListView1->topLevelItemCount(), 2);
        list.ListView1->selectAll();
        // Replying and forwarding work on a single message, so selecting two disables both, while
        // deletion stays available.
        EXPECT_FALSE(list.btResponder->isEnabled());
        EXPECT_FALSE(list.btEncaminhar->isEnabled());
        list.btExcluir->click();
        // Both rows leave the list, although the No keeps one of the messages in the table, as the
        // count of 1 at the end shows.
        EXPECT_EQ(list.ListView1->topLevelItemCount(), 0);
        list.btExcluir->click();  // nothing selected now
        list.btClose->click();
    });
    ASSERT_EQ(fDialogs.shownMessages.size(), 3);
    EXPECT_EQ(fDialogs.shownMessages[2].text, QStringLiteral("Não existem mensagens selecionadas"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM UATABMESSAGES")), 1);
}

TEST_F(MessageFormsTest, TheDateColumnSortsAsText)
{
    AsAna();
    // February is sent before March, so neither the order of sending nor the order of dates puts
    // "mar" first. Only the comparison as text does.
    for (const auto &[day, subject] : {std::pair{QDate(2024, 2, 10), "fev"}, std::pair{QDate(2024, 3, 1), "mar"}}) {
        Clock::SetFixed(QDateTime(day, QTime(8, 0)));
        ASSERT_TRUE(fMessages->SendAppMessage(fBeto, QString::fromLatin1(subject), QStringLiteral("x")));
    }
    AsBeto();
    WithList([&](TListPage &list) {
        // The signal stands for a user's click on the header of the third column, and the first
        // click sorts upwards.
        emit list.ListView1->header()->sectionClicked(2);
        // "01/03/2024" before "10/02/2024": day first, compared as text.
        EXPECT_EQ(list.ListView1->topLevelItem(0)->text(1), QStringLiteral("mar"));
        // The second click on the same column turns the order round, so "10/02/2024" comes first.
        emit list.ListView1->header()->sectionClicked(2);
        EXPECT_EQ(list.ListView1->topLevelItem(0)->text(1), QStringLiteral("fev"));
        list.btClose->click();
    });
}
