#include "platform/os/IniFile.h"

#include "platform/os/CodePage.h"
#include "platform/values/Exception.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringDecoder>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every program sharing the file reads and writes it in the Windows code page.
const char *const CodePage = "CP1252";
const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
// How long a write waits for another writer before it gives up.
constexpr auto LockWait = std::chrono::seconds(5);

// The file as lines: each line's text, and its bytes and line end as they are in the file, so
// that a write changes no line but the one it writes.
struct Line {
    QByteArray raw, end;  // end: "\r\n", "\n", or nothing on a last line without one
    QString text;
};
struct Contents {
    QList<Line> lines;

    // The line end new lines get: the file's own, CR LF for a new file.
    QByteArray newLineEnd() const
    {
        for (const Line &l : lines)
            if (!l.end.isEmpty()) return l.end;
        return QByteArrayLiteral("\r\n");
    }
    Line line(const QByteArray &raw, const QString &text) const { return {raw, newLineEnd(), text}; }
};

bool validUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// Each line is read in the code it was written in, whoever wrote it: a line that is valid UTF-8
// was written so by another program (bytes beyond ASCII that are Windows-1252 text make valid
// UTF-8 only as mojibake does), every other one is in the Windows code page.
QString decodeLine(const QByteArray &raw) { return validUtf8(raw) ? QString::fromUtf8(raw) : DecodeCodePage(raw, CodePage); }

[[noreturn]] void writeFailed(const QString &file, const QString &why)
{
    throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(file, why));
}

[[noreturn]] void writeFailed(const QString &file, int error) { writeFailed(file, QString::fromLocal8Bit(std::strerror(error))); }

// A line as the station writes it, in the Windows code page. A text the file cannot give back as
// it is (a character the code page lacks, or bytes that would read as UTF-8) is refused, naming
// the setting, before anything is touched: the other programs would show it otherwise, and the
// next write would store what they show.
QByteArray encodeLine(const QString &text, const QString &file, const QString &section, const QString &key)
{
    const QString setting = section.trimmed() + QLatin1Char('/') + key.trimmed();
    const QString name = QFileInfo(file).fileName();
    if (const QString missing = MissingFromCodePage(text, CodePage); !missing.isNull())
        throw Exception(QStringLiteral("O valor de %1 não pode ser gravado em %2: o caractere \"%3\" não existe na página de "
                                       "código do arquivo (Windows-1252). Nada foi gravado.")
                            .arg(setting, name, missing));
    const QByteArray raw = EncodeCodePage(text, CodePage);
    if (decodeLine(raw) != text)
        throw Exception(QStringLiteral("O valor de %1 não pode ser gravado em %2: na página de código do arquivo (Windows-1252) "
                                       "ele seria lido de volta como outro texto. Nada foi gravado.")
                            .arg(setting, name));
    return raw;
}

// The lock every writer takes on the file's lock file (its name and ".lock", beside it) from the
// reading of the file to its replacement, so that no writer replaces the file with contents read
// before another's write (two stations sharing the folder, the station and its helper modes). The
// system frees it when its holder ends, however it ends; the lock file itself stays.
class WriteLock {
public:
    explicit WriteLock(const QString &file)
    {
        const QByteArray target = QFile::encodeName(file);
        struct stat st {};
        // Whoever may write the file may take its lock.
        const mode_t mode = ::stat(target.constData(), &st) == 0 ? st.st_mode & 0666 : 0600;
        fFd = ::open((target + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
        if (fFd < 0) writeFailed(file, errno);
        const auto deadline = std::chrono::steady_clock::now() + LockWait;
        while (::flock(fFd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            if (e == EINTR) continue;
            if (e != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
                ::close(fFd);
                if (e != EWOULDBLOCK) writeFailed(file, e);
                writeFailed(file, QStringLiteral("outro programa o está gravando há mais de %1 segundos; tente de novo.")
                                      .arg(LockWait.count()));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~WriteLock() { ::close(fFd); }
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

private:
    int fFd;
};

// The file's lines; a missing file has none. A file that is there but cannot be read gives the
// reader none either, but is no file to write over: that would lose every other line.
Contents readFile(const QString &file, bool forWriting = false)
{
    Contents c;
    QFile f(file);
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    if (forWriting && f.error() != QFileDevice::NoError && QFileInfo::exists(file))
        writeFailed(file, QStringLiteral("não foi possível lê-lo (%1).").arg(f.errorString()));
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
        // A byte-order mark is kept in the first line's bytes but is no part of its text.
        l.text = decodeLine(c.lines.isEmpty() && l.raw.startsWith(ByteOrderMark) ? l.raw.mid(ByteOrderMark.size()) : l.raw);
        c.lines << l;
    }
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

void replaceFile(const QString &file, const QByteArray &contents)
{
    const QByteArray target = QFile::encodeName(file);
    QByteArray temp = target + ".XXXXXX";
    const int fd = mkstemp(temp.data());  // created 0600
    if (fd < 0) writeFailed(file, errno);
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
            writeFailed(file, e);
        }
        done += n;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.constData(), target.constData()) != 0) {
        const int e = errno;
        ::unlink(temp.constData());
        writeFailed(file, e);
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
    WriteStrings(file, section, {{key, value}});
}

void IniFile::WriteStrings(const QString &file, const QString &section, const QList<std::pair<QString, QString>> &entries)
{
    if (section.contains(QLatin1Char('\n')) || section.contains(QLatin1Char('\r')))
        throw Exception(QStringLiteral("Quebra de linha não pode ser gravada no arquivo %1").arg(file));
    for (const auto &[key, value] : entries)
        for (const QString *s : {&key, &value})
            if (s->contains(QLatin1Char('\n')) || s->contains(QLatin1Char('\r')))
                throw Exception(QStringLiteral("Quebra de linha não pode ser gravada no arquivo %1").arg(file));
    const QString header = QLatin1Char('[') + section.trimmed() + QLatin1Char(']');
    struct Entry {
        QString key, text;
        QByteArray raw;
    };
    QList<Entry> novas;
    QByteArray headerRaw;
    for (const auto &[key, value] : entries) {
        const QString text = key.trimmed() + QLatin1Char('=') + value;
        if (headerRaw.isEmpty()) headerRaw = encodeLine(header, file, section, key);
        novas.append({key, text, encodeLine(text, file, section, key)});
    }
    if (novas.isEmpty()) return;

    const WriteLock lock(file);
    Contents c = readFile(file, true);
    QList<Line> &lines = c.lines;
    // A line gets a line end before another follows it.
    const auto ended = [&c](Line &l) {
        if (l.end.isEmpty()) l.end = c.newLineEnd();
    };
    for (const Entry &e : novas) {
        const qsizetype start = findSection(lines, section);
        if (start < 0) {
            if (!lines.isEmpty()) ended(lines.last());
            if (!lines.isEmpty() && !lines.last().text.trimmed().isEmpty()) lines << c.line(QByteArray(), QString());
            lines << c.line(headerRaw, header) << c.line(e.raw, e.text);
            continue;
        }
        qsizetype end = start + 1;
        while (end < lines.size() && !isSection(lines[end].text)) ++end;
        qsizetype found = -1, lastEntry = start;
        for (qsizetype i = start + 1; i < end && found < 0; ++i) {
            if (keyMatches(lines[i].text, e.key, nullptr)) found = i;
            else if (!lines[i].text.trimmed().isEmpty()) lastEntry = i;
        }
        if (found >= 0) {
            lines[found].raw = e.raw;
            lines[found].text = e.text;
            ended(lines[found]);
        } else {
            ended(lines[lastEntry]);
            lines.insert(lastEntry + 1, c.line(e.raw, e.text));
        }
    }
    QByteArray bytes;
    for (const Line &l : lines) bytes += l.raw + l.end;
    replaceFile(file, bytes);
}
