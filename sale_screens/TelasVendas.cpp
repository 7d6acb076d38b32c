/*
 * Connects the sales list to the order form through a replaceable opener, so the caller of
 * AbrirPedido need not know the form's class. RegistrarTelasVendas must run before the first
 * opening.
 */
#include "sale_screens/TelasVendas.h"

#include "foundation/forms/MDI.h"
#include "platform/ui/MdiParentForm.h"
#include "sale_screens/fmdVendas.h"
#include "sale_screens/lstVendas.h"
#include "shell/Telas.h"

namespace {
// The single opener, empty until registered and created on first use.
TAbrirPedido &Abertura()
{
    static TAbrirPedido abrir;
    return abrir;
}
}  // namespace

void RegistrarTelasVendas()
{
    RegistrarTela(TTela::ListaVendas, {QStringLiteral("TlstVendas"), [] { MDI().CriaForm<TlstVendas>(); }});
    RegistrarAberturaPedido([](TVenda &Venda, bool PV, bool NovaVenda, bool TrocarVendedor, const TConfigInfoGeral &Geral) {
        auto *ficha = MDI().CriaForm<TfmdVendas>();
        // Without a form there is nothing to prepare, and the caller learns that none opened.
        if (!ficha) return false;
        try {
            ficha->Execute(&Venda, PV, NovaVenda, TrocarVendedor, Geral);
        } catch (...) {
            ficha->Fechar();  // a form left half prepared would work on an order it does not show
            throw;
        }
        return true;
    });
}

// Replaces the previous opener; an empty function makes AbrirPedido answer false.
void RegistrarAberturaPedido(TAbrirPedido abrir) { Abertura() = std::move(abrir); }

bool AbrirPedido(TVenda &Venda, bool PV, bool NovaVenda, bool TrocarVendedor, const TConfigInfoGeral &Geral)
{
    // A copy: the opener may register another.
    const TAbrirPedido abrir = Abertura();
    // The first test keeps an empty function from being called, which would throw
    // std::bad_function_call.
    return abrir && abrir(Venda, PV, NovaVenda, TrocarVendedor, Geral);
}
