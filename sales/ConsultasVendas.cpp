/*
 * Supplies the SQL behind the sale screens. The ModeloLista functions fill in a lookup's
 * description and leave running it to the dialog; the customer one also reads a setting first. In
 * each of them the searched columns feed CondicoesPesquisa as well, so the lists and the WHERE
 * lines cannot drift apart. PlanoVendaAtivo, CarregarBeneficiario and VendedorDoOperador run their
 * query at once and return the answer, while the two Consulta functions return SQL text whose
 * parameters the caller binds.
 */
#include "sales/ConsultasVendas.h"

#include "foundation/ConfigVendas.h"
#include "platform/db/Query.h"
#include "sales/CondicoesPesquisa.h"

// The setting chooses between a search over three columns and one over fourteen. The columns shown
// are the same either way.
TModeloLista ModeloListaClientes(TFDConnection &conexao)
{
    TModeloLista m;
    m.Titulo = QStringLiteral("Lista auxiliar de Clientes");
    m.TelaCheia = true;
    m.Classificacao = true;
    const bool soIdNome = TConfigVendas::Ler(conexao).ConsultaIDNomeProdutos;
    // These names end up in the WHERE, where SQL does not accept the aliases of the SELECT, so
    // they are the real columns with their table prefix: p.idPessoa, not ID.
    m.CamposID = soIdNome ? QStringList{QStringLiteral("p.idPessoa")}
                          : QStringList{QStringLiteral("p.idPessoa"), QStringLiteral("p.cpfCnpj"), QStringLiteral("p.cep"),
                                        QStringLiteral("p.tel"), QStringLiteral("p.cel")};
    // The full search also looks in columns of cidades, so it depends on the join under the alias
    // c.
    m.CamposNome = soIdNome ? QStringList{QStringLiteral("p.razaoSocial"), QStringLiteral("p.nomeFantasia")}
                            : QStringList{QStringLiteral("p.razaoSocial"), QStringLiteral("p.nomeFantasia"), QStringLiteral("c.cidade"),
                                          QStringLiteral("c.uf"), QStringLiteral("p.bairro"), QStringLiteral("p.logradouro"),
                                          QStringLiteral("p.numero"), QStringLiteral("p.complemento"), QStringLiteral("p.email")};
    // Hidden columns stay in the SELECT, so their values still come with the row. They are named
    // as the result names them, without a table prefix; a changed alias has to be changed here
    // too.
    m.Ocultar = QStringList{QStringLiteral("idPlanoVenda"), QStringLiteral("idClassificacao"), QStringLiteral("Classificação"),
                            QStringLiteral("corLetra"), QStringLiteral("corRealce"), QStringLiteral("pDesconto")};
    // The LEFT JOINs keep customers who have no city or classification. The brackets around the
    // search lines matter because AND binds tighter than OR: without them, the customer and status
    // tests would apply to the first searched column alone. Aliases with a slash, hyphen or space
    // need the backticks.
    m.SQL << QStringLiteral("SELECT p.idPessoa AS ID, p.razaoSocial AS RazaoSocial, p.nomeFantasia AS NomeFantasia,")
          << QStringLiteral("  p.cpfCnpj AS `CPF/CNPJ`, p.rgIe AS `RG/IE`, c.cidade AS Cidade, c.uf AS UF, p.bairro AS Bairro,")
          << QStringLiteral("  p.logradouro AS Logradouro, p.numero AS `Número`, p.complemento AS Complemento, p.cep AS CEP,")
          << QStringLiteral("  p.tel AS Telefone, p.cel AS Celular, p.email AS `E-mail`, p.idPlanoVenda,")
          << QStringLiteral("  p.limiteCredito AS `Limite Crédito`, p.idClassificacao, cl.descricao AS `Classificação`,")
          << QStringLiteral("  cl.corLetra, cl.corRealce, p.pDesconto")
          << QStringLiteral("FROM pessoas AS p")
          << QStringLiteral("  LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)")
          << QStringLiteral("  LEFT JOIN classificacao AS cl ON (cl.idClassificacao = p.idClassificacao)")
          << QStringLiteral("WHERE p.tpCliente = \"S\" AND p.status = \"A\" AND (")
          << CondicoesPesquisa(m.CamposID + m.CamposNome) << QStringLiteral(")") << QStringLiteral("ORDER BY p.idPessoa");
    return m;
}

TModeloLista ModeloListaVendedores()
{
    TModeloLista m;
    m.Titulo = QStringLiteral("Lista auxiliar de Vendedores");
    // A single table is read here, so the columns need no prefix.
    m.CamposID = QStringList{QStringLiteral("idPessoa")};
    m.CamposNome = QStringList{QStringLiteral("razaoSocial")};
    m.SQL << QStringLiteral("SELECT idPessoa AS ID, razaoSocial AS Nome") << QStringLiteral("FROM pessoas")
          << QStringLiteral("WHERE tpVendedor = \"S\" AND (") << CondicoesPesquisa(m.CamposID + m.CamposNome) << QStringLiteral(")")
          << QStringLiteral("ORDER BY idPessoa");
    return m;
}

TModeloLista ModeloListaPlanosVenda()
{
    TModeloLista m;
    m.Titulo = QStringLiteral("Lista auxiliar de Planos de Vendas");
    // The plan's percentages are searched along with its code, so typing a number can find a plan
    // by its interest or maximum discount too.
    m.CamposID = QStringList{QStringLiteral("idPlanoVenda"), QStringLiteral("entradaMin"), QStringLiteral("descontoMax"),
                             QStringLiteral("acrescimoMax"), QStringLiteral("juros")};
    m.CamposNome = QStringList{QStringLiteral("nome"), QStringLiteral("intervalo")};
    // Payment types and baixarEntrada are fetched with the plan but not shown.
    m.Ocultar = QStringList{QStringLiteral("codTipoPgEnt"), QStringLiteral("codTipoPgPar"), QStringLiteral("baixarEntrada")};
    m.SQL << QStringLiteral("SELECT idPlanoVenda AS ID, nome AS Nome, entradaMin AS `Entrada Min. %`,")
          << QStringLiteral("  descontoMax AS `Desconto Max. %`, acrescimoMax AS `Acrescimo Max. %`, juros AS `Juros %`,")
          << QStringLiteral("  intervalo AS Parcelamento, codTipoPgEnt, codTipoPgPar, baixarEntrada") << QStringLiteral("FROM plano_vendas")
          << QStringLiteral("WHERE ativo = \"S\" AND (") << CondicoesPesquisa(m.CamposID + m.CamposNome) << QStringLiteral(")")
          << QStringLiteral("ORDER BY idPlanoVenda");
    return m;
}

// Applies the same ativo test as ModeloListaPlanosVenda, so a plan id typed by hand can be held to
// the rule of the list.
bool PlanoVendaAtivo(TFDConnection &conexao, qint32 IdPlano)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT idPlanoVenda FROM plano_vendas WHERE idPlanoVenda = :id AND ativo = \"S\""));
    q.ParamByName(QStringLiteral("id")).AsInteger = IdPlano;
    q.Open();
    // An unknown id and an inactive plan both answer false.
    return !q.IsEmpty();
}

TModeloLista ModeloListaGrades(qint64 IdProduto)
{
    TModeloLista m;
    m.Titulo = QStringLiteral("Lista auxiliar Grades");
    m.CamposID = QStringList{QStringLiteral("idGrade")};
    m.CamposNome = QStringList{QStringLiteral("nome")};
    // The product test stays outside the search brackets, so no search text can bring in another
    // product's variants.
    m.SQL << QStringLiteral("SELECT idGrade AS ID, nome AS Nome") << QStringLiteral("FROM grade")
          << QStringLiteral("WHERE idProduto = :idProduto AND (") << CondicoesPesquisa(m.CamposID + m.CamposNome) << QStringLiteral(")")
          << QStringLiteral("ORDER BY nome");
    // The name has to match :idProduto in the SQL above. The value travels with the model because
    // the query is opened elsewhere.
    m.Parametros << qMakePair(QStringLiteral("idProduto"), Variant(IdProduto));
    return m;
}

TModeloLista ModeloListaBeneficiarios()
{
    TModeloLista m;
    m.Titulo = QStringLiteral("Lista auxiliar de Beneficiarios");
    // The percentage comes with each row without being shown; CarregarBeneficiario reads the same
    // column for a known id.
    m.Ocultar = QStringList{QStringLiteral("pRT")};
    m.CamposID = QStringList{QStringLiteral("p.idPessoa"), QStringLiteral("p.cpfCnpj"), QStringLiteral("p.tel"), QStringLiteral("p.cel")};
    m.CamposNome = QStringList{QStringLiteral("p.razaoSocial"), QStringLiteral("c.cidade"), QStringLiteral("c.uf"),
                               QStringLiteral("p.bairro")};
    m.SQL << QStringLiteral("SELECT p.idPessoa AS ID, p.razaoSocial AS Nome, c.cidade AS Cidade, c.uf AS UF, p.bairro AS Bairro,")
          << QStringLiteral("  p.pRT, p.tel AS Telefone, p.cel AS Celular") << QStringLiteral("FROM pessoas AS p")
          << QStringLiteral("  LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)")
          << QStringLiteral("WHERE p.tpBeneficiario = \"S\" AND (") << CondicoesPesquisa(m.CamposID + m.CamposNome) << QStringLiteral(")")
          << QStringLiteral("ORDER BY p.razaoSocial");
    return m;
}

std::optional<TBeneficiario> CarregarBeneficiario(TFDConnection &conexao, qint64 idPessoa)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT razaoSocial, pRT FROM pessoas WHERE idPessoa = :idPessoa AND tpBeneficiario = \"S\""));
    q.ParamByName(QStringLiteral("idPessoa")).AsInt64 = idPessoa;
    q.Open();
    // With no row the name stays empty and no field is read, so the one test below covers both a
    // missing person and a nameless one.
    const QString nome = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("razaoSocial")).AsString();
    if (nome.isEmpty()) return std::nullopt;
    return TBeneficiario{qint32(idPessoa), nome, q.FieldByName(QStringLiteral("pRT")).AsCurrency()};
}

// The inner join together with the tpVendedor test drops links to people who are not sellers, so
// an operator linked only to such people gets nothing.
std::optional<qint32> VendedorDoOperador(TFDConnection &conexao, qint32 idOperador)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT so.idPessoa, p.razaoSocial"));
    q.SQL.Add(QStringLiteral("FROM setores_por_operador AS so"));
    q.SQL.Add(QStringLiteral("  JOIN pessoas AS p ON (p.idPessoa = so.idPessoa)"));
    q.SQL.Add(QStringLiteral("WHERE p.tpVendedor = \"S\" AND so.idOperador = :idOperador"));
    q.ParamByName(QStringLiteral("idOperador")).AsInteger = idOperador;
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return q.FieldByName(QStringLiteral("idPessoa")).AsInteger();
}

// The caller binds idCliente, idProduto and idVenda. Orders without a plan are kept by the LEFT
// JOIN, with Plano null because CONCAT with a null gives null. A tipoFrete of 0 shows "FOB " and
// the freight amount, other values "CIF". A cancelado other than "N" reads "Sim". The raw status
// comes last, beside its translated text.
QStringList ConsultaUltimasCompras()
{
    QStringList sql;
    // The lines hold accented aliases and texts, so they are converted as UTF-8.
    for (const char *linha :
         {"SELECT v.dtVenda AS `Dt. Venda`, i.qtde AS `Qtde.`, i.valUn AS `Val. UN`, i.vAcrescimo AS `Acréscimo $`,",
          "  i.vDesconto AS `Desconto $`, i.vTotal AS Total,",
          "  CASE WHEN i.cancelado = \"N\" THEN \"Não\" ELSE \"Sim\" END AS Cancelado,",
          "  CASE v.status WHEN \"A\" THEN \"Aberto\" WHEN \"R\" THEN \"Reservado\" WHEN \"C\" THEN \"Cancelado\"",
          "    WHEN \"F\" THEN \"Finalizado\" END AS `Situação`,",
          "  CASE WHEN v.tipoFrete = 0 THEN CONCAT(\"FOB \", v.frete) ELSE \"CIF\" END AS Frete,",
          "  CONCAT(p.idPlanoVenda, \" - \", p.nome) AS Plano, v.idVenda AS `ID Venda`, v.status",
          "FROM itens_vendas AS i", "  JOIN vendas AS v ON (v.idVenda = i.idVenda)",
          "  LEFT JOIN plano_vendas AS p ON (p.idPlanoVenda = v.idPlanoVenda)",
          "WHERE v.idCliente = :idCliente AND i.idProduto = :idProduto AND v.idVenda <> :idVenda",
          "ORDER BY v.dtVenda DESC", "LIMIT 20"})
        sql << QString::fromUtf8(linha);
    return sql;
}

// Unlike the lines of CondicoesPesquisa, these carry no wildcards: the caller puts them in the
// value of padrao. One parameter serves both comparisons, so a pattern of "1%" finds codes 1, 10
// and 12 as well as descriptions that begin with 1.
QStringList ConsultaBuscaEstoque()
{
    return {QStringLiteral("SELECT"),
            QStringLiteral("    idEstoque As ID,"),
            QStringLiteral("    descricao AS Estoque"),
            QStringLiteral("FROM estoque"),
            QStringLiteral("WHERE status = \"A\" AND ("),
            QStringLiteral("    idEstoque LIKE :padrao"),
            QStringLiteral("    OR descricao LIKE :padrao)")};
}
