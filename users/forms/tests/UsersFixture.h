#pragma once

#include "platform/dialogs/DialogService.h"
#include "test_support/TestDatabase.h"
#include "users/UserMail.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class TfrmLoginWindow;
class TfrmPrincipalTeste;
class TUserAccess;

extern const QString kSuportePassword;

// The mails as the component hands them over; a sending can be made to fail.
class FakeMail : public TUAUserMail {
public:
    struct Sent {
        QString kind, nome, login, senha, email;
    };
    bool ativo = true;
    bool falhar = false;
    QList<Sent> sent;

    bool LembreteSenhaAtivo() const override { return ativo; }
    QString LabelLembreteSenha() const override { return QStringLiteral("Esqueci a senha"); }
    QString MensagemLembreteEnviado() const override { return QStringLiteral("A senha foi enviada para o seu email."); }
    bool EnviaLembreteSenha(const QString &Nome, const QString &Login, const QString &Senha, const QString &Email) override;
    bool AvisoSenhaTrocadaAtivo() const override { return ativo; }
    void EnviaAvisoSenhaTrocada(const QString &Nome, const QString &Login, const QString &Email) override;
};

// A fresh database, the main window with the user component over it, the program's end and the
// dialogs observed, the clock fixed at 02/03/2024 10:00.
class UsersFixture : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TUserAccess &UA();
    TfrmPrincipalTeste &Main() { return *fMain; }
    // As the program starts: the component's start on its timer, the main window's first logoff
    // (the login window), and the first message of the initial login answered. Unless asked
    // otherwise, the initial login's first password then counts as changed already, so that
    // tests log in with it without the forced change.
    void Start(bool initialPasswordChanged = true);
    TfrmLoginWindow *LoginWindow();
    // Types into the login window and presses Enter; true when the window closed.
    bool TypeLogin(const QString &login, const QString &password);
    // A user with rights on these menu items (keys made for his id).
    int AddUser(const QString &login, const QString &password, const QString &name, const QStringList &rights = {},
                int profile = 0);
    QAction *Item(const char *name);
    QLabel *StatusPanel(int index);
    // Lets pending deletions and queued calls run.
    static void Settle();
    int Count(const QString &sql) { return Db().Value(sql).toInt(); }
    // Texts of the messages shown since the last call.
    QStringList TakeMessages();

    ScopedScriptedDialogs fDialogs;
    FakeMail fMail;
    QList<int> fExits;

private:
    QTemporaryDir fHome;
    std::unique_ptr<TfrmPrincipalTeste> fMain;
};
