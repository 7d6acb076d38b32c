#include "foundation/BuscaSQL.h"

#include "foundation/SqlQuote.h"

QString TextoBusca(const QString &texto)
{
    QString padrao = texto;
    padrao.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return padrao;
}

QString TrocarMarcadores(const QString &linha, const QList<TTrocaMarcador> &trocas)
{
    QString resultado;
    qsizetype i = 0;
    while (i < linha.size()) {
        bool trocou = false;
        const QChar aspa = linha.at(i);
        if (aspa == QLatin1Char('"') || aspa == QLatin1Char('\'')) {
            for (const TTrocaMarcador &t : trocas) {
                const QString marcado = aspa + t.Marcador + aspa;
                if (QStringView(linha).mid(i).startsWith(marcado)) {
                    resultado += QuotedSQL(t.Padrao);
                    i += marcado.size();
                    trocou = true;
                    break;
                }
            }
        }
        if (!trocou)
            resultado += linha.at(i++);
    }
    return resultado;
}

QString PadraoPalavras(const QString &busca)
{
    QString texto = TextoBusca(busca.trimmed());
    texto.replace(QLatin1Char(' '), QLatin1Char('%'));
    return QLatin1Char('%') + texto + QLatin1Char('%');
}
