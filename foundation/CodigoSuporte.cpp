/*
 * Turns a day and a base text into six digits, the same for the same inputs: both are joined,
 * scrambled, and summed by alphabet position. With a connection, the base is read from the
 * settings first.
 */
#include "foundation/CodigoSuporte.h"

#include "foundation/CifraConfig.h"
#include "foundation/ConfigInfoGeral.h"
#include "platform/os/Clock.h"

QString BaseCodigoSuporte(TFDConnection &conexao)
{
    return TConfigInfoGeral::Ler(conexao).CodigoSuporteBase;
}

QString GerarCodigoSuporte(TDateTime data, const QString &base)
{
    const QDate dia = data.IsZero() ? Clock::Today() : data.toDate();
    const QString texto = dia.toString(QStringLiteral("ddMMyyyy")) + base;
    const QString cifrado = Criptografar(texto, dia.day() + dia.month(), acSuporte);
    const QString &alfabeto = AlfabetoConfig(acSuporte);
    qint64 soma = 0;
    // The weight grows with the place, so the order of the characters counts too.
    for (qsizetype i = 0; i < cifrado.size(); ++i) soma += (alfabeto.indexOf(cifrado[i]) + 1) * (i + 7);
    // Padded on the left: 1234 becomes "001234".
    return QStringLiteral("%1").arg(soma * 7919 % 1000000, 6, 10, QLatin1Char('0'));
}

QString GerarCodigoSuporte(TDateTime data, TFDConnection &conexao)
{
    return GerarCodigoSuporte(data, BaseCodigoSuporte(conexao));
}
