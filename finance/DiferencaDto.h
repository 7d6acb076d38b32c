/*
 * Maps a row of the table "diferenca" to typed fields that callers read and write through the
 * references its accessors return.
 */
#pragma once

#include "data/Dto.h"
#include "data/Fields.h"

// One movement of a person's balance with the store: "C" adds to it, "D" uses it.
class TDiferencaDto : public TDto {
public:
    TDiferencaDto()
    {
        // Pairs each public name with the address of its field; the body runs after the members
        // are built, so those fields already exist. A new column needs its member, its accessor
        // and an entry here.
        RegisterFields({{"IdDiferenca", &fIdDiferenca},
                        {"IdPessoa", &fIdPessoa},
                        {"DtBase", &fDtBase},
                        {"Tipo", &fTipo},
                        {"VValor", &fVValor},
                        {"Historico", &fHistorico}});
    }
    static QString GetTableName() { return QStringLiteral("diferenca"); }

    TInt64Field &IdDiferenca() { return fIdDiferenca; }
    TIntegerField &IdPessoa() { return fIdPessoa; }
    TDateField &DtBase() { return fDtBase; }
    TStringField &Tipo() { return fTipo; }
    TCurrencyField &VValor() { return fVValor; }
    TStringField &Historico() { return fHistorico; }

private:
    // The key comes from the database's auto-increment, unlike the other fields, which take what
    // the caller sets.
    TInt64Field fIdDiferenca{this, "idDiferenca", "", 0, TKeyField::AutoInc};
    TIntegerField fIdPessoa{this, "idPessoa", "", 0, TKeyField::Normal};
    TDateField fDtBase{this, "dtBase", "", TDateTime(), TKeyField::Normal};
    TStringField fTipo{this, "tipo", "", -1, "", TKeyField::Normal};
    TCurrencyField fVValor{this, "vValor", "", 2, Currency(), TKeyField::Normal};
    TStringField fHistorico{this, "historico", "", -1, "", TKeyField::Normal};
};
