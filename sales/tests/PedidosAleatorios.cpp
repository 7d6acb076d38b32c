#include "PedidosAleatorios.h"

#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "foundation/Exceptions.h"
#include "sales/Venda.h"
#include "sales/tests/VendaTestes.h"

#include <memory>

const char *const NomeOperacao[Operacoes] = {"SetValDesconto", "SetPerDesconto", "SetValAcrescimo", "SetPerAcrescimo",
                                             "SetComissaoTaxa"};

qint64 ArredondarPar(Wide n, Wide d)
{
    Wide q = n / d, r = n % d;
    if (r < 0) {
        q -= 1;
        r += d;
    }
    if (2 * r > d || (2 * r == d && (q & 1))) ++q;
    return qint64(q);
}

qint64 SubtotalExato(const TItemVendaDto &i)
{
    return ArredondarPar(Wide(i.ValUn.raw() + i.VComissao3.raw()) * i.Qtde.raw(), Wide(1000000));
}

bool Ativa(const TItemVendaDto &i) { return i.Cancelado == QLatin1String("N"); }
bool Promocional(const TItemVendaDto &i) { return i.Promocional != QLatin1String("N"); }

void TOperacaoSorteada::Executar(TVenda &venda) const
{
    switch (op) {
    case ValDesconto: venda.SetValDesconto(valor, zerar); break;
    case PerDesconto: venda.SetPerDesconto(valor, zerar); break;
    case ValAcrescimo: venda.SetValAcrescimo(valor, zerar); break;
    case PerAcrescimo: venda.SetPerAcrescimo(valor, zerar); break;
    case Taxa: venda.SetComissaoTaxa(valor); break;
    case Operacoes: break;
    }
}

void TPedidosAleatorios::NovoPedido(TVenda &venda)
{
    venda.Clear();
    fTaxaServico = Chance(15);
    venda.SetTaxaServico(fTaxaServico);
    const qint64 linhas = Entre(1, 8);
    for (qint64 n = 0; n < linhas; ++n) {
        auto i = std::make_unique<TItemVendaDto>();
        i->ValUn = Chance(5) ? Currency() : Aleatorio(1, Chance(20) ? 50000000 : 2000000);
        i->Qtde = Chance(40) ? Currency::fromInt(Entre(1, 12)) : Aleatorio(1, 300000);
        if (Chance(10)) i->VComissao3 = Aleatorio(1, 50000);
        if (Chance(25)) i->Promocional = QStringLiteral("S");
        i->IdProduto = 100 + n;
        if (Chance(15)) {
            i->Cancelado = QStringLiteral("S");
            i->VDesRateio = Aleatorio(0, 90000);
            i->VAcrRateio = Aleatorio(0, 90000);
            i->VJuros = Aleatorio(0, 90000);
        }
        venda.AddItem(std::move(i));
    }
    if (Chance(75)) {
        const char *const minimos[] = {"0", "10", "20", "33.33"};
        const char *const juros[] = {"0", "1.99", "2.5", "4.75"};
        const char *const intervalos[] = {"30", "30\\60", "30\\60\\90", "0\\30\\60\\90\\120\\150",
                                          "28\\56\\84\\112\\140\\168\\196"};
        const qint32 id = qint32(Entre(1, 3));
        const char *minimo = minimos[Entre(0, 3)];
        const char *taxa = juros[Entre(0, 3)];
        TPlanoVendasDto plano = Plano(id, minimo, taxa, intervalos[Entre(0, 4)]);
        // Whatever the operations come to is within the plan: these orders are about the sums.
        plano.DescontoMax = plano.AcrescimoMax = Currency::fromInt(100);
        venda.SetPlanoVenda(&plano);
    }
}

TOperacaoSorteada TPedidosAleatorios::Sortear(const TVendaDto &venda)
{
    TOperacaoSorteada s;
    s.op = TOperacao(Entre(0, fTaxaServico ? 4 : 3));
    s.zerar = s.op == Taxa || Chance(80);
    s.percentual = s.op == PerDesconto || s.op == PerAcrescimo;
    for (const TItemVendaDto *i : venda.Itens) {
        if (!Ativa(*i) || ((s.op == ValDesconto || s.op == ValAcrescimo) && Promocional(*i))) continue;
        s.participam.push_back(i);
        s.base += SubtotalExato(*i);
    }
    if (Chance(8))
        s.valor = Currency();
    else if (s.percentual)
        s.valor = Aleatorio(1, s.op == PerDesconto ? 1050000 : 400000);  // up to 105 % and 40 %
    else
        s.valor = Aleatorio(1, s.base * 120 + 100);  // cents x 100: up to 1,2 x the base, four places
    return s;
}

void TPedidosAleatorios::Fechar(TVenda &venda)
{
    const TVendaDto &v = *venda.GetDados();
    venda.InformarFrete(Chance(30) ? Aleatorio(0, 500) * 100 : Currency());
    if (v.QtdeParcelas > 0 && Chance(40)) {
        const Currency entrada = Aleatorio(0, v.GetTotal(true, false, false).raw());
        const bool liberada = Chance(50);
        venda.Perguntas.Liberar = [liberada](const TAviso &) { return liberada; };
        venda.InformarEntrada(entrada);
        venda.Perguntas.Liberar = nullptr;
    }
}

void TPedidosAleatorios::PedidoCompleto(TVenda &venda)
{
    NovoPedido(venda);
    const int operacoes = QuantasOperacoes();
    for (int k = 0; k < operacoes; ++k) {
        try {
            Sortear(*venda.GetDados()).Executar(venda);
        } catch (const EParamError &) {
        }
    }
    Fechar(venda);
}
