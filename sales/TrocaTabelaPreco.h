#pragma once

#include "sales/DesfechoVenda.h"

class TEstoque;
class TVenda;

// The price-table change of the order form ("T"): the order's lines priced again for their
// quantities from the table the operator picks through the stock service, which is prepared
// here for the order and told to ask for the table. Numero 0 takes every line in turn and stops
// at the first whose product is no longer found; a number above 0 takes that line (by position,
// from 1), and one past the last is refused. A product not found is named in the outcome's
// notice ("O produto P do item N não foi encontrado."); the prices found go into the order as one
// change of the base (TVenda::TrocarPrecos).
TDesfechoVenda TrocarTabelaPreco(TVenda &venda, TEstoque &estoque, int numero);
