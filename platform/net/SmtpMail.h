#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Mail over SMTP through libcurl. The message is composed here as MIME (UTF-8 text in
// quoted-printable, attachments in base64) and handed to the server in one session; a failure is
// reported with the step of the session it happened in, read from the session's own lines.

// How the session is protected. Every TLS session verifies the server's certificate and name.
enum class SmtpSecurity {
    StartTlsWhenOffered,  // plain connection, upgraded with STARTTLS when the server offers it
    StartTlsRequired,     // a server that does not offer STARTTLS is refused
    ImplicitTls,          // TLS from the first byte (SMTPS, usually port 465)
};

struct SmtpAccount {
    QString host;
    int port = 25;
    QString user;      // empty: no authentication
    QString password;  // only handed to libcurl; never written to a log or an error text
    SmtpSecurity security = SmtpSecurity::StartTlsWhenOffered;
    QString caFile;    // PEM certificates trusted instead of the system's store: the server's own or its authority's
    int timeoutSeconds = 0;  // the whole session; 0 or less gives 60 seconds
};

struct MailAddress {
    QString name;  // display name, may be empty
    QString address;
};

struct MailAttachment {
    QString fileName;
    QByteArray content;
    QString contentType = QStringLiteral("application/octet-stream");
    QString description;  // Content-Description, may be empty
    bool inlineDisposition = false;  // shown in the message instead of offered as a file
};

struct MailMessage {
    MailAddress from;
    QList<MailAddress> to;
    QString subject;
    QString body;  // plain text; any line break becomes CRLF
    QList<MailAttachment> attachments;
};

// Where the session stopped.
enum class SmtpStep {
    None,          // before any session (the account or the message refused), or sent
    Connect,       // reaching the server
    Greeting,      // the server's first reply
    Hello,         // EHLO, and HELO for a server that does not know EHLO
    StartTls,      // the STARTTLS command
    TlsHandshake,  // the TLS handshake and the check of the server's certificate
    Login,         // AUTH
    Sender,        // MAIL FROM
    Recipient,     // RCPT TO
    Data,          // the DATA command
    Message,       // the message itself and the server's answer to its end
};

// What stopped a message, so that a screen can say it in its own words.
enum class SmtpFailure {
    None,               // sent
    Unusable,           // the account or the message was refused before any session
    NotReached,         // no connection to the server (name not found, nothing listening, refused)
    TimedOut,           // the session did not end in time
    ConnectionDropped,  // the connection ended before the step had its answer
    Tls,                // no protected session: STARTTLS not offered or refused, handshake or certificate failed
    GreetingRefused,    // the server would not start a session (a 4xx or 5xx greeting, EHLO and HELO refused)
    LoginRefused,       // the server refused the user or the password, or wants a login
    SenderRefused,      // MAIL FROM refused
    RecipientRefused,   // RCPT TO refused for the address (only this one blames the address)
    MessageTooLarge,    // over the server's size limit (552 or 5.3.4, at MAIL FROM with SIZE or at the end of DATA)
    MessageRefused,     // DATA or the message itself refused
    Deferred,           // a 4xx answer after the greeting: the server will not take it now
    Other,              // an answer that is no SMTP reply, or a code the step does not take
};

struct SmtpResult {
    bool sent = false;
    SmtpFailure failure = SmtpFailure::Other;  // None exactly when sent
    QString error;      // why it was not sent: the step, then the server's reply or the connection's reason
    SmtpStep step = SmtpStep::None;  // None when sent or refused before any session
    int replyCode = 0;  // the server's reply to the step; 0 when none came
    QString reply{};    // that reply's text after the code (the lines of a long one joined by blanks)
};

// The step as the error texts name it, in Portuguese ("destinatário (RCPT TO)").
QString SmtpStepText(SmtpStep step);

// Sends the message (dated Clock::Now()); never throws for a failed session. A message that
// cannot be composed (no recipient; an address that is not plain ASCII without blanks, line
// breaks, angle brackets or commas) is refused unsent.
SmtpResult SendMail(const SmtpAccount &account, const MailMessage &message);
