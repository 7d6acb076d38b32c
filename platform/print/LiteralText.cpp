/*
 * Escapes report text: "a[1]" becomes "a[[1]", which prints as "a[1]".
 */
#include "platform/print/LiteralText.h"

QString LiteralText(QString text) { return text.replace(QLatin1Char('['), QStringLiteral("[[")); }
