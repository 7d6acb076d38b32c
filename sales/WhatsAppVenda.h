#pragma once

#include "data/ReturnRecords.h"

#include <QString>
#include <QUrl>

class TFDConnection;

// The order sent by WhatsApp ("WhatsApp" of the sales list): the PDF uploaded to the file service
// of the settings, whose answer is a public link, and the chat link that carries it.

// "InfoGeral"/"UrlEnvioArquivo": the upload address; no default, so that nothing is sent before
// the installation names its service.
QString UrlEnvioArquivo(TFDConnection &conexao);
// "InfoGeral"/"UrlWhatsApp": the chat address; by default the build's NERP_WHATSAPP_CHAT (foundation).
QString UrlWhatsApp(TFDConnection &conexao);

// Uploads the file as the multipart field "file" (its own name, application/pdf) to the address.
// Good with Value = the "url" of a 2xx JSON answer, when it is an http(s) address. Otherwise a
// failure whose Mensage is the answer's text, or why nothing was sent: no address, an address
// that is neither https nor of this machine (the PDF carries the customer's data), a file that
// cannot be read. No answer at all throws Exception with the client's text.
TReturnString EnviarArquivo(const QString &Arquivo, const QString &UrlEnvio);

// The chat address + "/55" + the mobile's digits + "?&text=" and the greeting with the link,
// percent-encoded as one value, so that nothing in the link (an "&", a "#") cuts the message.
QUrl LinkPropostaWhatsApp(const QString &UrlChat, const QString &Celular, const QString &Link, bool PreVenda);
// The greeting that carries the link: the quote's proposal, or the pre-sale the document is.
QString MensagemPropostaWhatsApp(const QString &Link, bool PreVenda);
