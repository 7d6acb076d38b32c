/*
 * Does for a whole row what its field objects do singly: clearing, recording, lookup and JSON
 * output. These operations walk fProperties, which RegisterFields fills while the constructors
 * run, so a field not registered is skipped by all of them. The row's fState is kept apart from
 * the fields' null flags and moves through ChangeState, SetForDeleting and SetRecordedValues.
 */
#include "data/Dto.h"

#include "platform/values/Exception.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace {

// A JSON string literal, escapes and all.
QString jsonString(const QString &text)
{
    // Qt escapes strings only as part of a document, so the text goes into a one-element array and
    // the brackets are cut off: ["a"] becomes "a".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString jsonValue(const TBaseField &field)
{
    switch (field.FieldType()) {
    case TFieldType::Boolean: return field.GetValue().toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case TFieldType::String: return jsonString(field.GetValue().toString());
    case TFieldType::Date:
    case TFieldType::Time:
    case TFieldType::DateTime: {
        const QString literal = field.GetValueToSQL();  // 'yyyy-mm-dd ...'
        // The SQL quotes come off first, or they would end up inside the JSON string.
        return jsonString(literal.mid(1, literal.size() - 2));
    }
    default: return field.GetValueToSQL();
    }
}

}  // namespace

TDto::TDto() : fOnCalFields(&TDto::CalcFields) {}

void TDto::CalcFields(TDataSet &) {}

void TDto::RegisterFields(std::initializer_list<TProperty> aOwnFields)
{
    // Inserting at the front puts later registrations first: a base with {x}, then a derived class
    // with {a, b}, gives a, b, x.
    fProperties.insert(fProperties.begin(), aOwnFields.begin(), aOwnFields.end());
}

QString TDto::ToString() const
{
    if (fProperties.empty()) throw Exception(QStringLiteral("TDto.ToString: %1 não tem campos").arg(ClassName()));
    const TBaseField *first = fProperties.front().Field;
    return first->IsNull() ? QString() : first->ToString();
}

void TDto::SetNotNull()
{
    for (const TProperty &p : fProperties) p.Field->SetNotNull();
}

void TDto::Clear()
{
    // ClearValue is not SetIsNull: a TCustomField ends up holding its default and counting as not
    // null.
    for (const TProperty &p : fProperties) p.Field->ClearValue();
}

void TDto::ChangeState()
{
    if (fState == TState::New) fState = TState::Insert;
    else if (fState == TState::Ready) fState = TState::Update;
}

void TDto::SetForDeleting()
{
    if (fState != TState::New && fState != TState::Excluded) fState = TState::Delete;
}

void TDto::SetRecordedValues()
{
    for (const TProperty &p : fProperties) p.Field->RecordValue();
    fState = TState::Ready;
}

QString TDto::ToJSON() const
{
    QStringList members;
    for (const TProperty &p : fProperties) {
        if (p.Field->IsNull()) continue;
        members << jsonString(p.Field->FieldName()) + QLatin1Char(':') + jsonValue(*p.Field);
    }
    return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
}

TBaseField *TDto::PropertyField(const QString &aPropertyName) const
{
    for (const TProperty &p : fProperties)
        if (p.Name == aPropertyName) return p.Field;
    return nullptr;
}

TBaseField *TDto::FieldByName(const QString &aFieldName) const
{
    // The first match wins, so a concrete class's field hides a base class's field of the same
    // name.
    for (const TProperty &p : fProperties)
        if (p.Field->FieldName() == aFieldName) return p.Field;
    return nullptr;
}

QString TDto::ClassName() const
{
    // Dereferencing this gives the dynamic type, so a base-class call still names the concrete
    // class.
    const char *mangled = typeid(*this).name();
    int status = 0;
    char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromUtf8(status == 0 && demangled ? demangled : mangled);
    // __cxa_demangle allocates its result with malloc, so it is released with free; on failure the
    // pointer is null, which free accepts.
    std::free(demangled);
    const qsizetype scope = name.lastIndexOf(QLatin1String("::"));
    return scope < 0 ? name : name.mid(scope + 2);
}
