/*
 * Flattens, cuts and pads text for the reports, counting characters only, so a cut may fall inside
 * a word.
 */
#include "reports/TextoRelatorio.h"

#include "foundation/TextUtils.h"

#include <QRegularExpression>

namespace {
const QRegularExpression &Quebra()
{
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    return quebra;
}
}  // namespace

QString SemQuebras(const QString &texto)
{
    QString s = texto;
    return s.replace(Quebra(), QStringLiteral(" "));
}

QStringList LinhasFatiadas(const QString &texto, int largura)
{
    QStringList linhas;
    for (const QString &linha : texto.split(Quebra())) {
        // The loop below adds nothing for an empty line, so its place is kept here.
        if (linha.isEmpty()) linhas << QString();
        // "ABCDEFGHIJ" with `largura` 4 gives "ABCD", "EFGH" and "IJ". `largura` must be above
        // zero, or `i` never advances.
        for (qsizetype i = 0; i < linha.size(); i += largura) linhas << linha.mid(i, largura);
    }
    return linhas;
}

QString AlinharDireita(const QString &texto, int largura) { return PreencherEsquerda(texto, QStringLiteral(" "), largura); }
QString Zeros(qint64 valor, int largura) { return PreencherEsquerda(QString::number(valor), QStringLiteral("0"), largura); }
