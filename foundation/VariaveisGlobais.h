#pragma once

#include "foundation/Empresa.h"

#include <QString>

// The program-wide values of the station (main thread only; they live for the whole run).

// The logged-in operator's id as decimal text (empty before the first login) and user name; the
// main window sets them at every login and activation.
extern QString gIdOperador;
extern QString gNomeOperador;
// The logged-in operator's id as a number: 0 before the first login or when the text is no number.
int IdOperadorAtual();
// The machine's cash-register number: a copy of the local setting IdCaixa made by the start-up
// check, changed by the settings screen; 0 when none is chosen.
extern int gIdCaixa;
// Set by the customer register at every save; the order form clears it before opening the
// register and takes the saved customer when it is set afterwards.
extern bool gClienteSalvo;
// True when table estoque holds more than one stock location.
extern bool gMultiEstoque;
// The company record.
extern TEmpresa gEmpresa;
