#pragma once

#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QString>
#include <variant>

// A loosely typed value as data sets, settings and parameters hand them around:
// null, text, whole number, currency, floating number, Boolean or date-time.
class Variant {
public:
    enum class Kind { Null, String, Integer, Currency, Double, Boolean, DateTime };

    Variant() = default;
    Variant(const QString &v) : fValue(v) {}
    Variant(const char *v) : fValue(QString::fromUtf8(v)) {}
    Variant(int v) : fValue(qint64(v)) {}
    Variant(qint64 v) : fValue(v) {}
    Variant(::Currency v) : fValue(v) {}
    Variant(double v) : fValue(v) {}
    Variant(bool v) : fValue(v) {}
    Variant(TDateTime v) : fValue(v) {}
    static Variant Null() { return Variant(); }

    Kind kind() const { return Kind(fValue.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // Conversions as the system's variants make them; a text that is not a number throws
    // EConvertError, null gives the empty value of the kind.
    QString toString() const;      // numbers with the decimal comma, dates "dd/MM/yyyy[ hh:mm:ss]"
    qint64 toInt64() const;        // floating and currency values round half to even
    int toInt() const { return int(toInt64()); }
    ::Currency toCurrency() const;
    double toDouble() const;
    bool toBool() const;           // texts "S", "True", "1" (any case) are true
    TDateTime toDateTime() const;  // texts "dd/MM/yyyy[ hh:mm[:ss]]" or "yyyy-MM-dd[ hh:mm:ss]"

    friend bool operator==(const Variant &, const Variant &) = default;

private:
    std::variant<std::monostate, QString, qint64, ::Currency, double, bool, TDateTime> fValue;
};
