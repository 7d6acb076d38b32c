#pragma once

#include "foundation/GrupoConfig.h"
#include "platform/values/Currency.h"

class TFDConnection;

// The settings groups that the receipts print: "Troca" (the exchange period) and "contas" (the
// instalments' late fees). Each field starts at its key's default.
struct TConfigTroca {
    int QtdeDias = 0;  // days after the sale for an exchange

    static TConfigTroca Ler(TFDConnection &conexao) { return LerGrupo<TConfigTroca>(conexao); }
    // The group's keys bound to this record's fields.
    TGrupoConfig Chaves();
};

struct TConfigContas {
    Currency Multa;  // "multa": the fine on a late instalment, in percent
    Currency Juros;  // "juros": the daily interest on a late instalment, in percent

    static TConfigContas Ler(TFDConnection &conexao) { return LerGrupo<TConfigContas>(conexao); }
    TGrupoConfig Chaves();
};
