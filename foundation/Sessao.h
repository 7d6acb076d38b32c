#pragma once

#include "foundation/ConfigLocal.h"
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
    // The cash register the station works with: the local setting IdCaixa at the start; the
    // free settings screen changes it only when it chooses one. 0 when none is chosen.
    qint32 IdCaixa = 0;
    // The company record (table empresa).
    TEmpresa Empresa;
    // True when table estoque holds more than one stock location.
    bool MultiEstoque = false;
    // The station's own settings as the settings file holds them, with their defaults; a sale's
    // unit of work follows Local.GerarEntrega (delivery rows when a sale is finalised) and
    // Local.BaixaAutomatica (counter-sale payments posted as paid). Its cash register is
    // IdCaixa above, not Local.IdCaixa.
    TConfigLocal Local;

    // The cash register and the settings above from the settings file, at the start-up. A
    // settings screen that writes one of them takes them all anew: Local = config.Local().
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
