/*
 * Maps a row of the table livro_caixa to typed fields that a generic data class such as
 * TLivroCaixaBlo can work with. Each field is built with its owner, column name and default, the
 * constructor then registers them by name, and the accessors return references, so callers change
 * the row in place through SetValue.
 */
#pragma once

#include "data/Dto.h"
#include "data/Fields.h"

// One row of the cash book: money that entered ("C") or left ("D") a register's drawer. Caixa is
// the operator who made the entry, IdCaixa the register; DocGerador the generating account's id
// as decimal text, when an account produced the entry. Historico is cut to the column's 100
// characters.
class TLivroCaixaDto : public TDto {
public:
    TLivroCaixaDto()
    {
        // The field members are already built when the constructor body runs, so their addresses
        // can be registered. A new column needs a member, an accessor and an entry here; these
        // names start with a capital, unlike the column names given to the members.
        RegisterFields({{"IdLivroCaixa", &fIdLivroCaixa},
                        {"DtLancamento", &fDtLancamento},
                        {"DtCadastro", &fDtCadastro},
                        {"Tipo", &fTipo},
                        {"Valor", &fValor},
                        {"Historico", &fHistorico},
                        {"CodContasCaixa", &fCodContasCaixa},
                        {"Caixa", &fCaixa},
                        {"IdCaixa", &fIdCaixa},
                        {"DocGerador", &fDocGerador},
                        {"CodTipoPg", &fCodTipoPg},
                        {"Leitura", &fLeitura}});
    }
    // Static, so the table name can be had without a row object.
    static QString GetTableName() { return QStringLiteral("livro_caixa"); }

    TIntegerField &IdLivroCaixa() { return fIdLivroCaixa; }
    TDateTimeField &DtLancamento() { return fDtLancamento; }
    TDateTimeField &DtCadastro() { return fDtCadastro; }
    TStringField &Tipo() { return fTipo; }
    TCurrencyField &Valor() { return fValor; }
    TStringField &Historico() { return fHistorico; }
    TStringField &CodContasCaixa() { return fCodContasCaixa; }
    TIntegerField &Caixa() { return fCaixa; }
    TIntegerField &IdCaixa() { return fIdCaixa; }
    TStringField &DocGerador() { return fDocGerador; }
    TStringField &CodTipoPg() { return fCodTipoPg; }
    TCurrencyField &Leitura() { return fLeitura; }

private:
    // Marked AutoInc; InserirLivroCaixa leaves it unset before the insert.
    TIntegerField fIdLivroCaixa{this, "idLivroCaixa", "", 0, TKeyField::AutoInc};
    TDateTimeField fDtLancamento{this, "dtLancamento", "", TDateTime(), TKeyField::Normal};
    // InserirLivroCaixa puts the entry's own moment here when no separate writing time is given.
    TDateTimeField fDtCadastro{this, "dtCadastro", "", TDateTime(), TKeyField::Normal};
    TStringField fTipo{this, "tipo", "", -1, "", TKeyField::Normal};
    TCurrencyField fValor{this, "valor", "", 2, Currency(), TKeyField::Normal};
    TStringField fHistorico{this, "historico", "", 100, "", TKeyField::Normal};
    TStringField fCodContasCaixa{this, "codContasCaixa", "", -1, "", TKeyField::Normal};
    TIntegerField fCaixa{this, "caixa", "", 0, TKeyField::Normal};
    TIntegerField fIdCaixa{this, "idCaixa", "", 0, TKeyField::Normal};
    TStringField fDocGerador{this, "docGerador", "", -1, "", TKeyField::Normal};
    TStringField fCodTipoPg{this, "codTipoPg", "", -1, "", TKeyField::Normal};
    TCurrencyField fLeitura{this, "leitura", "", 2, Currency(), TKeyField::Normal};
};
