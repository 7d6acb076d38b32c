#pragma once

#include "foundation/GrupoConfig.h"

#include <QString>

class TFDConnection;

// The settings group "NFCe": what a consumer invoice takes when its products name nothing else.
// Each field starts at its key's default.
struct TConfigNFCe {
    int NatOp = 0;                         // "natOp": the nature of the operation
    QString Cfop = QStringLiteral("5102");  // "cfop"

    static TConfigNFCe Ler(TFDConnection &conexao) { return LerGrupo<TConfigNFCe>(conexao); }
    // The group's keys bound to this record's fields.
    TGrupoConfig Chaves();
};
