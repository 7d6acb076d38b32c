#pragma once

#include "foundation/GrupoConfig.h"

class TFDConnection;

// The settings group "CartaoFidelidade": the customers' loyalty points. Each field starts at its
// key's default.
struct TConfigCartaoFidelidade {
    bool Ativado = false;        // a finished sale credits points; the register shows them
    int PontosPorValorPago = 1;  // points per unit paid, before the customer's own rate
    int ValidadePontos = 1;      // the months a point counts

    // Every key in one statement.
    static TConfigCartaoFidelidade Ler(TFDConnection &conexao) { return LerGrupo<TConfigCartaoFidelidade>(conexao); }
    // The group's keys bound to this record's fields.
    TGrupoConfig Chaves();
};
