#pragma once

#include <QString>

// The one routine that puts text into an SQL literal: single quotes around it, every single quote
// and every backslash inside doubled, so that no text can end the literal early (the server
// treats a backslash as an escape character). Line breaks, NUL and Ctrl-Z go as the server's
// escapes (\r, \n, \0, \Z), so a literal stays on one line of a query's SQL lines and reaches
// the server byte for byte. Sound only under the connection's utf8mb4 session, where no
// character holds a quote or backslash byte.
QString QuotedSQL(const QString &text);
