#pragma once

#include "foundation/GrupoConfig.h"

#include <QString>

class TFDConnection;

// The settings groups of the outside lookups of the customer register: "CEP" (the address of a
// postcode) and "ConsultaCNPJ" (a company's data). Each field starts at its key's default.
struct TConfigCEP {
    QString URL;      // the service; empty: none
    QString Usuario;  // its user
    QString Senha;    // its password, enciphered with the settings cipher

    static TConfigCEP Ler(TFDConnection &conexao) { return LerGrupo<TConfigCEP>(conexao); }
    // The group's keys bound to this record's fields.
    TGrupoConfig Chaves();
};

struct TConfigConsultaCNPJ {
    QString URL;  // the service; empty: none

    static TConfigConsultaCNPJ Ler(TFDConnection &conexao) { return LerGrupo<TConfigConsultaCNPJ>(conexao); }
    TGrupoConfig Chaves();
};
