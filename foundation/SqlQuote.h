#pragma once

#include <QString>

// The one routine that puts text into an SQL literal: single quotes around it, every single quote
// and every backslash inside doubled, so that no text can end the literal early (the server
// treats a backslash as an escape character).
QString QuotedSQL(const QString &text);
