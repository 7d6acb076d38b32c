/*
 * Converts between Unicode text and Windows-1252 bytes without asking the system's locale. Both
 * directions share kHigh for 0x80 to 0x9F; elsewhere a byte equals its code point. Bytes taken
 * through FromAnsi and back through ToAnsi come out unchanged.
 */
#include "users/CodePage.h"

#include <QHash>

namespace {

// 0x80 to 0x9F of Windows-1252; the five bytes it leaves undefined map to the control codes of
// the same number, as Windows converts them.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Inverts kHigh once, on first use; its 32 values are distinct, so no entry overwrites another.
const QHash<char32_t, char> &reverseHigh()
{
    static const QHash<char32_t, char> table = [] {
        QHash<char32_t, char> t;
        for (int i = 0; i < 32; ++i) t.insert(kHigh[i], static_cast<char>(0x80 + i));
        return t;
    }();
    return table;
}

}  // namespace

QByteArray ToAnsi(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    // toUcs4 joins surrogate pairs, so an emoji gives one "?" and not two.
    for (const char32_t cp : text.toUcs4()) {
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out.append(static_cast<char>(cp));
        } else {
            const auto it = reverseHigh().constFind(cp);
            out.append(it != reverseHigh().constEnd() ? *it : '?');
        }
    }
    return out;
}

QString FromAnsi(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Where char is signed, 0x80 would be negative and miss the range test below.
        const auto b = static_cast<unsigned char>(c);
        out.append(b >= 0x80 && b < 0xA0 ? QChar(kHigh[b - 0x80]) : QChar(b));
    }
    return out;
}
