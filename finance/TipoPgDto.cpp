/*
 * Searches the list from its start and returns the element itself, not a copy.
 */
#include "finance/TipoPgDto.h"

TTipoPgDto *TListaTipoPg::Find(const QString &CodTipoPg) const
{
    for (TTipoPgDto *tipo : *this)
        if (tipo->CodTipoPg().Value() == CodTipoPg) return tipo;
    return nullptr;
}
