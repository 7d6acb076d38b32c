#include "foundation/forms/AbrirLink.h"

#include "foundation/MsgBox.h"
#include "platform/ui/UrlOpener.h"

#include <QUrl>

bool AbrirLink(const QUrl &link, const QString &caption)
{
    if (UrlOpener::Open(link)) return true;
    MsgBox(QStringLiteral("Não foi possível abrir o navegador com o link abaixo.\rCopie o link e abra-o no navegador:\r\r") +
               link.toString(QUrl::FullyEncoded),
           caption, mbIconWarning, true);
    return false;
}
