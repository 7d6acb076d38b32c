#pragma once

#include "platform/values/Currency.h"
#include "sales/ConsultasVendas.h"
#include "sales/LancamentoRapido.h"

#include <QString>
#include <optional>

class QWidget;
class TFDConnection;

// The lookup lists of the sale screens. Each is the lookup dialog over its query, run on a session
// of its own with the parameters of the given connection, so that browsing a long list never
// streams on the shared connection; the calling form (owner) keeps its remembered searches.
// Each answers the chosen row, or nothing when the operator cancels.

struct TClienteEscolhido {
    qint32 Id = 0;
    Currency PDesconto;  // the customer's preset discount percentage
};
// "Lista auxiliar de Clientes": active customers, coloured by their classification; with
// vendas/consultaIDNomeProdutos the search looks only in the id and the two names.
std::optional<TClienteEscolhido> ListaClientes(QWidget *owner, TFDConnection &conexao);

// "Lista auxiliar de Vendedores".
std::optional<qint32> ListaVendedores(QWidget *owner, TFDConnection &conexao);

// "Lista auxiliar de Planos de Vendas" over the active plans. With IdPlano above 0 that plan is
// taken without the dialog when it is an active plan.
std::optional<qint32> ListaPlanosVenda(QWidget *owner, TFDConnection &conexao, qint32 IdPlano);

// "Lista auxiliar Grades": the variants of the product, by name.
std::optional<TGradeEscolhida> ListaGrades(QWidget *owner, TFDConnection &conexao, qint64 IdProduto);

// "Lista auxiliar de Beneficiarios": the people marked as beneficiaries of an RT, by name.
std::optional<TBeneficiario> ListaBeneficiarios(QWidget *owner, TFDConnection &conexao);
