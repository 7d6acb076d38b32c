/*
 * Covers the single field, the unit a DTO is built from: its value, null flag, recorded and old
 * values, and how these are written as SQL, display text and key. Two ways in are set against each
 * other. SetValue rounds or cuts, compares with the current value, moves the parent's state and
 * calls the listener; SetValueBySQL checks the type of a database value, stores it unrounded and
 * leaves the state alone. Null is a flag beside the value, so a null field still has a value to
 * read.
 */
#include "data/Fields.h"
#include "data/tests/TestDtos.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

struct Heard {
    qint64 regId;
    QString fieldName;
    Variant value;
    QString enumText;
};

}  // namespace

TEST(Fields, NewFieldsAreNullExceptTheAutoIncKey)
{
    TTesteDto dto;
    EXPECT_FALSE(dto.IdTeste().IsNull());
    EXPECT_EQ(dto.IdTeste().Value(), 0);
    EXPECT_TRUE(dto.Nome().IsNull());
    EXPECT_TRUE(dto.Ativo().IsNull());
    EXPECT_TRUE(dto.Ativo().Value());  // the default
    EXPECT_EQ(dto.Nome().FieldType(), TFieldType::String);
    EXPECT_EQ(dto.Nome().MaxSize(), 45);
    EXPECT_EQ(dto.IdTeste().MaxSize(), 9);
    EXPECT_EQ(dto.Codigo().MaxSize(), 18);
    EXPECT_EQ(dto.Valor().MaxSize(), 19);
    EXPECT_EQ(dto.Valor().QtdeDecimals(), 2);
    EXPECT_EQ(dto.Tipo().FieldType(), TFieldType::Enum);
    EXPECT_EQ(dto.Tipo().MaxSize(), 20);
    EXPECT_EQ(dto.IdTeste().Parent(), &dto);
}

TEST(Fields, SettingANullFieldToItsValueIsAChange)
{
    TTesteDto dto;
    std::vector<Heard> heard;
    dto.Ativo().SetRegId(7);
    dto.Ativo().SetOnUpdateDataSetField([&](qint64 id, const QString &name, const Variant &v, const QString &e) {
        heard.push_back({id, name, v, e});
    });
    // Ativo already reads true by default but is null, so storing true has to count as a change;
    // otherwise neither the state nor the listener would learn of it.
    dto.Ativo().SetValue(true);
    EXPECT_FALSE(dto.Ativo().IsNull());
    EXPECT_EQ(dto.State(), TState::Insert);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].regId, 7);
    EXPECT_EQ(heard[0].fieldName, QStringLiteral("ativo"));
    EXPECT_EQ(heard[0].value, Variant(true));
    EXPECT_TRUE(heard[0].enumText.isEmpty());

    dto.Ativo().SetValue(true);  // not null now: the same value is no change
    EXPECT_EQ(heard.size(), 1u);
}

TEST(Fields, ListenerHearsTheEnumerationName)
{
    TTesteDto dto;
    QString name;
    Variant value;
    dto.Tipo().SetOnUpdateDataSetField([&](qint64, const QString &, const Variant &v, const QString &e) {
        value = v;
        name = e;
    });
    dto.Tipo().SetValue(TTipoNFCe::CartaoCredito);
    // The listener gets the ordinal, 3, as the value and the enumeration name as a separate text.
    EXPECT_EQ(value, Variant(3));
    EXPECT_EQ(name, QStringLiteral("CartaoCredito"));
}

TEST(Fields, TextIsCutToMaxSizeButComparedUncut)
{
    TTesteDto dto;
    TStringField curto(&dto, "c", "", 3, "", TKeyField::Normal);
    int changes = 0;
    curto.SetOnUpdateDataSetField([&](qint64, const QString &, const Variant &, const QString &) { ++changes; });
    curto.SetValue("abcdef");
    EXPECT_EQ(curto.Value(), QStringLiteral("abc"));
    // The stored "abc" is compared with the whole "abcdef", so the same call counts as a change
    // again. The old value is then the cut text left by the first call.
    curto.SetValue("abcdef");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(curto.OldValue(), QStringLiteral("abc"));
}

TEST(Fields, AmountsAreRoundedBySetValueOnly)
{
    TTesteDto dto;
    struct Case { const char *in, *out; };
    // A 5 exactly at the cut goes to the even neighbour: 2.345 gives 2.34, 2.355 gives 2.36. With
    // more behind the 5 it rounds up, so 2.3451 gives 2.35. The row 2.675 needs decimal amounts:
    // as a binary double it lies slightly below the half and would give 2.67.
    for (const Case &c : {Case{"2.345", "2.34"}, Case{"2.355", "2.36"}, Case{"2.3451", "2.35"}, Case{"-2.345", "-2.34"},
                          Case{"2.675", "2.68"}, Case{"10", "10"}}) {
        SCOPED_TRACE(c.in);
        dto.Valor().SetValue(Money(c.in));
        EXPECT_EQ(dto.Valor().Value(), Money(c.out));
    }
    // A database value keeps its four places although the field has two decimals.
    dto.Valor().SetValueBySQL(Variant(Money("1.2345")));
    EXPECT_EQ(dto.Valor().Value(), Money("1.2345"));
}

TEST(Fields, SqlLiteralsAndDisplayTexts)
{
    TTesteDto dto;
    dto.Nome().SetValue(QStringLiteral("D'Ávila \\ filho"));
    dto.Valor().SetValue(Money("12.5"));
    dto.Ativo().SetValue(false);
    dto.DtCadastro().SetValue(TDateTime::fromDate(QDate(2024, 3, 5)));
    dto.DhAlteracao().SetValue(TDateTime::fromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))));
    dto.Tipo().SetValue(TTipoNFCe::CartaoCredito);
    dto.IdTeste().SetValue(-42);
    dto.Codigo().SetValue(9000000000LL);

    struct Case { TBaseField *field; const char *sql, *text; };
    // SQL doubles quotes and backslashes and uses a decimal point and year-first dates; the
    // display text keeps the characters, uses a decimal comma and puts the day first. An
    // enumeration goes to SQL as its ordinal but is shown by name.
    for (const Case &c : {Case{&dto.Nome(), "'D''Ávila \\\\ filho'", "D'Ávila \\ filho"},
                          Case{&dto.Valor(), "12.5", "12,5"},
                          Case{&dto.Ativo(), "'N'", "N"},
                          Case{&dto.DtCadastro(), "'2024-03-05'", "05/03/2024"},
                          Case{&dto.DhAlteracao(), "'2024-03-05 14:07:09'", "05/03/2024 14:07:09"},
                          Case{&dto.Tipo(), "3", "CartaoCredito"},
                          Case{&dto.IdTeste(), "-42", "-42"},
                          Case{&dto.Codigo(), "9000000000", "9000000000"}}) {
        SCOPED_TRACE(c.field->FieldName().toStdString());
        EXPECT_EQ(c.field->GetValueToSQL(), QString::fromUtf8(c.sql));
        EXPECT_EQ(c.field->ToString(), QString::fromUtf8(c.text));
    }
    dto.Valor().SetValue(Money("-0.25"));
    EXPECT_EQ(dto.Valor().GetValueToSQL(), QStringLiteral("-0.25"));
    dto.Valor().SetValue(Money("10"));
    EXPECT_EQ(dto.Valor().GetValueToSQL(), QStringLiteral("10"));
    EXPECT_EQ(dto.IdTeste().ToKey(), QStringLiteral("[-42] "));
    // An unnamed ordinal of the enumeration shows its number.
    dto.Tipo().SetValueBySQL(Variant(6));
    EXPECT_EQ(dto.Tipo().ToString(), QStringLiteral("6"));
}

TEST(Fields, RecordedValueRendersSeparately)
{
    TTesteDto dto;
    // The recorded text stays apart from the current one, so both can be rendered. It is also what
    // the next SetValue leaves as the old value.
    dto.Nome().SetRecordedValue("antigo");
    dto.Nome().SetValue("novo");
    EXPECT_EQ(dto.Nome().GetRecordedValueToSQL(), QStringLiteral("'antigo'"));
    EXPECT_EQ(dto.Nome().GetValueToSQL(), QStringLiteral("'novo'"));
    EXPECT_EQ(dto.Nome().OldValue(), QStringLiteral("antigo"));
}

TEST(Fields, NullClearAndNew)
{
    TTesteDto dto;
    Variant heard = Variant(QStringLiteral("nada"));
    dto.Nome().SetOnUpdateDataSetField([&](qint64, const QString &, const Variant &v, const QString &) { heard = v; });
    dto.Nome().SetValue("x");
    // The state is already Insert here because of SetValue. SetIsNull tells the listener but must
    // not move the state.
    const TState before = dto.State();
    dto.Nome().SetIsNull();
    EXPECT_TRUE(dto.Nome().IsNull());
    EXPECT_TRUE(heard.isNull());
    EXPECT_EQ(dto.Nome().GetValueToSQL(), QStringLiteral("''"));  // the default, though null
    EXPECT_EQ(dto.State(), before);

    dto.Nome().ClearValue();
    EXPECT_FALSE(dto.Nome().IsNull());
    EXPECT_EQ(dto.Nome().Value(), QString());

    dto.Ativo().SetValue(false);
    // SetIsNew raises the null flag but leaves the value at false; it does not go back to the
    // default, true.
    dto.Ativo().SetIsNew();
    EXPECT_TRUE(dto.Ativo().IsNull());
    EXPECT_FALSE(dto.Ativo().Value());
    EXPECT_TRUE(dto.Ativo().DefaultValue());
}

TEST(Fields, ValuesFromTheDatabase)
{
    TTesteDto dto;
    for (const char *t : {"s", "S"}) {
        dto.Ativo().SetValueBySQL(Variant(t));
        EXPECT_TRUE(dto.Ativo().Value()) << t;
    }
    // Text other than s or S, even empty, reads as false without an error.
    for (const char *t : {"N", "X", ""}) {
        dto.Ativo().SetValueBySQL(Variant(t));
        EXPECT_FALSE(dto.Ativo().Value()) << t;
    }
    // The variant must be of the kind the field expects: no number for a Boolean, and no text for
    // an enumeration even if it reads as a number. The ordinal 300 is refused, although an unnamed
    // one such as 6 is accepted.
    EXPECT_THROW(dto.Ativo().SetValueBySQL(Variant(1)), EConvertError);
    EXPECT_THROW(dto.Tipo().SetValueBySQL(Variant("3")), EConvertError);
    EXPECT_THROW(dto.Tipo().SetValueBySQL(Variant(300)), EConvertError);
    EXPECT_THROW(dto.IdTeste().SetValueBySQL(Variant("abc")), EConvertError);
    dto.Tipo().SetValueBySQL(Variant(17));
    EXPECT_EQ(dto.Tipo().Value(), TTipoNFCe::PagamentoInstantaneo);
    EXPECT_EQ(dto.State(), TState::New);  // no state change from the database
}

TEST(Fields, EnumerationByName)
{
    TTesteDto dto;
    // Names match without regard to case. An unknown one throws and leaves the earlier value in
    // place.
    dto.Tipo().StrToEnum("cartaodebito");
    EXPECT_EQ(dto.Tipo().Value(), TTipoNFCe::CartaoDebito);
    EXPECT_EQ(dto.Tipo().AsInteger(), 4);
    EXPECT_EQ(dto.Tipo().AsString(), QStringLiteral("CartaoDebito"));
    EXPECT_THROW(dto.Tipo().StrToEnum("Bitcoin"), EAbort);
    EXPECT_EQ(dto.Tipo().Value(), TTipoNFCe::CartaoDebito);
}

TEST(Fields, SomeKindsCannotBeKeys)
{
    // The refusal comes from the constructor itself, so a null parent is enough to see it.
    EXPECT_THROW(TCurrencyField(nullptr, "v", "", 2, Currency(), TKeyField::PrimaryKey), ENotImplemented);
    EXPECT_THROW(TBooleanField(nullptr, "b", "", false, TKeyField::PrimaryKey), ENotImplemented);
    EXPECT_THROW((TEnumField<TTipoNFCe>(nullptr, "e", "", TTipoNFCe::Sem, TKeyField::PrimaryKey, 0)), ENotImplemented);
    TStringField chave(nullptr, "k", "", 10, "", TKeyField::PrimaryKey);
    EXPECT_EQ(chave.KeyField(), TKeyField::PrimaryKey);
}

TEST(Fields, CloneCopiesEverything)
{
    TTesteDto dto;
    dto.Valor().SetRecordedValue(Money("3"));
    dto.Valor().SetValue(Money("4.5"));
    dto.Valor().SetRegId(9);
    int heard = 0;
    dto.Valor().SetOnUpdateDataSetField([&](qint64, const QString &, const Variant &, const QString &) { ++heard; });
    auto c = TCurrencyField::Clone(dto.Valor());
    EXPECT_EQ(c->Parent(), &dto);
    EXPECT_EQ(c->FieldName(), QStringLiteral("valor"));
    EXPECT_EQ(c->Value(), Money("4.5"));
    EXPECT_EQ(c->OldValue(), Money("3"));
    EXPECT_EQ(c->RecordedValue(), Money("3"));
    EXPECT_EQ(c->QtdeDecimals(), 2);
    EXPECT_EQ(c->RegId(), 9);
    EXPECT_FALSE(c->IsNull());
    // The listener was set after the original's last change, so the single call counted comes from
    // the clone, which carries the listener over.
    c->SetValue(Money("1"));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(dto.Properties().size(), 9u);  // the parent does not know the clone
}
