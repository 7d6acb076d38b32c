#include "platform/os/IniFile.h"

#include "platform/os/CodePage.h"
#include "platform/values/Exception.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file as lines: each line's text, and its bytes and line end as they are in the file, so
// that a write changes no line but the one it writes. A file that is no valid UTF-8 was written in
// the Windows code page and is read, and written, in it.
struct Line {
    QByteArray raw, end;  // end: "\r\n", "\n", or nothing on a last line without one
    QString text;
};
struct Contents {
    bool windows1252 = false;
    QList<Line> lines;

    QString decode(const QByteArray &raw) const { return windows1252 ? DecodeCodePage(raw, "CP1252") : QString::fromUtf8(raw); }
    QByteArray encode(const QString &text) const { return windows1252 ? EncodeCodePage(text, "CP1252") : text.toUtf8(); }
    // The line end new lines get: the file's own, CR LF for a new file.
    QByteArray newLineEnd() const
    {
        for (const Line &l : lines)
            if (!l.end.isEmpty()) return l.end;
        return QByteArrayLiteral("\r\n");
    }
    Line line(const QString &text) const { return {encode(text), newLineEnd(), text}; }
};

bool validUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

Contents readFile(const QString &file)
{
    Contents c;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return c;
    const QByteArray bytes = f.readAll();
    c.windows1252 = !validUtf8(bytes);
    qsizetype from = 0;
    while (from < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', from);
        Line l;
        if (nl < 0) {
            l.raw = bytes.mid(from);
            from = bytes.size();
        } else {
            const bool cr = nl > from && bytes[nl - 1] == '\r';
            l.raw = bytes.mid(from, nl - from - (cr ? 1 : 0));
            l.end = cr ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
            from = nl + 1;
        }
        l.text = c.decode(l.raw);
        c.lines << l;
    }
    // A byte-order mark is kept in the first line's bytes but is no part of its text.
    if (!c.lines.isEmpty() && c.lines.front().text.startsWith(QChar(0xFEFF))) c.lines.front().text.remove(0, 1);
    return c;
}

// The name of a "[name]" line, or a null string for any other line.
QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return QString();
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    return close < 0 ? t.mid(1).trimmed() : t.mid(1, close - 1).trimmed();
}

bool isSection(const QString &line) { return !sectionName(line).isNull(); }

bool keyMatches(const QString &line, const QString &key, QString *value)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char(';'))) return false;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0 || t.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) != 0) return false;
    if (value) *value = t.mid(eq + 1).trimmed();
    return true;
}

// Index of the first line of the section's header, or -1.
qsizetype findSection(const QList<Line> &lines, const QString &section)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (isSection(lines[i].text) && sectionName(lines[i].text).compare(section.trimmed(), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString unquoted(const QString &value)
{
    if (value.size() >= 2) {
        const QChar q = value.front();
        if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && value.back() == q) return value.mid(1, value.size() - 2);
    }
    return value;
}

[[noreturn]] void writeFailed(const QString &file, const char *what)
{
    throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(file, QString::fromLocal8Bit(what)));
}

void replaceFile(const QString &file, const QByteArray &contents)
{
    const QByteArray target = QFile::encodeName(file);
    QByteArray temp = target + ".XXXXXX";
    const int fd = mkstemp(temp.data());  // created 0600
    if (fd < 0) writeFailed(file, std::strerror(errno));
    struct stat st {};
    if (::stat(target.constData(), &st) == 0) fchmod(fd, st.st_mode & 07777);
    qsizetype done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.constData() + done, size_t(contents.size() - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            ::unlink(temp.constData());
            writeFailed(file, std::strerror(e));
        }
        done += n;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.constData(), target.constData()) != 0) {
        const int e = errno;
        ::unlink(temp.constData());
        writeFailed(file, std::strerror(e));
    }
}

// The index of the key's line in its section, or -1; its value into *value.
qsizetype findKey(const QList<Line> &lines, const QString &section, const QString &key, QString *value)
{
    const qsizetype start = findSection(lines, section);
    if (start < 0) return -1;
    for (qsizetype i = start + 1; i < lines.size() && !isSection(lines[i].text); ++i)
        if (keyMatches(lines[i].text, key, value)) return i;
    return -1;
}

}  // namespace

QString IniFile::ReadString(const QString &file, const QString &section, const QString &key, const QString &fallback)
{
    QString value;
    return findKey(readFile(file).lines, section, key, &value) < 0 ? fallback : unquoted(value);
}

bool IniFile::LineComplete(const QString &file, const QString &section, const QString &key)
{
    const QList<Line> lines = readFile(file).lines;
    const qsizetype i = findKey(lines, section, key, nullptr);
    return i < 0 || !lines[i].end.isEmpty();
}

void IniFile::WriteString(const QString &file, const QString &section, const QString &key, const QString &value)
{
    for (const QString *s : {&section, &key, &value})
        if (s->contains(QLatin1Char('\n')) || s->contains(QLatin1Char('\r')))
            throw Exception(QStringLiteral("Quebra de linha não pode ser gravada no arquivo %1").arg(file));
    Contents c = readFile(file);
    QList<Line> &lines = c.lines;
    const QString entry = key.trimmed() + QLatin1Char('=') + value;
    // A line gets a line end before another follows it.
    const auto ended = [&c](Line &l) {
        if (l.end.isEmpty()) l.end = c.newLineEnd();
    };
    const qsizetype start = findSection(lines, section);
    if (start < 0) {
        if (!lines.isEmpty()) ended(lines.last());
        if (!lines.isEmpty() && !lines.last().text.trimmed().isEmpty()) lines << c.line(QString());
        lines << c.line(QLatin1Char('[') + section.trimmed() + QLatin1Char(']')) << c.line(entry);
    } else {
        qsizetype end = start + 1;
        while (end < lines.size() && !isSection(lines[end].text)) ++end;
        qsizetype found = -1, lastEntry = start;
        for (qsizetype i = start + 1; i < end && found < 0; ++i) {
            if (keyMatches(lines[i].text, key, nullptr)) found = i;
            else if (!lines[i].text.trimmed().isEmpty()) lastEntry = i;
        }
        if (found >= 0) {
            lines[found].raw = c.encode(entry);
            lines[found].text = entry;
            ended(lines[found]);
        } else {
            ended(lines[lastEntry]);
            lines.insert(lastEntry + 1, c.line(entry));
        }
    }
    QByteArray bytes;
    for (const Line &l : lines) bytes += l.raw + l.end;
    replaceFile(file, bytes);
}
