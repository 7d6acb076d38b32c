#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// SQL kept as numbered lines (line 0 first), so code can address and replace single lines.
// Every change calls OnChange, which a query uses to close itself and rebuild its parameters.
class TSQLStrings {
public:
    // Writes one line through the list, so the change is noticed.
    class TLine {
    public:
        TLine(TSQLStrings &owner, int index) : fOwner(owner), fIndex(index) {}
        operator QString() const { return fOwner.fLines.at(fIndex); }
        QString operator()() const { return fOwner.fLines.at(fIndex); }
        TLine &operator=(const QString &text)
        {
            fOwner.Put(fIndex, text);
            return *this;
        }

    private:
        TSQLStrings &fOwner;
        int fIndex;
    };

    TSQLStrings() = default;
    // Copies the lines only; the copy notifies nobody.
    TSQLStrings(const TSQLStrings &other) : fLines(other.fLines) {}
    TSQLStrings &operator=(const TSQLStrings &other);

    int Count() const { return int(fLines.size()); }
    void Clear();
    // Appends a line and returns its number.
    int Add(const QString &line);
    void Insert(int index, const QString &line);
    void Delete(int index);
    void Put(int index, const QString &line);
    QString operator[](int index) const { return fLines.at(index); }
    TLine operator[](int index) { return TLine(*this, index); }

    // Every line followed by a line break. SetText splits at CR LF, LF or CR.
    QString Text() const;
    void SetText(const QString &text);
    const QStringList &Lines() const { return fLines; }
    void Assign(const QStringList &lines);

    std::function<void()> OnChange;

private:
    void Changed();
    QStringList fLines;
};
