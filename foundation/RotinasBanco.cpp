/*
 * Runs small database jobs on a connection or query that the caller owns: handing out keys, asking
 * the server for its clock or a UUID, running loose SQL, switching a filter line and loading
 * pictures. PreencherAutoInc chains the key routines: GetCampoAutoInc finds the field,
 * GetNomeTabela reads the table from the SQL text and GetProximoId asks the server for the number.
 * SQLAddWhere and SQLRemoveWhere share a fixed layout in which index 5 of the SQL lines belongs to
 * the added condition.
 */
#include "foundation/RotinasBanco.h"

#include "foundation/MotivoFalha.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/values/Convert.h"
#include "platform/values/FormatBR.h"

#include <QByteArray>

QString GetNomeTabela(const TFDQuery &query)
{
    QString linha;
    for (int i = 0; i < query.SQL.Count(); ++i) {
        linha = query.SQL[i].toLower();
        if (linha.startsWith(QLatin1String("from"))) break;
    }
    // Skips the five characters of "from ", so the clause has to open its own line: "FROM produtos
    // p" leaves "produtos p", cut at the blank to "produtos".
    QString nome = linha.mid(5);
    const qsizetype branco = nome.indexOf(QLatin1Char(' '));
    return branco < 0 ? nome : nome.left(branco);
}

qint64 GetProximoId(TFDQuery &query)
{
    // A separate query on the same connection, so the caller's rows and state are not disturbed
    // while a row is being inserted.
    TFDQuery q(query.Connection());
    q.SQL.Add(QStringLiteral("SELECT getId(:tabela) AS id"));
    q.ParamByName(QStringLiteral("tabela")).AsString = GetNomeTabela(query);
    q.Open();
    return q.FieldByName(QStringLiteral("id")).AsInt64;
}

QString GetCampoAutoInc(const TDataSet &dataSet)
{
    for (TField *f : dataSet.Fields()) {
        // Two ways to qualify: a key field of type ftAutoInc with no explicit setting, or a field
        // of whatever type marked arAutoInc. The first match in field order wins.
        if ((f->DataType() == ftAutoInc && f->GetAutoGenerateValue() == arNone && (f->GetProviderFlags() & pfInKey))
            || f->GetAutoGenerateValue() == arAutoInc)
            return f->FieldName();
    }
    return QString();
}

std::optional<TAviso> PreencherAutoInc(TFDQuery &query)
{
    try {
        const QString campo = GetCampoAutoInc(query);
        if (query.State() != dsInsert || campo.isEmpty()) return std::nullopt;
        TField &chave = query.FieldByName(campo);
        // The key is assigned after GetProximoId returns, so an error there reaches the catch with
        // the old value still in the field.
        if (chave.IsNull() || chave.AsInt64 < 0) chave.AsInt64 = GetProximoId(query);
        return std::nullopt;
    } catch (const Exception &e) {
        return TAviso{QStringLiteral("Provavelmene falta um campo autoInc\r") + MotivoDaFalha(e), query.Name(), mbIconError};
    }
}

TDateTime GetDataHoraServidor(TFDConnection &conexao)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT"));
    q.SQL.Add(QStringLiteral("  NOW() AS DtHrMy"));
    q.Open();
    return q.FieldByName(QStringLiteral("DtHrMy")).AsDateTime;
}

QString GetUUID(TFDConnection &conexao)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT UUID() AS uuid"));
    q.Open();
    return q.FieldByName(QStringLiteral("uuid")).AsString;
}

bool ExecutarSQL(TFDConnection &conexao, const QString &sql, bool commit)
{
    // Remembers whether this call opens the connection, since one that was already open must not
    // be closed here.
    const bool conectar = !conexao.Connected();
    if (conectar) conexao.Open();
    TFDQuery q(&conexao);
    q.SQL.SetText(sql);
    q.ExecSQL();
    if (commit) conexao.Commit();
    // Disconnecting would roll back work the caller has not committed yet.
    if (conectar && !conexao.InTransaction()) conexao.Close();
    return true;
}

void SQLAddWhere(TFDQuery &query, const QString &condicao, bool reabrir)
{
    try {
        while (query.SQL.Count() < 9) query.SQL.Add(QString());
        query.SQL.Delete(5);
        query.SQL.Insert(5, (QString(query.SQL[4]).trimmed().isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + condicao);
        if (reabrir) query.Open();
    } catch (const Exception &e) {
        // A filter fails closed: the query stays closed with the condition in place, so that
        // neither this call nor a later reopening lists the rows it was meant to hide.
        query.Close();
        RethrowWithPrefix(QStringLiteral("SQLAddWhere\r"), e);
    }
}

void SQLRemoveWhere(TFDQuery &query, bool reabrir)
{
    try {
        query.Close();
        // Blanks the line rather than deleting it, so the lines after it keep the positions
        // SQLAddWhere counts on.
        if (query.SQL.Count() > 5) query.SQL.Put(5, QString());
        if (reabrir) query.Open();
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("SQLRemoveWhere\r"), e);
    }
}

QString FormatarDataSQL(TDateTime data, TDateTime hora)
{
    const TDateTime dia = data.DatePart();
    // In this format "nn" is minutes, as "mm" is the month.
    if (!hora.IsZero())
        return QLatin1Char('\'') + FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), (dia + hora.TimePart()).toQDateTime()) + QLatin1Char('\'');
    return QLatin1Char('\'') + FormatDateTime(QStringLiteral("yyyy-mm-dd"), dia.toDate()) + QLatin1Char('\'');
}

QString FormatarDataSQL(TDateTime dataHora)
{
    // Passes the time part alone: the whole value is not zero at midnight, and the literal would
    // then carry 00:00:00.
    return FormatarDataSQL(dataHora, dataHora.TimePart());
}

QImage GetImagemProduto(const QString &id, int tipo, TFDConnection &conexao)
{
    if (id.trimmed().isEmpty()) throw Exception(QStringLiteral("Informe a ID."));
    const qint64 numero = StrToInt64(id);
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT base64"));
    if (tipo == 0) {
        q.SQL.Add(QStringLiteral("FROM produtos_imagem"));
        q.SQL.Add(QStringLiteral("WHERE idProduto = :id"));
    } else {
        q.SQL.Add(QStringLiteral("FROM grupo_produtos_imagem"));
        q.SQL.Add(QStringLiteral("WHERE idGrupoProduto = :id"));
    }
    q.ParamByName(QStringLiteral("id")).AsInt64 = numero;
    q.Open();
    QImage imagem;
    if (!q.IsEmpty() && !q.FieldByName(QStringLiteral("base64")).IsNull()) {
        const QByteArray dados = QByteArray::fromBase64(q.FieldByName(QStringLiteral("base64")).GetAsString().toLatin1());
        // Each format is tried by name until one loads; a failed attempt leaves the image null,
        // which is also what comes back when none fits.
        for (const char *formato : {"JPEG", "BMP", "PNG"})
            if (imagem.loadFromData(dados, formato)) break;
    }
    return imagem;
}
