#include "sale_screens/TelasVendas.h"

#include "foundation/forms/MDI.h"
#include "platform/ui/MdiParentForm.h"
#include "sale_screens/lstVendas.h"
#include "shell/Telas.h"

namespace {
TAbrirPedido &Abertura()
{
    static TAbrirPedido abrir;
    return abrir;
}
}  // namespace

void RegistrarTelasVendas()
{
    RegistrarTela(TTela::ListaVendas, {QStringLiteral("TlstVendas"), [] { MDI().CriaForm<TlstVendas>(); }});
}

void RegistrarAberturaPedido(TAbrirPedido abrir) { Abertura() = std::move(abrir); }

bool AbrirPedido(TVenda &Venda, bool PV, bool NovaVenda, bool TrocarVendedor)
{
    // A copy: the opener may register another.
    const TAbrirPedido abrir = Abertura();
    return abrir && abrir(Venda, PV, NovaVenda, TrocarVendedor);
}
