#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Mail over SMTP through libcurl. The message is composed here as MIME (UTF-8 text in
// quoted-printable, attachments in base64) and handed to the server in one session.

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
    QString caFile;    // PEM certificates trusted instead of the system's store (a private CA)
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

// What stopped a message, so that a screen can say it in its own words.
enum class SmtpFailure {
    None,              // sent
    Unusable,          // the account or the message was refused before any session
    NotReached,        // no connection to the server (name not found, nothing listening, refused)
    TimedOut,          // the session did not end in time
    Tls,               // no protected session: STARTTLS not offered, handshake or certificate failed
    LoginRefused,      // the server refused the user or the password
    SenderRefused,     // MAIL FROM refused
    RecipientRefused,  // RCPT TO refused
    MessageRefused,    // DATA or the message itself refused
    Other,
};

struct SmtpResult {
    bool sent = false;
    SmtpFailure failure = SmtpFailure::Other;  // None exactly when sent
    QString error;  // why it was not sent: libcurl's text, with the server's last reply when there is one
};

// Sends the message (dated Clock::Now()); never throws for a failed session. A message that
// cannot be composed (no recipient; an address that is not plain ASCII without blanks, line
// breaks, angle brackets or commas) is refused unsent.
SmtpResult SendMail(const SmtpAccount &account, const MailMessage &message);
