/*
 * Packs a row of Variants into a single heap block and reads it back, whole or one value at a
 * time. A block starts with its number of values, then each value follows as a kind byte and
 * whatever bytes that kind needs. No offsets or block size are stored, so a reader reaches a
 * column by walking past the ones before it. Put, Get and Skip must therefore agree on the byte
 * length of each kind: a mismatch in one shifts every later value of the row.
 */
#include "platform/db/RowStore.h"

#include <cstring>
#include <stdexcept>

namespace {

// A value's first byte: its kind, or from kLatin1 on a Latin-1 text of up to kLatin1Short
// characters, its length added.
enum : unsigned char {
    kNull,
    kNullText,   // a text that is null (QString()), not merely empty
    kUtf16,      // length, then the UTF-16 units
    kInteger,    // zigzag, 7 bits a byte
    kCurrency,   // its ten-thousandths, as kInteger
    kDouble,     // the 8 bytes
    kFalse,
    kTrue,
    kDateTime,   // the days, as kDouble
    kLatin1Long, // length, then one byte a character
    kLatin1 = 16,
};
// The longest text whose length still fits in the kind byte: 255 - 16 = 239. A text of 5
// characters gets the kind byte 21, and its characters follow at once.
constexpr std::size_t kLatin1Short = 255 - kLatin1;

using Bytes = std::vector<unsigned char>;

void PutCount(Bytes &out, quint64 v)
{
    // Low 7 bits go first, and the high bit says that another byte follows. 600 is written as 0xD8
    // 0x04: 600 & 0x7F is 0x58, with the high bit 0xD8, and 600 >> 7 is 4.
    while (v >= 0x80) {
        out.push_back(static_cast<unsigned char>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<unsigned char>(v));
}

quint64 GetCount(const unsigned char *&p)
{
    quint64 v = 0;
    for (int shift = 0;; shift += 7) {
        const unsigned char b = *p++;
        v |= quint64(b & 0x7F) << shift;
        if (b < 0x80) return v;
    }
}

void PutInteger(Bytes &out, unsigned char kind, qint64 v)
{
    out.push_back(kind);
    // Zigzag puts the sign in the lowest bit, so small negative numbers stay short too: 0, -1, 1,
    // -2 become 0, 1, 2, 3. Without it -1 would have all 64 bits set and take ten bytes.
    PutCount(out, (quint64(v) << 1) ^ quint64(v >> 63));
}

qint64 GetInteger(const unsigned char *&p)
{
    const quint64 z = GetCount(p);
    return qint64(z >> 1) ^ -qint64(z & 1);
}

void PutDouble(Bytes &out, unsigned char kind, double v)
{
    out.push_back(kind);
    unsigned char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    out.insert(out.end(), b, b + sizeof v);
}

double GetDouble(const unsigned char *&p)
{
    double v;
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
}

void PutText(Bytes &out, const QString &s)
{
    if (s.isNull()) {
        out.push_back(kNullText);
        return;
    }
    const qsizetype n = s.size();
    const char16_t *u = reinterpret_cast<const char16_t *>(s.constData());
    char16_t todos = 0;
    // The OR of all units exceeds 0xFF exactly when at least one unit does, so one pass decides
    // between one and two bytes a character. An empty text leaves it 0 and takes the short Latin-1
    // form with length 0.
    for (qsizetype i = 0; i < n; ++i) todos |= u[i];
    if (todos > 0xFF) {
        out.push_back(kUtf16);
        PutCount(out, quint64(n));
        const auto *b = reinterpret_cast<const unsigned char *>(u);
        out.insert(out.end(), b, b + n * 2);
        return;
    }
    if (std::size_t(n) <= kLatin1Short) {
        out.push_back(static_cast<unsigned char>(kLatin1 + n));
    } else {
        out.push_back(kLatin1Long);
        PutCount(out, quint64(n));
    }
    const std::size_t em = out.size();
    out.resize(em + std::size_t(n));
    for (qsizetype i = 0; i < n; ++i) out[em + std::size_t(i)] = static_cast<unsigned char>(u[i]);
}

QString GetLatin1(const unsigned char *&p, std::size_t n)
{
    // An empty text that is not null.
    if (n == 0) return QStringLiteral("");
    QString s = QString::fromLatin1(reinterpret_cast<const char *>(p), qsizetype(n));
    p += n;
    return s;
}

void Put(Bytes &out, const Variant &v)
{
    switch (v.kind()) {
    case Variant::Kind::Null: out.push_back(kNull); return;
    case Variant::Kind::String: PutText(out, v.toString()); return;
    case Variant::Kind::Integer: PutInteger(out, kInteger, v.toInt64()); return;
    case Variant::Kind::Currency: PutInteger(out, kCurrency, v.toCurrency().raw()); return;
    case Variant::Kind::Double: PutDouble(out, kDouble, v.toDouble()); return;
    case Variant::Kind::Boolean: out.push_back(v.toBool() ? kTrue : kFalse); return;
    case Variant::Kind::DateTime: PutDouble(out, kDateTime, v.toDateTime().Value()); return;
    }
}

Variant Get(const unsigned char *&p)
{
    const unsigned char kind = *p++;
    // Tested before the switch because these kinds are a range, not single values: the length is
    // what lies above kLatin1.
    if (kind >= kLatin1) return Variant(GetLatin1(p, kind - kLatin1));
    switch (kind) {
    case kNullText: return Variant(QString());
    case kUtf16: {
        const qsizetype n = qsizetype(GetCount(p));
        QString s(n, Qt::Uninitialized);
        // Copied rather than read in place, as the units can start at an odd address within the
        // block.
        std::memcpy(s.data(), p, std::size_t(n) * 2);
        p += n * 2;
        return Variant(s);
    }
    case kInteger: return Variant(GetInteger(p));
    case kCurrency: return Variant(Currency::fromRaw(GetInteger(p)));
    case kDouble: return Variant(GetDouble(p));
    case kFalse: return Variant(false);
    case kTrue: return Variant(true);
    case kDateTime: return Variant(TDateTime(GetDouble(p)));
    case kLatin1Long: return Variant(GetLatin1(p, std::size_t(GetCount(p))));
    default: return Variant();
    }
}

// Moves past one value without building it, so that reading a late column creates no texts for the
// earlier ones. It must advance exactly as far as Get does.
void Skip(const unsigned char *&p)
{
    const unsigned char kind = *p++;
    if (kind >= kLatin1) {
        p += kind - kLatin1;
        return;
    }
    switch (kind) {
    case kUtf16: {
        const quint64 n = GetCount(p);
        p += n * 2;
        return;
    }
    case kInteger: case kCurrency: GetCount(p); return;
    case kDouble: case kDateTime: p += sizeof(double); return;
    case kLatin1Long: {
        const quint64 n = GetCount(p);
        p += n;
        return;
    }
    // Null, null text, false and true are complete in their kind byte.
    default: return;
    }
}

}  // namespace

TRowStore::TPacked TRowStore::Pack(const TRow &row)
{
    // One buffer per thread for the packing, so a row costs one allocation of its own size.
    thread_local Bytes out;
    // Clearing keeps the buffer's capacity for the next row packed on this thread.
    out.clear();
    PutCount(out, row.size());
    for (const Variant &v : row) Put(out, v);
    TPacked packed(new unsigned char[out.size()]);
    std::memcpy(packed.get(), out.data(), out.size());
    return packed;
}

const unsigned char *TRowStore::At(int i) const
{
    if (i < 0 || i >= Count()) throw std::out_of_range("TRowStore: no such row");
    return fRows[std::size_t(i)].get();
}

TRowStore::TRow TRowStore::Row(int i) const
{
    const unsigned char *p = At(i);
    const quint64 n = GetCount(p);
    TRow row;
    row.reserve(std::size_t(n));
    for (quint64 k = 0; k < n; ++k) row.push_back(Get(p));
    return row;
}

Variant TRowStore::Value(int i, int column) const
{
    const unsigned char *p = At(i);
    const quint64 n = GetCount(p);
    if (column < 0 || quint64(column) >= n) throw std::out_of_range("TRowStore: no such column");
    // After the count, column 2 is reached by skipping values 0 and 1.
    for (int k = 0; k < column; ++k) Skip(p);
    return Get(p);
}

void TRowStore::Insert(int i, const TRow &row)
{
    // Count() itself is accepted and puts the row after the last one.
    if (i < 0 || i > Count()) throw std::out_of_range("TRowStore: no such row");
    fRows.insert(fRows.begin() + i, Pack(row));
}

void TRowStore::Erase(int i)
{
    // Called only for its range check, which throws before the erase could be given an invalid
    // position.
    At(i);
    fRows.erase(fRows.begin() + i);
}

void TRowStore::Permute(const std::vector<int> &order)
{
    std::vector<TPacked> rows;
    rows.reserve(order.size());
    // Only the pointers move, no row is packed again. With order {2, 0, 1} the old row 2 comes
    // first. An index given twice would find its block already moved away and leave a null row.
    for (int k : order) rows.push_back(std::move(fRows.at(std::size_t(k))));
    fRows = std::move(rows);
}
