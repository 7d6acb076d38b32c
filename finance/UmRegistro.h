#pragma once

#include "data/Blo.h"

// The one row of a select by key: "A quantidade de registros de <table> encontrada diverge de
// um." for none or several; a failed select passes its message on.
template <class T>
TReturnCustom<T> UmRegistro(typename TBLO<T>::TResultado &&aLista)
{
    if (aLista.HasError) return TReturnCustom<T>::Falha(aLista.Mensage);
    if (aLista.Value->Count() != 1)
        return TReturnCustom<T>::Falha(QStringLiteral("A quantidade de registros de %1 encontrada diverge de um.").arg(T::GetTableName()));
    return TReturnCustom<T>::Sucesso(aLista.Value->Extract(aLista.Value->First()));
}
