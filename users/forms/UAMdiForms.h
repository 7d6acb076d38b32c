#pragma once

#include "users/UAForms.h"

#include <QPointer>

class TMdiParentForm;
class TTrocaSenha;
class TfrmLoginWindow;

// The user component's windows over the main window: the login window and the password-change
// window as MDI children, at most one of each; a forced password change as a modal window.
class TUAMdiForms : public TUAForms {
public:
    explicit TUAMdiForms(TMdiParentForm *mainWindow) : fMain(mainWindow) {}

    void CreateLoginForm(TUserAccess &userAccess) override;
    bool LoginFormOpen() const override;
    void ShowLoginAttempts(int attempts) override;
    void CreateChangePasswordForm(TUserAccess &userAccess, bool forced) override;

    TfrmLoginWindow *LoginForm() const;
    TTrocaSenha *ChangePasswordForm() const;

private:
    QPointer<TMdiParentForm> fMain;
    QPointer<TfrmLoginWindow> fLogin;
    QPointer<TTrocaSenha> fTroca;
};
