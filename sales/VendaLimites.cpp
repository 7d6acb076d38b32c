// TVenda: the operator's money operations on an order and the limits they answer to (the plan's
// maximum discount and surcharge, its minimum entry, the supervisor's releases beyond them), and
// the figures a save refuses.

#include "sales/VendaOperacao_p.h"

#include "data/Percentual.h"
#include "foundation/Calculo.h"
#include "foundation/MotivoFalha.h"
#include "platform/values/FormatBR.h"
#include "sales/DescontoItem.h"

#include <vector>

namespace {

QString DuasCasas(Currency valor) { return FormatFloat(QStringLiteral("#,##0.00"), valor); }

// Anything but exactly "N", an empty string included, counts as cancelled, so the line falls out
// of the sums and limit checks here.
bool Ativo(const TItemVendaDto &item) { return item.Cancelado == QLatin1String("N"); }

// The plan's own percentage of a limit; 0 without a plan.
Currency PercentualDoPlano(const TVendaDto &venda, TLimiteVenda limite)
{
    const TPlanoVendasDto *plano = venda.PlanoVenda;
    if (!plano) return Currency();
    switch (limite) {
    case TLimiteVenda::Desconto: return plano->DescontoMax;
    case TLimiteVenda::Acrescimo: return plano->AcrescimoMax;
    case TLimiteVenda::Entrada: return plano->EntradaMin;
    case TLimiteVenda::ValorUnitario: break;  // a line's, not the order's
    }
    return Currency();
}

// The pointer alone proves nothing: the sale keeps a plan object even before one is chosen, so a
// positive id is what marks a real plan.
bool ComPlano(const TVendaDto &venda) { return venda.PlanoVenda && venda.PlanoVenda->IdPlanoVenda > 0; }

}  // namespace

// Releases were granted against one plan's limits, so SetPlanoVenda drops them before it computes
// the new plan.
void TVenda::LimparLiberacoes()
{
    for (TLiberacao &liberacao : fLiberacoes) liberacao = TLiberacao();
    fLiberacoesItens.clear();
}

// A release is a bound, not a single value, and its direction depends on the limit. A discount
// released at 50.00 covers 50.00 or less, while an entry released at 80.00 covers 80.00 or more.
bool TVenda::Liberado(TLimiteVenda limite, Currency valor) const
{
    if (limite == TLimiteVenda::ValorUnitario) return false;  // a line's release, not the order's
    const TLiberacao &liberacao = fLiberacoes[int(limite)];
    if (!liberacao.Concedida) return false;
    return limite == TLimiteVenda::Entrada ? valor >= liberacao.Valor : valor <= liberacao.Valor;
}

// The product is checked along with the line number, so a number taken over by another product
// does not inherit its release. The final test on the limit matters because the choice above it
// falls to the surcharge for every limit other than the discount.
bool TVenda::LiberadoItem(qint32 idItem, qint64 idProduto, TLimiteVenda limite, Currency valor) const
{
    const auto l = fLiberacoesItens.find(idItem);
    if (l == fLiberacoesItens.end() || l->second.IdProduto != idProduto) return false;
    const TLiberacao &liberacao = limite == TLimiteVenda::Desconto ? l->second.Desconto : l->second.Acrescimo;
    return (limite == TLimiteVenda::Desconto || limite == TLimiteVenda::Acrescimo) && liberacao.Concedida && valor <= liberacao.Valor;
}

// The limit in money: a DescontoMax of 10 on a subtotal of 200.00 gives 20.00. ValorDoPercentual
// also works out the amount SetPerDesconto and SetPerAcrescimo spread, so an order put at its
// maximum percentage does not land a cent beyond it through different rounding.
Currency TVenda::MaximoDoPlano(TLimiteVenda limite) const
{
    const TVendaDto &venda = Registro();
    return ValorDoPercentual(PercentualDoPlano(venda, limite), venda.GetSubTotal(true));
}

// Has meaning for the discount and the surcharge only; any other limit would be read as a
// surcharge. Under VendaGeral the totals count as a whole, otherwise only the shares spread from
// the header count, the service fee's share among the surcharges.
Currency TVenda::ValorNoLimite(TLimiteVenda limite) const
{
    const TVendaDto &venda = Registro();
    const bool desconto = limite == TLimiteVenda::Desconto;
    if (fTipoDesconto == TTipoDesconto::VendaGeral) return desconto ? venda.GetVDescontoTotal() : venda.GetVAcrescimoTotal();
    // Per line, each line's own answers to its own limit.
    Currency rateios;
    for (const TItemVendaDto *item : venda.Itens)
        if (Ativo(*item)) rateios += desconto ? item->VDesRateio : item->VAcrRateio + item->VTaxaRateio;
    return rateios;
}

// Compares money with money, and a value equal to the maximum passes. With a maximum of 20.00, a
// discount of 25.00 is beyond it until a release of 25.00 or more exists.
bool TVenda::AlemDoLimite(TLimiteVenda limite) const
{
    // An order without a plan has no limits: the order form takes no discount before a plan,
    // and one stored so by another program keeps what it was given.
    if (!ComPlano(Registro())) return false;
    const Currency valor = ValorNoLimite(limite);
    return valor > MaximoDoPlano(limite) && !Liberado(limite, valor);
}

// The line's percentage is held against the plan's, but its release is held against the amount in
// money. A line released at 5.00 therefore has to be asked about again once its discount passes
// 5.00, even at an unchanged percentage.
bool TVenda::AlemDoLimiteItem(const TItemVendaDto &item, TLimiteVenda limite) const
{
    if (!ComPlano(Registro())) return false;
    const bool desconto = limite == TLimiteVenda::Desconto;
    const Currency percentual = desconto ? item.PDesconto : item.PAcrescimo;
    const Currency valor = desconto ? item.VDesconto : item.VAcrescimo;
    return percentual > PercentualDoPlano(Registro(), limite) && !LiberadoItem(item.IdItem, item.IdProduto, limite, valor);
}

QString TVenda::PerguntaDoLimite(TLimiteVenda limite, Currency maximo)
{
    const QString percentual = DuasCasas(maximo) + QStringLiteral("%.");
    switch (limite) {
    case TLimiteVenda::Desconto: return QStringLiteral("O desconto máximo é de ") + percentual + QStringLiteral(" Desbloquear Desconto?");
    case TLimiteVenda::Acrescimo: return QStringLiteral("O acréscimo máximo é de ") + percentual + QStringLiteral(" Desbloquear Acréscimo?");
    case TLimiteVenda::Entrada: return QStringLiteral("A Entrada Mínima é de ") + percentual + QStringLiteral(" Desbloquear Entrada?");
    case TLimiteVenda::ValorUnitario: break;
    }
    return QStringLiteral("Digite a senha para alterar o valor unitário.");
}

// With no callback installed the answer is a refusal, so callers fall back to the plan's figures
// instead of letting the value through.
bool TVenda::Perguntar(const QString &pergunta)
{
    if (!Perguntas.Liberar) return false;
    // The screen's dialog may let other events through; no operation runs on the sale meanwhile.
    fPerguntando = true;
    bool liberado = false;
    try {
        liberado = Perguntas.Liberar({pergunta, QString(), mbIconQuestion});
    } catch (...) {
        // The flag must fall on failure too: while it stands Inteira throws, and outside an
        // operation nothing else would reset it.
        fPerguntando = false;
        throw;
    }
    fPerguntando = false;
    return liberado;
}

// Leaves the order within its limit one way or the other. A yes records the present value as the
// release, so a lower one passes later and a higher one is asked about again; a no replaces the
// value with the plan's maximum. Only for the discount and the surcharge.
void TVenda::ConferirLimite(TLimiteVenda limite)
{
    if (!AlemDoLimite(limite)) return;
    const Currency valor = ValorNoLimite(limite);
    const Currency maximo = PercentualDoPlano(Registro(), limite);
    if (Perguntar(PerguntaDoLimite(limite, maximo))) {
        fLiberacoes[int(limite)] = TLiberacao{true, valor};
        return;
    }
    // Refused: the plan's own maximum, which needs no release whatever its cents come to.
    if (limite == TLimiteVenda::Desconto) {
        // Zerar is true, so the active lines also lose their typed discounts and surcharges and
        // their fee share, not just the amount spread before.
        SetPerDesconto(Currency(), true);
        SetPerDesconto(maximo, true);
    } else {
        SetPerAcrescimo(Currency(), true);
        SetPerAcrescimo(maximo, true);
    }
}

// The per-line counterpart of ConferirLimite: a yes stores the line's amount in money, a no
// recalculates the line at the plan's percentage.
void TVenda::ConferirLimiteItem(TItemVendaDto &item, TLimiteVenda limite)
{
    if (!AlemDoLimiteItem(item, limite)) return;
    const bool desconto = limite == TLimiteVenda::Desconto;
    const Currency maximo = PercentualDoPlano(Registro(), limite);
    if (Perguntar(QStringLiteral("Item ") + QString::number(item.IdItem) + QStringLiteral(" - ") + PerguntaDoLimite(limite, maximo))) {
        TLiberacoesItem &l = fLiberacoesItens[item.IdItem];
        // An entry left by another product loses both its releases, while one for the same product
        // keeps its release of the other kind.
        if (l.IdProduto != item.IdProduto) l = TLiberacoesItem{item.IdProduto, {}, {}};
        (desconto ? l.Desconto : l.Acrescimo) = TLiberacao{true, desconto ? item.VDesconto : item.VAcrescimo};
        return;
    }
    CalcularDescontoItem(item, desconto ? TCampoDesconto::PDesconto : TCampoDesconto::PAcrescimo, maximo);
    // The header setters end in this call themselves; here the line was changed directly, so it
    // has to be made explicitly.
    Alterado();
}

// The header goes first because a refusal there clears the typed discounts and surcharges of the
// lines, which the loop then sees as they stand. Lines are asked about only when discounts are
// given per line.
void TVenda::ConferirLimites()
{
    ConferirLimite(TLimiteVenda::Desconto);
    ConferirLimite(TLimiteVenda::Acrescimo);
    if (fTipoDesconto != TTipoDesconto::ItemVenda) return;
    for (TItemVendaDto *item : Registro().Itens) {
        if (!Ativo(*item)) continue;
        ConferirLimiteItem(*item, TLimiteVenda::Desconto);
        ConferirLimiteItem(*item, TLimiteVenda::Acrescimo);
    }
}

// With instalments, a base of 500.00 and an EntradaMin of 20, the minimum is 100.00. An entry of
// 80.00 raises the question: a yes records 80.00, so 90.00 later passes unasked, and a no brings
// back 100.00.
TDesfechoVenda TVenda::InformarEntrada(Currency valor)
{
    TVendaDto &venda = Registro();
    if (valor < Currency()) return TDesfechoVenda::Recusa(QStringLiteral("O valor da Entrada deve ser maior ou igual a zero."));
    // The plan base, which the entry is taken from: above it the instalments would turn negative.
    if (valor > venda.GetTotal(true, false, false))
        return TDesfechoVenda::Recusa(QStringLiteral("O valor da entrada não pode ser maior que o valor total da venda."));
    return Inteira([&] {
        SetEntrada(valor);
        // Tests the stored entry, not the typed one, since SetEntrada rounds it and the plan's
        // calculation may replace it.
        if (!EntradaAbaixoDaMinima(venda.VEntrada) || Liberado(TLimiteVenda::Entrada, venda.VEntrada)) return TDesfechoVenda::Aplicacao();
        if (Perguntar(PerguntaDoLimite(TLimiteVenda::Entrada, PercentualDoPlano(venda, TLimiteVenda::Entrada))))
            fLiberacoes[int(TLimiteVenda::Entrada)] = TLiberacao{true, venda.VEntrada};
        else
            SetEntradaDoPlano();
        return TDesfechoVenda::Aplicacao();
    });
}

TDesfechoVenda TVenda::InformarFrete(Currency valor)
{
    TVendaDto &venda = Registro();
    if (valor < Currency()) return TDesfechoVenda::Recusa(QStringLiteral("O valor do Frete deve ser maior ou igual a zero."));
    // Rounded before the comparison, so that typing 10.004 over a stored 10.00 does not mark the
    // order as changed.
    const Currency frete = TCalculo::Arredondamento(valor, 2);
    if (frete == venda.Frete) return TDesfechoVenda::Aplicacao();
    venda.Frete = frete;
    fRegistroAlterado = true;
    return TDesfechoVenda::Aplicacao();
}

void TVenda::SetTipoFrete(qint32 tipo)
{
    TVendaDto &venda = Registro();
    if (venda.TipoFrete != tipo) fRegistroAlterado = true;
    venda.TipoFrete = tipo;
    // Type 1 carries no freight value, so choosing it clears one already entered; other types keep
    // it.
    if (tipo != 1 || venda.Frete.isZero()) return;
    venda.Frete = Currency();
    fRegistroAlterado = true;
}

TDesfechoVenda TVenda::InformarDesconto(TCampoDesconto campo, Currency digitado)
{
    TVendaDto &venda = Registro();
    const bool desconto = EhDesconto(campo);
    const bool temAcrescimo = venda.GetVAcrescimoTotal() > Currency();
    const bool temDesconto = venda.GetVDescontoTotal() > Currency();
    // A field is refused when the order carries only the opposite kind, with an empty reason. If
    // both kinds are present, either field may be typed.
    if (desconto ? temAcrescimo && !temDesconto : temDesconto && !temAcrescimo) return TDesfechoVenda::Recusa(QString());
    try {
        Inteira([&] {
            const TCalcAcrescimoDesconto calculo =
                CalcularCampoDesconto(campo, TCalculo::Arredondamento(venda.GetSubTotal(true), 2), digitado);
            // The typed side is set last in each case. Every setter zeroes the opposite share on
            // the lines it reaches, so in the reverse order setting the other side, even to zero,
            // would wipe out the value just typed.
            switch (campo) {
            case TCampoDesconto::PDesconto:
                SetPerAcrescimo(calculo.PercentualAcrescimo(), true);
                SetPerDesconto(calculo.PercentualDesconto(), true);
                break;
            case TCampoDesconto::VDesconto:
                SetValAcrescimo(calculo.ValorAcrescimo(), true);
                SetValDesconto(calculo.ValorDesconto(), true);
                break;
            case TCampoDesconto::PAcrescimo:
                SetPerDesconto(calculo.PercentualDesconto(), true);
                SetPerAcrescimo(calculo.PercentualAcrescimo(), true);
                break;
            case TCampoDesconto::VAcrescimo:
                SetValDesconto(calculo.ValorDesconto(), true);
                SetValAcrescimo(calculo.ValorAcrescimo(), true);
                break;
            }
            ConferirLimite(desconto ? TLimiteVenda::Desconto : TLimiteVenda::Acrescimo);
        });
    } catch (const Exception &e) {
        // Inteira has put the sale back before the exception arrives here, so the refusal leaves
        // the order as it was.
        return TDesfechoVenda::Recusa(MotivoDaFalha(e));
    }
    return TDesfechoVenda::Aplicacao();
}

// Returns the reason of the first check that fails, or an empty string when the figures can be
// saved. It changes nothing and asks nothing: a value beyond a limit must already have its
// release.
QString TVenda::FigurasInvalidas() const
{
    const TVendaDto &venda = Registro();
    if (venda.GetQtdeItens() == 0) return MensagemPedidoSemItem();
    for (const TItemVendaDto *item : venda.Itens)
        if (Ativo(*item) && item->GetTotal(true) < Currency())
            return QStringLiteral("O item ") + QString::number(item->IdItem) + QStringLiteral(" tem total menor que zero.");
    if (venda.Frete < Currency()) return QStringLiteral("O valor do Frete deve ser maior ou igual a zero.");
    if (venda.GetTotal(true, true, true) < Currency()) return QStringLiteral("O total da venda é menor que zero.");
    // Each line total is taken at two places: a share that is not whole cents would leave the
    // header's discount and surcharge apart from the lines that make its total.
    if (venda.GetTotal(true, false, false) + venda.GetTotalPagoAntecipado() !=
        venda.GetSubTotal(true) - venda.GetVDescontoTotal() + venda.GetVAcrescimoTotal())
        return QStringLiteral("Os itens não somam o total da venda.");
    const Currency base = venda.GetTotal(true, false, false);
    if (venda.VEntrada < Currency()) return QStringLiteral("O valor da Entrada deve ser maior ou igual a zero.");
    const bool comPlano = ComPlano(venda);
    // Prepaid amounts can take the base below zero; the floor at zero still lets an entry of 0
    // pass then.
    if (comPlano && venda.VEntrada > std::max(base, Currency()))
        return QStringLiteral("O valor da entrada não pode ser maior que o valor total da venda.");
    if (venda.QtdeParcelas > 0) {
        // The instalment is the amount financed divided and cut to the cent, the last taking the
        // rest: anything else was worked out on another base.
        const std::vector<Currency> parcelas = GetValoresParcelas();
        // For 100.00 in 3 instalments VParcela is 33.33 and the last 33.34, so the rest is 0.01,
        // under the bound of 0.03. A VParcela of 33.00 would leave 1.00 and be refused. The vector
        // is not empty, as the count is above zero.
        const Currency resto = parcelas.back() - venda.VParcela;
        if (venda.VParcela < Currency() || resto < Currency() || resto >= Currency::fromRaw(100) * venda.QtdeParcelas)
            return QStringLiteral("As parcelas não conferem com o total da venda: escolha o plano de vendas novamente.");
    }
    if (!comPlano) return QString();
    if (AlemDoLimite(TLimiteVenda::Desconto)) return QStringLiteral("O desconto da venda está acima do máximo do plano e não foi liberado.");
    if (AlemDoLimite(TLimiteVenda::Acrescimo)) return QStringLiteral("O acréscimo da venda está acima do máximo do plano e não foi liberado.");
    if (fTipoDesconto == TTipoDesconto::ItemVenda) {
        for (const TItemVendaDto *item : venda.Itens) {
            if (!Ativo(*item)) continue;
            const QString numero = QString::number(item->IdItem);
            if (AlemDoLimiteItem(*item, TLimiteVenda::Desconto))
                return QStringLiteral("O desconto do item %1 está acima do máximo do plano e não foi liberado.").arg(numero);
            if (AlemDoLimiteItem(*item, TLimiteVenda::Acrescimo))
                return QStringLiteral("O acréscimo do item %1 está acima do máximo do plano e não foi liberado.").arg(numero);
        }
    }
    return QString();
}
