/*
 * Lists, adds, renames and removes the rows of one settings group, where the key column holds a
 * printer's name and the value column its destination. Reading builds a fresh list from a query,
 * while the three writes hand their SQL to one helper that fills in the parameters. A write
 * updates no list already read, so a caller that needs the new state reads again.
 */
#include "foundation/ConfigImpressorasMatriciais.h"

#include "platform/db/Query.h"

namespace {

const QString kGrupo = QStringLiteral("IMPRESSORAMATRICIAL");

// A statement of the group: the group is its parameter :grupo.
void Executar(const QString &sql, const QString &nome, const QString *comunicacao, const QString *original, TFDConnection &conexao)
{
    TFDQuery q(&conexao);
    q.SQL.Add(sql);
    q.ParamByName(QStringLiteral("grupo")).AsString = kGrupo;
    q.ParamByName(QStringLiteral("Impressora")).AsString = nome;
    // The two pointers are null when the statement lacks the parameter: the DELETE has neither,
    // the INSERT has no OLD_Impressora.
    if (comunicacao) q.ParamByName(QStringLiteral("Comunicação")).AsString = *comunicacao;
    if (original) q.ParamByName(QStringLiteral("OLD_Impressora")).AsString = *original;
    q.ExecSQL();
}

}  // namespace

TConfigImpressorasMatriciais TConfigImpressorasMatriciais::Ler(TFDConnection &conexao, TOrdem ordem)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT chave, valor FROM configuracoes WHERE grupo = :grupo"));
    if (ordem == oNome) q.SQL.Add(QStringLiteral("ORDER BY chave"));
    q.ParamByName(QStringLiteral("grupo")).AsString = kGrupo;
    q.Open();
    TConfigImpressorasMatriciais r;
    for (; !q.Eof(); q.Next())
        r.Impressoras.append({q.FieldByName(QStringLiteral("chave")).GetAsString(), q.FieldByName(QStringLiteral("valor")).GetAsString()});
    q.Close();
    return r;
}

void TConfigImpressorasMatriciais::Inserir(const TMatricialCadastrada &impressora, TFDConnection &conexao)
{
    Executar(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES (:grupo, :Impressora, :Comunicação)"),
             impressora.Nome, &impressora.Comunicacao, nullptr, conexao);
}

void TConfigImpressorasMatriciais::Alterar(const QString &original, const TMatricialCadastrada &impressora, TFDConnection &conexao)
{
    // The old name finds the row and the new one replaces it, so they travel as separate
    // parameters; when only the destination changes, both hold the same name.
    Executar(QStringLiteral("UPDATE configuracoes SET chave = :Impressora, valor = :Comunicação WHERE grupo = :grupo AND chave = :OLD_Impressora"),
             impressora.Nome, &impressora.Comunicacao, &original, conexao);
}

void TConfigImpressorasMatriciais::Apagar(const QString &nome, TFDConnection &conexao)
{
    Executar(QStringLiteral("DELETE FROM configuracoes WHERE grupo = :grupo AND chave = :Impressora"), nome, nullptr, nullptr, conexao);
}
