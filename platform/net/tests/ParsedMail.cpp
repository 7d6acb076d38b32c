/*
 * Takes a raw message apart so that tests can compare plain values. ParseMail reads the outer
 * headers and body with parseEntity, cuts a multipart body at its boundary and passes each piece
 * to parseEntity again. Header values stay encoded until Header is called.
 */
#include "platform/net/tests/ParsedMail.h"

#include <QRegularExpression>

namespace {

// Turns "=3D" into "=" and drops "=" before a line break, so "a=\r\nb=3D" becomes "ab=".
QByteArray decodeQuotedPrintable(const QByteArray &text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out += text[i];
        } else if (text.mid(i + 1, 2) == "\r\n") {
            i += 2;  // soft line break
        } else {
            out += char(text.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        }
    }
    return out;
}

MailEntity parseEntity(const QByteArray &raw)
{
    MailEntity e;
    // Without a blank line the whole input counts as headers and the body is empty.
    const qsizetype end = raw.indexOf("\r\n\r\n");
    const QByteArray head = end < 0 ? raw : raw.left(end);
    const QByteArray body = end < 0 ? QByteArray() : raw.mid(end + 4);
    QByteArray name;
    for (const QByteArray &line : head.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if ((l.startsWith(' ') || l.startsWith('\t')) && !name.isEmpty()) {
            e.headers[name] += l;
        } else if (const qsizetype colon = l.indexOf(':'); colon > 0) {
            name = l.left(colon).trimmed().toLower();
            // The first of several headers with the same name is kept.
            if (!e.headers.contains(name)) e.headers[name] = l.mid(colon + 1).trimmed();
        }
    }
    const QByteArray encoding = e.headers.value("content-transfer-encoding").toLower();
    if (encoding == "quoted-printable") e.body = decodeQuotedPrintable(body);
    else if (encoding == "base64") e.body = QByteArray::fromBase64(QByteArray(body).replace("\r\n", ""));
    else e.body = body;
    return e;
}

}  // namespace

// Decodes only UTF-8 words in base64 form: "=?UTF-8?B?b2k=?=" gives "oi". Other text passes
// through unchanged.
QString MailEntity::Header(const QByteArray &name) const
{
    QString value = QString::fromUtf8(headers.value(name.toLower()));
    // Blanks between two encoded words belong to the folding, not to the text.
    static const QRegularExpression between(QStringLiteral("\\?=\\s+=\\?"));
    value.replace(between, QStringLiteral("?==?"));
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="), QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    for (const QRegularExpressionMatch &m : word.globalMatch(value)) {
        out += value.mid(last, m.capturedStart() - last);
        out += QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
        last = m.capturedEnd();
    }
    return out + value.mid(last);
}

ParsedMail ParseMail(const QByteArray &raw)
{
    ParsedMail mail;
    static_cast<MailEntity &>(mail) = parseEntity(raw);
    const QByteArray type = mail.headers.value("content-type");
    static const QRegularExpression boundaryParam(QStringLiteral("boundary=\"([^\"]+)\""));
    const QRegularExpressionMatch b = boundaryParam.match(QString::fromLatin1(type));
    if (!type.toLower().startsWith("multipart/") || !b.hasMatch()) {
        mail.text = QString::fromUtf8(mail.body);
        return mail;
    }
    const QByteArray delimiter = "\r\n--" + b.captured(1).toLatin1();
    // The added line break lets the delimiter match at the very start of the body as well.
    QByteArray rest = "\r\n" + mail.body;
    qsizetype at = rest.indexOf(delimiter);
    while (at >= 0) {
        const qsizetype start = at + delimiter.size();
        // Two dashes after the delimiter mark the end of the last part.
        if (rest.mid(start, 2) == "--") break;
        const qsizetype lineEnd = rest.indexOf("\r\n", start);
        const qsizetype next = rest.indexOf(delimiter, lineEnd);
        // A part without a following delimiter is dropped.
        if (lineEnd < 0 || next < 0) break;
        const MailEntity part = parseEntity(rest.mid(lineEnd + 2, next - lineEnd - 2));
        // A text/plain part becomes the text only while none has been found; a later one, such as
        // an attached .txt file, goes to the attachments.
        if (mail.text.isEmpty() && part.headers.value("content-type").toLower().startsWith("text/plain"))
            mail.text = QString::fromUtf8(part.body);
        else
            mail.attachments << part;
        at = next;
    }
    return mail;
}
