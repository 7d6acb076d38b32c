#include "foundation/forms/AbrirLink.h"

#include "foundation/MsgBox.h"
#include "platform/ui/UrlOpener.h"

#include <QUrl>

bool AbrirLink(const QUrl &link, const QString &caption)
{
    if (UrlOpener::Open(link)) return true;
    // Shown as the browser shows it: the message it carries in words, which the box can break at
    // its blanks; pasted in a browser it is the same link again.
    MsgBox(QStringLiteral("Não foi possível abrir o navegador com o link abaixo.\rCopie o link e abra-o no navegador:\r\r") +
               link.toDisplayString(),
           caption, mbIconWarning, true);
    return false;
}
