#include "sales/Venda.h"

#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "foundation/Calculo.h"
#include "foundation/Exceptions.h"
#include "foundation/MaiorResto.h"
#include "foundation/MotivoFalha.h"
#include "platform/os/Clock.h"
#include "sales/ComissaoBlo.h"
#include "sales/ComissaoDto.h"
#include "sales/ComissaoParcelas.h"
#include "sales/VendaBlo.h"

#include <algorithm>
#include <vector>

namespace {

const Currency Cem = Currency::fromInt(100);

bool ComParteDoGerente(TTipoComissao modo)
{
    return modo != TTipoComissao::Item && modo != TTipoComissao::Compartilhada;
}

// The lines the rows per seller count: active and paying the service fee.
bool ContaNasLinhas(const TItemVendaDto &item)
{
    return item.Cancelado == QLatin1String("N") && item.CobrarTaxaServico;
}

// pct% of a line's subtotal with the per-unit add-on, rounded once to two places.
Currency ParteDaLinha(Currency pct, const TItemVendaDto &item)
{
    return TCalculo::Proporcao(pct, item.GetSubTotal(true), Cem, 2);
}

// A line's part in the rows per seller: its own percentage, else the sale seller's.
Currency ParteDoVendedorDaLinha(const TVendaDto &venda, const TItemVendaDto &item)
{
    const Currency pct = item.PComissaoVendedor > Currency() ? item.PComissaoVendedor : venda.Vendedor->Comissaovenda;
    return ParteDaLinha(pct, item);
}

// What the one row of the table mode pays its seller: the sale seller's percentage of each line.
Currency ComissaoDaMesa(const TVendaDto &venda)
{
    Currency soma;
    for (const TItemVendaDto *item : venda.Itens)
        if (ContaNasLinhas(*item)) soma += ParteDaLinha(venda.Vendedor->Comissaovenda, *item);
    return soma;
}

// What the rows per seller pay together: the lines that have a seller.
Currency ComissaoDosVendedores(const TVendaDto &venda)
{
    Currency soma;
    for (const TItemVendaDto *item : venda.Itens)
        if (ContaNasLinhas(*item) && item->IdVendedor > 0) soma += ParteDoVendedorDaLinha(venda, *item);
    return soma;
}

}  // namespace

void TVenda::CalcularComissao()
{
    TVendaDto &venda = Registro();
    const bool normal = fTipoComissao == TTipoComissao::Normal || fTipoComissao == TTipoComissao::ParcelaUnica;
    const bool gerente = ComParteDoGerente(fTipoComissao);
    const Currency total = venda.GetTotal(false, false, false);
    // The sale keeps what its commission rows will pay, to the places they keep.
    if (normal) {
        Currency grupo, tabela;
        for (const TItemVendaDto *item : venda.Itens) {
            // Only "S" leaves a line out here; the totals take only "N".
            if (item->Cancelado == QLatin1String("S")) continue;
            grupo += item->GetVComissaoGrupoProdutos();
            tabela += item->GetVComissaoTabelaPreco();
        }
        Currency plano;
        if (venda.PlanoVenda) plano = MulDiv(total, venda.PlanoVenda->Comissao, Cem);
        const Currency vendedor = MulDiv(total, venda.Vendedor->Comissaovenda, Cem);
        venda.Comissao = TCalculo::Arredondamento(grupo + plano + vendedor + tabela, CasasDaComissao);
    } else if (fTipoComissao == TTipoComissao::Mesa) {
        // A delivery person's row takes the sale's commission as it stands.
        venda.Comissao = fIdEntregador > 0
                             ? TCalculo::Arredondamento(MulDiv(total, venda.Vendedor->Comissaovenda, Cem), CasasDaComissao)
                             : ComissaoDaMesa(venda);
    } else {
        venda.Comissao = ComissaoDosVendedores(venda);
    }
    // Always set: a value left from an earlier seller with a manager would otherwise survive a
    // change to one without.
    venda.ComissaoGerente = gerente && venda.Vendedor->Idgerente > 0
                                ? MulDiv(venda.Vendedor->Comissaogerente, venda.Comissao, Cem)
                                : Currency();
}

void TVenda::RatearComissao()
{
    TVendaDto &venda = Registro();
    if (venda.Comissao <= Currency() || !fLstFormaPgto) return;
    // Each figure is rounded once to the places the rows keep; whatever is spread below then
    // adds up to it row by row.
    const Currency comissao = TCalculo::Arredondamento(venda.Comissao, CasasDaComissao);
    const Currency comissaoGerente = TCalculo::Arredondamento(venda.ComissaoGerente, CasasDaComissao);
    std::vector<TFormaPgtoDto *> participam;
    for (TFormaPgtoDto *pgto : *fLstFormaPgto)
        if (pgto->RatearComissao) participam.push_back(pgto);
    if (fTipoComissao == TTipoComissao::ParcelaUnica) {
        for (TFormaPgtoDto *pgto : participam) {
            if (pgto->Valor <= Currency()) continue;
            pgto->Comissao = comissao;
            pgto->ComissaoGerente = comissaoGerente;
            return;
        }
    }
    // One spreading over every row the payments will write, an instalment payment's series in
    // equal parts over its instalments, by largest remainder on the rows' grid: each payment gets
    // the total of its rows, which the receivables split back the same way. A payment below zero
    // earns nothing, so that no row is negative.
    std::vector<Currency> pesos;
    std::vector<qint32> linhas;
    Currency soma;
    for (const TFormaPgtoDto *pgto : participam) {
        // An instalment payment weighs what its receivables come to: its whole series.
        Currency valor = pgto->Valor;
        if (pgto->Tipo == TTipoFormaPgto::Parcela) {
            valor = Currency();
            for (const Currency parcela : ValoresDaSerie(*pgto)) valor += parcela;
        }
        pesos.push_back(std::max(valor, Currency()));
        linhas.push_back(LinhasDeComissao(*pgto));
        soma += pesos.back();
    }
    if (soma.isZero()) return;
    const std::vector<Currency> partes = RatearMaiorResto(comissao, pesos, linhas, CasasDaComissao);
    const std::vector<Currency> partesGerente = RatearMaiorResto(comissaoGerente, pesos, linhas, CasasDaComissao);
    for (size_t i = 0; i < participam.size(); ++i) {
        participam[i]->Comissao = partes[i];
        participam[i]->ComissaoGerente = partesGerente[i];
    }
}

namespace {

std::unique_ptr<sales::TComissaoDto> NovaLinha(const TVendaDto &venda, qint64 IdConta, qint32 IdVendedor)
{
    auto c = std::make_unique<sales::TComissaoDto>();
    c->DtBase = TDateTime::fromDate(Clock::Today());
    c->Historico = QStringLiteral("Venda ") + QString::number(venda.IdVenda);
    c->IdConta = IdConta;
    c->IdVendedor = IdVendedor;
    c->Status = QStringLiteral("A");
    c->Tipo = QStringLiteral("C");
    return c;
}

TReturnBoolean Sucesso()
{
    return TReturnBoolean::Sucesso(true);
}

}  // namespace

TReturnBoolean TVenda::GravarComissoes(const sales::TListaComissaoDto &lista)
{
    sales::TComissaoBlo blo(fConector);
    for (sales::TComissaoDto *c : lista) {
        blo.SetComissao(c);
        try {
            const TReturnBoolean r = blo.Gravar();
            if (r.HasError) return r;
        } catch (const Exception &e) {
            return TReturnBoolean::Falha(MotivoDaFalha(e));
        }
    }
    return Sucesso();
}

TReturnBoolean TVenda::GerarComissaoMesa(qint64 IdConta)
{
    TVendaDto &venda = Registro();
    if (bTaxaServico && venda.Comissao.isZero()) return Sucesso();
    sales::TListaComissaoDto lista;
    if (fIdEntregador > 0) {
        auto c = NovaLinha(venda, IdConta, fIdEntregador);
        c->Valor = venda.Comissao;
        lista.Add(std::move(c));
    } else {
        auto c = NovaLinha(venda, IdConta, venda.Vendedor->Idpessoa());
        c->Valor = ComissaoDaMesa(venda);
        lista.Add(std::move(c));
    }
    return GravarComissoes(lista);
}

TReturnBoolean TVenda::GerarComissaoItem(qint64 IdConta)
{
    return GerarComissaoPorVendedor(IdConta, false);
}

TReturnBoolean TVenda::GerarComissaoCompartilhada(qint64 IdConta)
{
    return GerarComissaoPorVendedor(IdConta, true);
}

TReturnBoolean TVenda::GerarComissaoPorVendedor(qint64 IdConta, bool Compartilhar)
{
    TVendaDto &venda = Registro();
    if (bTaxaServico && venda.Comissao.isZero()) return Sucesso();
    sales::TListaComissaoDto lista;
    Currency soma;
    for (const TItemVendaDto *item : venda.Itens) {
        if (!ContaNasLinhas(*item) || item->IdVendedor <= 0) continue;
        const Currency parte = ParteDoVendedorDaLinha(venda, *item);
        sales::TComissaoDto *c = lista.Find(item->IdVendedor);
        if (!c) c = lista[lista.Add(NovaLinha(venda, IdConta, item->IdVendedor))];
        c->Valor += parte;
        soma += parte;
    }
    if (Compartilhar && lista.Count() > 0) {
        // Equal parts on the four places these rows keep, the steps left to the first sellers.
        const std::vector<Currency> iguais(size_t(lista.Count()), Currency::fromInt(1));
        const std::vector<Currency> cotas = RatearMaiorResto(soma, iguais, 4);
        for (int i = 0; i < lista.Count(); ++i) lista[i]->Valor = cotas[size_t(i)];
    }
    return GravarComissoes(lista);
}
