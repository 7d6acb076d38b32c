/*
 * Two small record types that the data tests share, and a shorthand for money amounts. The base
 * registers one column and the derived record adds eight fields of differing types. C++ runs the
 * base constructor first, so Obs is registered before the fields of TTesteDto, and putting the
 * concrete class's fields first is left to the code under test.
 */
#pragma once

#include "data/Dto.h"
#include "data/Fields.h"
#include "data/TipoNFCe.h"

// A base with a column of its own, to check that the concrete class's fields come first.
class TTesteBaseDto : public TDto {
public:
    TTesteBaseDto() { RegisterFields({{"Obs", &fObs}}); }
    TStringField &Obs() { return fObs; }

private:
    TStringField fObs{this, "obs", "Observação", -1, "", TKeyField::Normal};
};

class TTesteDto : public TTesteBaseDto {
public:
    TTesteDto()
    {
        // The members below are already constructed when this body runs, so the addresses
        // registered here point at finished fields.
        RegisterFields({{"IdTeste", &fIdTeste},
                        {"Nome", &fNome},
                        {"Valor", &fValor},
                        {"Ativo", &fAtivo},
                        {"DtCadastro", &fDtCadastro},
                        {"DhAlteracao", &fDhAlteracao},
                        {"Tipo", &fTipo},
                        {"Codigo", &fCodigo}});
    }
    static QString GetTableName() { return QStringLiteral("teste"); }

    TIntegerField &IdTeste() { return fIdTeste; }
    TStringField &Nome() { return fNome; }
    TCurrencyField &Valor() { return fValor; }
    TBooleanField &Ativo() { return fAtivo; }
    TDateField &DtCadastro() { return fDtCadastro; }
    TDateTimeField &DhAlteracao() { return fDhAlteracao; }
    TEnumField<TTipoNFCe> &Tipo() { return fTipo; }
    TInt64Field &Codigo() { return fCodigo; }

private:
    TIntegerField fIdTeste{this, "idTeste", "Código", 0, TKeyField::AutoInc};
    TStringField fNome{this, "nome", "Nome", 45, "", TKeyField::Normal};
    TCurrencyField fValor{this, "valor", "Valor", 2, Currency(), TKeyField::Normal};
    TBooleanField fAtivo{this, "ativo", "Ativo", true, TKeyField::Normal};
    TDateField fDtCadastro{this, "dtCadastro", "Cadastro", TDateTime(), TKeyField::Normal};
    TDateTimeField fDhAlteracao{this, "dhAlteracao", "", TDateTime(), TKeyField::Normal};
    TEnumField<TTipoNFCe> fTipo{this, "tipo", "Tipo", TTipoNFCe::Sem, TKeyField::Normal, 20};
    TInt64Field fCodigo{this, "codigo", "", 0, TKeyField::Normal};
};

// Reads the text with "." as the decimal separator whatever the locale, so Money("1.25") is one
// and a quarter. The parse result is dereferenced directly: pass only text that is a valid number.
inline Currency Money(const char *text) { return *Currency::parse(QString::fromLatin1(text), QLatin1Char('.')); }
