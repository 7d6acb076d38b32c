#pragma once

#include "foundation/Aviso.h"

#include <QString>
#include <functional>

class TFDConnection;
class TVenda;

// The refusal of a change to an order that another computer changed meanwhile: the order's stored
// rows are read again and compared with the version the sale object took when it read or last
// wrote them (status, header and every line), so that two stations editing one quote do not both
// pass. A new order, which has no row, passes. With ExigirAbertaOuReservada a stored order must
// also still be open ("A") or reserved ("R"), as the item form asks. A refusal passes "Esta venda
// foi alterada em outro computador, portanto, operação será cancelada." (information icon, the
// caption) to Avisar, when set, and answers false. Database errors reach the caller, so that nothing is changed then
// either.
bool VerificarAlteracaoVenda(const TVenda &venda, TFDConnection &conexao, bool ExigirAbertaOuReservada, const QString &caption,
                             const std::function<void(const TAviso &aviso)> &Avisar);
