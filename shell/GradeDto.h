#pragma once

#include "data/Dto.h"
#include "data/Fields.h"

// A named variant of a product (a size, a colour) in table grade. Its stock is kept per variant
// in estoque_grade (one location) and estoque_multiplo_grade (per location); Estoque carries a
// figure read through a join and is never written here.
class TGradeDto : public TDto {
public:
    TGradeDto()
    {
        RegisterFields({{"IdGrade", &fIdGrade}, {"IdProduto", &fIdProduto}, {"Nome", &fNome}, {"Estoque", &fEstoque}});
    }
    static QString GetTableName() { return QStringLiteral("grade"); }

    TInt64Field &IdGrade() { return fIdGrade; }
    TInt64Field &IdProduto() { return fIdProduto; }
    TStringField &Nome() { return fNome; }
    TCurrencyField &Estoque() { return fEstoque; }

private:
    TInt64Field fIdGrade{this, "idGrade", "Código", 0, TKeyField::AutoInc};
    TInt64Field fIdProduto{this, "idProduto", "Produto", 0, TKeyField::Normal};
    TStringField fNome{this, "nome", "Grade", 30, "", TKeyField::Normal};
    TCurrencyField fEstoque{this, "estoque", "Estoque", 3, Currency(), TKeyField::ForeignField};
};
