/*
 * Text helpers of the document look-ups.
 */
#include "shell/DadosConsulta.h"

QString LimparDocumento(const QString &documento)
{
    // "111.222.333-44" becomes "11122233344"; letters and other signs stay, for the caller to
    // reject.
    QString limpo = documento;
    for (QChar c : {QLatin1Char(' '), QLatin1Char('.'), QLatin1Char('/'), QLatin1Char('-')}) limpo.remove(c);
    return limpo;
}

QString MensagemConsulta(const QString &texto) { return texto.left(500); }
