#pragma once

class TUserAccess;

// The component's windows, made by users/forms (TUAMdiForms) over the main window: the component
// asks for them here, since its own library holds no widget.
class TUAForms {
public:
    virtual ~TUAForms() = default;

    // Opens the login window as a maximized MDI child, or brings the open one back.
    virtual void CreateLoginForm(TUserAccess &userAccess) = 0;
    virtual bool LoginFormOpen() const = 0;
    // Shows the attempt counter in the open login window.
    virtual void ShowLoginAttempts(int attempts) = 0;
    // Opens the password-change window for the logged-in user as an MDI child (or brings the open
    // one back). Forced: a modal window that cannot be closed before the change succeeded; the
    // call returns once it has closed.
    virtual void CreateChangePasswordForm(TUserAccess &userAccess, bool forced) = 0;
    // Opens the users console as an MDI child (or brings the open one back).
    virtual void CreateUserConsole(TUserAccess &) {}
};
