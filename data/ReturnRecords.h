#pragma once

#include "data/Dto.h"
#include "data/ObjLstDto.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QString>
#include <concepts>
#include <memory>
#include <type_traits>

// What a business operation reports. A record starts failed, and an operation makes the one it
// returns through Sucesso or Falha: every way out that is not the success path (an early return,
// a caught error turned into Mensage) reports a failure. A result left unread is a failure gone
// unseen, so the compiler warns of one.
template <class T>
struct [[nodiscard]] TReturnValue {
    bool HasError = true;
    T Value{};
    QString Mensage;

    static TReturnValue Sucesso(T valor = T{}, QString mensagem = QString())
    {
        TReturnValue r;
        r.HasError = false;
        r.Value = std::move(valor);
        r.Mensage = std::move(mensagem);
        return r;
    }
    // The reason, and what a failure still carries (a select's rows read before the error).
    static TReturnValue Falha(QString mensagem, T valor = T{})
    {
        TReturnValue r;
        r.Value = std::move(valor);
        r.Mensage = std::move(mensagem);
        return r;
    }

    void Clear()
    {
        HasError = true;
        Value = T{};
        Mensage.clear();
    }
};

using TReturnBoolean = TReturnValue<bool>;
using TReturnCurreny = TReturnValue<Currency>;
using TReturnDate = TReturnValue<TDateTime>;
using TReturnDateTime = TReturnValue<TDateTime>;
using TReturnInteger = TReturnValue<qint32>;
using TReturnInt64 = TReturnValue<qint64>;
using TReturnString = TReturnValue<QString>;

// A data object travels as an owning handle (the receiver is responsible for it), a plain record
// as a value.
template <class T>
using TReturnCustomValue = std::conditional_t<std::derived_from<T, TDto>, std::unique_ptr<T>, T>;

template <class T>
using TReturnCustom = TReturnValue<TReturnCustomValue<T>>;

// A select's rows. A failed select may still carry the rows read before the error.
template <class T>
using TReturnObjLstDto = TReturnValue<std::unique_ptr<TObjLstDto<T>>>;

// A record with a status beside it (the company-number look-up); Clear puts Status at the
// enumeration's first value.
template <class T, class S>
struct [[nodiscard]] TReturnCustomStatus {
    bool HasError = true;
    T Value{};
    S Status{};
    QString Mensage;

    void Clear()
    {
        HasError = true;
        Value = T{};
        Status = S{};
        Mensage.clear();
    }
};

// A key, a description and a value: one line of a cash-register voucher's totals.
template <class T1, class T2, class T3>
struct TTrio {
    TTrio(T1 aChave, T2 aDescricao, T3 aValor)
        : Chave(std::move(aChave)), Descricao(std::move(aDescricao)), Valor(std::move(aValor))
    {
    }
    T1 Chave;
    T2 Descricao;
    T3 Valor;
};
