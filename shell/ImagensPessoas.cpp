/*
 * Keeps persons' images as base64 text in pessoas_imagem, each addressed by the person's id and a
 * name. The insert and the delete both go through GravarJa, which commits every statement in a
 * unit of its own, so a change is stored when the call returns. The reads open their query
 * directly, without a unit.
 */
#include "shell/ImagensPessoas.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace {

// Takes a query with its parameters already set. Commit comes last, so a statement that throws
// never reaches it.
void GravarJa(TFDQuery &q)
{
    TFDTransactionGuard unidade(*q.Connection());
    q.ExecSQL();
    unidade.Commit();
}

}  // namespace

void InserirImagemPessoa(TFDConnection &conexao, int idPessoa, const QString &nome, const QString &base64)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("INSERT INTO pessoas_imagem (idPessoa, nome, base64) VALUES (:idPessoa, :nome, :base64)"));
    q.ParamByName(QStringLiteral("idPessoa")).AsInteger = idPessoa;
    q.ParamByName(QStringLiteral("nome")).AsString = nome;
    q.ParamByName(QStringLiteral("base64")).AsString = base64;
    GravarJa(q);
}

void RemoverImagemPessoa(TFDConnection &conexao, int idPessoa, const QString &nome)
{
    TFDQuery q(&conexao);
    // A name the person does not have matches no row, and the call ends normally.
    q.SQL.Add(QStringLiteral("DELETE FROM pessoas_imagem WHERE idPessoa = :idPessoa AND nome = :nome"));
    q.ParamByName(QStringLiteral("idPessoa")).AsInteger = idPessoa;
    q.ParamByName(QStringLiteral("nome")).AsString = nome;
    GravarJa(q);
}

QStringList NomesImagensPessoa(TFDConnection &conexao, int idPessoa)
{
    TFDQuery q(&conexao);
    // Only the names are read, so listing does not load the images' long texts.
    q.SQL.Add(QStringLiteral("SELECT nome FROM pessoas_imagem WHERE idPessoa = :idPessoa ORDER BY nome"));
    q.ParamByName(QStringLiteral("idPessoa")).AsInteger = idPessoa;
    q.Open();
    QStringList nomes;
    for (; !q.Eof(); q.Next()) nomes << q.FieldByName(QStringLiteral("nome")).AsString;
    return nomes;
}

std::optional<QString> Base64ImagemPessoa(TFDConnection &conexao, int idPessoa, const QString &nome)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT base64 FROM pessoas_imagem WHERE idPessoa = :idPessoa AND nome = :nome"));
    q.ParamByName(QStringLiteral("idPessoa")).AsInteger = idPessoa;
    q.ParamByName(QStringLiteral("nome")).AsString = nome;
    q.Open();
    // A missing row and a NULL image both give nothing, while an image stored as an empty text
    // comes back as an empty string.
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("base64")).IsNull()) return std::nullopt;
    return q.FieldByName(QStringLiteral("base64")).GetAsString();
}
