#pragma once

#include "foundation/ChavesArquivo.h"
#include "platform/values/DateTime.h"

// The station's own keys of NERP.cfg, the ones TConfigIni holds itself rather than in a
// device's group: each field starts at its key's default. TConfigIni reads them from the file
// and the program session keeps a copy, so a sale follows them without asking for the file.
struct TConfigLocal {
    TDateTime UltChecAtualizacao;       // the day of the last look for a new release
    int IdCaixa = 0;                    // the station's cash register; 0: none chosen
    TDateTime AlertaRAC;
    bool BaixaAutomatica = true;        // counter-sale payments are posted as paid
    bool ImpComprovante = true;
    bool PreVisualizarCFeNFCe = false;
    bool BackupAutomatico = true;
    int TelaInicial = 0;                // the screen the main window opens with
    bool GerarEntrega = false;          // a finalised sale makes its delivery rows
    int TipoBalanca = 0;
    bool GerarComprovante = true;       // the partial delivery's receipt and its summaries
    bool GerarResumoCliente = false;
    bool GerarResumoProduto = true;
    bool TelaECFAberta = false;
    bool AtivarConferenciaTer = false;
    bool AtivarImpressaoCozin = false;
    bool BloquearFinalizacao = false;

    // The keys bound to this record's fields, in the order the settings object reads them.
    TChavesArquivo Chaves();
};
