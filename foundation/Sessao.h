#pragma once

#include "foundation/Empresa.h"

#include <QString>

class TConfigIni;

// Who is working at this station and where: what a unit of work stamps on what it writes (the
// operator, the cash register), the company it speaks for, and the settings it follows. Business
// objects take it when they are constructed, as they take their connection, and read it while
// they work; they never look for it themselves, so a test builds one instead of setting the
// program's values.
struct TSessao {
    // The logged-in operator's id (0: nobody logged in) and user name.
    qint32 IdOperador = 0;
    QString NomeOperador;
    // The station's cash register, the local setting IdCaixa; 0 when none is chosen.
    qint32 IdCaixa = 0;
    // The company record (table empresa).
    TEmpresa Empresa;
    // True when table estoque holds more than one stock location.
    bool MultiEstoque = false;
    // The station's settings a sale's unit of work follows, as the settings file holds them (and
    // with its defaults): vendas/GerarEntrega, delivery rows when a sale is finalised;
    // MiniImpressora/BaixaAutomatica, counter-sale payments posted as paid.
    bool GerarEntrega = false;
    bool BaixaAutomatica = true;

    // Copies the cash register and the settings above from the settings file: the start-up does
    // it; a settings screen that writes one of them sets the program session's field too.
    void LerConfigLocal(const TConfigIni &config);
    // The operator's id as the documents print it: empty while nobody is logged in.
    QString IdOperadorTexto() const;
};

// The program's session, for the start-up and the screens only: the start-up puts the company,
// the stock locations, the cash register and the local settings in; the main window names the
// operator at every login and forgets him at log-off, after it has closed every screen, so no
// business object a screen made is still working when he goes. Screens hand it to the business
// objects they construct; those keep a reference, and so see a cash register the settings
// screen changes.
TSessao &SessaoPrograma();
