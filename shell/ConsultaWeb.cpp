/*
 * Passes the look-up's web calls on to the platform's network functions.
 */
#include "shell/ConsultaWeb.h"

#include "platform/net/NetworkState.h"

bool TConsultaWebCurl::InternetDisponivel() { return InternetAvailable(); }

HttpResult TConsultaWebCurl::Get(const QString &url, const HttpOptions &opcoes)
{
    // A copy, since the caller's options are const; an empty CaFile keeps theirs.
    HttpOptions o = opcoes;
    if (!CaFile.isEmpty()) o.caFile = CaFile;
    return HttpGet(url, o);
}
