#pragma once

#include <QString>
#include <QStringList>

// A list of texts for the NF-e layout that leaves out empty ones.
class TStringListNFe {
public:
    // Appends S and returns its position; an empty text is not added (-1).
    int Add(const QString &S)
    {
        if (S.isEmpty()) return -1;
        fLinhas << S;
        return int(fLinhas.size()) - 1;
    }
    const QStringList &Strings() const { return fLinhas; }

private:
    QStringList fLinhas;
};
