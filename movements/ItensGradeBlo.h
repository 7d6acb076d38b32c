#pragma once

#include "data/Blo.h"
#include "movements/ItensGradeDto.h"

// The variant quantities of movement items: the generic business object, whose select also
// carries the variant's name from table grade.
class TItensGradeBlo : public TBLO<TItensGradeDto> {
public:
    using TBLO::TBLO;

    QStringList GetDefaultSelect() override;
    void SelectByIdMovimentacaoItem(qint64 aValue, TResultado &aResult);
};
