#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// Reads back, for tests, a message as a mail reader would: headers unfolded and their encoded
// words decoded, the text part and the attachments with their transfer encoding undone.

struct MailEntity {
    QMap<QByteArray, QByteArray> headers;  // lower-case names, values unfolded and still encoded
    QByteArray body;                       // decoded

    // The header's value with its RFC 2047 words decoded; empty when absent.
    QString Header(const QByteArray &name) const;
};

struct ParsedMail : MailEntity {
    QString text;                    // the text/plain part (the whole body of a single-part message)
    QList<MailEntity> attachments;   // the other parts of a multipart message
};

ParsedMail ParseMail(const QByteArray &raw);
