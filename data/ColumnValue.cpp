/*
 * Picks the typed accessor of a data-set column by the field's kind, so that the Variant arrives
 * in a form the field can take.
 */
#include "data/ColumnValue.h"

#include "platform/db/Field.h"

Variant ReadColumn(TField &aColumn, TFieldType aKind)
{
    switch (aKind) {
    case TFieldType::Enum:
    case TFieldType::Integer: return Variant(aColumn.AsInteger());
    case TFieldType::String: return Variant(aColumn.AsString());
    case TFieldType::Boolean:
        // The column's own type decides here, since a Boolean field may sit on a native boolean or
        // on text.
        return aColumn.DataType() == ftBoolean ? Variant(aColumn.AsBoolean()) : Variant(aColumn.AsString());
    case TFieldType::Int64: return Variant(aColumn.AsInt64());
    case TFieldType::Currency: return Variant(aColumn.AsCurrency());
    case TFieldType::Date:
    case TFieldType::Time:
    case TFieldType::DateTime: return Variant(aColumn.AsDateTime());
    case TFieldType::Unknown: break;
    }
    return Variant();
}
