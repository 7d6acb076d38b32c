#pragma once

#include "platform/net/tests/LocalServer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

// A small SMTP server on 127.0.0.1 for tests: it speaks EHLO, STARTTLS, AUTH PLAIN and LOGIN,
// MAIL FROM, RCPT TO, DATA, RSET, NOOP and QUIT, one session after another, in a thread of its
// own, and keeps every message it accepted. A message is kept before its DATA is answered, so it
// is there when the client's send returns.

struct FakeSmtpOptions {
    bool offerStartTls = false;
    bool implicitTls = false;     // TLS from the first byte (SMTPS)
    QStringList authMechanisms;   // offered in EHLO ("PLAIN", "LOGIN"); empty: no AUTH
    QString user;                 // the credentials AUTH accepts
    QString password;
    bool requireAuth = false;     // MAIL FROM before a good AUTH gets 530
    QStringList rejectRecipients; // RCPT TO of these addresses gets 550, or recipientRefusal
    QByteArray recipientRefusal;  // the reply to a rejected recipient instead of 550 5.1.1
    // Refusals and failures at the other steps, for the client's reports of them.
    QByteArray greeting = "220 fake.test ESMTP";  // any other code ends the session after it
    bool refuseStartTls = false;  // STARTTLS offered (with offerStartTls) and answered 454
    qint64 sizeLimit = 0;         // announced as SIZE; a larger SIZE at MAIL FROM, or message, gets 552 5.3.4
    QByteArray messageRefusal;    // the reply to the end of DATA instead of 250 (the message is not kept)
    QByteArray dropOn;            // the verb ("EHLO", "MAIL", ...) at which the connection is closed unanswered
    QByteArray stallOn;           // the verb left unanswered until the client gives up
    bool dropInMessage = false;   // the connection is closed after the message's first line
};

struct ReceivedMail {
    QString mailFrom;      // the address inside MAIL FROM:<...>
    QStringList rcptTo;
    QByteArray data;       // the message with dot-stuffing undone, without the final "."
    bool overTls = false;  // the session was encrypted when DATA came
    QString authMechanism; // of the AUTH that succeeded in the session; empty: none
    QString authUser;
    QString authPassword;
};

// Called in the server's thread with each message accepted, before its DATA is answered.
using FakeSmtpMailHandler = std::function<void(const ReceivedMail &)>;

class FakeSmtpServer {
public:
    explicit FakeSmtpServer(FakeSmtpOptions options = {}, FakeSmtpMailHandler onMail = {});
    ~FakeSmtpServer();
    FakeSmtpServer(const FakeSmtpServer &) = delete;
    FakeSmtpServer &operator=(const FakeSmtpServer &) = delete;

    int Port() const { return fThread.Port(); }
    QList<ReceivedMail> Mails() const;
    // Every line the clients sent outside DATA, in order, across sessions.
    QStringList Commands() const;

    // The PEM certificate the server presents (self-signed for localhost and 127.0.0.1).
    static QString CertificateFile();
    // The certificate of another authority, which signed neither: a client trusting only it must
    // refuse the test servers.
    static QString OtherAuthorityFile();
    // A port on 127.0.0.1 where nothing listens.
    static int UnusedPort();

private:
    struct Session;
    void Serve(Session &s);

    FakeSmtpOptions fOptions;
    FakeSmtpMailHandler fOnMail;
    mutable std::mutex fMutex;
    QList<ReceivedMail> fMails;
    QStringList fCommands;
    LocalServerThread fThread;  // last: it serves while the members above exist
};
