/*
 * Runs one SQL command through the MySQL/MariaDB client library and turns its rows into Variants.
 * Execute picks the text or the prepared class; both describe the result's columns with Describe
 * and then hand out rows through Fetch, which passes the bytes of each cell to Convert. While rows
 * remain, the connection is taken: it is free for another command once Fetch has returned false or
 * Discard has run. Errors of the library leave as exceptions through the Fail overloads, which
 * read the error kept on the handle and so must run before another call replaces it.
 */
#include "platform/db/Statement_p.h"

#include "platform/db/DatabaseError.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

#include <QStringDecoder>

// Fail stores this answer in the exception; a code not listed here is reported as an ordinary
// statement error.
bool IsConnectionLostError(unsigned code)
{
    switch (code) {
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_SERVER_LOST_EXTENDED:
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case ER_CONNECTION_KILLED:
    case ER_SERVER_SHUTDOWN:
    case 4031:  // MySQL 8: disconnected by the server for inactivity
        return true;
    default:
        return false;
    }
}

namespace {

constexpr unsigned kBinaryCharset = 63;
// MakeDateTime and ToMysqlTime both count days from this date, so a value read and bound again
// keeps its day: 1900-01-01 is day 2.
const QDate kEpoch(1899, 12, 30);

[[noreturn]] void Fail(unsigned code, const char *message)
{
    throw EFDDBEngineException(QString::fromUtf8(message), code, IsConnectionLostError(code));
}

[[noreturn]] void Fail(st_mysql *h) { Fail(mysql_errno(h), mysql_error(h)); }

// A failure while the rows of a prepared statement are read is kept by the client library on
// the connection, not on the statement: whichever holds the error gives it, so that the caller
// learns the server's code and text (a deadlock, a lock wait given up).
struct TFailure {
    unsigned code;
    QByteArray text;
};

// The text is copied into a QByteArray, so it outlives a Discard() that resets the library's own
// buffer. With no error on either handle the code is CR_UNKNOWN_ERROR, and the caller still gets a
// text.
TFailure FailureOf(MYSQL_STMT *st, st_mysql *h)
{
    if (mysql_stmt_errno(st) != 0) return {mysql_stmt_errno(st), mysql_stmt_error(st)};
    if (mysql_errno(h) != 0) return {mysql_errno(h), mysql_error(h)};
    return {CR_UNKNOWN_ERROR, QByteArrayLiteral("O servidor encerrou o comando sem informar o motivo")};
}

[[noreturn]] void Fail(const TFailure &f) { Fail(f.code, f.text.constData()); }

[[noreturn]] void Fail(MYSQL_STMT *st, st_mysql *h) { Fail(FailureOf(st, h)); }

// The names of columns and tables come back at every statement: each is turned into text once
// per thread (a program reads a bounded set of them).
QString Nome(const char *texto, unsigned long tamanho)
{
    thread_local QHash<QByteArray, QString> nomes;
    // Wraps the library's bytes without copying, for the lookup alone. The insert below makes an
    // owned copy, because the key must outlive the metadata it came from.
    const QByteArray chave = QByteArray::fromRawData(texto, qsizetype(tamanho));
    if (const auto nome = nomes.constFind(chave); nome != nomes.cend()) return *nome;
    return *nomes.insert(QByteArray(texto, qsizetype(tamanho)), QString::fromUtf8(texto, qsizetype(tamanho)));
}

TDbColumn Describe(const MYSQL_FIELD &f)
{
    TDbColumn c;
    c.name = Nome(f.name, f.name_length);
    c.originColumn = Nome(f.org_name, f.org_name_length);
    c.originTable = Nome(f.org_table, f.org_table_length);
    c.primaryKey = f.flags & PRI_KEY_FLAG;
    c.autoIncrement = f.flags & AUTO_INCREMENT_FLAG;
    // A column without an origin table, such as a computed expression, is not stored anywhere and
    // so is not required.
    c.required = (f.flags & NOT_NULL_FLAG) && (f.flags & NO_DEFAULT_VALUE_FLAG) && !c.autoIncrement && !c.originTable.isEmpty();
    const bool binary = f.charsetnr == kBinaryCharset;
    unsigned charWidth = 1;
    if (!binary) {
        // The client library looks a character set up by walking its table: each number once.
        thread_local std::unordered_map<unsigned, unsigned> larguras;
        auto largura = larguras.find(f.charsetnr);
        if (largura == larguras.end()) {
            const MARIADB_CHARSET_INFO *cs = mariadb_get_charset_by_nr(f.charsetnr);
            // An unknown character set counts as one byte per character; the lower bound of 1 also
            // keeps the division for c.size away from zero.
            largura = larguras.emplace(f.charsetnr, cs ? std::max(1u, cs->char_maxlen) : 1u).first;
        }
        charWidth = largura->second;
    }
    switch (f.type) {
    case MYSQL_TYPE_TINY: c.type = ftShortint; break;
    case MYSQL_TYPE_SHORT: case MYSQL_TYPE_YEAR: c.type = ftSmallint; break;
    case MYSQL_TYPE_INT24: c.type = ftInteger; break;
    // An unsigned INT reaches 4294967295, past the signed 32-bit limit of 2147483647.
    case MYSQL_TYPE_LONG: c.type = f.flags & UNSIGNED_FLAG ? ftLargeint : ftInteger; break;
    case MYSQL_TYPE_LONGLONG: c.type = ftLargeint; break;
    case MYSQL_TYPE_BIT: c.type = ftLargeint; c.bits = true; break;
    case MYSQL_TYPE_DECIMAL: case MYSQL_TYPE_NEWDECIMAL:
        c.type = f.decimals > 4 ? ftFMTBcd : ftBCD;
        c.size = int(f.decimals);
        // The length counts the decimal point and the sign as well as the digits: a signed
        // DECIMAL(10,2) reports 12, and 12 - 1 - 1 gives precision 10.
        c.precision = int(f.length) - (f.decimals > 0 ? 1 : 0) - (f.flags & UNSIGNED_FLAG ? 0 : 1);
        break;
    case MYSQL_TYPE_FLOAT: case MYSQL_TYPE_DOUBLE: c.type = ftFloat; break;
    case MYSQL_TYPE_DATE: case MYSQL_TYPE_NEWDATE: c.type = ftDate; break;
    case MYSQL_TYPE_TIME: case MYSQL_TYPE_TIME2: c.type = ftTime; break;
    case MYSQL_TYPE_DATETIME: case MYSQL_TYPE_DATETIME2: case MYSQL_TYPE_TIMESTAMP: case MYSQL_TYPE_TIMESTAMP2:
        c.type = ftDateTime;
        break;
    case MYSQL_TYPE_TINY_BLOB: case MYSQL_TYPE_MEDIUM_BLOB: case MYSQL_TYPE_LONG_BLOB: case MYSQL_TYPE_BLOB:
        c.type = binary ? ftBlob : ftMemo;
        break;
    case MYSQL_TYPE_JSON: c.type = ftMemo; break;
    case MYSQL_TYPE_GEOMETRY: c.type = ftBlob; break;
    default:  // CHAR, VARCHAR, ENUM, SET, NULL
        // A bare NULL column stays a string even when it is marked binary.
        c.type = binary && f.type != MYSQL_TYPE_NULL ? ftBlob : ftString;
        // The length is in bytes: a VARCHAR(20) under utf8mb4 reports 80, and 80 / 4 gives size
        // 20.
        c.size = int(f.length / charWidth);
        break;
    }
    return c;
}

// Succeeds only if the number fills the whole range: "12" passes, "1x" and an empty range fail.
bool ParseInt(const char *p, const char *end, int &out)
{
    const auto r = std::from_chars(p, end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// "YYYY-MM-DD"; the zero date and other impossible dates give an invalid QDate.
QDate ParseDate(const char *p, size_t len)
{
    // The length test comes first because p[4] and p[7] are read right after it. What follows the
    // tenth character is ignored, so Convert can pass a whole date and time.
    int y, m, d;
    if (len < 10 || p[4] != '-' || p[7] != '-' || !ParseInt(p, p + 4, y) || !ParseInt(p + 5, p + 7, m) ||
        !ParseInt(p + 8, p + 10, d))
        return QDate();
    return QDate(y, m, d);
}

// "[-]H+:MM:SS[.ffffff]" in milliseconds.
bool ParseTime(const char *p, size_t len, qint64 &ms)
{
    const char *end = p + len;
    // The sign is kept apart from the hours, since "-00:00:01" would otherwise parse as hour 0 and
    // lose it.
    bool negative = false;
    if (p < end && *p == '-') {
        negative = true;
        ++p;
    }
    // Hours may have more than two digits, so the first colon fixes where minutes and seconds
    // stand; ":MM:SS" needs six characters from there.
    const char *colon = static_cast<const char *>(std::memchr(p, ':', size_t(end - p)));
    int h, m, s;
    if (!colon || end - colon < 6 || colon[3] != ':' || !ParseInt(p, colon, h) || !ParseInt(colon + 1, colon + 3, m) ||
        !ParseInt(colon + 4, colon + 6, s))
        return false;
    int frac = 0;
    const char *f = colon + 6;
    if (f < end && *f == '.') {
        int digits = 0;
        // Keeps three digits and pads a shorter fraction: ".5" becomes 500, while ".123456"
        // becomes 123, cut and not rounded.
        for (++f; f < end && digits < 3; ++f, ++digits) frac = frac * 10 + (*f - '0');
        for (; digits < 3; ++digits) frac *= 10;
    }
    // "-01:30:05.5" gives (90 * 60 + 5) * 1000 + 500 = 5405500, negated below.
    ms = ((qint64(h) * 60 + m) * 60 + s) * 1000 + frac;
    if (negative) ms = -ms;
    return true;
}

Variant MakeDateTime(const QDate &date, qint64 ms)
{
    // Before the epoch the day number is negative, but the fraction still holds the time of day,
    // so it is subtracted: 29/12/1899 06:00 is day -1 with 0.25 and gives -1.25. Adding it would
    // give -0.75, which belongs to day 0.
    const double days = double(kEpoch.daysTo(date));
    const double frac = double(ms) / 86400000.0;
    return Variant(TDateTime(days >= 0 ? days + frac : days - frac));
}

// A text as stored: unlike QString::fromUtf8, a leading U+FEFF is kept as a character.
QString StoredText(const char *p, size_t len)
{
    // Stateless keeps the end of one cell from affecting the next, which lets a single decoder
    // serve all the cells of a thread.
    thread_local QStringDecoder decoder(QStringDecoder::Utf8,
                                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(p, qsizetype(len)));
}

// Reads one cell by the type Describe gave its column. A null pointer stands for SQL NULL; an
// empty text has a pointer and length 0, and stays a value.
Variant Convert(const TDbColumn &c, const char *p, size_t len)
{
    if (!p) return Variant();
    switch (c.type) {
    case ftString: case ftMemo:
        return Variant(StoredText(p, len));
    case ftBlob:
        // Latin-1 maps each byte to the character of the same number, so the string carries the
        // blob unchanged and Bind gets the bytes back with toLatin1().
        return Variant(QString::fromLatin1(p, qsizetype(len)));
    case ftShortint: case ftSmallint: case ftInteger: case ftLargeint: case ftAutoInc: {
        if (c.bits) {
            quint64 v = 0;
            // The bytes 1 and 2 give 1 * 256 + 2 = 258. The cast matters: a plain char of 128 or
            // more may be negative and would set all the higher bits.
            for (size_t i = 0; i < len; ++i) v = (v << 8) | static_cast<unsigned char>(p[i]);
            return Variant(qint64(v));
        }
        qint64 v = 0;
        // 18446744073709551615 is out of range here, is read again as unsigned below and comes out
        // as -1.
        if (std::from_chars(p, p + len, v).ec == std::errc()) return Variant(v);
        quint64 u = 0;  // BIGINT UNSIGNED beyond the signed range wraps, as a 64-bit integer field does
        std::from_chars(p, p + len, u);
        return Variant(qint64(u));
    }
    case ftBCD: case ftFMTBcd: case ftCurrency:
        return Variant(Currency::fromSql(QByteArray(p, qsizetype(len)).constData()));
    case ftFloat: {
        double v = 0;
        std::from_chars(p, p + len, v);
        return Variant(v);
    }
    case ftBoolean:
        return Variant(len > 0 && p[0] != '0');
    case ftDate: {
        const QDate d = ParseDate(p, len);
        // An impossible date such as 0000-00-00 gives the same result as SQL NULL, not an error.
        return d.isValid() ? MakeDateTime(d, 0) : Variant();
    }
    case ftTime: {
        qint64 ms = 0;
        return ParseTime(p, len, ms) ? Variant(TDateTime(double(ms) / 86400000.0)) : Variant();
    }
    case ftDateTime: {
        const QDate d = ParseDate(p, len);
        qint64 ms = 0;
        if (!d.isValid()) return Variant();
        // Position 10 separates date and time. A text with the date alone skips the parse and
        // means midnight.
        if (len > 11 && !ParseTime(p + 11, len - 11, ms)) return Variant();
        return MakeDateTime(d, ms);
    }
    case ftUnknown:
        break;
    }
    return Variant(StoredText(p, len));
}

// ---- text protocol --------------------------------------------------------------------------

class TTextStatement : public TDbStatement {
public:
    explicit TTextStatement(st_mysql *h) : fHandle(h) {}
    void Run(const QString &sql)
    {
        st_mysql *h = fHandle;
        const QByteArray q = sql.toUtf8();
        if (mysql_real_query(h, q.constData(), q.size()) != 0) Fail(h);
        // A command without columns is complete already: its counts are taken now and Fetch
        // returns false from the first call.
        if (mysql_field_count(h) == 0) {
            Done();
            return;
        }
        fResult = mysql_use_result(h);
        if (!fResult) Fail(h);
        const unsigned n = mysql_num_fields(fResult);
        const MYSQL_FIELD *fields = mysql_fetch_fields(fResult);
        for (unsigned i = 0; i < n; ++i) fColumns.push_back(Describe(fields[i]));
    }
    ~TTextStatement() override { Discard(); }

    bool Fetch(TDataSet::TRow &row) override
    {
        if (fFinished) return false;
        MYSQL_ROW cells = mysql_fetch_row(fResult);
        if (!cells) {
            // A missing row means the end or a failure, and only the error number tells them
            // apart. Without this test, a connection lost midway would look like a shorter result.
            if (mysql_errno(fHandle) != 0) {
                // Code and text are copied before Discard(), whose own calls on the handle can
                // replace them.
                const unsigned code = mysql_errno(fHandle);
                const QByteArray text = mysql_error(fHandle);
                Discard();
                Fail(code, text.constData());
            }
            // The library moves on to further results only after the current one is freed, so this
            // comes before Done(). Clearing the pointer keeps the destructor from freeing it
            // twice.
            mysql_free_result(fResult);
            fResult = nullptr;
            Done();
            return false;
        }
        // A blob may contain zero bytes, so the end of a cell comes from its length and not from a
        // terminator.
        const unsigned long *lengths = mysql_fetch_lengths(fResult);
        row.resize(fColumns.size());
        for (size_t i = 0; i < fColumns.size(); ++i) row[i] = Convert(fColumns[i], cells[i], lengths[i]);
        return true;
    }

    // Also called by the destructor, so it ignores a failure of DropMoreResults() instead of
    // throwing. After the end fResult is null and a further call changes nothing.
    void Discard() override
    {
        if (fResult) {
            mysql_free_result(fResult);
            fResult = nullptr;
            DropMoreResults();
        }
        fFinished = true;
    }

private:
    // The statement is complete: take its counts and clear the results of a procedure call.
    void Done()
    {
        // Set first: if a further result fails below, a later Fetch returns false instead of
        // reading from the freed result.
        fFinished = true;
        // Both counts are read before DropMoreResults(), because each further result replaces them
        // on the handle.
        fAffectedRows = qint64(mysql_affected_rows(fHandle));
        fInsertId = qint64(mysql_insert_id(fHandle));
        if (!DropMoreResults()) Fail(fHandle);
    }

    // Further results of a procedure call, so the connection is free; false on an error.
    bool DropMoreResults()
    {
        while (mysql_more_results(fHandle)) {
            // Above 0 is an error, 0 a further result and -1 the end.
            if (mysql_next_result(fHandle) > 0) return false;
            // The closing status of a procedure call has no rows, and the library then gives a
            // null result.
            if (MYSQL_RES *r = mysql_store_result(fHandle)) mysql_free_result(r);
        }
        return true;
    }

    // Borrowed: it is not closed here and must outlive this object, whose destructor may still
    // read from it.
    st_mysql *fHandle;
    MYSQL_RES *fResult = nullptr;
};

// ---- prepared statements --------------------------------------------------------------------

struct TParamBuffer {
    // Bind points a MYSQL_BIND into this struct, so it must neither move nor die before
    // mysql_stmt_execute. Only the member that suits the parameter's type is filled, besides
    // isNull, and length goes with bytes.
    QByteArray bytes;
    long long integer = 0;
    double real = 0;
    signed char tiny = 0;
    MYSQL_TIME time{};
    my_bool isNull = 0;
    unsigned long length = 0;
};

MYSQL_TIME ToMysqlTime(TDateTime value, enum_mysql_timestamp_type kind)
{
    MYSQL_TIME t{};
    t.time_type = kind;
    if (kind == MYSQL_TIMESTAMP_TIME) {
        // Rounded, since a double seldom holds a millisecond exactly. Hours are not cut at 24: 1.5
        // days is 129600000 ms and gives 36:00:00.
        qint64 ms = qint64(std::llround(value.Value() * 86400000.0));
        if (ms < 0) {
            t.neg = 1;
            ms = -ms;
        }
        t.hour = unsigned(ms / 3600000);
        t.minute = unsigned(ms / 60000 % 60);
        t.second = unsigned(ms / 1000 % 60);
        // The library wants microseconds: 250 ms become 250000.
        t.second_part = (ms % 1000) * 1000;
        return t;
    }
    // Day 0 is 30/12/1899: TDateTime::toDate() reserves it for "no date".
    const QDate d = kEpoch.addDays(qint64(std::trunc(value.Value())));
    // Truncation goes toward zero, as MakeDateTime needs: -1.25 gives day -1, 29/12/1899, where
    // rounding down would give the day before.
    t.year = unsigned(d.year());
    t.month = unsigned(d.month());
    t.day = unsigned(d.day());
    if (kind == MYSQL_TIMESTAMP_DATETIME) {
        const QTime tm = value.toTime();
        t.hour = unsigned(tm.hour());
        t.minute = unsigned(tm.minute());
        t.second = unsigned(tm.second());
        t.second_part = static_cast<unsigned long>(tm.msec()) * 1000;
    }
    return t;
}

// The declared type of the bind picks the wire type, whatever the Variant holds. Numbers, dates
// and times return from their case with a fixed-size buffer; texts, blobs and decimals leave the
// switch and share the end, which sets their length. Nothing may change buf.bytes after that, as b
// points to its data.
void Bind(const TDbBind &in, TParamBuffer &buf, MYSQL_BIND &b)
{
    std::memset(&b, 0, sizeof b);
    // With this set the library sends NULL, whatever the conversion below leaves in the buffer.
    buf.isNull = in.value.isNull();
    b.is_null = &buf.isNull;
    switch (in.type) {
    case ftString: case ftMemo: case ftUnknown:
        buf.bytes = in.value.toString().toUtf8();
        b.buffer_type = MYSQL_TYPE_STRING;
        break;
    case ftBlob:
        buf.bytes = in.value.toString().toLatin1();
        b.buffer_type = MYSQL_TYPE_BLOB;
        break;
    case ftShortint: case ftSmallint: case ftInteger: case ftLargeint: case ftAutoInc:
        buf.integer = in.value.toInt64();
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.buffer = &buf.integer;
        return;
    case ftCurrency: case ftBCD: case ftFMTBcd:
        // Sent as a decimal, so the server compares and stores it exactly.
        buf.bytes = in.value.toCurrency().toSql().toLatin1();
        b.buffer_type = MYSQL_TYPE_NEWDECIMAL;
        break;
    case ftFloat:
        buf.real = in.value.toDouble();
        b.buffer_type = MYSQL_TYPE_DOUBLE;
        b.buffer = &buf.real;
        return;
    case ftBoolean:
        buf.tiny = in.value.toBool() ? 1 : 0;
        b.buffer_type = MYSQL_TYPE_TINY;
        b.buffer = &buf.tiny;
        return;
    case ftDate:
        buf.time = ToMysqlTime(in.value.toDateTime(), MYSQL_TIMESTAMP_DATE);
        b.buffer_type = MYSQL_TYPE_DATE;
        b.buffer = &buf.time;
        return;
    case ftTime:
        buf.time = ToMysqlTime(in.value.toDateTime(), MYSQL_TIMESTAMP_TIME);
        b.buffer_type = MYSQL_TYPE_TIME;
        b.buffer = &buf.time;
        return;
    case ftDateTime:
        buf.time = ToMysqlTime(in.value.toDateTime(), MYSQL_TIMESTAMP_DATETIME);
        b.buffer_type = MYSQL_TYPE_DATETIME;
        b.buffer = &buf.time;
        return;
    }
    buf.length = static_cast<unsigned long>(buf.bytes.size());
    b.buffer = buf.bytes.data();
    b.buffer_length = buf.length;
    b.length = &buf.length;
}

// The values of one bind of an array execution, column by column as the client library takes
// them: a NULL is marked in the indicators.
struct TArrayBuffer {
    std::vector<QByteArray> bytes;
    std::vector<char *> pointers;
    std::vector<unsigned long> lengths;
    std::vector<long long> integers;
    std::vector<double> reals;
    std::vector<signed char> tinies;
    std::vector<MYSQL_TIME> times;
    std::vector<MYSQL_TIME *> timePointers;
    std::vector<char> indicators;
};

// Counterpart of Bind for arrays: execution i takes element i of every column. A NULL keeps its
// slot in the value vector, so {5, NULL, 7} still has 7 at index 2; the indicator is what makes
// the middle one NULL.
void BindArray(const TDbBind &in, TArrayBuffer &buf, MYSQL_BIND &b)
{
    std::memset(&b, 0, sizeof b);
    const size_t n = in.values.size();
    buf.indicators.resize(n);
    for (size_t i = 0; i < n; ++i) buf.indicators[i] = in.values[i].isNull() ? STMT_INDICATOR_NULL : STMT_INDICATOR_NONE;
    b.u.indicator = buf.indicators.data();
    // Shared by the types of varying length. The vectors get their full size before their
    // addresses are taken, so nothing moves afterwards.
    const auto texts = [&](enum_field_types type, auto bytesOf) {
        buf.bytes.resize(n);
        buf.pointers.resize(n);
        buf.lengths.resize(n);
        for (size_t i = 0; i < n; ++i) {
            buf.bytes[i] = bytesOf(in.values[i]);
            buf.pointers[i] = buf.bytes[i].data();
            buf.lengths[i] = static_cast<unsigned long>(buf.bytes[i].size());
        }
        b.buffer_type = type;
        b.buffer = buf.pointers.data();
        b.length = buf.lengths.data();
    };
    switch (in.type) {
    case ftString: case ftMemo: case ftUnknown:
        texts(MYSQL_TYPE_STRING, [](const Variant &v) { return v.toString().toUtf8(); });
        return;
    case ftBlob:
        texts(MYSQL_TYPE_BLOB, [](const Variant &v) { return v.toString().toLatin1(); });
        return;
    case ftCurrency: case ftBCD: case ftFMTBcd:
        texts(MYSQL_TYPE_NEWDECIMAL, [](const Variant &v) { return v.toCurrency().toSql().toLatin1(); });
        return;
    case ftShortint: case ftSmallint: case ftInteger: case ftLargeint: case ftAutoInc:
        for (const Variant &v : in.values) buf.integers.push_back(v.toInt64());
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.buffer = buf.integers.data();
        return;
    case ftFloat:
        for (const Variant &v : in.values) buf.reals.push_back(v.toDouble());
        b.buffer_type = MYSQL_TYPE_DOUBLE;
        b.buffer = buf.reals.data();
        return;
    case ftBoolean:
        for (const Variant &v : in.values) buf.tinies.push_back(v.toBool() ? 1 : 0);
        b.buffer_type = MYSQL_TYPE_TINY;
        b.buffer = buf.tinies.data();
        return;
    case ftDate: case ftTime: case ftDateTime: {
        const auto kind = in.type == ftDate ? MYSQL_TIMESTAMP_DATE : in.type == ftTime ? MYSQL_TIMESTAMP_TIME : MYSQL_TIMESTAMP_DATETIME;
        // All the times go in before a pointer to one is taken: a vector that grows would leave
        // earlier pointers dangling.
        for (const Variant &v : in.values) buf.times.push_back(ToMysqlTime(v.toDateTime(), kind));
        // Like texts, dates and times are taken through an array of pointers.
        for (MYSQL_TIME &t : buf.times) buf.timePointers.push_back(&t);
        b.buffer_type = in.type == ftDate ? MYSQL_TYPE_DATE : in.type == ftTime ? MYSQL_TYPE_TIME : MYSQL_TYPE_DATETIME;
        b.buffer = buf.timePointers.data();
        return;
    }
    }
}

// Prepares, binds and executes a command, then fetches its cells as strings, so the same Convert
// serves both protocols. fCells owns the memory and fBinds points into it: whenever a cell's
// buffer is resized, the binds must be given to the library again before the next row.
class TPreparedStatement : public TDbStatement {
public:
    explicit TPreparedStatement(st_mysql *h) : fHandle(h) {}
    void Run(const QString &sql, const std::vector<TDbBind> &binds)
    {
        st_mysql *h = fHandle;
        fStmt = mysql_stmt_init(h);
        if (!fStmt) Fail(h);
        const QByteArray q = sql.toUtf8();
        if (mysql_stmt_prepare(fStmt, q.constData(), q.size()) != 0) Fail(fStmt, fHandle);
        // The library reads as many binds as the statement has parameters, so a shorter list would
        // be read past its end.
        if (mysql_stmt_param_count(fStmt) != binds.size())
            throw EDatabaseError(QStringLiteral("O comando tem %1 parâmetro(s), mas %2 foram dados")
                                     .arg(mysql_stmt_param_count(fStmt)).arg(binds.size()));
        // Declared outside the branches because params points into them until the execution has
        // sent the values. Each is sized once before binding, so its elements stay in place.
        std::vector<TParamBuffer> buffers;
        std::vector<TArrayBuffer> arrays;
        std::vector<MYSQL_BIND> params(binds.size());
        // The first bind decides: if it has a list, this is an array execution and the others must
        // match its count; if not, the single value of each bind is used.
        const bool array = !binds.empty() && !binds.front().values.empty();
        if (array) {
            const size_t rows = binds.front().values.size();
            for (const TDbBind &b : binds)
                if (b.values.size() != rows) throw EDatabaseError(QStringLiteral("Os parâmetros do comando têm quantidades de valores diferentes"));
            arrays.resize(binds.size());
            for (size_t i = 0; i < binds.size(); ++i) BindArray(binds[i], arrays[i], params[i]);
            unsigned int size = static_cast<unsigned int>(rows);
            if (mysql_stmt_attr_set(fStmt, STMT_ATTR_ARRAY_SIZE, &size)) Fail(fStmt, fHandle);
        } else {
            buffers.resize(binds.size());
            for (size_t i = 0; i < binds.size(); ++i) Bind(binds[i], buffers[i], params[i]);
        }
        if (!params.empty() && mysql_stmt_bind_param(fStmt, params.data())) Fail(fStmt, fHandle);
        if (mysql_stmt_execute(fStmt) != 0) Fail(fStmt, fHandle);
        MYSQL_RES *meta = mysql_stmt_result_metadata(fStmt);
        // No metadata, no rows: the counts are taken before Finish(), which may step on to further
        // results.
        if (!meta) {
            fAffectedRows = qint64(mysql_stmt_affected_rows(fStmt));
            fInsertId = qint64(mysql_stmt_insert_id(fStmt));
            Finish();
            return;
        }
        const unsigned n = mysql_num_fields(meta);
        const MYSQL_FIELD *fields = mysql_fetch_fields(meta);
        for (unsigned i = 0; i < n; ++i) fColumns.push_back(Describe(fields[i]));
        fCells.resize(n);
        fBinds.resize(n);
        // A starting size between 64 and 4096 bytes, so a column that may hold gigabytes does not
        // reserve them; Fetch enlarges the buffer for a longer value. The extra byte matters
        // because Fetch takes a length equal to the buffer as cut: a declared length of 80 gets 81
        // bytes.
        for (unsigned i = 0; i < n; ++i) fCells[i].data.resize(std::clamp<unsigned long>(fields[i].length + 1, 64, 4096));
        mysql_free_result(meta);
        BindResult();
    }
    ~TPreparedStatement() override
    {
        Discard();
        if (fStmt) mysql_stmt_close(fStmt);
    }

    bool Fetch(TDataSet::TRow &row) override
    {
        if (fFinished) return false;
        const int rc = mysql_stmt_fetch(fStmt);
        if (rc == MYSQL_NO_DATA) {
            Finish();
            return false;
        }
        // Only 1 is an error. A row with cut cells has a code of its own and goes on to the loop
        // below.
        if (rc == 1) {
            // Taken before Discard(), which can reset the error on the statement.
            const TFailure failure = FailureOf(fStmt, fHandle);
            Discard();
            Fail(failure);
        }
        bool rebind = false;
        for (size_t i = 0; i < fCells.size(); ++i) {
            TCell &c = fCells[i];
            // The length is the full one even if the data was cut: 5000 bytes against a buffer of
            // 4096 enlarge it to 5001, and the cell is read again from offset 0. This works only
            // while the row is current, before the next fetch.
            if (!c.isNull && c.length >= c.data.size()) {  // longer than the buffer: read it whole
                c.data.resize(c.length + 1);
                fBinds[i].buffer = c.data.data();
                fBinds[i].buffer_length = static_cast<unsigned long>(c.data.size());
                if (mysql_stmt_fetch_column(fStmt, &fBinds[i], unsigned(i), 0) != 0) Fail(fStmt, fHandle);
                rebind = true;
            }
        }
        row.resize(fColumns.size());
        for (size_t i = 0; i < fCells.size(); ++i)
            row[i] = Convert(fColumns[i], fCells[i].isNull ? nullptr : fCells[i].data.data(), fCells[i].length);
        // The library still holds the addresses from the last BindResult(), and resizing may have
        // moved the buffers. Without this the next fetch could write to freed memory.
        if (rebind) BindResult();
        return true;
    }

    void Discard() override
    {
        // After the end there is nothing left to free, and fStmt is null if mysql_stmt_init
        // failed.
        if (!fFinished && fStmt) mysql_stmt_free_result(fStmt);
        fFinished = true;
    }

private:
    struct TCell {
        std::vector<char> data;
        // Receives the size of the whole value, which may exceed data.size(); Fetch compares the
        // two to find cut cells.
        unsigned long length = 0;
        my_bool isNull = 0;
        my_bool error = 0;
    };

    void BindResult()
    {
        for (size_t i = 0; i < fCells.size(); ++i) {
            MYSQL_BIND &b = fBinds[i];
            std::memset(&b, 0, sizeof b);
            // For this type the library turns numbers and dates into text, the form that Convert
            // parses.
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = fCells[i].data.data();
            b.buffer_length = static_cast<unsigned long>(fCells[i].data.size());
            b.length = &fCells[i].length;
            b.is_null = &fCells[i].isNull;
            b.error = &fCells[i].error;
        }
        if (mysql_stmt_bind_result(fStmt, fBinds.data())) Fail(fStmt, fHandle);
    }

    void Finish()
    {
        // Set before the loop, so that a failure in a further result leaves Fetch returning false.
        // The loop steps over what a procedure call still has to send, which frees the connection
        // for the next command.
        fFinished = true;
        while (mysql_stmt_more_results(fStmt))
            if (mysql_stmt_next_result(fStmt) > 0) Fail(fStmt, fHandle);
    }

    st_mysql *fHandle;
    MYSQL_STMT *fStmt = nullptr;
    std::vector<TCell> fCells;
    std::vector<MYSQL_BIND> fBinds;
};

}  // namespace

// A null binds and an empty list differ: null sends the command as text, while an empty list still
// prepares it, without parameters. The caller owns the statement and must keep the handle open as
// long as it lives.
std::unique_ptr<TDbStatement> TDbStatement::Execute(st_mysql *handle, const QString &sql, const std::vector<TDbBind> *binds)
{
    // Built first and run after, so a failure still frees what the run took.
    if (binds) {
        auto statement = std::make_unique<TPreparedStatement>(handle);
        statement->Run(sql, *binds);
        return statement;
    }
    auto statement = std::make_unique<TTextStatement>(handle);
    statement->Run(sql);
    return statement;
}
