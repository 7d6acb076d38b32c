#pragma once

#include "foundation/GrupoConfig.h"

#include <QString>

class TFDConnection;

// The settings group of a module, named by its code ("NERP"): the version of the module whose
// updater last upgraded the database. Only the updater writes it.
struct TConfigModulo {
    explicit TConfigModulo(QString codigo) : Codigo(std::move(codigo)) {}

    QString Codigo;
    QString VersaoAtual;  // "VersaoAtual"; empty: none recorded

    // Whether the recorded version is newer than versao (as CompararVersao compares them);
    // none recorded stands for "0.0.0.0", older than any program.
    bool MaisNovaQue(const QString &versao) const;

    // Every key in one statement.
    static TConfigModulo Ler(const QString &codigo, TFDConnection &conexao) { return LerGrupo(TConfigModulo(codigo), conexao); }
    // The group's keys bound to this record's fields.
    TGrupoConfig Chaves();
};
