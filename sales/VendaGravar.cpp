#include "sales/VendaOperacao_p.h"

#include "data/VendaDto.h"
#include "sales/VendaBlo.h"

TReturnBoolean TVenda::Gravar()
{
    TVendaDto &venda = Registro();
    if (const QString invalidas = FigurasInvalidas(); !invalidas.isEmpty()) return TReturnBoolean::Falha(invalidas);
    const Currency comissao = venda.Comissao;
    const Currency gerente = venda.ComissaoGerente;
    CalcularComissao();
    TReturnBoolean r = fVendaBlo->Gravar();
    if (r.HasError) {
        venda.Comissao = comissao;
        venda.ComissaoGerente = gerente;
        return r;
    }
    fRegistroAlterado = false;
    r.Mensage.clear();
    return r;
}

TAviso TVenda::AvisoVendaNaoEncontrada()
{
    return {QStringLiteral("Venda não encontrada"), QStringLiteral("Selecionar Venda"), mbIconInformation};
}

bool TVenda::SelectVenda(qint64 id, bool Arredondar)
{
    Clear();
    fVendaBlo->SelectVenda(id, Arredondar);
    TVendaDto &venda = Registro();
    if (venda.IdVenda <= 0) return false;
    RepartirGravados();
    // Against the base the figures were stored on: before any partial payment (a pre-sale saved,
    // then paid), or after them (a finalisation stores its entry with them; reopened, the sale
    // holds them again).
    const Currency pago = venda.GetTotalPagoAntecipado();
    const Currency restante = venda.GetTotal(true, false, false);
    const bool doPlano = venda.VEntrada == EntradaMinimaDe(restante + pago) || venda.VEntrada == pago + EntradaMinimaDe(restante);
    fEntradaDigitada = venda.Entrada == QLatin1String("S") && !doPlano;
    LiberarGravados();
    if (fModoVenda == TModoVenda::Pedidos && !venda.LstPgtoParcial.IsEmpty()) CalcularPlano(true);
    return true;
}

bool TVenda::ConferirGravacao()
{
    const bool gravada = fVendaBlo->ConferirGravacao();
    // Not stored after all: the sale still differs from what the database holds.
    if (!gravada) fRegistroAlterado = true;
    return gravada;
}

void TVenda::DesfazerGravacao()
{
    if (fVendaBlo->DesfazerGravacao()) fRegistroAlterado = true;
}
