#pragma once

#include <QString>

// A text for a page report element that prints as it stands: every "[" is doubled so that
// nothing in it is read as an expression (PageReport.h).
QString LiteralText(QString text);
