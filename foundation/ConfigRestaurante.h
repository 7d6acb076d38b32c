#pragma once

#include "foundation/GrupoConfig.h"

class TFDConnection;

// The settings groups of the restaurant ("NCHF") and fuel-station ("POSTO") editions that the cash
// report reads. Each field starts at its key's default.
struct TConfigNCHF {
    int TipoComissao = 0;               // 1 or 2: each item belongs to its own seller
    bool InformarCancelamentos = true;  // the closing report lists the cancellations
    bool InformarEstoque = false;       // the report lists the products' stock

    // Every key in one statement.
    static TConfigNCHF Ler(TFDConnection &conexao) { return LerGrupo<TConfigNCHF>(conexao); }
    // The group's keys bound to this record's fields.
    TGrupoConfig Chaves();
};

struct TConfigPosto {
    bool ExibirDadosFrentista = true;  // the report lists the sales per attendant

    static TConfigPosto Ler(TFDConnection &conexao) { return LerGrupo<TConfigPosto>(conexao); }
    TGrupoConfig Chaves();
};
