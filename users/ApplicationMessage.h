#pragma once

#include "users/UserAccess.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QTimer;
class TDataSet;
class TUAApplicationMessage;

// The message windows, made by users/forms: the component's own library holds no widget.
class TUAMessageWindows {
public:
    virtual ~TUAMessageWindows() = default;
    // One received message, shown without waiting; it stays until the operator closes it.
    virtual void ShowReceived(TUAApplicationMessage &owner, const QString &de, const QString &data,
                              const QString &subject, const QString &msg) = 0;
    // The list of the logged-in user's messages, modal; the window takes both data sets.
    virtual void ShowList(TUAApplicationMessage &owner, std::unique_ptr<TDataSet> messages,
                          std::unique_ptr<TDataSet> users) = 0;
};

// The periodic check for new messages. It runs on the main thread between events, as every
// database access and window of the component must; it checks only while somebody is logged in.
class TUAVerificaMensagemThread {
public:
    explicit TUAVerificaMensagemThread(TUAApplicationMessage &owner);
    ~TUAVerificaMensagemThread();

    // One turn: the owner's CheckMessages when its user component has a logged-in user.
    void Execute();
    void Suspend();
    void Resume();
    bool Suspended() const;

private:
    TUAApplicationMessage &fOwner;
    std::unique_ptr<QTimer> fTimer;
};

// Short text messages between the users of the system, kept in a table of the shared database
// (created when missing). A message is marked read when its window is shown.
class TUAApplicationMessage : public QObject {
    Q_OBJECT
public:
    explicit TUAApplicationMessage(QObject *owner = nullptr);
    ~TUAApplicationMessage() override;

    bool Active() const { return fActive; }
    // False pauses the periodic check, true lets it run again.
    void SetActive(bool active);
    // Pause between two checks, in milliseconds; read at every turn.
    int Interval = 60000;
    QString TableMessages = QStringLiteral("UATABMESSAGES");

    TUserAccess *UserAccess() const { return fUserAccess; }
    // Forgotten when the user component is destroyed.
    void SetUserAccess(TUserAccess *userAccess) { fUserAccess = userAccess; }

    // The windows (owned); without them nothing is shown and unread messages stay unread.
    void SetWindows(std::unique_ptr<TUAMessageWindows> windows);

    // After the settings are given: throws Exception "Component UserAccess not defined!" without a
    // user component; otherwise registers with it, creates the messages table when it is missing
    // and lets the checks run.
    void Loaded();
    bool Ready() const { return fReady; }

    // Shows every unread message of the logged-in user, one window each, and marks it read.
    void CheckMessages();
    // Stores one message from the logged-in user; false when it could not be written.
    bool SendAppMessage(int ToUser, const QString &Subject, const QString &Msg);
    // Asks for confirmation and deletes the message; true when it was deleted.
    bool DeleteAppMessage(int IdMsg);
    // Opens the list of the logged-in user's messages (always modal).
    void ShowMessages(bool Modal);

    // The logged-in user's messages, newest reading first, with the names of sender and recipient.
    QString MessagesSQL() const;
    // The other users (not profiles), by name: the recipients one can choose.
    QString OtherUsersSQL() const;

private:
    QPointer<TUserAccess> fUserAccess;
    bool fActive = true;
    bool fReady = false;
    std::unique_ptr<TUAMessageWindows> fWindows;
    std::unique_ptr<TUAVerificaMensagemThread> fVerifThread;

    QString JoinedMessagesSQL(const QString &condition) const;
    int NewMessageId();
};

// The stored yyyymmddhhnn text as shown: dd/mm/yyyy hh:nn.
QString FormataDataMsg(const QString &stored);
