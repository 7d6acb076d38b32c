// TVenda: the operator's money operations on an order and the limits they answer to (the plan's
// maximum discount and surcharge, its minimum entry, the supervisor's releases beyond them), and
// the figures a save refuses.

#include "sales/Venda.h"

#include "data/Percentual.h"
#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "foundation/Calculo.h"
#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"
#include "sales/PercentualVenda.h"

#include <array>
#include <vector>

namespace {

QString DuasCasas(Currency valor) { return FormatFloat(QStringLiteral("#,##0.00"), valor); }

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

// What the discount and surcharge setters change, to put back when one of the pair refuses after
// the other ran.
class TRateiosGuardados {
public:
    explicit TRateiosGuardados(TVendaDto &venda) : fVenda(venda), fValores(venda)
    {
        for (const TItemVendaDto *i : venda.Itens)
            fLinhas.push_back({i->VDesRateio, i->VAcrRateio, i->VTaxaRateio, i->PDesconto, i->VDesconto, i->PAcrescimo, i->VAcrescimo});
    }
    void Restaurar() const
    {
        static_cast<TVendaDtoValores &>(fVenda) = fValores;
        for (int n = 0; n < fVenda.Itens.Count(); ++n) {
            TItemVendaDto *i = fVenda.Itens[n];
            const auto &l = fLinhas[size_t(n)];
            i->VDesRateio = l[0];
            i->VAcrRateio = l[1];
            i->VTaxaRateio = l[2];
            i->PDesconto = l[3];
            i->VDesconto = l[4];
            i->PAcrescimo = l[5];
            i->VAcrescimo = l[6];
        }
    }

private:
    TVendaDto &fVenda;
    TVendaDtoValores fValores;
    std::vector<std::array<Currency, 7>> fLinhas;
};

}  // namespace

void TVenda::LimparLiberacoes()
{
    for (TLiberacao &liberacao : fLiberacoes) liberacao = TLiberacao();
}

bool TVenda::Liberado(TLimiteVenda limite, Currency valor) const
{
    if (limite == TLimiteVenda::ValorUnitario) return false;  // a line's release, not the order's
    const TLiberacao &liberacao = fLiberacoes[int(limite)];
    if (!liberacao.Concedida) return false;
    return limite == TLimiteVenda::Entrada ? valor >= liberacao.Valor : valor <= liberacao.Valor;
}

Currency TVenda::MaximoDoPlano(TLimiteVenda limite) const
{
    const TVendaDto &venda = Registro();
    return ValorDoPercentual(PercentualDoPlano(venda, limite), venda.GetSubTotal(true));
}

TDesfechoVenda TVenda::ConferirLimite(TLimiteVenda limite) const
{
    const TVendaDto &venda = Registro();
    const bool desconto = limite == TLimiteVenda::Desconto;
    const Currency valor = desconto ? venda.GetVDescontoTotal() : venda.GetVAcrescimoTotal();
    if (valor <= MaximoDoPlano(limite) || Liberado(limite, valor)) return TDesfechoVenda::Aplicacao();
    const QString percentual = DuasCasas(PercentualDoPlano(venda, limite)) + QStringLiteral("%.");
    return TDesfechoVenda::PedidoDeLiberacao(limite,
                             desconto ? QStringLiteral("O desconto máximo é de ") + percentual + QStringLiteral(" Desbloquear Desconto?")
                                      : QStringLiteral("O acréscimo máximo é de ") + percentual +
                                            QStringLiteral(" Desbloquear Acréscimo?"),
                             valor);
}

void TVenda::MudarBase(const std::function<void()> &mudanca)
{
    const TVendaDto &venda = Registro();
    // A line's own discount or surcharge (given per line, or stored so) is the line's: spreading
    // again would take it for a share of the sale's and replace it.
    bool soRateios = true;
    for (const TItemVendaDto *item : venda.Itens)
        if (Ativo(*item) && !(item->VDesconto.isZero() && item->VAcrescimo.isZero())) soRateios = false;
    const TPercentualVenda percentual(venda, soRateios ? fTipoDesconto : TTipoDesconto::ItemVenda);
    mudanca();
    percentual.Reaplicar(*this);
}

TDesfechoVenda TVenda::TrocarCliente(qint32 id)
{
    TVendaDto &venda = Registro();
    const bool outro = !venda.Cliente || id != venda.Cliente->Idpessoa();
    SetCliente(id);
    if (!outro) return ConferirLimites();
    Currency comissao3;
    MudarBase([&] {
        for (TItemVendaDto *item : venda.Itens) {
            comissao3 += item->VComissao3;
            item->VComissao3 = Currency();
        }
        Alterado();
    });
    TDesfechoVenda desfecho = ConferirLimites();
    if (comissao3 > Currency()) desfecho.Aviso = QStringLiteral("A comissão 3 foi zerada.");
    return desfecho;
}

TDesfechoVenda TVenda::ConferirLimites()
{
    if (fTipoDesconto != TTipoDesconto::VendaGeral) return TDesfechoVenda::Aplicacao();
    const TDesfechoVenda desconto = ConferirLimite(TLimiteVenda::Desconto);
    return desconto.Aplicado() ? ConferirLimite(TLimiteVenda::Acrescimo) : desconto;
}

TDesfechoVenda TVenda::InformarEntrada(Currency valor)
{
    TVendaDto &venda = Registro();
    if (valor < Currency()) return TDesfechoVenda::Recusa(QStringLiteral("O valor da Entrada deve ser maior ou igual a zero."));
    // The plan base, which the entry is taken from: above it the instalments would turn negative.
    if (valor > venda.GetTotal(true, false, false))
        return TDesfechoVenda::Recusa(QStringLiteral("O valor da entrada não pode ser maior que o valor total da venda."));
    SetEntrada(valor);
    if (!EntradaAbaixoDaMinima(venda.VEntrada) || Liberado(TLimiteVenda::Entrada, venda.VEntrada))
        return TDesfechoVenda::Aplicacao();
    return TDesfechoVenda::PedidoDeLiberacao(TLimiteVenda::Entrada,
                             QStringLiteral("A Entrada Mínima é de ") + DuasCasas(PercentualDoPlano(venda, TLimiteVenda::Entrada)) +
                                 QStringLiteral("%.") + QStringLiteral(" Desbloquear Entrada?"),
                             venda.VEntrada);
}

TDesfechoVenda TVenda::InformarFrete(Currency valor)
{
    TVendaDto &venda = Registro();
    if (valor < Currency()) return TDesfechoVenda::Recusa(QStringLiteral("O valor do Frete deve ser maior ou igual a zero."));
    venda.Frete = TCalculo::Arredondamento(valor, 2);
    fRegistroAlterado = true;
    return TDesfechoVenda::Aplicacao();
}

void TVenda::SetTipoFrete(qint32 tipo)
{
    TVendaDto &venda = Registro();
    venda.TipoFrete = tipo;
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
    if (desconto ? temAcrescimo && !temDesconto : temDesconto && !temAcrescimo) return TDesfechoVenda::Recusa(QString());
    const TRateiosGuardados antes(venda);
    const bool alterado = fRegistroAlterado, digitada = fEntradaDigitada;
    try {
        const TCalcAcrescimoDesconto calculo =
            CalcularCampoDesconto(campo, TCalculo::Arredondamento(venda.GetSubTotal(true), 2), digitado);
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
    } catch (const Exception &e) {
        antes.Restaurar();
        fRegistroAlterado = alterado;
        fEntradaDigitada = digitada;
        return TDesfechoVenda::Recusa(e.Message());
    }
    return ConferirLimite(desconto ? TLimiteVenda::Desconto : TLimiteVenda::Acrescimo);
}

void TVenda::ConcluirLiberacao(const TDesfechoVenda &pedido, bool concedida)
{
    if (pedido.Situacao != TSituacaoDesfecho::Liberacao || pedido.Limite == TLimiteVenda::ValorUnitario) return;
    if (concedida) {
        fLiberacoes[int(pedido.Limite)] = TLiberacao{true, pedido.Valor};
        return;
    }
    const Currency maximo = PercentualDoPlano(Registro(), pedido.Limite);
    switch (pedido.Limite) {
    case TLimiteVenda::Desconto:
        SetPerDesconto(Currency(), true);
        SetPerDesconto(maximo, true);
        break;
    case TLimiteVenda::Acrescimo:
        SetPerAcrescimo(Currency(), true);
        SetPerAcrescimo(maximo, true);
        break;
    case TLimiteVenda::Entrada: SetEntradaDoPlano(); break;
    case TLimiteVenda::ValorUnitario: break;
    }
}

QString TVenda::FigurasInvalidas() const
{
    const TVendaDto &venda = Registro();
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
    const bool comPlano = venda.PlanoVenda && venda.PlanoVenda->IdPlanoVenda > 0;
    if (comPlano && venda.VEntrada > std::max(base, Currency()))
        return QStringLiteral("O valor da entrada não pode ser maior que o valor total da venda.");
    if (venda.QtdeParcelas > 0) {
        // The instalment is the amount financed divided and cut to the cent, the last taking the
        // rest: anything else was worked out on another base.
        const std::vector<Currency> parcelas = GetValoresParcelas();
        const Currency resto = parcelas.back() - venda.VParcela;
        if (venda.VParcela < Currency() || resto < Currency() || resto >= Currency::fromRaw(100) * venda.QtdeParcelas)
            return QStringLiteral("As parcelas não conferem com o total da venda: escolha o plano de vendas novamente.");
    }
    if (comPlano && fTipoDesconto == TTipoDesconto::VendaGeral) {
        if (!ConferirLimite(TLimiteVenda::Desconto).Aplicado())
            return QStringLiteral("O desconto da venda está acima do máximo do plano e não foi liberado.");
        if (!ConferirLimite(TLimiteVenda::Acrescimo).Aplicado())
            return QStringLiteral("O acréscimo da venda está acima do máximo do plano e não foi liberado.");
    }
    return QString();
}
