/*
 * Finds a seller's commission record by scanning the list, and treats a null or non-numeric id as
 * no match.
 */
#include "sales/ComissaoDto.h"

namespace sales {

TComissaoDto *TListaComissaoDto::Find(const Variant &idVendedor) const
{
    if (idVendedor.isNull()) return nullptr;
    qint64 id = 0;
    try {
        // Read as 64 bits, so an id too large for IdVendedor matches nobody instead of being cut
        // to fit.
        id = idVendedor.toInt64();
    } catch (const EConvertError &) {
        return nullptr;
    }
    for (TComissaoDto *c : *this)
        if (c->IdVendedor == id) return c;
    return nullptr;
}

}  // namespace sales
