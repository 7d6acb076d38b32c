#pragma once

#include "foundation/GrupoConfig.h"

#include <QString>

class TFDConnection;

// The settings group "Estoque": own production. Each field starts at its key's default; "S"
// switches a key on.
struct TConfigEstoque {
    QString CalcularProducaoPropria = QStringLiteral("N");  // "CALCULAR_PRODUCAO_PROPRIA"
    QString ModuloProducao = QStringLiteral("N");           // "MODULO_PRODUCAO"

    bool CalculaProducaoPropria() const { return CalcularProducaoPropria == QLatin1String("S"); }
    bool ComModuloProducao() const { return ModuloProducao == QLatin1String("S"); }

    static TConfigEstoque Ler(TFDConnection &conexao) { return LerGrupo<TConfigEstoque>(conexao); }
    // The group's keys bound to this record's fields.
    TGrupoConfig Chaves();
};
