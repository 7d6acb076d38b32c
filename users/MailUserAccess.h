#pragma once

#include "platform/net/SmtpMail.h"
#include "users/UserMail.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct TConfigEmail;
class TFDConnection;

// Kept with the mail settings; the sending lets libcurl take the strongest mechanism the
// server offers for the user name and password.
enum TAlSmtpClientAuthType {
    AlsmtpClientAuthNone, alsmtpClientAuthPlain, AlsmtpClientAuthLogin, AlsmtpClientAuthCramMD5,
    AlsmtpClientAuthCramSha1, AlsmtpClientAuthAutoSelect
};

// One notice: its subject, sent as it stands, and its body template, one line per entry, in which
// ":nome", ":login", ":senha", ":email" and ":perfil" are filled (PreencheMensagem).
class TUAMailMessage {
public:
    // The template: the first line, an empty line and the five lines of the user's data.
    TUAMailMessage(const QString &titulo, const QString &primeiraLinha);
    virtual ~TUAMailMessage() = default;

    bool Ativo = false;  // the notice is wanted: the callers look, the sending does not
    QString Titulo;

    const QStringList &Mensagem() const { return fMensagem; }
    void SetMensagem(const QStringList &linhas) { fMensagem = linhas; }

    void Assign(const TUAMailMessage &source);  // Ativo, Titulo and the lines of Mensagem

private:
    QStringList fMensagem;
};

class TUAMEsqueceuSenha : public TUAMailMessage {
public:
    TUAMEsqueceuSenha();
    QString LabelLoginForm;        // the login window's forgotten-password link
    QString MensagemEmailEnviado;  // shown once a reminder has really been sent
};

// The small window on screen while a notice is sent (TUAEMailForm of users/forms), and the beep
// of a failure. Destroying it closes it.
class TUAMailStatus {
public:
    virtual ~TUAMailStatus() = default;
    virtual void Mostrar() = 0;  // empty status line, shown without blocking and painted
    virtual void Repintar() = 0;
    virtual void Bipar() = 0;
};

// The mail component of the main window: the user-management notices over SMTP. Sending blocks
// the caller until the server has answered. A notice carries a password only when the action that
// sends it has just set it (a new user's first password, a changed or temporary password): stored
// passwords are one-way hashes and nothing recovers them.
class TMailUserAccess : public QObject, public TUAUserMail {
    Q_OBJECT
public:
    explicit TMailUserAccess(QObject *owner = nullptr);
    ~TMailUserAccess() override;

    TAlSmtpClientAuthType AuthType = alsmtpClientAuthPlain;
    QString ServidorSMTP;
    QString Usuario;
    // As kept in the settings table: enciphered with the settings cipher (CifrarSenhaEmail), or
    // plain text where others wrote it so; deciphered only for the session that sends.
    QString Senha;
    int Porta = 0;
    QString NomeRemetente;
    QString EmailRemetente;
    SmtpSecurity Seguranca = SmtpSecurity::StartTlsWhenOffered;
    int TimeOut = 0;     // seconds for the whole session; 0 the platform's default
    QString EmailTeste;  // recipient of EnviarEmailTeste
    QString Certificado; // the mail server's trusted certificate as a full path; empty: the system's store

    TUAMailMessage &AdicionaUsuario() { return *fAdicionaUsuario; }
    TUAMailMessage &AlteraUsuario() { return *fAlteraUsuario; }
    TUAMEsqueceuSenha &EsqueceuSenha() { return *fEsqueceuSenha; }
    TUAMailMessage &SenhaForcada() { return *fSenhaForcada; }
    TUAMailMessage &SenhaTrocada() { return *fSenhaTrocada; }

    // Makes the status window of each sending; none set: no window and no beep.
    std::function<std::unique_ptr<TUAMailStatus>()> CriarStatus;

    // The notices, whatever their Ativo. Each sends one mail to Email and returns true; it
    // returns false, sending nothing, when Email, Login, Senha or Nome is blank (Perfil may be).
    // A failed sending beeps and throws Exception "Erro ao Enviar o Email.\r" + the reason.
    // Senha is the password in clear as the caller has just set it (the change notice passes
    // "Não Alterada").
    bool EnviaEmailAdicionaUsuario(const QString &Nome, const QString &Login, const QString &Senha,
                                   const QString &Email, const QString &Perfil);
    bool EnviaEmailAlteraUsuario(const QString &Nome, const QString &Login, const QString &Senha,
                                 const QString &Email, const QString &Perfil);
    bool EnviaEmailSenhaTrocada(const QString &Nome, const QString &Login, const QString &Senha,
                                const QString &Email, const QString &Perfil);
    bool EnviaEmailSenhaForcada(const QString &Nome, const QString &Login, const QString &Senha,
                                const QString &Email, const QString &Perfil);

    // The reminder, with the temporary password the caller has just made for the user: the caller
    // stores it only when this returns true. Nothing happens for a blank Email. Sent: shows
    // MensagemEmailEnviado and returns true. Not sent for lack of a value: false, nothing shown.
    // A failed sending is shown as a warning with its text and returns false.
    bool EnviaEsqueceuSenha(const QString &Nome, const QString &Login, const QString &Senha,
                            const QString &Email, const QString &Perfil);

    // Tries the settings: the reminder's template with texto as the name and the other values
    // empty, to EmailTeste. Shows MensagemEmailEnviado when sent, the failure as a warning
    // otherwise; false also when EmailTeste is blank.
    bool EnviarEmailTeste(const QString &texto);

    // What the user component and its login window use (TUAUserMail): the reminder and the
    // password-changed notice, sent without a message of their own.
    bool LembreteSenhaAtivo() const override { return fEsqueceuSenha->Ativo; }
    QString LabelLembreteSenha() const override { return fEsqueceuSenha->LabelLoginForm; }
    QString MensagemLembreteEnviado() const override { return fEsqueceuSenha->MensagemEmailEnviado; }
    bool EnviaLembreteSenha(const QString &Nome, const QString &Login, const QString &Senha, const QString &Email) override;
    bool AvisoSenhaTrocadaAtivo() const override { return fSenhaTrocada->Ativo; }
    // The password line reads a row of asterisks.
    void EnviaAvisoSenhaTrocada(const QString &Nome, const QString &Login, const QString &Email) override;

private:
    bool EnviaEmail(const QString &Nome, const QString &Login, const QString &Senha, const QString &Email,
                    const QString &Perfil, const TUAMailMessage &aviso);
    void Enviar(const MailMessage &mensagem);
    bool EnviarMostrando(const std::function<bool()> &envio);

    std::unique_ptr<TUAMailMessage> fAdicionaUsuario;
    std::unique_ptr<TUAMailMessage> fAlteraUsuario;
    std::unique_ptr<TUAMEsqueceuSenha> fEsqueceuSenha;
    std::unique_ptr<TUAMailMessage> fSenhaForcada;
    std::unique_ptr<TUAMailMessage> fSenhaTrocada;
};

// The body: every line followed by CRLF, then ":nome", ":login", ":senha", ":email" and ":perfil"
// replaced in this order, case-sensitively, each on the result of the one before.
QString PreencheMensagem(const QStringList &mensagem, const QString &Nome, const QString &Login,
                         const QString &Senha, const QString &Email, const QString &Perfil);

// The SMTP password as the settings table keeps it ("Email" / "SenhaEmail"): under an
// installation's own key sealed as SegredoConfig.h says; otherwise "$nerp$" and the settings cipher
// (program's settings key, general alphabet) of the password's UTF-8 bytes in hexadecimal, the
// older form, which still opens. A value with neither mark was written by someone else as plain
// text and is the password itself. Deciphering a marked value that does not open throws
// Exception without showing any of it.
QString CifrarSenhaEmail(const QString &senha);
QString DecifrarSenhaEmail(const QString &valor);

// The values the main window's form stores: port 25, plain authentication, the four notices the
// system uses active (the forced-change one not), the reminder's link and confirmation texts.
void ConfigureMainWindowMail(TMailUserAccess &mail);

// The protection of the session from the settings "ssl" (SMTPS) and "tls" (STARTTLS required).
// With neither, STARTTLS when the server offers it, unless a password is sent to another machine:
// then STARTTLS is required, so that it never crosses the network in the clear.
SmtpSecurity SegurancaEmail(const QString &servidor, bool comSenha, bool ssl, bool tls);

// The file the setting "CertificadoEmail" names, as a full path: one named without its folder is
// the program's folder's; empty: none, the system's store is trusted.
QString ArquivoCertificadoEmail(const QString &certificado);

// The component from the settings group "Email": sender name and address, user, password (kept
// enciphered), port, server, the protection from "ssl" and "tls" (SegurancaEmail), time-out, test
// recipient and trusted certificate (ArquivoCertificadoEmail); a sender without a name is "Digite o Remetente". The reminder and the
// added-user, changed-user and changed-password notices become active exactly when sender name
// and address, user, password and server are filled and the port is above 0.
void AplicarConfiguracoesEmail(TMailUserAccess &mail, const TConfigEmail &config);
// Reads the group and applies it; a reading error is thrown again as "Email" followed by its text.
void CarregarConfiguracoesEmail(TMailUserAccess &mail, TFDConnection &conexao);
