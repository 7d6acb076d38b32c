/*
 * Builds and runs the SQL that moves data objects between memory and their table. Reads go from a
 * list of select lines through ReadRows, which fills one new object per row; writes start at
 * PostDto, which picks insert, update or delete by the object's state. The recorded values tie the
 * two together: a successful read, insert or update refreshes them, and the next update uses them
 * to find the changed columns and the row. Failures are turned into messages in the result instead
 * of leaving as exceptions, except in RepetirInsert, which passes on errors other than duplicates.
 */
#include "data/Blo.h"

#include "data/ColumnValue.h"
#include "foundation/Helpers.h"
#include "foundation/MotivoFalha.h"
#include "foundation/SqlQuote.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/os/Pause.h"

namespace {

bool IsSelected(TKeyField k) { return k == TKeyField::AutoInc || k == TKeyField::PrimaryKey || k == TKeyField::Normal; }

// A ForeignField column is missing from the default select, yet ReadRows asks the query for it by
// name, so a class with such fields needs a select that supplies them.
bool IsRead(TKeyField k) { return IsSelected(k) || k == TKeyField::ForeignField; }

bool IsKey(TKeyField k) { return k == TKeyField::AutoInc || k == TKeyField::PrimaryKey; }

QString Quoted(const QString &identifier) { return QLatin1Char('`') + identifier + QLatin1Char('`'); }

// The fields with a column name, in visit order.
template <class F>
void ForEachColumn(const TDto &aDto, F f)
{
    for (const TDto::TProperty &p : aDto.Properties())
        if (!p.Field->FieldName().isEmpty()) f(*p.Field);
}

QString RowGone(const QString &table)
{
    return table + QStringLiteral(": O registro não foi encontrado; foi alterado ou excluído em outra estação.");
}

}  // namespace

TBLOBase::TBLOBase(TFDConnection *aConector, QString aTableName)
    : fConector(aConector), fTableName(std::move(aTableName))
{
}

// Goes by the variant's own kind. Null gives an empty text, which would leave a broken condition,
// so FilteredSelect refuses it beforehand.
QString TBLOBase::FilterValueToSQL(const Variant &aValue)
{
    switch (aValue.kind()) {
    case Variant::Kind::Integer: return QString::number(aValue.toInt64());
    case Variant::Kind::Currency: return aValue.toCurrency().toSql();
    // Fifteen significant digits hide binary noise: 0.30000000000000004 is written as 0.3.
    case Variant::Kind::Double: return QString::number(aValue.toDouble(), 'g', 15);
    case Variant::Kind::Boolean: return FieldValueToSQL(TFieldType::Boolean, aValue);
    case Variant::Kind::DateTime: return FieldValueToSQL(TFieldType::DateTime, aValue);
    case Variant::Kind::String: return QuotedSQL(aValue.toString());
    case Variant::Kind::Null: break;
    }
    return QString();
}

// Dates become text here because a date-time variant would be written with its time of day; a Date
// field has to be compared as 'yyyy-mm-dd' alone.
Variant TBLOBase::FilterValueOf(const TBaseField &aField)
{
    const Variant v = aField.GetValue();
    switch (aField.FieldType()) {
    case TFieldType::Enum:
    case TFieldType::Integer: return Variant(v.toInt());
    case TFieldType::String: return Variant(v.toString());
    case TFieldType::Int64: return Variant(v.toInt64());
    case TFieldType::Currency: return Variant(v.toCurrency());
    case TFieldType::Boolean: return Variant(v.toBool());
    case TFieldType::Date: return Variant(TDateTimeHelperEx::ToStr(v.toDateTime(), QStringLiteral("yyyy-mm-dd")));
    case TFieldType::Time: return Variant(TDateTimeHelperEx::ToStr(v.toDateTime(), QStringLiteral("hh:nn:ss")));
    case TFieldType::DateTime: return Variant(TDateTimeHelperEx::ToStr(v.toDateTime(), QStringLiteral("yyyy-mm-dd hh:nn:ss")));
    case TFieldType::Unknown: break;
    }
    return Variant();
}

QStringList TBLOBase::DefaultSelectOf(const TDto &aSample) const
{
    QStringList lines{QStringLiteral("SELECT")};
    ForEachColumn(aSample, [&](const TBaseField &f) {
        if (IsSelected(f.KeyField())) lines << QStringLiteral("  %1.%2,").arg(fTableName, f.FieldName());
    });
    // With no column selected the last line is SELECT itself, which must not lose its final
    // letter.
    if (lines.size() > 1) lines.last().chop(1);
    lines << QStringLiteral("FROM ") + fTableName;
    return lines;
}

// Joins equality conditions with AND: filters a = 1 and b = 'x' add the lines WHERE, a = 1 and AND
// b = 'x'. Column names enter the text as given. An empty filter list is refused, so a filtered
// select never turns into a read of the whole table. On false, aLines may be half built and must
// not be run.
bool TBLOBase::FilteredSelect(const QStringList &aDefaultSelect, const std::vector<TFiltro> &aFilters,
                              QStringList &aLines, QString &aMensage) const
{
    if (aFilters.empty()) {
        aMensage = QStringLiteral("Informe no mínimo um filtro.");
        return false;
    }
    aLines = aDefaultSelect;
    aLines << QStringLiteral("WHERE");
    bool first = true;
    for (const TFiltro &f : aFilters) {
        // In SQL a comparison with NULL matches no row, so a missing value is reported instead of
        // giving an empty list.
        if (f.second.isNull()) {
            aMensage = QStringLiteral("Informe o valor do filtro.");
            return false;
        }
        aLines << (first ? QStringLiteral("  ") : QStringLiteral("  AND ")) + f.first + QStringLiteral(" = ") +
                      FilterValueToSQL(f.second);
        first = false;
    }
    return true;
}

bool TBLOBase::ReadRows(const QStringList &aSQL, const std::function<std::unique_ptr<TDto>()> &aCreate,
                        const std::function<void(std::unique_ptr<TDto>)> &aAdd, QString &aMensage) const
{
    QString lastField;
    try {
        TFDQuery query(fConector);
        query.SQL.Assign(aSQL);
        query.Open();
        for (; !query.Eof(); query.Next()) {
            std::unique_ptr<TDto> dto = aCreate();
            for (const TDto::TProperty &p : dto->Properties()) {
                TBaseField &f = *p.Field;
                if (f.FieldName().isEmpty() || !IsRead(f.KeyField())) continue;
                // Remembered outside the try so that an error while reading a column is reported
                // as table.column.
                lastField = f.FieldName();
                TField &column = query.FieldByName(f.FieldName());
                // A NULL column is skipped, so the field keeps the state aCreate gave it; a newly
                // built field is already null.
                if (!column.IsNull()) f.SetValueBySQL(ReadColumn(column, f.FieldType()));
            }
            // Later errors on this row, or on moving to the next one, do not belong to a column
            // and are reported under the table alone.
            lastField.clear();
            dto->SetRecordedValues();
            aAdd(std::move(dto));
        }
        return true;
    } catch (const Exception &e) {
        aMensage = fTableName + (lastField.isEmpty() ? QString() : QLatin1Char('.') + lastField) +
                   QStringLiteral(": ") + MotivoDaFalha(e);
        return false;
    }
}

bool TBLOBase::HasDto(const TDto *aDto, TReturnBoolean &aResult) const
{
    // The result is set to failure even when there is an object, with an empty message. The
    // writing methods rely on this: on an early exit they fill in only Mensage.
    aResult = TReturnBoolean::Falha(aDto ? QString() : fTableName + QStringLiteral(": Nenhum registro informado"));
    return aDto != nullptr;
}

qint64 TBLOBase::Execute(const QString &aSql) const
{
    TFDQuery query(fConector);
    query.SQL.SetText(aSql);
    query.ExecSQL();
    return query.RowsAffected();
}

bool TBLOBase::WriteRow(const QString &aSql, TReturnBoolean &aResult, bool aRowMustExist)
{
    try {
        // The connection counts matched rows, so a row written with its own values still counts;
        // none means the row was removed or re-keyed on another station. A delete that finds the
        // row gone has what it asked for.
        if (Execute(aSql) == 0 && aRowMustExist) {
            aResult.Mensage = RowGone(fTableName);
            return false;
        }
    } catch (const Exception &e) {
        aResult.Mensage = fTableName + QStringLiteral(": ") + MotivoDaFalha(e);
        return false;
    }
    // Set only after the statement ran. The callers clear it first, so SQL is empty after a failed
    // write.
    fSql = aSql;
    aResult = TReturnBoolean::Sucesso(true);
    return true;
}

void TBLOBase::PostDto(TDto *aDto, TReturnBoolean &aResult)
{
    aResult.Clear();
    if (!HasDto(aDto, aResult)) return;
    switch (aDto->State()) {
    // A New object is inserted just like one marked Insert.
    case TState::New:
    case TState::Insert: InsertDto(aDto, aResult); return;
    case TState::Update: UpdateDto(aDto, aResult); return;
    case TState::Delete: DeleteDto(aDto, aResult); return;
    case TState::Ready:
    case TState::Excluded: break;
    }
    aResult = TReturnBoolean::Sucesso(true);
}

// Five attempts have four pauses between them, so a persistent duplicate costs about 2 seconds of
// waiting before false comes back.
bool TBLOBase::RepetirInsert(const std::function<void()> &aTentativa)
{
    for (int tentativa = 1;; ++tentativa) {
        try {
            aTentativa();
            return true;
        } catch (const EFDDBEngineException &e) {
            // The message text is the only test, and it is the same for every unique index, so a
            // repeated value in another unique column also goes through all the attempts.
            if (!e.Message().contains(QLatin1String("Duplicate entry"))) throw;
            if (tentativa == TentativasInsert) return false;
            Pause::Sleep(PausaEntreTentativasMs);
        }
    }
}

void TBLOBase::InsertDto(TDto *aDto, TReturnBoolean &aResult)
{
    if (!HasDto(aDto, aResult)) return;
    fSql.clear();
    try {
        QString sql;
        bool semCampos = false;
        // The column and value lists are built inside the attempt because a fresh key changes the
        // statement; building them once outside would send the same duplicate again.
        const bool inserido = RepetirInsert([&] {
            QStringList columns, values;
            for (const TDto::TProperty &p : aDto->Properties()) {
                TBaseField &f = *p.Field;
                if (f.FieldName().isEmpty() || !IsSelected(f.KeyField()) || f.FieldType() == TFieldType::Unknown) continue;
                // A numeric AutoInc field always gets a new key, whatever it held before. An
                // AutoInc field of another kind is treated as a key supplied by the caller.
                const bool drawsKey = f.KeyField() == TKeyField::AutoInc &&
                                      (f.FieldType() == TFieldType::Integer || f.FieldType() == TFieldType::Int64);
                if (drawsKey) {
                    TFDQuery key(fConector);
                    key.SQL.SetText(QStringLiteral("SELECT getId(%1) AS id").arg(QuotedSQL(fTableName)));
                    key.Open();
                    // Sets the key without telling the listener or changing the object's state.
                    // The object keeps the drawn key even if the insert then fails.
                    f.SetValueBySQL(Variant(key.FieldByName(QStringLiteral("id")).AsInt64()));
                } else if (f.IsNull()) {
                    // A null field is left out of the statement, so the column takes the default
                    // of the table.
                    continue;
                }
                columns << Quoted(f.FieldName());
                values << f.GetValueToSQL();
            }
            if (columns.isEmpty()) {
                // Returning normally counts as a successful attempt for RepetirInsert, so this
                // flag is what tells an insert without columns from one that ran.
                semCampos = true;
                return;
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(fTableName, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
            Execute(sql);
        });
        if (semCampos) {
            aResult.Mensage = fTableName + QStringLiteral(": Não existem campos para inserir");
            return;
        }
        if (!inserido) {
            aResult.Mensage = fTableName + QStringLiteral(": Tabela em Processamento, tente novamente");
            return;
        }
        // Only now do the values count as stored; later updates compare against them.
        aDto->SetRecordedValues();
        fSql = sql;
        aResult = TReturnBoolean::Sucesso(true);
    } catch (const Exception &e) {
        aResult.Mensage = fTableName + QStringLiteral(": ") + MotivoDaFalha(e);
    }
}

void TBLOBase::UpdateDto(TDto *aDto, TReturnBoolean &aResult)
{
    if (!HasDto(aDto, aResult)) return;
    fSql.clear();
    QStringList sets, wheres;
    ForEachColumn(*aDto, [&](const TBaseField &f) {
        if (!IsSelected(f.KeyField())) return;
        // A null field is written as NULL at every update, whether or not it was null before.
        if (f.IsNull()) sets << Quoted(f.FieldName()) + QStringLiteral(" = NULL");
        else if (f.RecordedIsNull() || f.GetValueToSQL() != f.GetRecordedValueToSQL())
            sets << Quoted(f.FieldName()) + QStringLiteral(" = ") + f.GetValueToSQL();
        // The recorded key finds the row even when the key itself was changed: from 7 to 8 it
        // gives SET `id` = 8 WHERE `id` = 7.
        if (IsKey(f.KeyField())) wheres << Quoted(f.FieldName()) + QStringLiteral(" = ") + f.GetRecordedValueToSQL();
    });
    if (sets.isEmpty()) {
        // Nothing to write is not treated as an error: the result is a success that carries false
        // and an explanation.
        aResult = TReturnBoolean::Sucesso(false, fTableName + QStringLiteral(": Não existem campos para atualizar"));
        return;
    }
    if (wheres.isEmpty()) {
        aResult.Mensage = fTableName + QStringLiteral(": Não existem campos primários");
        return;
    }
    const QString sql = QStringLiteral("UPDATE ") + fTableName + QStringLiteral("\nSET\n") +
                        sets.join(QStringLiteral("\n,")) + QStringLiteral("\nWHERE\n") +
                        wheres.join(QStringLiteral("\nAND "));
    // After a failure the recorded values stay as they were, so the same changes are found again
    // at the next attempt. They are not turned back if the owner of the unit later rolls it back.
    if (WriteRow(sql, aResult)) aDto->SetRecordedValues();
}

void TBLOBase::DeleteDto(TDto *aDto, TReturnBoolean &aResult)
{
    if (!HasDto(aDto, aResult)) return;
    fSql.clear();
    QStringList wheres;
    ForEachColumn(*aDto, [&](const TBaseField &f) {
        // Uses the current key, unlike the update, which looks for the recorded one.
        if (IsKey(f.KeyField())) wheres << Quoted(f.FieldName()) + QStringLiteral(" = ") + f.GetValueToSQL();
    });
    // Without this check an object with no key column would produce a DELETE with an empty
    // condition.
    if (wheres.isEmpty()) {
        aResult.Mensage = fTableName + QStringLiteral(": Não existem campos primários");
        return;
    }
    const QString sql = QStringLiteral("DELETE FROM ") + fTableName + QStringLiteral("\nWHERE\n") +
                        wheres.join(QStringLiteral("\nAND "));
    // With false, a row that no longer exists counts as deleted. The state Excluded then makes a
    // further Post succeed without running anything.
    if (WriteRow(sql, aResult, false)) aDto->SetState(TState::Excluded);
}
