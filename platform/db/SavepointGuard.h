#pragma once

#include <QString>

class TFDConnection;

// A savepoint in the connection's unit of work, for a step whose writes must stay all together or
// not at all while the unit goes on: leaving the scope without Release rolls the unit back to the
// savepoint, undoing only what ran since, and the unit stays open for its owner, who still
// commits or rolls back. Guards nest (each has a name of its own).
//
// When the server has ended the unit meanwhile (a lost connection, a deadlock) there is nothing
// left to roll back to: the connection then fails every statement of the unit and refuses its
// commit until the owner rolls back, and the guard leaves it that way.
class TFDSavepointGuard {
public:
    // Sets the savepoint; fails as a statement fails.
    explicit TFDSavepointGuard(TFDConnection &connection);
    // Rolls back to the savepoint unless Release or Rollback ran; never throws.
    ~TFDSavepointGuard();
    TFDSavepointGuard(const TFDSavepointGuard &) = delete;
    TFDSavepointGuard &operator=(const TFDSavepointGuard &) = delete;

    // Keeps the step's writes in the unit; fails as a statement fails (a unit the server ended
    // fails here, so the step is not reported as done).
    void Release();
    // Undoes the step's writes now; fails as a statement fails.
    void Rollback();

private:
    TFDConnection &fConnection;
    QString fName;
    bool fDone = false;
};
