#pragma once

#include "data/Dto.h"
#include "data/Fields.h"
#include "data/ObjLstDto.h"
#include "data/TipoNFCe.h"

#include <QString>

// The name of an NF-e card-brand code (1 "Visa" ... 9 "Cabal", 99 "Outros"); empty for a code
// without a name.
QString NomeBandeira(int aCodigo);
inline constexpr int BandeiraMaxima = 99;

// The fee rates, in percent, of one card brand on one card machine; the machine's institution
// (IdFinanceira, Financeira) comes through the business object's joins.
class TBandeirasTaxasDto : public TDto {
public:
    TBandeirasTaxasDto()
    {
        RegisterFields({{"IdBandeirasTaxas", &fIdBandeirasTaxas},
                        {"IdMaquinetaPOS", &fIdMaquinetaPOS},
                        {"IdBandeira", &fIdBandeira},
                        {"IdFinanceira", &fIdFinanceira},
                        {"Financeira", &fFinanceira},
                        {"Debito", &fDebito},
                        {"Vale", &fVale},
                        {"Cred01", &fCred01},
                        {"Cred02", &fCred02},
                        {"Cred03", &fCred03},
                        {"Cred04", &fCred04},
                        {"Cred05", &fCred05},
                        {"Cred06", &fCred06},
                        {"Cred07", &fCred07},
                        {"Cred08", &fCred08},
                        {"Cred09", &fCred09},
                        {"Cred10", &fCred10},
                        {"Cred11", &fCred11},
                        {"Cred12", &fCred12},
                        {"Cred13", &fCred13}});
    }
    static QString GetTableName() { return QStringLiteral("bandeiras_taxas"); }

    // The rate of a payment of that kind in that many instalments: credit cards Cred01 to Cred12
    // for 1 to 12 instalments and Cred13 for any other count, debit cards Debito, the four
    // vouchers Vale, every other kind 0.
    Currency GetTaxa(TTipoNFCe aTipo, qint32 aQtdePar);

    TIntegerField &IdBandeirasTaxas() { return fIdBandeirasTaxas; }
    TIntegerField &IdMaquinetaPOS() { return fIdMaquinetaPOS; }
    TIntegerField &IdBandeira() { return fIdBandeira; }
    TIntegerField &IdFinanceira() { return fIdFinanceira; }
    TStringField &Financeira() { return fFinanceira; }
    TCurrencyField &Debito() { return fDebito; }
    TCurrencyField &Vale() { return fVale; }
    TCurrencyField &Cred01() { return fCred01; }
    TCurrencyField &Cred02() { return fCred02; }
    TCurrencyField &Cred03() { return fCred03; }
    TCurrencyField &Cred04() { return fCred04; }
    TCurrencyField &Cred05() { return fCred05; }
    TCurrencyField &Cred06() { return fCred06; }
    TCurrencyField &Cred07() { return fCred07; }
    TCurrencyField &Cred08() { return fCred08; }
    TCurrencyField &Cred09() { return fCred09; }
    TCurrencyField &Cred10() { return fCred10; }
    TCurrencyField &Cred11() { return fCred11; }
    TCurrencyField &Cred12() { return fCred12; }
    TCurrencyField &Cred13() { return fCred13; }

private:
    TIntegerField fIdBandeirasTaxas{this, "idBandeirasTaxas", "", 0, TKeyField::AutoInc};
    TIntegerField fIdMaquinetaPOS{this, "idMaquinetaPOS", "", 0, TKeyField::Normal};
    TIntegerField fIdBandeira{this, "idBandeira", "", 0, TKeyField::Normal};
    TIntegerField fIdFinanceira{this, "idFinanceira", "", 0, TKeyField::ForeignField};
    TStringField fFinanceira{this, "financeira", "", 45, "", TKeyField::ForeignField};
    TCurrencyField fDebito{this, "debito", "Débito", 2, Currency(), TKeyField::Normal};
    TCurrencyField fVale{this, "vale", "Vales", 2, Currency(), TKeyField::Normal};
    TCurrencyField fCred01{this, "cred01", "01 Par", 2, Currency(), TKeyField::Normal};
    TCurrencyField fCred02{this, "cred02", "02 Par", 2, Currency(), TKeyField::Normal};
    TCurrencyField fCred03{this, "cred03", "03 Par", 2, Currency(), TKeyField::Normal};
    TCurrencyField fCred04{this, "cred04", "04 Par", 2, Currency(), TKeyField::Normal};
    TCurrencyField fCred05{this, "cred05", "05 Par", 2, Currency(), TKeyField::Normal};
    TCurrencyField fCred06{this, "cred06", "06 Par", 2, Currency(), TKeyField::Normal};
    TCurrencyField fCred07{this, "cred07", "07 Par", 2, Currency(), TKeyField::Normal};
    TCurrencyField fCred08{this, "cred08", "08 Par", 2, Currency(), TKeyField::Normal};
    TCurrencyField fCred09{this, "cred09", "09 Par", 2, Currency(), TKeyField::Normal};
    TCurrencyField fCred10{this, "cred10", "10 Par", 2, Currency(), TKeyField::Normal};
    TCurrencyField fCred11{this, "cred11", "11 Par", 2, Currency(), TKeyField::Normal};
    TCurrencyField fCred12{this, "cred12", "12 Par", 2, Currency(), TKeyField::Normal};
    TCurrencyField fCred13{this, "cred13", "... Par", 2, Currency(), TKeyField::Normal};
};

class TListaBanTax : public TObjLstDto<TBandeirasTaxasDto> {
public:
    using TObjLstDto::TObjLstDto;
    using TObjLstDto::Find;
    // The first fee row of that machine and brand; nullptr when none.
    TBandeirasTaxasDto *Find(qint32 aIdMaquineta, qint32 aIdBandeira) const;
};
