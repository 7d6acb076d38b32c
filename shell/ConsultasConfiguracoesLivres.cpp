/*
 * Reads and writes the tables behind the station's settings screen. The three lists differ only in
 * their statement and hand the work to CarregarListaSQL, which makes the items from a code column
 * and a name column. The printers make a round trip: ImpressorasMatriciais hands them out with
 * their stored name, the screen edits them, and GravarImpressorasMatriciais uses that name to tell
 * a change from a new printer.
 */
#include "shell/ConsultasConfiguracoesLivres.h"

#include "foundation/ConfigImpressorasMatriciais.h"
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
    QList<TImpressoraGravada> impressoras;
    // The name goes in twice: once as the text to edit and once as Original, which still finds the
    // stored printer after a rename.
    for (const TMatricialCadastrada &i : TConfigImpressorasMatriciais::Ler(conexao, TConfigImpressorasMatriciais::oNome).Impressoras)
        impressoras.push_back({i.Nome, i.Comunicacao, i.Nome});
    return impressoras;
}

void GravarImpressorasMatriciais(TFDConnection &conexao, const QStringList &apagadas, const QList<TImpressoraGravada> &linhas)
{
    using T = TConfigImpressorasMatriciais;
    // The order frees names before they are taken, as the name is the key. With LX1 deleted and
    // LX2 renamed to LX1, the rename finds LX1 free; with LX1 renamed to LX3 and a new LX1 added,
    // the insert comes after the rename.
    for (const QString &nome : apagadas) T::Apagar(nome, conexao);
    for (const TImpressoraGravada &linha : linhas)
        if (linha.Original) T::Alterar(*linha.Original, {linha.Nome, linha.Comunicacao}, conexao);
    for (const TImpressoraGravada &linha : linhas)
        if (!linha.Original) T::Inserir({linha.Nome, linha.Comunicacao}, conexao);
}

QStringList SqlListaClientes()
{
    // The parentheses keep the OR tests under the customer condition: AND binds tighter, so
    // without them a match on any later column would let in persons who are not customers. The
    // LEFT JOIN keeps customers whose city code has no row in cidades.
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
