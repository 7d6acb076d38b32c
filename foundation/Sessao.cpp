/*
 * Loads the station's register and local settings from the configuration, and holds the program's
 * one shared session object.
 */
#include "foundation/Sessao.h"

#include "foundation/ConfigIni.h"

void TSessao::LerConfigLocal(const TConfigIni &config)
{
    IdCaixa = config.IdCaixa();
    Local = config.Local();
}

QString TSessao::IdOperadorTexto() const { return IdOperador == 0 ? QString() : QString::number(IdOperador); }

TSessao &SessaoPrograma()
{
    static TSessao sessao;
    return sessao;
}
