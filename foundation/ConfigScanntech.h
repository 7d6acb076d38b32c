#pragma once

#include "foundation/GrupoConfig.h"

class TFDConnection;

// The settings group "Scanntech": the sales-reporting integration. Each field starts at its key's
// default.
struct TConfigScanntech {
    bool Ativado = false;  // a closed shift is marked for sending

    static TConfigScanntech Ler(TFDConnection &conexao) { return LerGrupo<TConfigScanntech>(conexao); }
    // The group's keys bound to this record's fields.
    TGrupoConfig Chaves();
};
