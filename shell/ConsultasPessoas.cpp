/*
 * Holds the SQL of the customer register in two forms. Some functions run their query at once on
 * the caller's connection and return plain values, while the Sql... functions only build a
 * statement's lines, for others to open. Values that vary go in as parameters; the one piece of
 * text spliced into a statement is the condition and label of SqlListaPessoas, which its callers
 * here give as literals. Nothing here writes to the tables: AbrirParaNovaPessoa only puts the
 * caller's query into insert state.
 */
#include "shell/ConsultasPessoas.h"

#include "foundation/ItemCodigo.h"
#include "foundation/RotinasBanco.h"
#include "platform/db/Query.h"

namespace {

// The persons that meet the condition, with "0 - nenhum" first.
QStringList SqlListaPessoas(const QString &condicao, const QString &nenhum)
{
    // The fixed row stands in its own SELECT after the UNION, so the conditions on pessoas do not
    // touch it. ORDER BY sorts the whole union, which puts code 0 ahead of the positive ids. Both
    // texts are pasted in unescaped, so a double quote in the label would end the SQL string
    // early.
    return {QStringLiteral("SELECT idPessoa AS ID, razaoSocial AS Nome"), QStringLiteral("FROM pessoas"),
            QStringLiteral("WHERE ") + condicao + QStringLiteral(" AND ("), QStringLiteral("  idPessoa LIKE \"%*%\""),
            QStringLiteral("  OR razaoSocial LIKE \"%%\")"), QStringLiteral("UNION SELECT 0, \"") + nenhum + QStringLiteral("\""),
            QStringLiteral("ORDER BY ID")};
}

}  // namespace

bool AbrirParaNovaPessoa(TFDQuery &pessoas)
{
    // Noted before SQLAddWhere opens the query, since Active would be true afterwards. The
    // condition (1<>1) holds for no row, so the register is not loaded just to append one person.
    // A query already open keeps its rows and gets no condition, and false tells the caller there
    // is none to remove.
    const bool fechada = !pessoas.Active();
    if (fechada) SQLAddWhere(pessoas, QStringLiteral("(1<>1)"), true);
    pessoas.Append();
    return fechada;
}

QStringList SqlDiferencasPessoa()
{
    return {QStringLiteral("SELECT  *"), QStringLiteral("FROM diferenca"), QStringLiteral("WHERE idPessoa = :idPessoa"),
            QStringLiteral("ORDER BY idDiferenca")};
}

QStringList ListaClassificacoes(TFDConnection &conexao)
{
    return CarregarListaSQL(conexao, QStringLiteral("SELECT idClassificacao, descricao FROM classificacao ORDER BY idClassificacao"),
                            QStringLiteral("idClassificacao"), QStringLiteral("descricao"), QStringLiteral("Nenhum"), false);
}

QStringList ListaFaixasPreco(TFDConnection &conexao)
{
    // The percentage becomes part of the name: a range "Atacado" with 5.00 shows as "Atacado -
    // 5.00". In MySQL, CONCAT gives NULL when either column is NULL.
    return CarregarListaSQL(
        conexao, QStringLiteral("SELECT idFaixaPreco, CONCAT(descricao, ' - ', percentual) AS descricao FROM faixa_preco ORDER BY idFaixaPreco"),
        QStringLiteral("idFaixaPreco"), QStringLiteral("descricao"), QStringLiteral("Nenhum"), false);
}

QStringList ListaPlanosVenda(TFDConnection &conexao)
{
    // "Sem plano" is a row of the union and not the list's extra first item, so it carries the
    // real code 0 like any other plan.
    return CarregarListaSQL(
        conexao, QStringLiteral("SELECT idPlanoVenda, nome FROM plano_vendas UNION SELECT 0, \"Sem plano\" ORDER BY idPlanoVenda"),
        QStringLiteral("idPlanoVenda"), QStringLiteral("nome"), QString(), false);
}

QStringList ListaRotas(TFDConnection &conexao)
{
    return CarregarListaSQL(conexao, QStringLiteral("SELECT idRota, nome FROM rotas ORDER BY idRota"), QStringLiteral("idRota"),
                            QStringLiteral("nome"), QStringLiteral("Nenhum"), false);
}

QStringList UfsCidades(TFDConnection &conexao)
{
    TFDQuery q(&conexao);
    // DISTINCT gives one row for each state however many cities it has, and cities without a state
    // are left out so that no blank item appears.
    q.SQL.Add(QStringLiteral("SELECT DISTINCT uf FROM cidades WHERE uf IS NOT NULL ORDER BY uf"));
    q.Open();
    QStringList ufs;
    for (; !q.Eof(); q.Next()) ufs << q.FieldByName(QStringLiteral("uf")).AsString;
    return ufs;
}

QString RazaoSocialPessoa(TFDConnection &conexao, int idPessoa)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT razaoSocial FROM pessoas WHERE idPessoa = :id"));
    q.ParamByName(QStringLiteral("id")).AsInteger = idPessoa;
    q.Open();
    return q.FieldByName(QStringLiteral("razaoSocial")).GetAsString();
}

bool CidadeCadastrada(TFDConnection &conexao, const QString &codCidade)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT codCidade FROM cidades WHERE codCidade = :codCidade"));
    q.ParamByName(QStringLiteral("codCidade")).AsString = codCidade;
    q.Open();
    return !q.IsEmpty();
}

bool CpfCnpjRepetido(TFDConnection &conexao, const QString &cpfCnpj, int idPessoa)
{
    TFDQuery q(&conexao);
    // The person's own row is left out, or saving an unchanged record would report itself as a
    // duplicate. The text is compared as given, so it must come in the same form, masked or not,
    // as the table holds. One row is enough for the answer, hence LIMIT 1.
    q.SQL.Add(QStringLiteral("SELECT idPessoa FROM pessoas WHERE cpfCnpj = :cpfCnpj AND idPessoa <> :idPessoa LIMIT 1"));
    q.ParamByName(QStringLiteral("cpfCnpj")).AsString = cpfCnpj;
    q.ParamByName(QStringLiteral("idPessoa")).AsInteger = idPessoa;
    q.Open();
    return !q.IsEmpty();
}

TCreditosPessoa CreditosPessoa(TFDConnection &conexao, int idPessoa)
{
    TFDQuery q(&conexao);
    // One pass gives both sums: rows C 50, C 20 and D 30 give Credito 70 and Debito 30, not
    // netted. SUM over no rows is NULL, which COALESCE turns into 0.
    q.SQL.Add(QStringLiteral("SELECT COALESCE(SUM(IF(tipo = 'C', vValor, 0)), 0) AS Credito,"));
    q.SQL.Add(QStringLiteral("  COALESCE(SUM(IF(tipo = 'D', vValor, 0)), 0) AS Debito"));
    q.SQL.Add(QStringLiteral("FROM diferenca"));
    q.SQL.Add(QStringLiteral("WHERE idPessoa = :idPessoa"));
    q.ParamByName(QStringLiteral("idPessoa")).AsInteger = idPessoa;
    q.Open();
    return {q.FieldByName(QStringLiteral("Credito")).GetAsCurrency(), q.FieldByName(QStringLiteral("Debito")).GetAsCurrency()};
}

QStringList SqlListaCidades()
{
    return {QStringLiteral("SELECT uf AS UF, cidade AS Cidade, codCidade AS `Cod. Cidade`"), QStringLiteral("FROM cidades"),
            QStringLiteral("WHERE ("), QStringLiteral("  uf LIKE \"%%\""), QStringLiteral("  OR cidade LIKE \"%%\")"),
            QStringLiteral("ORDER BY uf, cidade")};
}

QStringList SqlListaPaises()
{
    return {QStringLiteral("SELECT pais AS `País`, codPais AS `Cod. País`"), QStringLiteral("FROM paises"), QStringLiteral("WHERE ("),
            QStringLiteral("  pais LIKE \"%%\""), QStringLiteral("  OR codPais LIKE \"%%\")"), QStringLiteral("ORDER BY pais")};
}

// Unlike the sellers below, accountants are listed whatever their status.
QStringList SqlListaContadores() { return SqlListaPessoas(QStringLiteral("tpCredenciada = \"S\""), QStringLiteral("Nenhum")); }

QStringList SqlListaVendedores()
{
    return SqlListaPessoas(QStringLiteral("status = \"A\" AND tpVendedor = \"S\""), QStringLiteral("SEM VENDEDOR"));
}
