/*
 * Reads single values from an executable's version block and orders dotted versions by number.
 */
#include "foundation/Versao.h"

#include "platform/os/VersionBlock.h"
#include "platform/values/Convert.h"

#include <QStringList>

QString GetInfoVersao(const QString &Chave, const QString &Arquivo)
{
    return ReadVersionBlock(Arquivo).value(Chave);
}

QString GetVersaoArquivo(const QString &Arquivo)
{
    return GetInfoVersao(QStringLiteral("FileVersion"), Arquivo);
}

QString GetCodigoSistema(const QString &Arquivo)
{
    return GetInfoVersao(QStringLiteral("COD"), Arquivo);
}

int CompararVersao(const QString &VersaoA, const QString &VersaoB)
{
    if (VersaoA == VersaoB) return 0;
    const QStringList a = VersaoA.split(QLatin1Char('.'));
    const QStringList b = VersaoB.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i) {
        // value() gives an empty text past the end of the list instead of failing.
        const QString parteA = a.value(i);
        const QString parteB = b.value(i);
        // Comparing as numbers makes "3.9" older than "3.10": 9 > 10 is false, so the answer is 2.
        if (parteA != parteB) return StrToInt(parteA) > StrToInt(parteB) ? 1 : 2;
    }
    return 0;
}
