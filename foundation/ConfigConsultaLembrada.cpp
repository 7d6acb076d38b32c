/*
 * Names a search and binds its remember flag to a key known only at run time, so Consulta must be
 * set before Chaves is called.
 */
#include "foundation/ConfigConsultaLembrada.h"

#include "foundation/TextUtils.h"

QString TConfigConsultaLembrada::Nome(const QString &tela, const QString &idOperador, const QString &titulo)
{
    QString t = titulo;
    t.replace(QLatin1Char(' '), QLatin1Char('_'));
    return tela + QLatin1Char('_') + idOperador + QLatin1Char('_') + RemoverAcentos(t);
}

TGrupoConfig TConfigConsultaLembrada::Chaves()
{
    TGrupoConfig g(QStringLiteral("Concultas"));
    g.Chave(Consulta, Lembrar);
    return g;
}
