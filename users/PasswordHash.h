#pragma once

#include <QString>
#include <QStringList>

// The stored form of a login password: a salted, deliberately slow one-way hash (libsodium's
// Argon2id string, about 100 ASCII characters, room enough in the 250-character password column).
// Nothing can recover the password from it; a login verifies the typed text against it in code,
// byte for byte, never through the database's case-insensitive collation.
QString PasswordHash(const QString &password);
// True only when the typed text is exactly the hashed password (letter case and blanks count).
// A stored value that is not such a hash matches nothing.
bool PasswordMatches(const QString &typed, const QString &stored);
// Whether the typed text is any of the hashed passwords. Several are verified side by side, so the
// answer takes about one hash's time however many there are; none at all costs that time too (a
// hash of nobody's password is verified), so a refusal does not tell whether there was anyone to
// check against.
bool AnyPasswordMatches(const QString &typed, const QStringList &stored);
