#pragma once

#include "foundation/GrupoConfig.h"

#include <QString>

class TFDConnection;

// The settings group "Concultas" (so spelt in every installation): whether a search screen
// brings back the operator's last search when it opens again. One key per search, named by Nome.
struct TConfigConsultaLembrada {
    explicit TConfigConsultaLembrada(QString consulta) : Consulta(std::move(consulta)) {}

    QString Consulta;      // the key
    bool Lembrar = false;  // the operator ticked "remember"

    // The search's name: the screen's object name, the operator's id and the caption without
    // accents, its blanks as "_" ("frmClientes_7_Lista_de_Clientes"). It also names the screen's
    // remembered search in memory.
    static QString Nome(const QString &tela, const QString &idOperador, const QString &titulo);

    // Every key in one statement.
    static TConfigConsultaLembrada Ler(const QString &consulta, TFDConnection &conexao)
    {
        return LerGrupo(TConfigConsultaLembrada(consulta), conexao);
    }
    // The group's keys bound to this record's fields.
    TGrupoConfig Chaves();
};
