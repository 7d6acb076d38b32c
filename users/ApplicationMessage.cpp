/*
 * Carries short messages between users through a database table and passes unread ones to the
 * message windows. Loaded has to run first: it registers with the user component, creates the
 * table when the connector does not find it, and starts the timer behind the check. CheckMessages
 * reads the unread rows, marks each as read and hands it to the TUAMessageWindows object. The SQL
 * is built from the table and column names in the user component's settings, so it follows
 * whatever names are configured there.
 */
#include "users/ApplicationMessage.h"

#include "foundation/LogErro.h"
#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/SqlQuote.h"
#include "platform/db/DataSet.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"
#include "users/DataConnector.h"
#include "users/NewId.h"
#include "users/SqlFormat_p.h"
#include "users/UserAccess.h"

#include <QTimer>
#include <utility>
#include <vector>

namespace {

// Year first and fixed width, so that sorting the stored text also sorts by time, which the ORDER
// BY in MessagesSQL relies on. Precision ends at the minute.
QString MsgTimestamp() { return Clock::Now().toString(QStringLiteral("yyyyMMddhhmm")); }

}  // namespace

// Cuts by position and checks nothing: 197001020304 becomes 02/01/1970 03:04, and an empty text
// leaves just the separators.
QString FormataDataMsg(const QString &stored)
{
    return stored.mid(6, 2) + QLatin1Char('/') + stored.mid(4, 2) + QLatin1Char('/') + stored.left(4) + QLatin1Char(' ') +
           stored.mid(8, 2) + QLatin1Char(':') + stored.mid(10, 2);
}

TUAVerificaMensagemThread::TUAVerificaMensagemThread(TUAApplicationMessage &owner)
    : fOwner(owner), fTimer(std::make_unique<QTimer>())
{
    fTimer->setSingleShot(true);
    // The timer is both sender and context object, so destroying it ends the connection and the
    // lambda cannot run on a destroyed object.
    QObject::connect(fTimer.get(), &QTimer::timeout, fTimer.get(), [this] {
        Execute();
        if (!Suspended()) fTimer->start(fOwner.Interval);
    });
}

TUAVerificaMensagemThread::~TUAVerificaMensagemThread() = default;

// A failure of a periodic check has no caller to report to: it goes to the error log and the
// next turn tries again.
void TUAVerificaMensagemThread::Execute()
{
    TUserAccess *ua = fOwner.UserAccess();
    // The user component may already be gone, since the owner holds it in a QPointer, and UserID 0
    // means nobody is logged in.
    if (!ua || ua->CurrentUser().UserID == 0) return;
    try {
        fOwner.CheckMessages();
    } catch (const Exception &e) {
        GravarLogErro(QStringLiteral("TUAVerificaMensagemThread.Execute: ") + MotivoDaFalha(e), false);
    }
}

void TUAVerificaMensagemThread::Suspend() { fTimer->stop(); }

void TUAVerificaMensagemThread::Resume()
{
    // A timer already running is left alone, because start would begin its pause again from zero.
    // The first check comes one full Interval after the start, not at once.
    if (!fTimer->isActive()) fTimer->start(fOwner.Interval);
}

bool TUAVerificaMensagemThread::Suspended() const { return !fTimer->isActive(); }

TUAApplicationMessage::TUAApplicationMessage(QObject *owner)
    : QObject(owner), fVerifThread(std::make_unique<TUAVerificaMensagemThread>(*this))
{
}

TUAApplicationMessage::~TUAApplicationMessage()
{
    // The timer goes first, so no check can start while the rest of the component is being taken
    // down.
    fVerifThread.reset();
    if (fUserAccess) fUserAccess->UnregisterMessageComponent(this);
}

void TUAApplicationMessage::SetActive(bool active)
{
    fActive = active;
    // Before Loaded only the wish is recorded; Loaded reads fActive and starts the timer if it is
    // still true.
    if (!fReady) return;
    active ? fVerifThread->Resume() : fVerifThread->Suspend();
}

void TUAApplicationMessage::SetWindows(std::unique_ptr<TUAMessageWindows> windows) { fWindows = std::move(windows); }

void TUAApplicationMessage::Loaded()
{
    if (!fUserAccess) throw Exception(QStringLiteral("Component UserAccess not defined!"));
    fUserAccess->RegisterMessageComponent(this);
    TUADataConnector *db = fUserAccess->DataConnector();
    if (db && !db->UAFindTable(TableMessages)) fUserAccess->CreateMessagesTable(TableMessages);
    // Set only after the table step, so an exception there leaves the component not ready and no
    // check starts. Without a connector that step is skipped, and CheckMessages returns early.
    fReady = true;
    if (fActive) fVerifThread->Resume();
}

// The users table is joined twice, as UAC for the sender's name and UAC_1 for the recipient's.
// Both are inner joins, so a message whose sender or recipient no longer has a row is left out.
// The condition is appended as it stands and must begin with a space.
QString TUAApplicationMessage::JoinedMessagesSQL(const QString &condition) const
{
    const TUATableUsers &u = fUserAccess->TableUsers();
    return QStringLiteral("SELECT UAM.IdMsg, UAM.UsrFrom, UAC.") + u.FieldUserName + QStringLiteral(" AS De, UAC_1.") +
           u.FieldUserName + QStringLiteral(" AS Para, UAM.Subject, UAM.Msg, UAM.DtSend, UAM.DtReceive ") +
           QStringLiteral("FROM (") + TableMessages + QStringLiteral(" UAM INNER JOIN ") + u.TableName +
           QStringLiteral(" UAC ON UAM.UsrFrom = UAC.") + u.FieldUserID + QStringLiteral(") ") +
           QStringLiteral(" INNER JOIN ") + u.TableName + QStringLiteral(" UAC_1 ON UAM.UsrTo = UAC_1.") + u.FieldUserID +
           condition;
}

QString TUAApplicationMessage::MessagesSQL() const
{
    return JoinedMessagesSQL(QStringLiteral(" WHERE UAM.UsrTo = ") + QString::number(fUserAccess->CurrentUser().UserID) +
                             QStringLiteral(" ORDER BY UAM.DtReceive DESC"));
}

// The password column stays out: no window needs it.
QString TUAApplicationMessage::OtherUsersSQL() const
{
    const TUATableUsers &u = fUserAccess->TableUsers();
    // The values fill the placeholders strictly by position, so FieldUserID, FieldTypeRec and
    // FieldUserName are listed twice. Changing the text means changing the list in the same order.
    // Type 'U' keeps profiles, which share the table, out of the result.
    return FormatSql(QStringLiteral("SELECT %s AS idUser, %s AS Login, %s AS Nome, %s AS Email, %s AS Privilegiado, "
                                    "%s AS Tipo, %s AS Perfil FROM %s WHERE %s <> %d AND %s = %s ORDER BY %s"),
                     {u.FieldUserID, u.FieldLogin, u.FieldUserName, u.FieldEmail, u.FieldPrivileged, u.FieldTypeRec,
                      u.FieldProfile, u.TableName, u.FieldUserID, QString::number(fUserAccess->CurrentUser().UserID),
                      u.FieldTypeRec, QuotedSQL(QStringLiteral("U")), u.FieldUserName});
}

void TUAApplicationMessage::CheckMessages()
{
    if (!fReady || !fUserAccess) return;
    TUADataConnector *db = fUserAccess->DataConnector();
    if (!db) return;
    struct Unread { int id; QString de, data, subject, msg; };
    std::vector<Unread> unread;
    {
        // The rows are copied into unread inside this block, so the data set is released before an
        // update runs or a window opens.
        const auto ds = db->UAGetSQLDataset(JoinedMessagesSQL(
            QStringLiteral(" where UAM.DtReceive is NULL and  UAM.UsrTo = ") + QString::number(fUserAccess->CurrentUser().UserID)));
        for (ds->First(); !ds->Eof(); ds->Next())
            unread.push_back({ds->FieldByName(QStringLiteral("IdMsg")).AsInteger, ds->FieldByName(QStringLiteral("De")).AsString,
                              FormataDataMsg(ds->FieldByName(QStringLiteral("DtSend")).AsString),
                              ds->FieldByName(QStringLiteral("Subject")).AsString, ds->FieldByName(QStringLiteral("Msg")).AsString});
    }
    // Without windows nothing is shown, so nothing is marked read.
    if (!fWindows) return;
    for (const Unread &m : unread) {
        // Marked first and shown second: once DtReceive is filled, a later check no longer selects
        // the row. If showing one message throws, those after it stay unread.
        db->UAExecSQL(QStringLiteral("Update ") + TableMessages + QStringLiteral(" set DtReceive =  ") +
                      QuotedSQL(MsgTimestamp()) + QStringLiteral(" Where  idMsg = ") + QString::number(m.id));
        fWindows->ShowReceived(*this, m.de, m.data, m.subject, m.msg);
    }
}

// The table has no key: ids come from the server's counter, which hands each one out once, kept
// above the ids the table already holds, so that two stations sending at once never share one.
int TUAApplicationMessage::NewMessageId()
{
    TUADataConnector &db = *fUserAccess->DataConnector();
    int floor = 0;
    {
        const auto ds = db.UAGetSQLDataset(QStringLiteral("Select Max(idMsg) as nr from ") + TableMessages);
        // With ids up to 41 in the table, floor is 41 and the new id has to be 42 or more.
        floor = ds->FieldByName(QStringLiteral("nr")).AsInteger;
    }
    return GetIdAbove(db, TableMessages, floor);
}

// The insert names no DtReceive, because CheckMessages recognises an unread message by that column
// being NULL. Subject and text are free input and go through QuotedSQL, so a quote in them does
// not end the SQL string.
bool TUAApplicationMessage::SendAppMessage(int ToUser, const QString &Subject, const QString &Msg)
{
    if (!fUserAccess || !fUserAccess->DataConnector()) return false;
    const int id = NewMessageId();
    return fUserAccess->DataConnector()->UAExecSQL(
        QStringLiteral("Insert into ") + TableMessages + QStringLiteral("( IdMsg, UsrFrom, UsrTo, Subject, Msg, DtSend) Values( ") +
        QString::number(id) + QStringLiteral(", ") + QString::number(fUserAccess->CurrentUser().UserID) + QStringLiteral(", ") +
        QString::number(ToUser) + QStringLiteral(", ") + QuotedSQL(Subject) + QStringLiteral(", ") + QuotedSQL(Msg) +
        QStringLiteral(", ") + QuotedSQL(MsgTimestamp()) + QStringLiteral(")"));
}

bool TUAApplicationMessage::DeleteAppMessage(int IdMsg)
{
    if (!fUserAccess) return false;
    // Any answer other than Yes, including closing the box, returns false before the database is
    // touched.
    if (MsgBoxBotoes(fUserAccess->UserSettings().AppMessages().MsgsForm_PromptDelete, DialogKind::Confirmation, mbYes | mbNo,
                     {}) != mrYes)
        return false;
    TUADataConnector *db = fUserAccess->DataConnector();
    return db && db->UAExecSQL(QStringLiteral("Delete from ") + TableMessages + QStringLiteral(" where IdMsg = ") +
                               QString::number(IdMsg));
}

void TUAApplicationMessage::ShowMessages(bool /*Modal*/)
{
    if (!fUserAccess || !fWindows) return;
    TUADataConnector *db = fUserAccess->DataConnector();
    if (!db) return;
    auto messages = db->UAGetSQLDataset(MessagesSQL());
    auto users = db->UAGetSQLDataset(OtherUsersSQL());
    // Both data sets now belong to the window, so nothing here may use them after this call.
    fWindows->ShowList(*this, std::move(messages), std::move(users));
}
