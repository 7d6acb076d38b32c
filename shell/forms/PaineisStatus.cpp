/*
 * Turns the release stage and the count of pending rows into the text, weight and colours the
 * status bar draws, keeping no state of its own.
 */
#include "shell/forms/PaineisStatus.h"

QString NomeEstagio(TEstagio estagio)
{
    switch (estagio) {
    case esAlfa: return QStringLiteral("ALFA");
    case esBeta: return QStringLiteral("BETA");
    case esProducao: return QStringLiteral("PRODUÇÃO");
    }
    // Reached by a value outside the three stages; DesenhoEstagio then returns an empty text in
    // the default colours.
    return QString();
}

TDesenhoPainel DesenhoEstagio(TEstagio estagio)
{
    TDesenhoPainel d;
    d.Texto = NomeEstagio(estagio);
    d.Negrito = true;
    switch (estagio) {
    case esAlfa: d.Fonte = CorAlfa; break;
    case esBeta: d.Fonte = CorBeta; break;
    case esProducao: d.Fonte = CorProducao; break;
    }
    return d;
}

TDesenhoPainel DesenhoSincronizacao(int pendentes)
{
    TDesenhoPainel d;
    if (pendentes < 1) return d;
    d.Negrito = true;
    d.Fundo = CorSincronizacaoParada;
    d.Texto = QStringLiteral("SINCRONIZAÇÃO PARADA! ") + QString::number(pendentes) + QStringLiteral(" REGISTROS PENDENTES!");
    return d;
}
