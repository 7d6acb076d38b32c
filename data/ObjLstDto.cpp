/*
 * Keeps an owning list of items and, when asked for at construction, an in-memory table that
 * mirrors it for a grid. A row and its item are joined by a key drawn from fRegId, kept in the
 * index column and in the item's fields, not by position. Adding or extracting an item, or
 * changing a field, writes to the table; a post or delete made in the table reaches the items
 * through its Before events. fOrigemOperacao marks the list's own writes so that they are not sent
 * back. Searches and sorting work on the items alone.
 */
#include "data/ObjLstDto.h"

#include "data/ColumnValue.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/MemTable.h"
#include "platform/values/Exception.h"

#include <algorithm>

namespace {

// The list's own writes into the mirror, which the mirror's events must not take for the user's.
class TOrigemGuard {
public:
    // Create one before the list writes to the table; the destructor puts Sem back on a return and
    // on an exception alike. The earlier value is not remembered, so a nested guard would end the
    // outer one's mark too soon.
    explicit TOrigemGuard(TOrigemOperacao &origem) : fOrigem(origem) { fOrigem = TOrigemOperacao::Lista; }
    ~TOrigemGuard() { fOrigem = TOrigemOperacao::Sem; }
    TOrigemGuard(const TOrigemGuard &) = delete;
    TOrigemGuard &operator=(const TOrigemGuard &) = delete;

private:
    TOrigemOperacao &fOrigem;
};

QString CalcColumn(const QString &fieldName) { return fieldName + QLatin1String("_calc"); }

bool IsMirrored(const TBaseField &f) { return !f.FieldName().isEmpty(); }

// Calculated columns get their values from OnCalcFields, never from the items.
bool IsStored(const TBaseField &f) { return IsMirrored(f) && f.KeyField() != TKeyField::Calculated; }

bool IsDateKind(TFieldType kind)
{
    return kind == TFieldType::Date || kind == TFieldType::Time || kind == TFieldType::DateTime;
}

TFieldDataType ColumnType(const TBaseField &f)
{
    // An enumeration is stored as its number, while its name goes to the separate "_calc" text
    // column. A string of 999 is still a plain text column; from 1000 on it becomes a memo.
    switch (f.FieldType()) {
    case TFieldType::Enum:
    case TFieldType::Integer: return ftInteger;
    case TFieldType::String: return f.MaxSize() >= 1000 ? ftMemo : ftString;
    case TFieldType::Int64: return ftLargeint;
    case TFieldType::Currency: return ftCurrency;
    case TFieldType::Boolean: return ftBoolean;
    case TFieldType::Date: return ftDate;
    case TFieldType::Time: return ftTime;
    case TFieldType::DateTime: return ftDateTime;
    case TFieldType::Unknown: break;
    }
    return ftString;
}

// Caption, width, visibility and format of the column that shows a field.
void Present(TField &column, const TBaseField &f)
{
    const QString label = f.DisplayField().isEmpty() ? f.FieldName() : f.DisplayField();
    column.DisplayLabel = label;
    // The column is at least as wide as its caption, and a long field is held to 50 unless the
    // caption is longer: size 2 under a caption of 10 letters gives 10, size 120 under the same
    // caption gives 50.
    column.DisplayWidth = f.MaxSize() < label.size() ? int(label.size()) : std::min(f.MaxSize(), 50);
    column.Visible = !f.DisplayField().isEmpty();
    // Two decimals give "0.00"; a negative count is taken as zero.
    if (f.FieldType() == TFieldType::Currency)
        column.DisplayFormat = QStringLiteral("0.") + QString(std::max<int>(f.QtdeDecimals(), 0), QLatin1Char('0'));
}

// The value of a field into its column (and an enumeration's name into its "_calc" column), null
// or not; only a zero date leaves the column empty.
void WriteColumn(TDataSet &table, const TBaseField &f)
{
    TField &column = table.FieldByName(f.FieldName());
    if (f.FieldType() == TFieldType::Enum) table.FieldByName(CalcColumn(f.FieldName())).AsString = f.ToString();
    if (IsDateKind(f.FieldType()) && f.GetValue().toDateTime().IsZero()) {
        column.Clear();
        return;
    }
    column.AsVariant = f.GetValue();
}

}  // namespace

TObjLstDtoBase::TObjLstDtoBase(TCreate aCreate, bool aCreateDataSet) : fCreate(std::move(aCreate))
{
    // The sample lives only until BuildMirror returns, so nothing there may keep a pointer to its
    // fields. The member fCreate is called because aCreate has already been moved from.
    if (aCreateDataSet) BuildMirror(*fCreate());
}

TObjLstDtoBase::~TObjLstDtoBase() = default;

// Columns and handlers are set before CreateDataSet, captions and visibility after it, on the
// finished columns. The handlers capture this, so the list must stay at its address while the
// table lives.
void TObjLstDtoBase::BuildMirror(const TDto &aSample)
{
    fFDM = std::make_unique<TFDMemTable>();
    fFDM->SetName(QStringLiteral("fdm") + aSample.ClassName());
    fFDM->AddField(QLatin1String(IndexFieldName), ftLargeint);
    for (const TDto::TProperty &p : aSample.Properties()) {
        const TBaseField &f = *p.Field;
        if (!IsMirrored(f)) continue;
        const TFieldKind kind = f.KeyField() == TKeyField::Calculated ? fkCalculated : fkData;
        if (f.FieldType() == TFieldType::Enum)
            fFDM->AddField(CalcColumn(f.FieldName()), ftString, std::max<int>(f.MaxSize(), 0), kind);
        // Only a string of 1 to 999 passes its length on; a memo, a string without a positive
        // maximum and the other types pass 0.
        const int size = f.FieldType() == TFieldType::String && f.MaxSize() > 0 && f.MaxSize() < 1000 ? f.MaxSize() : 0;
        fFDM->AddField(f.FieldName(), ColumnType(f), size, kind);
    }
    fOnCalFields = aSample.OnCalcFields();
    fFDM->OnCalcFields = [this](TDataSet &table) {
        if (fOnCalFields) fOnCalFields(table);
    };
    fFDM->BeforePost = [this](TDataSet &table) {
        // Without this return, the row posted by Mirror would be taken for one entered in the
        // grid, and a second item would be created for it.
        if (fOrigemOperacao == TOrigemOperacao::Lista) return;
        if (table.State() == dsInsert) RowInsertedInGrid(table);
        else RowEditedInGrid(table);
    };
    fFDM->BeforeDelete = [this](TDataSet &table) {
        if (fOrigemOperacao != TOrigemOperacao::Lista) RowDeletedInGrid(table);
    };
    fFDM->CreateDataSet();

    TField &index = fFDM->FieldByName(QLatin1String(IndexFieldName));
    index.DisplayLabel = QString();
    index.Visible = false;
    for (const TDto::TProperty &p : aSample.Properties()) {
        const TBaseField &f = *p.Field;
        if (!IsMirrored(f)) continue;
        if (f.FieldType() == TFieldType::Enum) {
            Present(fFDM->FieldByName(CalcColumn(f.FieldName())), f);
            fFDM->FieldByName(f.FieldName()).Visible = false;
        } else {
            Present(fFDM->FieldByName(f.FieldName()), f);
        }
    }
}

// The key goes to every property, even one without a column, because ItemOfRow reads it from the
// first property, whichever that is. The callback is set on mirrored fields alone, as the others
// have nothing to update.
void TObjLstDtoBase::Attach(TDto &aItem, qint64 aKey)
{
    for (const TDto::TProperty &p : aItem.Properties()) {
        p.Field->SetRegId(aKey);
        if (IsMirrored(*p.Field))
            p.Field->SetOnUpdateDataSetField(
                [this](qint64 id, const QString &name, const Variant &value, const QString &enumText) {
                    FieldChanged(id, name, value, enumText);
                });
    }
}

// An item leaving the list must not write into a mirror that may be gone.
void TObjLstDtoBase::Detach(TDto &aItem)
{
    for (const TDto::TProperty &p : aItem.Properties()) p.Field->SetOnUpdateDataSetField({});
}

// Appends the item's row under a fresh key. A failure cancels the half-filled row and passes the
// exception on; the key it drew is not used again.
void TObjLstDtoBase::Mirror(TDto &aItem)
{
    TOrigemGuard guard(fOrigemOperacao);
    fFDM->Append();
    try {
        const qint64 key = ++fRegId;
        fFDM->FieldByName(QLatin1String(IndexFieldName)).AsInt64 = key;
        Attach(aItem, key);
        for (const TDto::TProperty &p : aItem.Properties())
            if (IsStored(*p.Field)) WriteColumn(*fFDM, *p.Field);
        fFDM->Post();
    } catch (...) {
        fFDM->Cancel();
        throw;
    }
}

bool TObjLstDtoBase::LocateRow(qint64 aKey) const
{
    return fFDM->Locate(QLatin1String(IndexFieldName), Variant(aKey));
}

// Searches the items one by one for the key. An item without properties carries no key and is
// never found here.
TDto *TObjLstDtoBase::ItemOfRow(qint64 aKey) const
{
    for (const auto &item : fItems)
        if (!item->Properties().empty() && item->Properties().front().Field->RegId() == aKey) return item.get();
    return nullptr;
}

// Receives a field's new value through the callback set by Attach and writes it to the item's row.
// That row is looked up by key and is left as the table's current one. A missing row, or a column
// that is absent or calculated, is passed over silently.
void TObjLstDtoBase::FieldChanged(qint64 aRegId, const QString &aFieldName, const Variant &aValue,
                                  const QString &enumToString)
{
    if (!fFDM) return;
    TOrigemGuard guard(fOrigemOperacao);
    if (!LocateRow(aRegId)) return;
    TField *column = fFDM->FindField(aFieldName);
    if (!column || column->FieldKind() == fkCalculated) return;
    fFDM->Edit();
    try {
        if (aValue.isNull()) column->Clear();
        else column->AsVariant = aValue;
        if (!enumToString.isEmpty()) fFDM->FieldByName(CalcColumn(aFieldName)).AsString = enumToString;
        fFDM->Post();
    } catch (...) {
        fFDM->Cancel();
        throw;
    }
}

// Runs before the post, so the key is part of the row when it is stored. Empty columns are
// skipped, which leaves the field as fCreate made it. When a value is refused, the new item is
// dropped and Abort stops the post, so that no row is left without an item.
void TObjLstDtoBase::RowInsertedInGrid(TDataSet &aTable)
{
    const qint64 key = ++fRegId;
    aTable.FieldByName(QLatin1String(IndexFieldName)).AsInt64 = key;
    fItems.push_back(fCreate());
    TDto &item = *fItems.back();
    try {
        Attach(item, key);
        for (const TDto::TProperty &p : item.Properties()) {
            TBaseField &f = *p.Field;
            if (!IsStored(f)) continue;
            TField &column = aTable.FieldByName(f.FieldName());
            if (!column.IsNull()) f.SetValueBySQL(ReadColumn(column, f.FieldType()));
        }
    } catch (const Exception &) {
        fItems.pop_back();
        Abort();
    }
}

void TObjLstDtoBase::RowEditedInGrid(TDataSet &aTable)
{
    try {
        TDto *item = ItemOfRow(aTable.FieldByName(QLatin1String(IndexFieldName)).AsInt64());
        if (!item) return;
        bool changed = false;
        for (const TDto::TProperty &p : item->Properties()) {
            TBaseField &f = *p.Field;
            if (!IsStored(f)) continue;
            TField &column = aTable.FieldByName(f.FieldName());
            // Compares with the value before the edit, so only changed cells reach the item;
            // retyping the same value counts as no change.
            if (column.OldValue() == column.AsVariant()) continue;
            // An emptied date cell is no date to write (it would read as 30/12/1899): the field
            // keeps its value.
            if (IsDateKind(f.FieldType()) && column.IsNull()) continue;
            f.SetValueBySQL(ReadColumn(column, f.FieldType()));
            if (f.FieldType() == TFieldType::Enum) aTable.FieldByName(CalcColumn(f.FieldName())).AsString = f.ToString();
            changed = true;
        }
        // Called once for the row, after its fields are written, and not at all for a post that
        // changed nothing.
        if (changed) item->ChangeState();
    } catch (const Exception &) {
        Abort();
    }
}

void TObjLstDtoBase::RowDeletedInGrid(TDataSet &aTable)
{
    try {
        TDto *item = ItemOfRow(aTable.FieldByName(QLatin1String(IndexFieldName)).AsInt64());
        // A row without an item gives a null pointer, for which IndexOf returns -1; the row is
        // then deleted with nothing to drop from the list.
        const int index = IndexOf(item);
        if (index < 0) return;
        // Must come before the erase, which frees the item and would leave fRegistro pointing at
        // it.
        if (fRegistro == item) fRegistro = nullptr;
        fItems.erase(fItems.begin() + index);
    } catch (const Exception &) {
        Abort();
    }
}

TDto *TObjLstDtoBase::ObjectOfCurrentRow() const
{
    if (!fFDM || fFDM->IsEmpty()) return nullptr;
    return ItemOfRow(fFDM->FieldByName(QLatin1String(IndexFieldName)).AsInt64());
}

void TObjLstDtoBase::CheckIndex(int aIndex, const char *aOperation) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw Exception(QStringLiteral("TObjLstDto.%1: índice fora da lista (%2)").arg(QLatin1String(aOperation)).arg(aIndex));
}

TDto *TObjLstDtoBase::ItemAt(int aIndex) const
{
    CheckIndex(aIndex, "Items");
    return fItems[size_t(aIndex)].get();
}

int TObjLstDtoBase::IndexOf(const TDto *aItem) const
{
    for (size_t i = 0; i < fItems.size(); ++i)
        if (fItems[i].get() == aItem) return int(i);
    return -1;
}

int TObjLstDtoBase::AddItem(std::unique_ptr<TDto> aItem)
{
    fItems.push_back(std::move(aItem));
    if (fFDM) Mirror(*fItems.back());
    return Count() - 1;
}

// An index equal to Count() appends. The item is added at the end and then rotated into place: X
// inserted at 1 into A B C goes from A B C X to A X B C. Its row stays last in the table, which
// does no harm to the link, as that goes by key.
void TObjLstDtoBase::InsertItem(int aIndex, std::unique_ptr<TDto> aItem)
{
    if (aIndex < 0 || aIndex > Count())
        throw Exception(QStringLiteral("TObjLstDto.Insert: índice fora da lista (%1)").arg(aIndex));
    AddItem(std::move(aItem));
    std::rotate(fItems.begin() + aIndex, fItems.end() - 1, fItems.end());
}

// Hands the item over to the caller, or returns nullptr when it is not in the list. The row is
// deleted under the guard; otherwise RowDeletedInGrid would erase and free the item first, and the
// index would point at its neighbour or past the end. Detach comes last, so that the item can
// outlive the list.
std::unique_ptr<TDto> TObjLstDtoBase::ExtractItem(const TDto *aItem)
{
    const int index = IndexOf(aItem);
    if (index < 0) return nullptr;
    if (fFDM && !fItems[size_t(index)]->Properties().empty()) {
        TOrigemGuard guard(fOrigemOperacao);
        if (LocateRow(fItems[size_t(index)]->Properties().front().Field->RegId())) fFDM->Delete();
    }
    std::unique_ptr<TDto> item = std::move(fItems[size_t(index)]);
    fItems.erase(fItems.begin() + index);
    if (fRegistro == item.get()) fRegistro = nullptr;
    Detach(*item);
    return item;
}

void TObjLstDtoBase::DeleteItem(int aIndex)
{
    CheckIndex(aIndex, "Delete");
    // The returned owner is not kept, which frees the item here.
    ExtractItem(fItems[size_t(aIndex)].get());
}

int TObjLstDtoBase::RemoveItem(const TDto *aItem)
{
    const int index = IndexOf(aItem);
    // An item outside the list gives -1, on which DeleteItem throws, whereas ExtractItem answers
    // the same case with nullptr.
    DeleteItem(index);
    return index;
}

void TObjLstDtoBase::ClearItems()
{
    fRegistro = nullptr;
    fItems.clear();
    if (fFDM) fFDM->EmptyDataSet();
}

// Returns the first item whose property equals the value; items without such a property are
// skipped.
TDto *TObjLstDtoBase::FindItem(const QString &aPropertyName, const Variant &aValue) const
{
    for (const auto &item : fItems) {
        const TBaseField *field = item->PropertyField(aPropertyName);
        if (field && field->SameValue(aValue)) return item.get();
    }
    return nullptr;
}

// Translates a field name into a property name with the first item as the model, so aField need
// not belong to an item of this list. An empty list gives an empty name, which the callers treat
// as nothing found.
QString TObjLstDtoBase::PropertyOf(const TBaseField &aField) const
{
    if (fItems.empty()) return QString();
    for (const TDto::TProperty &p : fItems.front()->Properties())
        if (p.Field->FieldName() == aField.FieldName()) return p.Name;
    return QString();
}

TDto *TObjLstDtoBase::FindItem(const TBaseField &aCampo, const Variant &aValue) const
{
    const QString property = PropertyOf(aCampo);
    return property.isEmpty() ? nullptr : FindItem(property, aValue);
}

// Compares as text and leaves the first match in fRegistro, or null when there is none. A partial
// key matches anywhere in the text, not just at its start: "nan" finds "banana". aKeyFields is
// taken as one property name.
bool TObjLstDtoBase::LocateItem(const QString &aKeyFields, const Variant &aKeyValues, TLocateOptions aOptions)
{
    const bool anyCase = aOptions & loCaseInsensitive;
    const bool partial = aOptions & loPartialKey;
    const QString key = anyCase ? aKeyValues.toString().toUpper() : aKeyValues.toString();
    fRegistro = nullptr;
    for (const auto &item : fItems) {
        const TBaseField *field = item->PropertyField(aKeyFields);
        if (!field) continue;
        const QString text = anyCase ? field->GetValue().toString().toUpper() : field->GetValue().toString();
        if (partial ? text.contains(key) : text == key) {
            fRegistro = item.get();
            return true;
        }
    }
    return false;
}

void TObjLstDtoBase::SortItems(const QString &aPropertyName, TOrdem aOrdem)
{
    if (fItems.empty()) return;
    // All items are checked before the first move, because the comparison below dereferences the
    // property unchecked; a failure thus leaves the order untouched.
    for (const auto &item : fItems)
        if (!item->PropertyField(aPropertyName))
            throw Exception(QStringLiteral("TObjLstDto.Sort: %1 não tem a propriedade %2").arg(item->ClassName(), aPropertyName));
    // Equal items keep their relative order in both directions, since descending tests c > 0
    // instead of reversing the result. The table's rows are not moved.
    std::stable_sort(fItems.begin(), fItems.end(), [&](const auto &a, const auto &b) {
        const int c = a->PropertyField(aPropertyName)->CompareValue(*b->PropertyField(aPropertyName));
        return aOrdem == TOrdem::Crescente ? c < 0 : c > 0;
    });
}

void TObjLstDtoBase::SortItems(const TBaseField &aField, TOrdem aOrdem)
{
    const QString property = PropertyOf(aField);
    // A field the first item does not know leaves the order as it is, while an unknown property
    // name given directly throws.
    if (!property.isEmpty()) SortItems(property, aOrdem);
}
