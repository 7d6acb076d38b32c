#pragma once

#include <QByteArray>
#include <QString>

// The reversible scrambler of the user tables' row keys. A key schedule that advances with every
// scrambled byte, then packing of 3 bytes into 4 characters of the system's 64-character alphabet.
// Every workstation of an installation must use the same key, constants and alphabet: stored keys
// can only be read back with the values that wrote them. It hides nothing from a determined
// reader; login passwords are never stored with it (see PasswordHash.h).

// 8-bit text in, scrambled text (alphabet characters only) out, and back.
QByteArray Encrypt(const QByteArray &text, quint16 key);
QByteArray Decrypt(const QByteArray &text, quint16 key);

// The two halves of the scrambler.
QByteArray EncryptStream(const QByteArray &text, quint16 key);
QByteArray DecryptStream(const QByteArray &text, quint16 key);
QByteArray EncodeText64(const QByteArray &bytes);
QByteArray DecodeText64(const QByteArray &text);
// One group: 1 to 3 bytes give 2 to 4 characters, and 2 to 4 characters give 1 to 3 bytes
// (a lone character gives nothing).
QByteArray EncodeBlock64(const QByteArray &bytes);
QByteArray DecodeBlock64(const QByteArray &chars);

// The component's texts are Unicode: converted to the workstation's 8-bit code page (Windows-1252,
// characters it cannot hold become "?") and scrambled. The result is plain ASCII.
QString EncryptText(const QString &text, quint16 key);

// RFC 1321 MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
QString MD5Text(const QString &text);
