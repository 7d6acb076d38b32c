#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// The stored form of a login password: a salted, deliberately slow one-way hash (the Argon2id
// string "$argon2id$v=19$m=65536,t=2,p=1$salt$hash" that libsodium and the reference library both
// read and write, about 100 ASCII characters, room enough in the 250-character password column).
// Nothing can recover the password from it; a login verifies the typed text against it in code,
// byte for byte, never through the database's case-insensitive collation.
QString PasswordHash(const QString &password);

// The cost of the hashes PasswordHash makes: libsodium's interactive limits, which the passwords
// stored before were made with too (2 passes over 64 MiB). Test programs lower it
// (users/tests/CustoSenhaTeste.cpp): they make operators and check their passwords thousands of
// times, and at the station's cost that was most of their work. Hashes already stored verify at
// the cost they name; no setting, file or variable of the station reaches this.
struct TCustoSenha {
    uint32_t Passos;
    uint32_t MemoriaKiB;
};
inline constexpr TCustoSenha CustoSenhaEstacao{2, 64 * 1024};
void DefinirCustoSenha(TCustoSenha custo);
// True only when the typed text is exactly the hashed password (letter case and blanks count).
// A stored value that is not such a hash matches nothing. The check's memory comes from
// TPasswordCheckMemory, kept between checks.
bool PasswordMatches(const QString &typed, const QString &stored);
// Whether the typed text is any of the hashed passwords. Several are verified side by side, as
// many at once as PasswordChecksAtOnce allows for this machine's cores and a quarter of the memory
// it has available (192 MiB at most), so a few take about one hash's time and many a share of
// theirs. Every one is verified whichever matches, so that the answer takes the same time whatever
// it is; none at all costs one hash's time too (a hash of nobody's password is verified), so a
// refusal does not tell whether there was anyone to check against.
bool AnyPasswordMatches(const QString &typed, const QStringList &stored);
// How many of these hashes are verified at once: no more than the cores, nor than fit together
// in memoryBytes (a check takes the memory its hash names; the largest counts); at least one.
int PasswordChecksAtOnce(const QStringList &stored, int cores, qint64 memoryBytes);
// The same on this machine: its cores, and a quarter of the memory it has available, at most
// 192 MiB (three checks of the hashes PasswordHash makes).
int PasswordChecksAtOnce(const QStringList &stored);
