#pragma once

#include "data/ObjectList.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

#include <QString>

namespace sales {

// One commission amount that a finalisation writes to comissoes for a seller (a plain record,
// apart from the finance records of the same table).
class TComissaoDto {
public:
    void Clear() { *this = TComissaoDto(); }

    TDateTime DtBase;
    TDateTime DtFechamento;  // zero: not closed, and the save leaves the stored date alone
    QString Historico;
    qint64 IdComissao = 0;   // 0: not stored yet
    qint64 IdConta = 0;      // the receivable the commission belongs to
    qint32 IdVendedor = 0;
    QString Status;
    QString Tipo;
    Currency Valor;
};

// One record per seller, owned by the list.
class TListaComissaoDto : public TObjectList<TComissaoDto> {
public:
    // The first record of that seller; nullptr when none (or for a value that is no number).
    TComissaoDto *Find(const Variant &idVendedor) const;
};

}  // namespace sales
