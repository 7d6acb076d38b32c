/*
 * Exercises what a DTO does as a whole, through TTesteDto: walking and finding its fields,
 * tracking its state, and going to JSON and back. Setting a field moves the parent from New to
 * Insert, while nulling, clearing and loading from JSON leave the state as it was. ToJSON drops
 * null fields and FromJSON turns an absent member back into null, so a round trip gives the same
 * text.
 */
#include "data/Dto.h"
#include "data/tests/TestDtos.h"

#include <gtest/gtest.h>

TEST(Dto, VisitsTheConcreteClassFieldsFirst)
{
    TTesteDto dto;
    QStringList names;
    for (const TDto::TProperty &p : dto.Properties()) names << p.Name;
    EXPECT_EQ(names.join(','), QStringLiteral("IdTeste,Nome,Valor,Ativo,DtCadastro,DhAlteracao,Tipo,Codigo,Obs"));
    // PropertyField takes the property name as listed above, while FieldByName takes the field's
    // own name, here in lower case. An unknown property gives null, not an exception.
    EXPECT_EQ(dto.PropertyField("Obs"), &dto.Obs());
    EXPECT_EQ(dto.FieldByName("nome"), &dto.Nome());
    EXPECT_EQ(dto.PropertyField("Inexistente"), nullptr);
    EXPECT_EQ(dto.ClassName(), QStringLiteral("TTesteDto"));
}

TEST(Dto, FieldChangesMoveTheState)
{
    TTesteDto dto;
    EXPECT_EQ(dto.State(), TState::New);
    dto.SetForDeleting();
    EXPECT_EQ(dto.State(), TState::New);  // nothing in the database to delete
    dto.Nome().SetValue("a");
    EXPECT_EQ(dto.State(), TState::Insert);
    dto.Valor().SetValue(Money("1"));
    EXPECT_EQ(dto.State(), TState::Insert);
    dto.SetForDeleting();
    EXPECT_EQ(dto.State(), TState::Delete);
    // A pending delete wins: a later field change does not bring the object back to Insert.
    dto.Nome().SetValue("b");
    EXPECT_EQ(dto.State(), TState::Delete);
}

TEST(Dto, NullsClearingAndNotNullLeaveTheStateAlone)
{
    TTesteDto dto;
    dto.Nome().SetIsNull();
    dto.Clear();
    EXPECT_EQ(dto.State(), TState::New);
    EXPECT_FALSE(dto.Nome().IsNull());
    EXPECT_TRUE(dto.Ativo().Value());
    dto.Obs().SetIsNull();
    dto.SetNotNull();
    EXPECT_FALSE(dto.Obs().IsNull());
    EXPECT_EQ(dto.State(), TState::New);
}

TEST(Dto, ToStringShowsTheFirstField)
{
    TTesteDto dto;
    // The key starts at 0 and not null, so it has to be nulled to get an empty text.
    dto.IdTeste().SetIsNull();
    EXPECT_EQ(dto.ToString(), QString());
    dto.IdTeste().SetValue(42);
    EXPECT_EQ(dto.ToString(), QStringLiteral("42"));
}

TEST(Dto, ToJsonWritesTheFieldsThatAreNotNull)
{
    TTesteDto dto;
    dto.IdTeste().SetValue(5);
    dto.Nome().SetValue("palavra");
    dto.Ativo().SetValue(true);
    dto.Valor().SetValue(Money("12.5"));
    dto.DtCadastro().SetValue(TDateTime::fromDate(QDate(2024, 3, 5)));
    EXPECT_EQ(dto.ToJSON(),
              QStringLiteral(R"({"idTeste":5,"nome":"palavra","valor":12.5,"ativo":true,"dtCadastro":"2024-03-05"})"));

    // Quotes, backslashes and line breaks stay valid JSON.
    dto.Nome().SetValue(QStringLiteral("a'b\"c\\d\ne"));
    EXPECT_TRUE(dto.ToJSON().contains(QStringLiteral(R"("nome":"a'b\"c\\d\ne")")));

    TTesteDto vazio;
    vazio.IdTeste().SetIsNull();
    EXPECT_EQ(vazio.ToJSON(), QStringLiteral("{}"));
}

TEST(Dto, FromJsonReadsWhatToJsonWrote)
{
    TTesteDto origem;
    origem.Nome().SetValue(QStringLiteral("Ação \"x\" \\ y"));
    origem.Valor().SetValue(Money("12.5"));
    origem.Ativo().SetValue(false);
    origem.DtCadastro().SetValue(TDateTime::fromDate(QDate(2024, 3, 5)));
    origem.DhAlteracao().SetValue(TDateTime::fromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))));
    origem.Tipo().SetValue(TTipoNFCe::Outros);
    origem.Codigo().SetValue(9000000000LL);

    TTesteDto copia;
    // Filled beforehand so that the missing member has a value to wipe. It also moves the state to
    // Insert, which loading must then keep.
    copia.Obs().SetValue(QStringLiteral("antes"));
    const TState antes = copia.State();
    copia.FromJSON(origem.ToJSON());
    EXPECT_EQ(copia.ToJSON(), origem.ToJSON());
    EXPECT_EQ(copia.Nome().Value(), origem.Nome().Value());
    EXPECT_EQ(copia.DhAlteracao().Value(), origem.DhAlteracao().Value());
    EXPECT_TRUE(copia.Obs().IsNull());  // no member: null
    EXPECT_EQ(copia.State(), antes);
    EXPECT_TRUE(copia.Nome().RecordedValue().isEmpty());
}

TEST(Dto, FromJsonRefusesWhatItCannotRead)
{
    TTesteDto d;
    // The wrong top-level type, text that is not JSON, then members of the wrong kind, such as a
    // fraction for a whole number or a date with text after it.
    for (const char *json : {"[1,2]", "não é json", R"({"idTeste":"x"})", R"({"ativo":"S"})", R"({"idTeste":1.5})",
                             R"({"dtCadastro":"2024-03-05 10:00:00 e mais texto"})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(d.FromJSON(QString::fromUtf8(json)), Exception);
    }
}
