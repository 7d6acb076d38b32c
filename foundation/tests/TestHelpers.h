#pragma once

#include "platform/values/Currency.h"

#include <QString>

// A currency value from text with a point ("2.345").
inline Currency c(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text), QLatin1Char('.'));
}

// The message of the E that f throws; a marker text when it throws nothing.
template <typename E, typename F>
QString MensagemDe(F f)
{
    try {
        f();
    } catch (const E &e) {
        return e.Message();
    }
    return QStringLiteral("(nada lançado)");
}
