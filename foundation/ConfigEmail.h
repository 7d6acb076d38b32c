#pragma once

#include "foundation/GrupoConfig.h"

#include <QString>

class TFDConnection;

// The settings group "Email", the account the user notices and the order's mail send through:
// each field starts at its key's default.
struct TConfigEmail {
    QString NomeRemetente = QStringLiteral("Digite o Remetente");  // sender's display name
    QString EmailRemetente = QStringLiteral("email@remetente.com.br");  // sender of the user notices
    QString UsuarioEmail;   // the SMTP user, and the order mail's sender address
    QString SenhaEmail;     // the SMTP password as the settings keep it (see DecifrarSenhaEmail)
    int PortaEmail = 587;   // a text that is no whole number counts as 587
    QString ServidorSMTP;
    bool Ssl = false;       // SMTPS
    bool Tls = false;       // STARTTLS required
    int TimeOut = 0;        // seconds for a session; 0 the platform's default
    QString EmailTeste;     // recipient of the test mail
    bool UsarThread = false;  // the order's mail goes out on a worker thread
    // PEM file of the mail server's own certificate or of its authority, trusted instead of the
    // system's store (a path relative to the program's folder is taken under it); empty: the store.
    QString CertificadoEmail;

    // Every key in one statement.
    static TConfigEmail Ler(TFDConnection &conexao) { return LerGrupo<TConfigEmail>(conexao); }
    // The group's keys bound to this record's fields.
    TGrupoConfig Chaves();
};
