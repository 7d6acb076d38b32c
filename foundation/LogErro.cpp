#include "foundation/LogErro.h"

#include "foundation/MensagemOk_p.h"
#include "platform/os/AppPaths.h"
#include "platform/os/Clock.h"
#include "platform/os/CodePage.h"
#include "platform/values/Exception.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <exception>

namespace {

// Every line break (CR LF, CR or LF alone) as CR LF, as the file is read and written line by line.
QByteArray linhasCrLf(QByteArray bytes)
{
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    return bytes.replace("\n", "\r\n");
}

void gravar(const QString &texto)
{
    const QString pasta = AppPath(QStringLiteral("Log/"));
    if (!QDir().mkpath(pasta)) throw Exception(QStringLiteral("Não foi possível criar a pasta \"%1\"").arg(pasta));
    const QDateTime agora = Clock::Now();
    const QString nome = pasta + QStringLiteral("Erros") + ApplicationTitle() + QLatin1Char(' ') +
                         agora.toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral(".txt");

    QByteArray conteudo;
    QFile anterior(nome);
    if (anterior.exists()) {
        if (!anterior.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(nome, anterior.errorString()));
        conteudo = anterior.readAll();
        anterior.close();
        if (!conteudo.isEmpty() && !conteudo.endsWith('\n') && !conteudo.endsWith('\r')) conteudo += '\n';
    }
    conteudo += EncodeCodePage(agora.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("  ") + texto, "CP1252");
    conteudo += '\n';

    // Rewritten whole, through a temporary file, so that a failed write never loses the day's log.
    QSaveFile arquivo(nome);
    arquivo.setDirectWriteFallback(true);  // a folder that takes no new files still takes the log
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(linhasCrLf(conteudo)) < 0 || !arquivo.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(nome, arquivo.errorString()));
}

}  // namespace

void GravarLogErro(const QString &Texto, bool Exibir)
{
    std::exception_ptr falha;
    try {
        gravar(Texto);
    } catch (...) {
        falha = std::current_exception();  // raised again after the box
    }
    if (Exibir) {
        QString aviso = Texto;
        aviso.replace(QStringLiteral(": "), QStringLiteral(": \r"));
        MostrarMensagemOk(aviso, DialogKind::Warning);
    }
    if (falha) std::rethrow_exception(falha);
}
