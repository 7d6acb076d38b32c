#pragma once

#include "data/ItemVendaDto.h"
#include "data/PlanoVendasDto.h"
#include "platform/values/Currency.h"
#include "platform/values/Exception.h"
#include "foundation/Aviso.h"
#include "sales/DesfechoVenda.h"
#include "sales/Venda.h"
#include "sales/VendaBlo.h"

#include <QString>
#include <QStringList>
#include <deque>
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

// The supervisor as the tests play him: each release asked takes the next answer queued (refused
// once none is left), and every question is kept.
struct TSupervisor {
    std::deque<bool> respostas;
    QStringList perguntas;
    TPergunta Liberar()
    {
        return [this](const TAviso &pergunta) {
            perguntas << pergunta.Texto;
            if (respostas.empty()) return false;
            const bool resposta = respostas.front();
            respostas.pop_front();
            return resposta;
        };
    }
};

// The sale's record to set up directly, as another program may have stored it (a test's
// arrangement, never an operator's path).
struct TVendaArranjo {
    static TVendaDto &Registro(TVenda &venda) { return venda.Registro(); }
    static TVendaBlo &Blo(TVenda &venda) { return *venda.fVendaBlo; }
    // A sale-wide release of that kind given for that amount.
    static void Liberar(TVenda &venda, TLimiteVenda limite, Currency valor) { venda.fLiberacoes[int(limite)] = {true, valor}; }
};
inline TVendaDto &Arranjo(TVenda &venda) { return TVendaArranjo::Registro(venda); }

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
