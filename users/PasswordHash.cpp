#include "users/PasswordHash.h"

#include "platform/values/Exception.h"

#include <sodium.h>

namespace {

void ensureSodium()
{
    static const int ready = sodium_init();
    if (ready < 0) throw Exception(QStringLiteral("PasswordHash: libsodium não pôde ser iniciada"));
}

}  // namespace

QString PasswordHash(const QString &password)
{
    ensureSodium();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Exception(QStringLiteral("PasswordHash: memória insuficiente para gerar o hash da senha"));
    return QString::fromLatin1(out);
}

bool PasswordMatches(const QString &typed, const QString &stored)
{
    ensureSodium();
    const QByteArray hash = stored.toLatin1();
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), static_cast<unsigned long long>(bytes.size())) == 0;
}
