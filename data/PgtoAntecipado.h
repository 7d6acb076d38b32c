#pragma once

#include "data/ObjectList.h"
#include "data/TipoNFCe.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QString>

// An amount already received against an order before it is finalised.
class TPgtoAntecipado {
public:
    void Clear() { *this = TPgtoAntecipado(); }

    qint64 IdConta = 0;  // the receivable the payment was posted to
    TDateTime Lancamento;
    QString Forma;  // payment means text: the code in square brackets, a blank and the description
    TTipoNFCe TipoNFCe = TTipoNFCe::Sem;
    Currency Valor;
};

// The advance payments of an order; the list frees an entry it drops.
class TListaPgtoAntecipado : public TObjectList<TPgtoAntecipado> {};
