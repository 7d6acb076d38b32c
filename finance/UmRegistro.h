#pragma once

#include "data/Blo.h"

// The one row of a select by key: "A quantidade de registros de <table> encontrada diverge de
// um." for none or several; a failed select passes its message on.
template <class T>
TReturnCustom<T> UmRegistro(typename TBLO<T>::TResultado &&aLista)
{
    TReturnCustom<T> r;
    r.Clear();
    if (aLista.HasError) {
        r.Mensage = aLista.Mensage;
    } else if (aLista.Value->Count() != 1) {
        r.Mensage = QStringLiteral("A quantidade de registros de %1 encontrada diverge de um.").arg(T::GetTableName());
    } else {
        r.Value = aLista.Value->Extract(aLista.Value->First());
        r.HasError = false;
    }
    return r;
}
