#pragma once

class TUserAccess;

// The record of logged-in users, owned by the user component. While inactive, every session
// operation does nothing.
class TUAUsersLogged {
public:
    explicit TUAUsersLogged(TUserAccess *userAccess) : fUserAccess(userAccess) {}

    TUserAccess *UserAccess() const { return fUserAccess; }
    bool Active = true;

    // Creates the session table.
    void CriaTableUserLogado();

    void Assign(const TUAUsersLogged &source) { Active = source.Active; }

private:
    TUserAccess *fUserAccess;
};
