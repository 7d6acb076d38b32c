#pragma once

#include <functional>

class TVenda;
struct TConfigInfoGeral;

// Registers the sale screens the main window opens (shell/Telas.h): the sales list,
// TTela::ListaVendas, through the MDI form manager; and the list's opener of the order form,
// TfmdVendas. The program registers them first.
void RegistrarTelasVendas();

// How the sales list opens the order form on its sale object: through the MDI form manager, then
// the form's Execute(Venda, PV, NovaVenda, TrocarVendedor, Geral), Geral being the settings group
// InfoGeral the list read for this opening. The opener answers whether the form opened.
// RegistrarTelasVendas registers the order form's; with none registered nothing opens.
using TAbrirPedido = std::function<bool(TVenda &Venda, bool PV, bool NovaVenda, bool TrocarVendedor, const TConfigInfoGeral &Geral)>;
void RegistrarAberturaPedido(TAbrirPedido abrir);
// Whether the order form opened.
bool AbrirPedido(TVenda &Venda, bool PV, bool NovaVenda, bool TrocarVendedor, const TConfigInfoGeral &Geral);
