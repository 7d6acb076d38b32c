#pragma once

#include <QString>

#include <functional>

// Downloads an address (http or https, the certificate always checked) to a file on the calling
// thread, keeping the windows painted meanwhile.
class TDownload {
public:
    QString URLDownload;
    QString FileName;
    // Told of every step: bytes received and the total (0 while unknown). Optional.
    std::function<void(qint64 recebidos, qint64 total)> Progresso;

    // True when the download finished; a failed one leaves no file. An empty URLDownload raises
    // EParamError "Informe a URL", an empty FileName "Informe o arquivo de destino".
    bool Execute();
};
