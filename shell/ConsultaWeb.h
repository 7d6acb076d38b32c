#pragma once

#include "platform/net/HttpClient.h"

#include <QString>

// The web side of the CNPJ look-up: whether the workstation is on a network, and the GET of the
// service's answer. The station uses the libcurl client; tests may answer without a server.
class TConsultaWeb {
public:
    virtual ~TConsultaWeb() = default;
    virtual bool InternetDisponivel() = 0;
    // The service's answer, whatever its status; status 0 when none came.
    virtual HttpResult Get(const QString &url, const HttpOptions &opcoes) = 0;
};

class TConsultaWebCurl : public TConsultaWeb {
public:
    // The operating system's answer (InternetAvailable).
    bool InternetDisponivel() override;
    HttpResult Get(const QString &url, const HttpOptions &opcoes) override;

    QString CaFile;  // certificates trusted instead of the system's (tests, a private CA)
};
