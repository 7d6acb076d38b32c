#include "data/ObjLstDto.h"

#include "platform/values/Exception.h"

#include <algorithm>

TObjLstDtoBase::~TObjLstDtoBase() = default;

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
    return Count() - 1;
}

void TObjLstDtoBase::InsertItem(int aIndex, std::unique_ptr<TDto> aItem)
{
    if (aIndex < 0 || aIndex > Count())
        throw Exception(QStringLiteral("TObjLstDto.Insert: índice fora da lista (%1)").arg(aIndex));
    AddItem(std::move(aItem));
    std::rotate(fItems.begin() + aIndex, fItems.end() - 1, fItems.end());
}

std::unique_ptr<TDto> TObjLstDtoBase::ExtractItem(const TDto *aItem)
{
    const int index = IndexOf(aItem);
    if (index < 0) return nullptr;
    std::unique_ptr<TDto> item = std::move(fItems[size_t(index)]);
    fItems.erase(fItems.begin() + index);
    if (fRegistro == item.get()) fRegistro = nullptr;
    return item;
}

void TObjLstDtoBase::DeleteItem(int aIndex)
{
    CheckIndex(aIndex, "Delete");
    ExtractItem(fItems[size_t(aIndex)].get());
}

int TObjLstDtoBase::RemoveItem(const TDto *aItem)
{
    const int index = IndexOf(aItem);
    DeleteItem(index);
    return index;
}

void TObjLstDtoBase::ClearItems()
{
    fRegistro = nullptr;
    fItems.clear();
}

TDto *TObjLstDtoBase::FindItem(const QString &aPropertyName, const Variant &aValue) const
{
    for (const auto &item : fItems) {
        const TBaseField *field = item->PropertyField(aPropertyName);
        if (field && field->SameValue(aValue)) return item.get();
    }
    return nullptr;
}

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

bool TObjLstDtoBase::LocateItem(const QString &aKeyFields, const Variant &aKeyValues, TLocateOptions aOptions)
{
    const bool anyCase = aOptions & int(TLocateOption::CaseInsensitive);
    const bool partial = aOptions & int(TLocateOption::PartialKey);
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
    for (const auto &item : fItems)
        if (!item->PropertyField(aPropertyName))
            throw Exception(QStringLiteral("TObjLstDto.Sort: %1 não tem a propriedade %2").arg(item->ClassName(), aPropertyName));
    std::stable_sort(fItems.begin(), fItems.end(), [&](const auto &a, const auto &b) {
        const int c = a->PropertyField(aPropertyName)->CompareValue(*b->PropertyField(aPropertyName));
        return aOrdem == TOrdem::Crescente ? c < 0 : c > 0;
    });
}

void TObjLstDtoBase::SortItems(const TBaseField &aField, TOrdem aOrdem)
{
    const QString property = PropertyOf(aField);
    if (!property.isEmpty()) SortItems(property, aOrdem);
}
