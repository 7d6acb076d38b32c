#include "data/Fields.h"

#include "data/Dto.h"

namespace FieldDetail {

bool ParentAcceptsValues(const TDto *aParent) { return !aParent || aParent->State() != TState::Excluded; }

void AdvanceParentState(TDto *aParent)
{
    if (aParent) aParent->ChangeState();
}

Currency RoundAmount(Currency aValue, qint16 aQtdeDecimals)
{
    // An amount has four exact places, so the ABNT rule comes down to half to even on what is cut.
    const int places = aQtdeDecimals < 0 ? -aQtdeDecimals : aQtdeDecimals;
    if (places >= 4) return aValue;
    qint64 unit = 1;
    for (int i = places; i < 4; ++i) unit *= 10;
    const qint64 raw = aValue.raw();
    const qint64 magnitude = raw < 0 ? -raw : raw;
    qint64 kept = magnitude / unit;
    const qint64 twice = 2 * (magnitude % unit);
    if (twice > unit || (twice == unit && kept % 2 != 0)) ++kept;
    return Currency::fromRaw((raw < 0 ? -kept : kept) * unit);
}

bool BooleanFromSQL(const Variant &aValue)
{
    switch (aValue.kind()) {
    case Variant::Kind::String: return aValue.toString().toUpper() == QLatin1String("S");
    case Variant::Kind::Boolean: return aValue.toBool();
    default: throw EConvertError(QStringLiteral("BOLEANO: O valor informado não é uma string válida"));
    }
}

qint64 OrdinalFromSQL(const Variant &aValue)
{
    switch (aValue.kind()) {
    case Variant::Kind::Integer:
    case Variant::Kind::Currency:
    case Variant::Kind::Double: return aValue.toInt64();
    default: throw EConvertError(QStringLiteral("ENUMERATOR: O valor informado não é um inteiro"));
    }
}

TDto *NotAKey(TDto *aParent, TKeyField aKeyField, const char *aRefusal)
{
    if (aKeyField == TKeyField::PrimaryKey) throw ENotImplemented(QString::fromUtf8(aRefusal));
    return aParent;
}

}  // namespace FieldDetail
