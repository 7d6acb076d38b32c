/*
 * Scrambles 8-bit text under a 16-bit key and packs the result into printable characters; the way
 * back undoes the two steps in reverse order. The stream step replaces one byte by one byte and
 * moves the key on after it, so a byte can be read back only when the scrambled bytes before it
 * are intact. The block step turns 3 bytes into 4 characters, low bits first, with a shorter last
 * group instead of padding characters. No state is kept between calls: the key is passed by value
 * and its changes end with the call.
 */
#include "users/Encrypt.h"

#include "foundation/TextUtils.h"
#include "platform/os/CodePage.h"

#include <array>

namespace {

// Both constants take part in every key step, so a change to either makes rows that are already
// stored unreadable from their second byte on.
constexpr quint32 kMultiplier = 0x9E37;
constexpr quint32 kAddend = 0x7A5B;
// A character's position is the 6-bit value it stands for. The 64 characters must stay distinct
// and in this order, because the reverse table is built from the same string.
constexpr char kAlphabet[] = "sWNdHD7E8rul6oeaGP5qRZI_xUz-MJOLjif3n4hgYF2AkyCwv01QTVBKmXbtSpc9";
// 64 characters plus the terminating zero. With a shorter string, an index of up to 63 could read
// past the end.
static_assert(sizeof(kAlphabet) == 65);

// Built once, at the first call, and shared afterwards. It has 256 entries so that any byte can
// index it without a range check.
const std::array<quint8, 256> &reverseAlphabet()
{
    // Characters outside the alphabet read as 0: such a text never came from Encrypt.
    static const std::array<quint8, 256> table = [] {
        std::array<quint8, 256> t{};
        // The cast to unsigned char keeps the index from going negative where char is signed.
        for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<quint8>(i);
        return t;
    }();
    return table;
}

// Derives the key for the next byte from the scrambled byte, not the plain one, since that is the
// value both directions have at hand.
quint16 nextKey(quint8 scrambled, quint16 key)
{
    // The multiplication runs in unsigned 32-bit arithmetic, where overflow wraps by definition,
    // and the cast keeps the low 16 bits. Example: scrambled 0x40 with key 0x0100 gives 320 *
    // 40503 + 31323 = 12992283, which is cut to 0x3F1B.
    return static_cast<quint16>((scrambled + key) * kMultiplier + kAddend);
}

}  // namespace

// The output is as long as the input, and an empty text gives an empty result. Example with key
// 0x0100 and "AB": 0x41 ^ 0x01 = 0x40, the key becomes 0x3F1B, then 0x42 ^ 0x3F = 0x7D.
QByteArray EncryptStream(const QByteArray &text, quint16 key)
{
    QByteArray out(text.size(), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only the high byte of the key masks the text; the low byte takes effect through the next
        // key step.
        const auto c = static_cast<quint8>(static_cast<quint8>(text[i]) ^ (key >> 8));
        out[i] = static_cast<char>(c);
        key = nextKey(c, key);
    }
    return out;
}

// Mirror of EncryptStream: the same mask is applied again, which cancels it. Both must start from
// the same key.
QByteArray DecryptStream(const QByteArray &text, quint16 key)
{
    QByteArray out(text.size(), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = static_cast<quint8>(text[i]);
        out[i] = static_cast<char>(c ^ (key >> 8));
        // Here the scrambled byte is the input, so c goes into the key step before the mask is
        // removed. Feeding the plain byte instead would part the two key sequences after the first
        // byte.
        key = nextKey(c, key);
    }
    return out;
}

// Bytes beyond the third are ignored. Example: 0x40 0x7D gives v = 0x7D40, and three characters at
// alphabet positions 0, 53 and 7.
QByteArray EncodeBlock64(const QByteArray &bytes)
{
    const qsizetype n = qMin<qsizetype>(bytes.size(), 3);
    quint32 v = 0;
    // The first byte lands in the lowest 8 bits. The cast to quint8 stops a byte above 0x7F from
    // being sign-extended over the other bytes.
    for (qsizetype i = 0; i < n; ++i) v |= quint32(static_cast<quint8>(bytes[i])) << (8 * i);
    QByteArray out;
    // n bytes need n + 1 characters: 8 bits take 2, 16 bits take 3, 24 bits take 4. The n > 0 test
    // keeps an empty group from yielding one character for v = 0.
    for (qsizetype i = 0; i <= n && n > 0; ++i) out.append(kAlphabet[(v >> (6 * i)) & 63]);
    return out;
}

// Positions 0, 53 and 7 rebuild 0 + 53 * 64 + 7 * 4096 = 0x7D40, which gives back 0x40 and 0x7D.
QByteArray DecodeBlock64(const QByteArray &chars)
{
    const qsizetype m = qMin<qsizetype>(chars.size(), 4);
    quint32 v = 0;
    for (qsizetype i = 0; i < m; ++i) v |= quint32(reverseAlphabet()[static_cast<quint8>(chars[i])]) << (6 * i);
    QByteArray out;
    // m characters carry m - 1 whole bytes, hence i + 1 < m; the bits left over in a short group
    // are dropped.
    for (qsizetype i = 0; i + 1 < m; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

QByteArray EncodeText64(const QByteArray &bytes)
{
    QByteArray out;
    // Rounds up to whole groups, so the reserve may exceed the result: 5 bytes reserve 8
    // characters and use 7.
    out.reserve((bytes.size() + 2) / 3 * 4);
    // mid() cuts the last group short at the end of the data. As no other group is short,
    // DecodeText64 can find the group borders by counting in fours.
    for (qsizetype i = 0; i < bytes.size(); i += 3) out.append(EncodeBlock64(bytes.mid(i, 3)));
    return out;
}

QByteArray DecodeText64(const QByteArray &text)
{
    QByteArray out;
    // The + 2 covers a short last group, which gives at most 2 bytes: 7 characters reserve 1 * 3 +
    // 2 = 5, the exact length.
    out.reserve(text.size() / 4 * 3 + 2);
    for (qsizetype i = 0; i < text.size(); i += 4) out.append(DecodeBlock64(text.mid(i, 4)));
    return out;
}

QByteArray Encrypt(const QByteArray &text, quint16 key) { return EncodeText64(EncryptStream(text, key)); }

// Unpacking comes first, because the key must advance over the scrambled bytes and not over the
// alphabet characters. The result is still 8-bit text; for a value written by EncryptText it is in
// CP1252.
QByteArray Decrypt(const QByteArray &text, quint16 key) { return DecryptStream(DecodeText64(text), key); }

QString EncryptText(const QString &text, quint16 key)
{
    // The code page conversion must precede the scrambling, which works on bytes. fromLatin1 loses
    // nothing, since the alphabet is plain ASCII.
    return QString::fromLatin1(Encrypt(EncodeCodePage(text, "CP1252"), key));
}

QString MD5Text(const QString &text) { return GerarMD5(text); }
