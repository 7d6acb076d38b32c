#pragma once

#include "foundation/GrupoConfig.h"

#include <QString>

class TFDConnection;

// The two kinds of release, each with its own settings keys and sector flag.
enum class TTipoSenha { Cliente, Desconto };

// The settings of one kind of release, group "InfoGeral". Each field starts at its key's default.
struct TConfigSenhaLiberacao {
    explicit TConfigSenhaLiberacao(TTipoSenha tipo) : Tipo(tipo) {}

    TTipoSenha Tipo;
    // "SenhaCliente" or "SenhaDesconto": the release password enciphered with the settings
    // cipher; empty: none.
    QString SenhaCifrada;
    // The password's key and "Bloqueio" ("SENHACLIENTEBLOQUEIO"): the wrong answers in a row on
    // every station, as TSenha keeps them; empty: none.
    QString Bloqueio;

    // Every key in one statement.
    static TConfigSenhaLiberacao Ler(TTipoSenha tipo, TFDConnection &conexao) { return LerGrupo(TConfigSenhaLiberacao(tipo), conexao); }
    // The group's keys bound to this record's fields.
    TGrupoConfig Chaves();
};
