#pragma once

#include "data/Dto.h"
#include "data/ObjLstDto.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QString>
#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

// Whether a result failed. Only the result's own factories (and Clear) set it: nothing turns a
// failure into a success afterwards, so a result is a success only where an operation said so.
class TFalhou {
public:
    operator bool() const { return fFalhou; }

private:
    template <class>
    friend struct TReturnValue;
    template <class, class>
    friend struct TReturnCustomStatus;
    explicit TFalhou(bool falhou) : fFalhou(falhou) {}
    TFalhou(const TFalhou &) = default;
    TFalhou &operator=(const TFalhou &) = default;
    bool fFalhou;
};

// What a business operation reports, made only through Sucesso or Falha: there is no record
// before an operation decides, and no way to flip one afterwards. Every way out that is not the
// success path (an early return, a caught error turned into a message) reports a failure. A
// result left unread is a failure gone unseen, so the compiler warns of one.
template <class T>
struct [[nodiscard]] TReturnValue {
    TFalhou HasError{true};
    T Value{};
    QString Mensage;

    static TReturnValue Sucesso(T valor = T{}, QString mensagem = QString())
    {
        TReturnValue r;
        r.HasError = TFalhou(false);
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
        HasError = TFalhou(true);
        Value = T{};
        Mensage.clear();
    }

private:
    TReturnValue() = default;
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

// A record with a status beside it (the company-number look-up), made through Sucesso or Falha
// as TReturnValue; Clear puts Status at the enumeration's first value.
template <class T, class S>
struct [[nodiscard]] TReturnCustomStatus {
    TFalhou HasError{true};
    T Value{};
    S Status{};
    QString Mensage;

    static TReturnCustomStatus Sucesso(T valor, S status, QString mensagem = QString())
    {
        TReturnCustomStatus r;
        r.HasError = TFalhou(false);
        r.Value = std::move(valor);
        r.Status = status;
        r.Mensage = std::move(mensagem);
        return r;
    }
    static TReturnCustomStatus Falha(QString mensagem, S status = S{}, T valor = T{})
    {
        TReturnCustomStatus r;
        r.Value = std::move(valor);
        r.Status = status;
        r.Mensage = std::move(mensagem);
        return r;
    }

    void Clear()
    {
        HasError = TFalhou(true);
        Value = T{};
        Status = S{};
        Mensage.clear();
    }

private:
    TReturnCustomStatus() = default;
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
