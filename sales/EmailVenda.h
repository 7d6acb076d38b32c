#pragma once

#include "platform/net/SmtpMail.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QObject;
class TFDConnection;
class TVenda;
struct TEmpresa;

// The order's mail to its customer ("Env. Email" of the sales list): the account of the settings
// group "Email", the message with the order's PDF, and the sending on the caller's thread or on a
// worker of its own.

// The settings group "Email" as one sending reads it.
struct TConfigEmailVenda {
    MailAddress Remetente;  // "UsuarioEmail" (the SMTP user is the sender too), "NomeRemetente"
    QString Servidor;       // "ServidorSMTP"
    int Porta = 0;          // "PortaEmail", as the user notices read it
    QString Usuario;        // "UsuarioEmail"
    QString SenhaCifrada;   // "SenhaEmail" as the settings keep it; deciphered only for the session
    SmtpSecurity Seguranca = SmtpSecurity::StartTlsRequired;  // "ssl" and "tls", as the user notices map them
    int TimeOut = 0;        // "TimeOut", seconds for the session
    bool UsarThread = false;  // "UsarThread": send on a worker thread
    QString Certificado;    // "CertificadoEmail": the trusted certificate's file, as a full path; empty: the system's store
};

// Reads the group in one statement; database errors reach the caller.
TConfigEmailVenda LerConfigEmailVenda(TFDConnection &conexao);

// The account of one session, with the password deciphered for it; a password that does not
// decipher throws Exception without showing any of it.
SmtpAccount ContaEmailVenda(const TConfigEmailVenda &config);

// The order's mail: to the address with the customer's legal name as name, subject "Referente a
// Proposta: " and the order's id, the thanks, the seller's line when the order has a seller, the
// company's name, phone and address, and the PDF inline as "Proposta.pdf", described "Proposta".
MailMessage MontarEmailVenda(const TVenda &venda, const MailAddress &remetente, const QString &email,
                             const TEmpresa &empresa, const QByteArray &pdf);

// What the operator reads when the mail did not go: what failed and what to do in Portuguese (only
// a refused recipient sends him to the customer's address), then, after "Detalhe: ", the step and
// the server's code and reply for the support.
QString TextoFalhaEmail(const SmtpResult &resultado, const SmtpAccount &conta);

// Sends the mail. In the background the session runs on a worker thread and aoTerminar runs on
// the thread of contexto (which must have an event loop) once it has ended, unless contexto is
// gone by then; otherwise the caller waits and aoTerminar runs before this returns.
void EnviarEmailVenda(const SmtpAccount &conta, const MailMessage &mensagem, bool emSegundoPlano, QObject *contexto,
                      std::function<void(const SmtpResult &)> aoTerminar);
