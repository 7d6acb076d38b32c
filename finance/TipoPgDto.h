#pragma once

#include "data/Dto.h"
#include "data/Fields.h"
#include "data/ObjLstDto.h"
#include "data/TipoNFCe.h"

// A payment type of tipo_pg; TPag is its NFC-e payment code, stored as the number.
class TTipoPgDto : public TDto {
public:
    TTipoPgDto()
    {
        RegisterFields({{"IdTipoPg", &fIdTipoPg},
                        {"CodTipoPg", &fCodTipoPg},
                        {"Descricao", &fDescricao},
                        {"Parcelado", &fParcelado},
                        {"TPag", &fTPag}});
    }
    static QString GetTableName() { return QStringLiteral("tipo_pg"); }

    TIntegerField &IdTipoPg() { return fIdTipoPg; }
    TStringField &CodTipoPg() { return fCodTipoPg; }
    TStringField &Descricao() { return fDescricao; }
    TBooleanField &Parcelado() { return fParcelado; }
    TEnumField<TTipoNFCe> &TPag() { return fTPag; }

private:
    TIntegerField fIdTipoPg{this, "idTipoPg", "", 0, TKeyField::AutoInc};
    TStringField fCodTipoPg{this, "codTipoPg", "", -1, "", TKeyField::Normal};
    TStringField fDescricao{this, "descricao", "", -1, "", TKeyField::Normal};
    TBooleanField fParcelado{this, "parcelado", "", false, TKeyField::Normal};
    TEnumField<TTipoNFCe> fTPag{this, "tPag", "", TTipoNFCe::Sem, TKeyField::Normal, 2};
};

class TListaTipoPg : public TObjLstDto<TTipoPgDto> {
public:
    using TObjLstDto::TObjLstDto;
    using TObjLstDto::Find;
    // The first payment type whose code equals the text exactly (letter case counts); nullptr
    // when none.
    TTipoPgDto *Find(const QString &CodTipoPg) const;
};
