/*
 * Adds a line to a log file by reading the whole file, joining the new line to it, making the line
 * breaks uniform and writing everything back.
 */
#include "foundation/ArquivoLog.h"

#include "platform/os/AppPaths.h"
#include "platform/values/Exception.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

constexpr QFileDevice::Permissions SoDonoPasta = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions SoDonoArquivo = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Every line break (CR LF, CR or LF alone) as CR LF.
QByteArray linhasCrLf(QByteArray bytes)
{
    // CR LF must be collapsed first: otherwise its CR would become a second LF, and "a\r\nb" would
    // gain an empty line.
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    return bytes.replace("\n", "\r\n");
}

}  // namespace

void AcrescentarAoLog(const QString &nomeArquivo, const QByteArray &linha)
{
    const QString pasta = AppPath(QStringLiteral("Log/"));
    // The permissions are set on every call, so a folder that already existed is restricted too.
    if (!QDir().mkpath(pasta) || !QFile::setPermissions(pasta, SoDonoPasta))
        throw Exception(QStringLiteral("Não foi possível criar a pasta \"%1\"").arg(pasta));
    const QString nome = pasta + nomeArquivo;

    QByteArray conteudo;
    QFile anterior(nome);
    if (anterior.exists()) {
        if (!anterior.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(nome, anterior.errorString()));
        conteudo = anterior.readAll();
        anterior.close();
        // An unfinished last line is ended first, so that "a" followed by "b" gives two lines and
        // not "ab".
        if (!conteudo.isEmpty() && !conteudo.endsWith('\n') && !conteudo.endsWith('\r')) conteudo += '\n';
    }
    conteudo += linha + '\n';

    QSaveFile arquivo(nome);
    arquivo.setDirectWriteFallback(true);
    // Access is restricted before any content is written.
    if (!arquivo.open(QIODevice::WriteOnly) || !arquivo.setPermissions(SoDonoArquivo) ||
        arquivo.write(linhasCrLf(conteudo)) < 0 || !arquivo.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(nome, arquivo.errorString()));
}
