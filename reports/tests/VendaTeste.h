#pragma once

#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "foundation/Empresa.h"
#include "reports/DocumentoVenda.h"

#include <QDateTime>

// The order the reports' tests print: order 123 of 15/03/2024 10:20:30, an open quote of
// Construtora Horizonte (customer 45) by seller 10 on plan 2 "30/60/90", CIF freight 25,00,
// interest 12,34, entry 100,00, 3 x 295,49 (the lines with the interest less the entry: the
// freight is paid with the entry), a plate and a chassis. Its lines:
//   1 "Cimento CP-II 50kg"     UN 10 x 32,90 = 329,00, spread discount 9,87  -> 319,13
//   2 "Piso cerâmico 60x60"    M2 12,5 x 45,90 = 573,75 (5 X 2,5 X 1), discount 3,75 -> 570,00
//   3 "Tomada 2P+T 10A"        UN 4 x (12,90 + 0,10) = 52,00, cancelled
//   4 "Argamassa AC-III 20kg"  SC 3 x (27,50 + 0,50) = 84,00, surcharge 1,00 -> 85,00
// Subtotal 986,75, discount 13,62, lines 974,13, total with interest and freight 1011,47.
struct TVendaTeste {
    TVendaTeste();
    TVendaTeste(const TVendaTeste &) = delete;
    TVendaTeste &operator=(const TVendaTeste &) = delete;

    TPessoaDto Cliente{nullptr};
    TPessoaDto Vendedor{nullptr};
    TPlanoVendasDto Plano;
    TVendaDto Venda;
};

// Test texts: n blanks, n times a character, a money value from its text with the decimal comma.
QString B(int n);
QString R(char c, int n);
Currency C(const char *texto);

// The company of the tests' documents, Casa Nuvora; UsarEmpresaTeste puts it into the program's
// session, for the screens that make their documents with it.
TEmpresa EmpresaTeste();
void UsarEmpresaTeste();
// The print moment of the tests' documents: 16/03/2024 08:00:05.
QDateTime MomentoTeste();
// The document of the tests (made with EmpresaTeste()): `venda`'s order with its 3 x 295,49, printed at
// MomentoTeste().
void PrepararDocumentoTeste(TDocumentoVenda &documento, TVendaTeste &venda);
