#pragma once

#include "data/ItemVendaDto.h"
#include "data/PlanoVendasDto.h"
#include "platform/values/Currency.h"
#include "platform/values/Exception.h"
#include "sales/DesfechoVenda.h"

#include <QString>
#include <memory>

inline Currency Money(const char *text) { return *Currency::parse(QString::fromLatin1(text), QLatin1Char('.')); }

// An active line of ValUn x Qtde.
inline std::unique_ptr<TItemVendaDto> Linha(const char *valUn, const char *qtde = "1", bool promocional = false)
{
    auto item = std::make_unique<TItemVendaDto>();
    item->ValUn = Money(valUn);
    item->Qtde = Money(qtde);
    if (promocional) item->Promocional = QStringLiteral("S");
    return item;
}

// A release asked for that amount, as the sale's operations ask it.
inline TDesfechoVenda Liberacao(TLimiteVenda limite, Currency valor)
{
    return {TSituacaoDesfecho::Liberacao, QString(), limite, valor, QString()};
}

inline TPlanoVendasDto Plano(qint32 id, const char *entradaMin, const char *juros, const char *intervalo)
{
    TPlanoVendasDto plano;
    plano.IdPlanoVenda = id;
    plano.EntradaMin = Money(entradaMin);
    plano.Juros = Money(juros);
    plano.Intervalo = QString::fromLatin1(intervalo);
    return plano;
}

// The message of the exception that f raises; empty when none.
template <class F>
QString Falha(F f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}
