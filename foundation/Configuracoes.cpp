/*
 * Reads and writes settings as text rows of the table configuracoes, found by group and key.
 * Single and batch reads share one rule: a missing row, a null or an empty value gives the
 * caller's default. A batch read builds one statement, then matches the rows back to the requests.
 * Writes touch the table only when the value differs, and each one advances a process-wide
 * counter.
 */
#include "foundation/Configuracoes.h"

#include "foundation/SqlQuote.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/values/Exception.h"

namespace {

QString grupoDe(const QString &grupo) { return grupo.toUpper(); }
// Reads and writes both cut the key to 50 characters, so a longer one still finds its row; keys
// alike in their first 50 share one.
QString chaveDe(const QString &chave) { return chave.toUpper().left(50); }

quint64 &Geracao()
{
    static quint64 geracao = 0;
    return geracao;
}

void selecionar(TFDQuery &q, const QString &grupo, const QString &chave)
{
    q.SQL.Add(QStringLiteral("SELECT * FROM configuracoes"));
    q.SQL.Add(QStringLiteral("WHERE grupo= ") + QuotedSQL(grupo));
    q.SQL.Add(QStringLiteral("  AND chave= ") + QuotedSQL(chave));
    q.Open();
}

}  // namespace

Variant GetConfig(const QString &grupo, const QString &chave, const Variant &padrao, TFDConnection &conexao)
{
    try {
        TFDQuery q(&conexao);
        selecionar(q, grupoDe(grupo), chaveDe(chave));
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("valor")).IsNull()) return padrao;
        const QString valor = q.FieldByName(QStringLiteral("valor")).AsString;
        return valor.isEmpty() ? padrao : Variant(valor);
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("Erro GetConfig.\r"), e);
    }
}

// Two equal readings mean that SetConfig wrote no row in this process between them.
quint64 GeracaoConfig() { return Geracao(); }

QString GetConfigsSQL(const QList<TConfigPedida> &pedidas)
{
    QString sql = QStringLiteral("SELECT grupo, chave, valor FROM configuracoes WHERE");
    // Two requests give "WHERE (first) OR (second)". The three texts go into a single arg call, so
    // a "%1" inside a key is not taken for a placeholder.
    for (qsizetype i = 0; i < pedidas.size(); ++i)
        sql += QStringLiteral("%1 (grupo= %2 AND chave= %3)")
                   .arg(i == 0 ? QString() : QStringLiteral(" OR"), QuotedSQL(grupoDe(pedidas[i].Grupo)),
                        QuotedSQL(chaveDe(pedidas[i].Chave)));
    return sql;
}

QList<Variant> ValoresConfig(const QList<TConfigPedida> &pedidas, TDataSet &linhas)
{
    QList<Variant> valores;
    // Results keep the order of the requests; each starts at its default and a usable row replaces
    // it.
    for (const TConfigPedida &p : pedidas) valores << p.Padrao;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const TField &valor = linhas.FieldByName(QStringLiteral("valor"));
        if (valor.IsNull() || valor.AsString().isEmpty()) continue;
        const QString grupo = linhas.FieldByName(QStringLiteral("grupo")).AsString().toUpper();
        const QString chave = linhas.FieldByName(QStringLiteral("chave")).AsString().toUpper();
        // No break here: the same setting asked for twice is filled in both places.
        for (qsizetype i = 0; i < pedidas.size(); ++i)
            if (grupoDe(pedidas[i].Grupo) == grupo && chaveDe(pedidas[i].Chave) == chave) valores[i] = Variant(valor.AsString());
    }
    return valores;
}

QList<Variant> GetConfigs(const QList<TConfigPedida> &pedidas, TFDConnection &conexao)
{
    // With no requests the statement would end at its WHERE.
    if (pedidas.isEmpty()) return {};
    try {
        TFDQuery q(&conexao);
        q.SQL.Add(GetConfigsSQL(pedidas));
        q.Open();
        return ValoresConfig(pedidas, q);
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("Erro GetConfig.\r"), e);
    }
}

void SetConfig(const QString &grupo, const QString &chave, const Variant &valor, bool commit, TFDConnection &conexao)
{
    try {
        TFDQuery q(&conexao);
        q.UpdateOptions.KeyFields = QStringLiteral("grupo;chave");
        selecionar(q, grupoDe(grupo), chaveDe(chave));
        TField &guardado = q.FieldByName(QStringLiteral("valor"));
        // Null and empty text count as different here, although GetConfig answers both with the
        // default.
        const bool igual = !q.IsEmpty() && guardado.IsNull() == valor.isNull() &&
                           (valor.isNull() || guardado.AsString() == valor.toString());
        if (!igual) {
            // The row found keeps the group and key as they are spelled there, for the programs
            // that read them in their own letter case; a new row is written upper-cased, as every
            // program sharing the table writes it.
            if (q.IsEmpty()) {
                q.Append();
                q.FieldByName(QStringLiteral("grupo")).AsString = grupoDe(grupo);
                q.FieldByName(QStringLiteral("chave")).AsString = chaveDe(chave);
            } else {
                q.Edit();
            }
            if (valor.isNull()) guardado.Clear();
            else guardado.AsString = valor.toString();
            q.Post();
            ++Geracao();
        }
        // Commits even when nothing changed; without commit, the row written is left to the
        // caller's transaction.
        if (commit) conexao.Commit();
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("Erro SetConfig.\r"), e);
    }
}
