/*
 * Holds the parts of the field templates that need the full TDto or the rounding code, so that
 * Fields.h can do without both headers.
 */
#include "data/Fields.h"

#include "data/Dto.h"
#include "foundation/Calculo.h"

namespace FieldDetail {

// A field without a parent has no state to forbid the change.
bool ParentAcceptsValues(const TDto *aParent) { return !aParent || aParent->State() != TState::Excluded; }

void AdvanceParentState(TDto *aParent)
{
    if (aParent) aParent->ChangeState();
}

Currency RoundAmount(Currency aValue, qint16 aQtdeDecimals) { return TCalculo::Arredondamento(aValue, aQtdeDecimals); }

bool BooleanFromSQL(const Variant &aValue)
{
    switch (aValue.kind()) {
    // Case is ignored, so "s" is true too; any other text, even an empty one, is false rather than
    // an error.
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
    // Runs while the base constructor's arguments are evaluated, so a refused field never reaches
    // TBaseField with its parent.
    if (aKeyField == TKeyField::PrimaryKey) throw ENotImplemented(QString::fromUtf8(aRefusal));
    return aParent;
}

}  // namespace FieldDetail
