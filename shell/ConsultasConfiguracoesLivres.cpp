#include "shell/ConsultasConfiguracoesLivres.h"

#include "foundation/ItemCodigo.h"
#include "platform/db/Query.h"

QStringList ListaCaixas(TFDConnection &conexao)
{
    return CarregarListaSQL(conexao, QStringLiteral("SELECT idCaixa, descricao FROM caixas WHERE tipo = \"C\" ORDER BY idCaixa"),
                            QStringLiteral("idCaixa"), QStringLiteral("descricao"), QString(), false);
}

QStringList ListaEstoquesAtivos(TFDConnection &conexao)
{
    return CarregarListaSQL(conexao, QStringLiteral("SELECT idEstoque, descricao FROM estoque WHERE status = \"A\" ORDER BY idEstoque"),
                            QStringLiteral("idEstoque"), QStringLiteral("descricao"), QString(), false);
}

QStringList ListaTabelasPrecoAtivas(TFDConnection &conexao)
{
    return CarregarListaSQL(conexao, QStringLiteral("SELECT idTabelaPreco, nome FROM tabela_precos WHERE status = \"A\" ORDER BY idTabelaPreco"),
                            QStringLiteral("idTabelaPreco"), QStringLiteral("nome"), QStringLiteral("Padrão"), false);
}

QList<TImpressoraGravada> ImpressorasMatriciais(TFDConnection &conexao)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT chave, valor FROM configuracoes WHERE grupo = :grupo ORDER BY chave"));
    q.ParamByName(QStringLiteral("grupo")).AsString = QStringLiteral("IMPRESSORAMATRICIAL");
    q.Open();
    QList<TImpressoraGravada> impressoras;
    for (; !q.Eof(); q.Next()) {
        const QString nome = q.FieldByName(QStringLiteral("chave")).GetAsString();
        impressoras.push_back({nome, q.FieldByName(QStringLiteral("valor")).GetAsString(), nome});
    }
    return impressoras;
}

void GravarImpressorasMatriciais(TFDConnection &conexao, const QStringList &apagadas, const QList<TImpressoraGravada> &linhas)
{
    const QString impressora = QStringLiteral("Impressora"), comunicacao = QStringLiteral("Comunicação");
    TFDQuery apagar(&conexao), alterar(&conexao), inserir(&conexao);
    apagar.SQL.Add(QStringLiteral("DELETE FROM configuracoes WHERE grupo = \"IMPRESSORAMATRICIAL\" AND chave = :Impressora"));
    alterar.SQL.Add(QStringLiteral("UPDATE configuracoes SET grupo = \"IMPRESSORAMATRICIAL\", chave = :Impressora, valor = :Comunicação"));
    alterar.SQL.Add(QStringLiteral("WHERE grupo = \"IMPRESSORAMATRICIAL\" AND chave = :OLD_Impressora"));
    inserir.SQL.Add(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES (\"IMPRESSORAMATRICIAL\", :Impressora, :Comunicação)"));
    for (const QString &nome : apagadas) {
        apagar.ParamByName(impressora).AsString = nome;
        apagar.ExecSQL();
    }
    for (bool novas : {false, true}) {
        for (const TImpressoraGravada &linha : linhas) {
            if (linha.Original.has_value() == novas) continue;
            TFDQuery &q = novas ? inserir : alterar;
            q.ParamByName(impressora).AsString = linha.Nome;
            q.ParamByName(comunicacao).AsString = linha.Comunicacao;
            if (!novas) q.ParamByName(QStringLiteral("OLD_Impressora")).AsString = *linha.Original;
            q.ExecSQL();
        }
    }
}

QStringList SqlListaClientes()
{
    return {QStringLiteral("SELECT p.idPessoa AS ID, p.razaoSocial AS RazaoSocial, p.nomeFantasia AS NomeFantasia, p.cpfCnpj AS `CPF/CNPJ`,"),
            QStringLiteral("  c.Cidade, c.UF, p.Bairro, p.Logradouro, p.Numero, p.Complemento, p.tel AS Telefone, p.cel AS Celular,"),
            QStringLiteral("  p.email AS Email"),
            QStringLiteral("FROM pessoas AS p"),
            QStringLiteral("LEFT JOIN cidades AS c ON c.codCidade = p.codCidade"),
            QStringLiteral("WHERE tpCliente = \"S\" AND ("),
            QStringLiteral("  idPessoa LIKE \"%%\""),
            QStringLiteral("  OR razaoSocial LIKE \"%%\""),
            QStringLiteral("  OR nomeFantasia LIKE \"%%\""),
            QStringLiteral("  OR cpfCnpj LIKE \"%%\""),
            QStringLiteral("  OR Cidade LIKE \"%%\""),
            QStringLiteral("  OR UF LIKE \"%%\""),
            QStringLiteral("  OR Bairro LIKE \"%%\""),
            QStringLiteral("  OR Logradouro LIKE \"%%\""),
            QStringLiteral("  OR Numero LIKE \"%%\""),
            QStringLiteral("  OR Complemento LIKE \"%%\""),
            QStringLiteral("  OR tel LIKE \"%%\""),
            QStringLiteral("  OR cel LIKE \"%%\""),
            QStringLiteral("  OR email LIKE \"%%\")"),
            QStringLiteral("ORDER BY idPessoa")};
}
