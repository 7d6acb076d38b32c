#pragma once

#include <QString>
#include <QUrl>

class TFDConnection;

// The support chat: a WhatsApp send link to the support line, naming the company.

// The link to the number ("55" and the number are put before it) with the greeting that names the
// company and its CNPJ. Every value is percent-encoded on its own, so that no company name can
// add or change a parameter of the link.
QUrl LinkWhatsApp(const QString &numero, const QString &razaoSocial, const QString &cnpj);

// The support link of this installation: the number of the setting "InfoGeral"/"WhatsApp" (the
// installation's support line, written into the setting without a commit when it is 0 or
// missing) and the company's name and CNPJ as stored.
QUrl LinkSuporte(TFDConnection &conexao);

// The support line written into an empty setting.
QString NumeroSuportePadrao();
