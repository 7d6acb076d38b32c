#pragma once

#include "printers/MiniImpressora.h"

struct TConfigMiniImpressora;

#include <functional>
#include <memory>

class TMiniImpressoraFactory {
public:
    // The printer for one print job, owned by the caller. A negative Fabricante takes the model,
    // printer name and port from the settings record, and a configured model outside 0 to 10
    // gives nullptr; model 3 ("Nenhuma") always gives nullptr: no receipt printer, nothing to
    // print. The models take the rest of what they need (speed, logo keys, cutter, library,
    // port devices) from the record too. Every failure (unknown model, no printer name nor port,
    // a port or library that cannot be opened) raises "TMiniImpressoraFactory.GetAMiniImpressora: "
    // and the reason.
    static std::unique_ptr<AMiniImpressora> GetAMiniImpressora(const TConfigMiniImpressora &Config, int Fabricante,
                                                               const QString &Impressora, const QString &Porta);

    // Tests of the callers put a printer of their own in the place of the models; it gets the
    // model and the printer name and port in force. An empty function restores the models.
    using TConstrutor = std::function<std::unique_ptr<AMiniImpressora>(int Modelo, const QString &Impressora,
                                                                       const QString &Porta)>;
    static void SetConstrutorTeste(TConstrutor construtor);
};
