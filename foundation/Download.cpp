/*
 * Checks that address and target are set, then hands both to HttpDownload with a step function.
 */
#include "foundation/Download.h"

#include "foundation/Exceptions.h"
#include "platform/net/HttpClient.h"

#include <QCoreApplication>

bool TDownload::Execute()
{
    if (URLDownload.isEmpty()) throw EParamError(QStringLiteral("Informe a URL"));
    if (FileName.isEmpty()) throw EParamError(QStringLiteral("Informe o arquivo de destino"));
    const auto passo = [this](qint64 recebidos, qint64 total) {
        if (Progresso) Progresso(recebidos, total);
        // Event handlers run from here, before Execute has returned.
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    };
    return HttpDownload(URLDownload, FileName, passo).ok;
}
