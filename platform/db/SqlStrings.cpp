/*
 * Edits a list of SQL lines and reports each edit through Changed() once the list has its new
 * content, so a handler that reads it sees the result. A rejected index throws before anything is
 * touched and notifies nobody.
 */
#include "platform/db/SqlStrings.h"

#include "platform/db/DatabaseError.h"

#include <QRegularExpression>

TSQLStrings &TSQLStrings::operator=(const TSQLStrings &other)
{
    // The target keeps its own OnChange and calls it.
    if (this != &other) Assign(other.fLines);
    return *this;
}

void TSQLStrings::Clear()
{
    if (fLines.isEmpty()) return;
    fLines.clear();
    Changed();
}

int TSQLStrings::Add(const QString &line)
{
    fLines.append(line);
    Changed();
    return int(fLines.size()) - 1;
}

void TSQLStrings::Insert(int index, const QString &line)
{
    if (index < 0 || index > fLines.size()) throw EDatabaseError(QStringLiteral("Índice de linha fora dos limites (%1)").arg(index));
    fLines.insert(index, line);
    Changed();
}

void TSQLStrings::Delete(int index)
{
    if (index < 0 || index >= fLines.size()) throw EDatabaseError(QStringLiteral("Índice de linha fora dos limites (%1)").arg(index));
    fLines.removeAt(index);
    Changed();
}

void TSQLStrings::Put(int index, const QString &line)
{
    if (index < 0 || index >= fLines.size()) throw EDatabaseError(QStringLiteral("Índice de linha fora dos limites (%1)").arg(index));
    fLines[index] = line;
    Changed();
}

QString TSQLStrings::Text() const
{
    qsizetype size = 0;
    for (const QString &line : fLines) size += line.size() + 1;
    QString text;
    text.reserve(size);
    for (const QString &line : fLines) {
        text += line;
        text += QLatin1Char('\n');
    }
    return text;
}

void TSQLStrings::SetText(const QString &text)
{
    // CR LF must come first, or a Windows break would split twice and leave an empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(breaks);
    // Text() ends with a break, which split() turns into a final empty piece; dropping it makes
    // "a\nb\n" two lines again.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    Assign(lines);
}

void TSQLStrings::Assign(const QStringList &lines)
{
    fLines = lines;
    Changed();
}

void TSQLStrings::Changed()
{
    if (OnChange) OnChange();
}
