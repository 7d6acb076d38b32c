#pragma once

#include <QString>

// The user-management mails as the component and its login window use them; the mail component
// of the main window (TMailUserAccess) implements it. Nothing here shows anything: the component
// gives the operator one answer of its own, whatever the mail did.
class TUAUserMail {
public:
    virtual ~TUAUserMail() = default;

    // The login window offers the forgotten-password link only while the reminder is active.
    virtual bool LembreteSenhaAtivo() const = 0;
    // The link's caption ("Esqueci a senha").
    virtual QString LabelLembreteSenha() const = 0;
    // The answer the link gives ("A senha foi enviada para o seu email.").
    virtual QString MensagemLembreteEnviado() const = 0;
    // The reminder carrying the temporary password just made for the user. True when it was
    // sent; false, sending nothing, when a value is missing (no e-mail address); throws Exception
    // when the sending failed.
    virtual bool EnviaLembreteSenha(const QString &Nome, const QString &Login, const QString &Senha,
                                    const QString &Email) = 0;

    virtual bool AvisoSenhaTrocadaAtivo() const = 0;
    // The notice that the user's password was changed; it never carries the password. Throws
    // Exception when the sending failed.
    virtual void EnviaAvisoSenhaTrocada(const QString &Nome, const QString &Login, const QString &Email) = 0;
};
