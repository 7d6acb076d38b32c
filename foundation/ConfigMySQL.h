#pragma once

#include "foundation/GrupoConfig.h"

class TFDConnection;

// The settings group "MYSQL": the installation's database servers. Each field starts at its
// key's default.
struct TConfigMySQL {
    int QtdeServ = 1;  // "QTDESERV": number of database servers of the installation
    qint64 IdServ = 1; // "IDSERV": this server's number, 1 being the main server (wide, so that a number
                       // too large for the NF-e key is refused as itself)
    int VersaoBD = 0;  // "VERSAO_BD": the database version recorded on this server

    // A server other than the main one of an installation of several.
    bool Secundario() const { return IdServ != 1 && QtdeServ > 1; }

    // Every key in one statement.
    static TConfigMySQL Ler(TFDConnection &conexao) { return LerGrupo<TConfigMySQL>(conexao); }
    // The group's keys bound to this record's fields.
    TGrupoConfig Chaves();
};
