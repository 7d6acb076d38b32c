#pragma once

class TUserAccess;

// The record of logged-in users, owned by the user component: one row per login, deleted at
// logoff. While inactive, every session operation does nothing.
class TUAUsersLogged {
public:
    explicit TUAUsersLogged(TUserAccess *userAccess) : fUserAccess(userAccess) {}

    TUserAccess *UserAccess() const { return fUserAccess; }
    bool Active = true;

    // Creates the session table.
    void CriaTableUserLogado();
    // A new session id (a GUID in braces) becomes the current user's IdLogon and its row is written.
    void AddCurrentUser();
    // Deletes the row of the current user's IdLogon; nothing while there is none.
    void DelCurrentUser();
    // Whether a session row exists for the user.
    bool UsuarioJaLogado(int userId);

    void Assign(const TUAUsersLogged &source) { Active = source.Active; }

private:
    TUserAccess *fUserAccess;
};
