#include "foundation/ChaveConfig.h"

#include "foundation/CifraConfig.h"
#include "platform/os/AppPaths.h"
#include "platform/values/Exception.h"

#include <QFile>
#include <QFileInfo>

namespace {

int numero(const QString &texto, const QString &origem)
{
    bool ok = false;
    const int chave = texto.trimmed().toInt(&ok);
    if (!ok) throw Exception(QStringLiteral("A chave das configurações em %1 não é um número inteiro.").arg(origem));
    return chave;
}

}  // namespace

int ChaveConfigInstalacao(const QString &codigoModulo)
{
    const QString ambiente = qEnvironmentVariable(VariavelChaveConfig);
    if (!ambiente.trimmed().isEmpty()) return numero(ambiente, QString::fromLatin1(VariavelChaveConfig));
    const QString caminho = AppPath(QString::fromLatin1(ArquivoChaveConfig));
    if (!QFileInfo::exists(caminho)) return GerarChaveConfig(codigoModulo);
    // A key others can read opens what it scrambles for them too.
    const QFileDevice::Permissions alheias = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther;
    if (QFile::permissions(caminho) & alheias)
        throw Exception(QStringLiteral("O arquivo %1 pode ser lido ou alterado por outros usuários: "
                                       "deixe-o só para o seu dono (chmod 600).")
                            .arg(caminho));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler %1: %2").arg(caminho, arquivo.errorString()));
    return numero(QString::fromUtf8(arquivo.readAll()), caminho);
}
