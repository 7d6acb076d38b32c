#pragma once

#include "data/Dto.h"
#include "data/Fields.h"

namespace finance {

// One commission amount owed to a seller for one account (the sale has commission records of
// its own, apart from these). DtFechamento and Status belong to the settlement.
class TComissaoDto : public TDto {
public:
    TComissaoDto()
    {
        RegisterFields({{"IdComissao", &fIdComissao},
                        {"IdVendedor", &fIdVendedor},
                        {"IdConta", &fIdConta},
                        {"DtBase", &fDtBase},
                        {"DtFechamento", &fDtFechamento},
                        {"Tipo", &fTipo},
                        {"Status", &fStatus},
                        {"VValor", &fVValor},
                        {"Historico", &fHistorico}});
    }
    static QString GetTableName() { return QStringLiteral("comissoes"); }
    // The places a row keeps of its amount.
    static constexpr qint16 CasasValor = 2;

    TInt64Field &IdComissao() { return fIdComissao; }
    TIntegerField &IdVendedor() { return fIdVendedor; }
    TInt64Field &IdConta() { return fIdConta; }
    TDateField &DtBase() { return fDtBase; }
    TDateField &DtFechamento() { return fDtFechamento; }
    TStringField &Tipo() { return fTipo; }
    TStringField &Status() { return fStatus; }
    TCurrencyField &VValor() { return fVValor; }
    TStringField &Historico() { return fHistorico; }

private:
    TInt64Field fIdComissao{this, "idComissao", "", 0, TKeyField::AutoInc};
    TIntegerField fIdVendedor{this, "idVendedor", "", 0, TKeyField::Normal};
    TInt64Field fIdConta{this, "idConta", "", 0, TKeyField::Normal};
    TDateField fDtBase{this, "dtBase", "", TDateTime(), TKeyField::Normal};
    TDateField fDtFechamento{this, "dtFechamento", "", TDateTime(), TKeyField::Normal};
    TStringField fTipo{this, "tipo", "", -1, "", TKeyField::Normal};
    TStringField fStatus{this, "status", "", -1, "", TKeyField::Normal};
    TCurrencyField fVValor{this, "vValor", "", CasasValor, Currency(), TKeyField::Normal};
    TStringField fHistorico{this, "historico", "", 100, "", TKeyField::Normal};
};

}  // namespace finance
