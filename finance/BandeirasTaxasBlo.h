#pragma once

#include "data/Blo.h"
#include "finance/BandeirasTaxasDto.h"

// The card fees; every select joins the machine's institution and its name.
class TBandeirasTaxasBlo : public TBLO<TBandeirasTaxasDto> {
public:
    using TBLO::TBLO;

    QStringList GetDefaultSelect() override;

    // The fee rows of a machine, by brand, followed by a new row (rates 0, no machine) for every
    // named brand after the last brand read (after none: from brand 1), so that a fee screen
    // offers the brands still missing.
    void SelectByMaquineta(qint32 aValue, TResultado &aResult);
};
