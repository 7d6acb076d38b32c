#pragma once

#include <QByteArray>
#include <QString>

// Text in a single-byte code page ("CP1252" for the Windows ANSI files the system writes,
// "CP850" or "CP437" for printers), through iconv. A character the code page lacks becomes '?',
// as Windows writes it. An unknown code page throws Exception.
QByteArray EncodeCodePage(const QString &text, const char *codePage);
// The first character of the text that the code page lacks, or a null string when it holds them all.
QString MissingFromCodePage(const QString &text, const char *codePage);
// The bytes of a text in that single-byte code page, as text.
QString DecodeCodePage(const QByteArray &bytes, const char *codePage);
