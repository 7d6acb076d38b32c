#include "users/PasswordHash.h"

#include "foundation/MotivoFalha.h"
#include "platform/os/ProcessMemory.h"
#include "platform/values/Exception.h"
#include "users/PasswordCheckMemory.h"

#include <QRegularExpression>
#include <QThread>

#include <argon2.h>
#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

namespace {

// The cost new hashes are made with (one lane, 16-byte salt, 32-byte hash).
TCustoSenha gCusto = CustoSenhaEstacao;
constexpr size_t SaltBytes = 16;
constexpr size_t HashBytes = 32;
// The longest stored hash read (libsodium's limit, which the stored ones were made under).
constexpr qsizetype LongestHash = 127;

void ensureSodium()
{
    static const int ready = sodium_init();
    if (ready < 0) throw Exception(QStringLiteral("PasswordHash: libsodium não pôde ser iniciada"));
}

// A stored "$argon2id$v=19$m=..,t=..,p=..$salt$hash", read; nothing when it is no such hash.
struct TArgon2id {
    uint32_t Passes, MemoryKiB, Lanes;
    QByteArray Salt, Hash;
};

std::optional<QByteArray> Base64(const QString &text)
{
    const QByteArray in = text.toLatin1();
    QByteArray out(in.size(), Qt::Uninitialized);
    size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char *>(out.data()), size_t(out.size()), in.constData(),
                          size_t(in.size()), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0)
        return std::nullopt;
    out.truncate(qsizetype(length));
    return out;
}

std::optional<TArgon2id> ReadHash(const QString &stored)
{
    static const QRegularExpression form(QStringLiteral(
        "^\\$argon2id\\$v=19\\$m=([0-9]{1,10}),t=([0-9]{1,10}),p=([0-9]{1,10})\\$([A-Za-z0-9+/]+)\\$([A-Za-z0-9+/]+)$"));
    if (stored.size() > LongestHash) return std::nullopt;
    const QRegularExpressionMatch m = form.match(stored);
    if (!m.hasMatch()) return std::nullopt;
    bool okM = false, okT = false, okP = false;
    const qulonglong memory = m.captured(1).toULongLong(&okM), passes = m.captured(2).toULongLong(&okT),
                     lanes = m.captured(3).toULongLong(&okP);
    const auto salt = Base64(m.captured(4)), hash = Base64(m.captured(5));
    constexpr qulonglong most = std::numeric_limits<uint32_t>::max();
    if (!okM || !okT || !okP || memory > most || passes > most || lanes > most || !salt || !hash) return std::nullopt;
    return TArgon2id{uint32_t(passes), uint32_t(memory), uint32_t(lanes), *salt, *hash};
}

// The buffer the running check fills: lent by the pool for the check, handed to the hash library
// through its allocation hook, which tells no caller apart.
thread_local const TPasswordCheckMemory::TLease *tCheckMemory = nullptr;

int LendCheckMemory(uint8_t **memory, size_t bytes)
{
    *memory = tCheckMemory && bytes <= tCheckMemory->Size() ? tCheckMemory->Data() : nullptr;
    return *memory ? ARGON2_OK : ARGON2_MEMORY_ALLOCATION_ERROR;
}

// The library has wiped the buffer before it gives it back; the lease returns it to the pool.
void TakeBackCheckMemory(uint8_t *, size_t) {}

// Verified when there is nobody to check the typed text against.
const QString &NobodysHash()
{
    static const QString hash = PasswordHash(QStringLiteral("login inexistente"));
    return hash;
}

// What the checks side by side may hold together at most (three of the hashes this program
// makes): with the program's own memory a release against many operators stays within a quarter
// of a gigabyte however many cores the station has, and the pool keeps no more than that between
// checks. It is also the budget when the system does not tell its available memory.
constexpr qint64 MostCheckMemory = qint64(3) * CustoSenhaEstacao.MemoriaKiB * 1024;

// The memory a check of the hash takes: the m of its parameters, in KiB
// ("$argon2id$v=19$m=65536,t=2,p=1$..."). A value that is no such hash is refused at once and
// takes none; a size that cannot be read is taken as all there is.
qint64 CheckMemory(const QString &stored)
{
    static const QRegularExpression parameters(QStringLiteral("^\\$argon2[a-z]*\\$(?:v=[0-9]+\\$)?m=([0-9]+),"));
    const QRegularExpressionMatch m = parameters.match(stored);
    if (!m.hasMatch()) return 0;
    bool ok = false;
    const qint64 kib = m.captured(1).toLongLong(&ok);
    return ok && kib < std::numeric_limits<qint64>::max() / 1024 ? kib * 1024 : std::numeric_limits<qint64>::max();
}

}  // namespace

int PasswordChecksAtOnce(const QStringList &stored, int cores, qint64 memoryBytes)
{
    qint64 largest = 0;
    for (const QString &hash : stored) largest = std::max(largest, CheckMemory(hash));
    qint64 count = std::min<qint64>(stored.size(), std::max(1, cores));
    if (largest > 0) count = std::min(count, memoryBytes / largest);
    return int(std::max<qint64>(1, count));
}

int PasswordChecksAtOnce(const QStringList &stored)
{
    const qint64 available = AvailableMemoryBytes();
    return PasswordChecksAtOnce(stored, QThread::idealThreadCount(),
                                available > 0 ? std::min(available / 4, MostCheckMemory) : MostCheckMemory);
}

void DefinirCustoSenha(TCustoSenha custo) { gCusto = custo; }

QString PasswordHash(const QString &password)
{
    ensureSodium();
    const QByteArray bytes = password.toUtf8();
    unsigned char salt[SaltBytes];
    randombytes_buf(salt, sizeof salt);
    char out[LongestHash + 1];
    if (argon2id_hash_encoded(gCusto.Passos, gCusto.MemoriaKiB, 1, bytes.constData(), size_t(bytes.size()), salt, sizeof salt, HashBytes,
                              out, sizeof out) != ARGON2_OK)
        throw Exception(QStringLiteral("PasswordHash: memória insuficiente para gerar o hash da senha"));
    return QString::fromLatin1(out);
}

bool PasswordMatches(const QString &typed, const QString &stored)
{
    const std::optional<TArgon2id> hash = ReadHash(stored);
    if (!hash || hash->Lanes == 0) return false;
    // The library takes blocks of 1 KiB, at least eight for each lane.
    const TPasswordCheckMemory::TLease memory =
        TPasswordCheckMemory::Instance().Take(size_t(std::max<qulonglong>(hash->MemoryKiB, 8ULL * hash->Lanes)) * 1024);
    if (!memory.Data()) return false;
    QByteArray bytes = typed.toUtf8();
    QByteArray out(hash->Hash.size(), Qt::Uninitialized);
    argon2_context context{};
    context.out = reinterpret_cast<uint8_t *>(out.data());
    context.outlen = uint32_t(out.size());
    context.pwd = reinterpret_cast<uint8_t *>(bytes.data());
    context.pwdlen = uint32_t(bytes.size());
    context.salt = reinterpret_cast<uint8_t *>(const_cast<char *>(hash->Salt.constData()));
    context.saltlen = uint32_t(hash->Salt.size());
    context.t_cost = hash->Passes;
    context.m_cost = hash->MemoryKiB;
    context.lanes = hash->Lanes;
    context.threads = 1;
    context.version = ARGON2_VERSION_13;
    context.allocate_cbk = LendCheckMemory;
    context.free_cbk = TakeBackCheckMemory;
    context.flags = ARGON2_DEFAULT_FLAGS;
    tCheckMemory = &memory;
    const int result = argon2_verify_ctx(&context, hash->Hash.constData(), Argon2_id);
    tCheckMemory = nullptr;
    return result == ARGON2_OK;
}

bool AnyPasswordMatches(const QString &typed, const QStringList &stored)
{
    if (stored.isEmpty()) {
        PasswordMatches(typed, NobodysHash());
        return false;
    }
    const int count = PasswordChecksAtOnce(stored);
    // Every hash is verified, whichever matches: the answer takes the same time either way.
    std::atomic<qsizetype> next{0};
    std::atomic<bool> matched{false};
    std::atomic<bool> failed{false};
    QString error;
    const auto verify = [&] {
        try {
            for (qsizetype i; (i = next++) < stored.size();)
                if (PasswordMatches(typed, stored[i])) matched = true;
        } catch (const Exception &e) {
            if (!failed.exchange(true)) error = MotivoDaFalha(e);
        }
    };
    // This thread verifies beside the others.
    std::vector<std::thread> threads;
    for (int i = 1; i < count; ++i) threads.emplace_back(verify);
    verify();
    for (std::thread &t : threads) t.join();
    if (failed) throw Exception(error);
    return matched;
}
