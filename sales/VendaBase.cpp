// TVenda: a change of the order's base (its lines, their prices, the customer's per-unit add-on)
// and what follows it: the sale-wide shares spread again, each line's own percentage taken again
// where its subtotal moved, the limits checked again.

#include "sales/VendaOperacao_p.h"

#include "sales/DescontoItem.h"
#include "sales/PercentualVenda.h"

#include <map>

namespace {

bool Ativo(const TItemVendaDto &item) { return item.Cancelado == QLatin1String("N"); }

// The subtotal of each line object, to tell which lines a change moved.
std::map<const TItemVendaDto *, Currency> Subtotais(const TVendaDto &venda)
{
    std::map<const TItemVendaDto *, Currency> subtotais;
    for (const TItemVendaDto *item : venda.Itens) subtotais[item] = item->GetSubTotal(true);
    return subtotais;
}

}  // namespace

void TVenda::MudarBase(const std::function<void()> &mudanca)
{
    TVendaDto &venda = Registro();
    const TPercentualVenda percentual(venda);
    const std::map<const TItemVendaDto *, Currency> antes = Subtotais(venda);
    mudanca();
    if (percentual.BaseMudou(venda)) percentual.Reaplicar(*this);
    // A line that came in with this change (added, or in place of another) comes with its own
    // figures as given; a line already there whose subtotal moved takes its percentage again.
    if (fTipoDesconto == TTipoDesconto::ItemVenda) {
        for (TItemVendaDto *item : venda.Itens) {
            const auto era = antes.find(item);
            if (Ativo(*item) && era != antes.end() && era->second != item->GetSubTotal(true)) ReaplicarPercentualItem(*item);
        }
    }
    ConferirLimites();
    Alterado();
}

TDesfechoVenda TVenda::TrocarCliente(qint32 id)
{
    return Inteira([&] {
        TVendaDto &venda = Registro();
        const bool outro = !venda.Cliente || id != venda.Cliente->Idpessoa();
        SetCliente(id);
        TDesfechoVenda desfecho = TDesfechoVenda::Aplicacao();
        if (!outro) return desfecho;
        Currency comissao3;
        MudarBase([&] {
            for (TItemVendaDto *item : venda.Itens) {
                comissao3 += item->VComissao3;
                item->VComissao3 = Currency();
            }
        });
        if (comissao3 > Currency()) desfecho.Aviso = QStringLiteral("A comissão 3 foi zerada.");
        return desfecho;
    });
}
