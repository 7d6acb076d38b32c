#pragma once

#include "platform/values/Currency.h"
#include "platform/values/Variant.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

class TFDConnection;

// The queries of the sale screens without their windows: the templates of the lookup lists (see
// TlstAuxiliar), the active-plan check of the plan list, the beneficiary of an RT, the seller of
// an operator and the customer's last purchases of a product.

// A lookup list as its dialog opens it: the caption, the SQL template with its search lines, the
// bound parameters, the columns searched by code and by name, and the columns hidden.
struct TModeloLista {
    QString Titulo;
    QStringList SQL;
    QList<QPair<QString, Variant>> Parametros;
    QStringList CamposID, CamposNome, Ocultar;
    bool TelaCheia = false;
    bool Classificacao = false;  // rows coloured by the customer's classification
};

// "Lista auxiliar de Clientes": active customers, coloured by their classification; with
// vendas/consultaIDNomeProdutos the search looks only in the id and the two names.
TModeloLista ModeloListaClientes(TFDConnection &conexao);
// "Lista auxiliar de Vendedores".
TModeloLista ModeloListaVendedores();
// "Lista auxiliar de Planos de Vendas" over the active plans.
TModeloLista ModeloListaPlanosVenda();
// Whether the plan of that id is an active one.
bool PlanoVendaAtivo(TFDConnection &conexao, qint32 IdPlano);
// "Lista auxiliar Grades": the variants of the product, by name.
TModeloLista ModeloListaGrades(qint64 IdProduto);
// "Lista auxiliar de Beneficiarios": the people marked as beneficiaries of an RT, by name.
TModeloLista ModeloListaBeneficiarios();
// The search of the stock lookup (forms/frmTabelaEstoque.h): the active stocks as ID and Estoque
// whose code or description matches the LIKE pattern of the parameter padrao.
QStringList ConsultaBuscaEstoque();

struct TBeneficiario {
    qint32 Id = 0;
    QString Nome;
    Currency PRT;
};
// The beneficiary (tpBeneficiario "S") of that id; nothing when there is none or his name is empty.
std::optional<TBeneficiario> CarregarBeneficiario(TFDConnection &conexao, qint64 idPessoa);

// The seller (tpVendedor "S") linked to the operator through setores_por_operador; nothing when
// the operator has none.
std::optional<qint32> VendedorDoOperador(TFDConnection &conexao, qint32 idOperador);

// "Últimas Compras do Cliente": the last 20 lines of the product (parameter idProduto) in the
// customer's (idCliente) other orders (idVenda is the order left out), the latest first.
QStringList ConsultaUltimasCompras();
