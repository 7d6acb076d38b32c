/*
 * Builds and reads list items that pair a code in brackets with a description. CarregarListaSQL
 * makes the items from query rows, GetIndexCodigo finds the position of a code among them, and the
 * two extraction functions split an item's text back into its parts. They share no state, only the
 * text format, so a change to the brackets written here must be matched in the search and the
 * extraction.
 */
#include "foundation/ItemCodigo.h"

#include "platform/db/Query.h"

QString ExtrairCodigo(const QString &texto)
{
    const qsizetype fim = texto.indexOf(QLatin1Char(']'));
    if (fim < 0) return QString();
    // Without a "[" indexOf gives -1, so the start becomes 0. "[]" and a "]" that stands before
    // the "[" fail the test below and give an empty code.
    const qsizetype inicio = texto.indexOf(QLatin1Char('[')) + 1;
    return fim > inicio ? texto.mid(inicio, fim - inicio) : QString();
}

QString ExtrairDescricao(const QString &texto, int modo)
{
    const qsizetype fecha = texto.indexOf(QLatin1Char(']'));
    if (fecha < 0) return QString();
    switch (modo) {
    case 0: return texto.mid(fecha + 1).trimmed();
    case 1: {
        const qsizetype abre = texto.indexOf(QLatin1Char('['));
        return abre < 0 ? QString() : texto.left(abre).trimmed();
    }
    default: return QString();
    }
}

int GetIndexCodigo(const QStringList *lista, const QString &codigo, int indicePadrao, bool codigoNoFim)
{
    if (!lista || lista->isEmpty()) return -1;
    const QString chave = QLatin1Char('[') + codigo + QLatin1Char(']');
    for (qsizetype i = 0; i < lista->size(); ++i) {
        const QString &item = lista->at(i);
        QString parteCodigo;
        if (codigoNoFim) {
            const qsizetype abre = item.indexOf(QLatin1Char('['));
            // Runs to the end of the item, so the blank that CarregarListaSQL leaves after the "]"
            // has to be trimmed before comparing.
            parteCodigo = abre < 0 ? item : item.mid(abre);
        } else {
            // An item without "]" gives left(0), an empty text that can never equal the bracketed
            // key.
            parteCodigo = item.left(item.indexOf(QLatin1Char(']')) + 1);
        }
        if (parteCodigo.trimmed() == chave) return int(i);
    }
    return indicePadrao;
}

QStringList CarregarListaSQL(TFDConnection &conexao, const QString &sql, const QString &campoCodigo,
                             const QString &campoNome, const QString &primeiraLinha, bool nomePrimeiro)
{
    QStringList lista;
    // This extra item shifts the rows by one: the first row of the query then has index 1.
    if (!primeiraLinha.isEmpty()) lista << QStringLiteral("- ") + primeiraLinha;
    TFDQuery q(&conexao);
    q.SQL.SetText(sql);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const QString codigo = QLatin1Char('[') + q.FieldByName(campoCodigo).AsString() + QStringLiteral("] ");
        if (campoNome.isEmpty())
            lista << codigo;
        else if (nomePrimeiro)
            lista << q.FieldByName(campoNome).AsString() + QLatin1Char(' ') + codigo;
        else
            lista << codigo + QLatin1Char(' ') + q.FieldByName(campoNome).AsString();
    }
    return lista;
}
