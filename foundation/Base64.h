#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Base64 (RFC 4648) with the line breaking of the system's encoder: CR LF after every 76
// characters, none at the end. Decoding ignores line breaks and blanks; text that is not base64
// throws EConvertError.

// Reads the input from its current position to the end and writes its base64 text.
void Base64Encode(QIODevice &Entrada, QIODevice &Saida);
// Reads base64 text from the current position to the end and writes the decoded bytes.
void Base64Decode(QIODevice &Entrada, QIODevice &Saida);
QString StreamToBase64(const QByteArray &Stream);
QByteArray Base64ToStream(const QString &Texto);
