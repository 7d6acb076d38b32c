/*
 * Feeds an open file to the hash as a device, so the caller need not load its content first.
 */
#include "foundation/MD5Arquivo.h"

#include "platform/values/Exception.h"

#include <QCryptographicHash>
#include <QFile>

QString MD5Arquivo(const QString &Arquivo)
{
    QFile arquivo(Arquivo);
    QCryptographicHash md5(QCryptographicHash::Md5);
    // A file that did not open is never hashed; both failures raise the same exception.
    if (!arquivo.open(QIODevice::ReadOnly) || !md5.addData(&arquivo))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(Arquivo, arquivo.errorString()));
    return QString::fromLatin1(md5.result().toHex().toUpper());
}
