#pragma once

#include "platform/net/SmtpMail.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One SMTP session over Qt's sockets, blocking on the caller's thread (a worker needs no event
// loop): connect, greeting, EHLO, STARTTLS and EHLO again, AUTH, MAIL FROM, RCPT TO, DATA, the
// message, QUIT. The session knows at each moment which step it is in, so a refusal, a dropped
// connection or a time-out is reported with that step and the server's reply.

// What SendMail hands over once the account and the message have passed its checks.
struct SmtpEnvelope {
    QString host;                  // the server's name in ASCII (IDN already converted) or its address
    QByteArray helloName;          // the name this machine gives in EHLO
    QByteArray from;               // the sender's checked address, without angle brackets
    QList<QByteArray> recipients;  // the recipients' checked addresses
    QByteArray content;            // the composed message, every line ending in CRLF
};

SmtpResult RunSmtpSession(const SmtpAccount &account, const SmtpEnvelope &envelope);
