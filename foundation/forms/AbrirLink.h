#pragma once

#include <QString>

class QUrl;

// Opens the link in the operator's browser (UrlOpener). When the desktop cannot open it, a warning
// titled `caption` says so and shows the link, whose text the operator can select and copy; the
// answer is then false.
bool AbrirLink(const QUrl &link, const QString &caption);
