/*
 * Maps a row of itens_grade to typed field objects that carry their column name and key role. The
 * constructor registers them by name, and the accessors return references, so callers read and
 * change a value through the field itself.
 */
#pragma once

#include "data/Dto.h"
#include "data/Fields.h"

// The quantity of one product variant within one movement item (table itens_grade). Grade, the
// variant's name, is read only through TItensGradeBlo's select.
class TItensGradeDto : public TDto {
public:
    TItensGradeDto()
    {
        // The addresses point into this object, whose fields are already constructed when this
        // body runs.
        RegisterFields({{"IdItensGrade", &fIdItensGrade},
                        {"IdMovimentacaoItem", &fIdMovimentacaoItem},
                        {"IdGrade", &fIdGrade},
                        {"Grade", &fGrade},
                        {"Qtde", &fQtde}});
    }
    static QString GetTableName() { return QStringLiteral("itens_grade"); }

    TInt64Field &IdItensGrade() { return fIdItensGrade; }
    TInt64Field &IdMovimentacaoItem() { return fIdMovimentacaoItem; }
    TInt64Field &IdGrade() { return fIdGrade; }
    TStringField &Grade() { return fGrade; }
    TIntegerField &Qtde() { return fQtde; }

private:
    TInt64Field fIdItensGrade{this, "idItensGrade", "", 0, TKeyField::AutoInc};
    TInt64Field fIdMovimentacaoItem{this, "idMovimentacaoItem", "", 0, TKeyField::Normal};
    TInt64Field fIdGrade{this, "idGrade", "", 0, TKeyField::Normal};
    // Marked as foreign because the name belongs to table grade, not to itens_grade.
    TStringField fGrade{this, "grade", "", 30, "", TKeyField::ForeignField};
    TIntegerField fQtde{this, "qtde", "", 0, TKeyField::Normal};
};
