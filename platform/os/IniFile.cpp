#include "platform/os/IniFile.h"

#include "platform/values/Exception.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList readLines(const QString &file, bool *exists)
{
    QFile f(file);
    *exists = f.open(QIODevice::ReadOnly);
    if (!*exists) return {};
    QString text = QString::fromUtf8(f.readAll());
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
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
qsizetype findSection(const QStringList &lines, const QString &section)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (isSection(lines[i]) && sectionName(lines[i]).compare(section.trimmed(), Qt::CaseInsensitive) == 0) return i;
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

}  // namespace

QString IniFile::ReadString(const QString &file, const QString &section, const QString &key, const QString &fallback)
{
    bool exists = false;
    const QStringList lines = readLines(file, &exists);
    const qsizetype start = findSection(lines, section);
    if (start < 0) return fallback;
    QString value;
    for (qsizetype i = start + 1; i < lines.size() && !isSection(lines[i]); ++i)
        if (keyMatches(lines[i], key, &value)) return unquoted(value);
    return fallback;
}

void IniFile::WriteString(const QString &file, const QString &section, const QString &key, const QString &value)
{
    for (const QString *s : {&section, &key, &value})
        if (s->contains(QLatin1Char('\n')) || s->contains(QLatin1Char('\r')))
            throw Exception(QStringLiteral("Quebra de linha não pode ser gravada no arquivo %1").arg(file));
    bool exists = false;
    QStringList lines = readLines(file, &exists);
    const QString entry = key.trimmed() + QLatin1Char('=') + value;
    const qsizetype start = findSection(lines, section);
    if (start < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines << QString();
        lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << entry;
    } else {
        qsizetype end = start + 1;
        while (end < lines.size() && !isSection(lines[end])) ++end;
        qsizetype found = -1, lastEntry = start;
        for (qsizetype i = start + 1; i < end && found < 0; ++i) {
            if (keyMatches(lines[i], key, nullptr)) found = i;
            else if (!lines[i].trimmed().isEmpty()) lastEntry = i;
        }
        if (found >= 0) lines[found] = entry;
        else lines.insert(lastEntry + 1, entry);
    }
    replaceFile(file, (lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8());
}
