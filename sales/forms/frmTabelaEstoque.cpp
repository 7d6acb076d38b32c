/*
 * Sets up the shared table picker for stock locations: the constructor supplies its texts, list
 * name and search behaviour, and PrepararBusca supplies the query for each search.
 */
#include "sales/forms/frmTabelaEstoque.h"

#include "foundation/forms/DBMemoEx.h"
#include "sales/ConsultasVendas.h"

#include <QPushButton>

TfrmTabelaEstoque::TfrmTabelaEstoque()
    : TSeletorTabela({.Nome = QStringLiteral("frmTabelaEstoque"),
                      .Titulo = QStringLiteral("Tabela de Estoque"),
                      .NomeLista = QStringLiteral("cdsEstoque"),
                      .CampoTexto = QStringLiteral("Estoque"),
                      .PrimeiraAposPesquisar = true,
                      .EscolherAposPesquisar = true})
{
    BtnOk->setToolTip(QStringLiteral("Ok e Sair"));
    DBMemo->SetDataBinding(&Lista, QString());
}

void TfrmTabelaEstoque::PrepararBusca(TFDQuery &busca, const QString &padrao)
{
    // The SQL comes first because the parameter set below is found by its name in that text.
    busca.SQL.Assign(ConsultaBuscaEstoque());
    busca.ParamByName(QStringLiteral("padrao")).AsString = padrao;
}
