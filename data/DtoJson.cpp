/*
 * Fills a row's fields from a JSON object, looking each member up by the field's column name.
 * MemberValue checks the member against the field's kind and converts it to what SetValueBySQL
 * takes, and WrongKind ends the load with an exception. Members that match no field are ignored.
 * Fields are set one by one, so those ahead of a refused member already hold their new values.
 */
#include "data/Dto.h"

#include "foundation/StrParaData.h"
#include "platform/values/Convert.h"
#include "platform/values/Exception.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <limits>

namespace {

[[noreturn]] void WrongKind(const QString &name, const char *what)
{
    throw EConvertError(QStringLiteral("TDto.FromJSON: o membro \"%1\" não é %2").arg(name, QLatin1String(what)));
}

qint64 WholeNumber(const QString &name, const QJsonValue &v, qint64 min, qint64 max)
{
    // Digits sent as a string skip the double below, which cannot hold every whole number above
    // 2^53 exactly.
    if (v.isString()) {
        const qint64 n = StrToInt64(v.toString());
        if (n < min || n > max) WrongKind(name, "um inteiro");
        return n;
    }
    if (!v.isDouble()) WrongKind(name, "um inteiro");
    const double d = v.toDouble();
    // A fraction shows up as a difference from its truncation: 2.5 against 2 is refused, while 3.0
    // passes as 3.
    if (d != std::trunc(d) || d < double(min) || d > double(max)) WrongKind(name, "um inteiro");
    return qint64(d);
}

QString Text(const QJsonValue &v)
{
    if (v.isString()) return v.toString();
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return v.toVariant().toString();
}

// The member converted as the field's kind hands it to SetValueBySQL.
Variant MemberValue(const TBaseField &f, const QJsonValue &v)
{
    const QString &name = f.FieldName();
    switch (f.FieldType()) {
    case TFieldType::Enum:
    case TFieldType::Integer:
        return Variant(int(WholeNumber(name, v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    case TFieldType::String: return Variant(Text(v));
    case TFieldType::Int64:
        return Variant(WholeNumber(name, v, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()));
    case TFieldType::Currency:
        if (v.isDouble()) return Variant(Currency::fromDouble(v.toDouble()));
        if (v.isString()) return Variant(StrToCurr(v.toString()));
        // WrongKind never returns, so control cannot fall through into the Boolean case.
        WrongKind(name, "um valor");
    case TFieldType::Boolean:
        if (!v.isBool()) WrongKind(name, "um valor lógico");
        // Uses the database's text form, which BooleanFromSQL turns back into a bool.
        return Variant(v.toBool() ? QStringLiteral("S") : QStringLiteral("N"));
    case TFieldType::Date:
        // Mask and text are padded with blanks to the same 24 characters; a plain ten-character
        // date gains 14.
        return Variant(StrParaData(QStringLiteral("yyyy-mm-dd").leftJustified(24), Text(v).leftJustified(24)));
    case TFieldType::Time: return Variant(StrParaHora(QStringLiteral("hh:nn:ss"), Text(v).leftJustified(8)));
    case TFieldType::DateTime:
        return Variant(StrParaDataHora(QStringLiteral("yyyy-mm-dd hh:nn:ss"), Text(v).leftJustified(19)));
    case TFieldType::Unknown: break;
    }
    return Variant();
}

}  // namespace

void TDto::FromJSON(const QString &aJson)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(aJson.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw EConvertError(QStringLiteral("TDto.FromJSON: o texto não é um objeto JSON"));
    const QJsonObject object = doc.object();
    for (const TProperty &p : fProperties) {
        TBaseField &f = *p.Field;
        // MemberValue has only an empty Variant for this kind, so the field is left untouched.
        if (f.FieldType() == TFieldType::Unknown) continue;
        const QJsonValue v = object.value(f.FieldName());
        // In TCustomField neither call advances the parent's state, and SetValueBySQL also skips
        // the rounding, the cut to MaxSize and the listener that SetValue applies.
        if (v.isUndefined() || v.isNull()) f.SetIsNull();
        else f.SetValueBySQL(MemberValue(f, v));
    }
}
