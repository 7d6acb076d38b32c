#pragma once

#include "foundation/Empresa.h"

#include <QString>

// The program-wide values the screens read (main thread only; they live for the whole run).
// Business code takes a TSessao instead (foundation/Sessao.h); the company, the cash register,
// the multi-stock flag and the operator's name are the program session's own fields under their
// old names, so a screen that sets one sets the session.

// The logged-in operator's user name and id (0 while nobody is logged in); the main window sets
// them at every login and activation.
extern QString &gNomeOperador;
int IdOperadorAtual();
// The machine's cash-register number: a copy of the local setting IdCaixa made by the start-up
// check, changed by the settings screen; 0 when none is chosen.
extern qint32 &gIdCaixa;
// Set by the customer register at every save; the order form clears it before opening the
// register and takes the saved customer when it is set afterwards.
extern bool gClienteSalvo;
// True when table estoque holds more than one stock location.
extern bool &gMultiEstoque;
// The company record.
extern TEmpresa &gEmpresa;
