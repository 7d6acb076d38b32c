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
#include <utility>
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

    // The line's own discount or surcharge released for what it is now.
    static void LiberarItem(TVenda &venda, const TItemVendaDto &linha, TLimiteVenda limite)
    {
        TVenda::TLiberacoesItem &l = venda.fLiberacoesItens[linha.IdItem];
        l.IdProduto = linha.IdProduto;
        if (limite == TLimiteVenda::Desconto)
            l.Desconto = {true, linha.VDesconto};
        else
            l.Acrescimo = {true, linha.VAcrescimo};
    }

    // The releases the stored order opened again (reaberta) holds that the same order never
    // stored (nunca, its lines in the same places) was not given: one line each, empty when none.
    static QStringList LiberacoesNaoDadas(const TVenda &nunca, const TVenda &reaberta)
    {
        QStringList fora;
        static const char *const nomes[] = {"desconto", "acréscimo", "entrada"};
        for (int l = 0; l < 3; ++l) {
            const TVenda::TLiberacao &r = reaberta.fLiberacoes[l];
            if (r.Concedida && !nunca.Liberado(TLimiteVenda(l), r.Valor))
                fora << QStringLiteral("%1 até %2").arg(QLatin1String(nomes[l]), r.Valor.toString());
        }
        const TVendaDto &a = nunca.Registro(), &b = reaberta.Registro();
        for (int n = 0; n < b.Itens.Count() && n < a.Itens.Count(); ++n) {
            const auto l = reaberta.fLiberacoesItens.find(b.Itens[n]->IdItem);
            if (l == reaberta.fLiberacoesItens.end()) continue;
            for (const auto &[limite, liberacao] : {std::pair{TLimiteVenda::Desconto, l->second.Desconto},
                                                    std::pair{TLimiteVenda::Acrescimo, l->second.Acrescimo}})
                if (liberacao.Concedida && !nunca.LiberadoItem(a.Itens[n]->IdItem, l->second.IdProduto, limite, liberacao.Valor))
                    fora << QStringLiteral("linha %1 até %2").arg(n + 1).arg(liberacao.Valor.toString());
        }
        return fora;
    }
    // What no stored column keeps, taken by the order never stored from the same order opened
    // again: its releases, bound to the amounts stored, and whether its entry counts as typed (an
    // entry typed at the plan's minimum is the plan's).
    static void ComoGravada(TVenda &nunca, const TVenda &reaberta)
    {
        for (int l = 0; l < 3; ++l) nunca.fLiberacoes[l] = reaberta.fLiberacoes[l];
        nunca.fLiberacoesItens.clear();
        const TVendaDto &a = nunca.Registro(), &b = reaberta.Registro();
        for (int n = 0; n < b.Itens.Count() && n < a.Itens.Count(); ++n)
            if (const auto l = reaberta.fLiberacoesItens.find(b.Itens[n]->IdItem); l != reaberta.fLiberacoesItens.end())
                nunca.fLiberacoesItens[a.Itens[n]->IdItem] = l->second;
        nunca.fEntradaDigitada = reaberta.fEntradaDigitada;
    }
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
