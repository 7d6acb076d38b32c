#pragma once

#include "platform/values/Currency.h"

#include <QString>
#include <QStringList>

class TFDConnection;
class TFDQuery;

// The customer register's statements: its lists, its look-ups and the texts of the data sets it
// keeps open. Database errors pass to the caller.

// The person query of the register put into the insert of a new person. A closed one is first
// opened holding no persons, its added condition left for SQLRemoveWhere to drop: true then.
bool AbrirParaNovaPessoa(TFDQuery &pessoas);

// The person's credit rows, bound to the credits grid (parameter idPessoa).
QStringList SqlDiferencasPessoa();
// The items of the register's lists ("[code]  name"); classification, price range and route
// start with "- Nenhum", the sale plans hold "Sem plano" as code 0.
QStringList ListaClassificacoes(TFDConnection &conexao);
QStringList ListaFaixasPreco(TFDConnection &conexao);
QStringList ListaPlanosVenda(TFDConnection &conexao);
QStringList ListaRotas(TFDConnection &conexao);
// The states the cities table names, in order.
QStringList UfsCidades(TFDConnection &conexao);
// The name of that person; empty when there is none.
QString RazaoSocialPessoa(TFDConnection &conexao, int idPessoa);
// Whether the cities table holds that IBGE code.
bool CidadeCadastrada(TFDConnection &conexao, const QString &codCidade);
// Whether another person than idPessoa holds that CPF/CNPJ.
bool CpfCnpjRepetido(TFDConnection &conexao, const QString &cpfCnpj, int idPessoa);

struct TCreditosPessoa {
    Currency Credito;
    Currency Debito;
};
// The sums of the person's "C" and "D" rows; 0 without rows.
TCreditosPessoa CreditosPessoa(TFDConnection &conexao, int idPessoa);

// The texts of the look-up lists of the register: the cities, the countries, the accountants
// (with "0 - Nenhum" first) and the active sellers (with "0 - SEM VENDEDOR" first).
QStringList SqlListaCidades();
QStringList SqlListaPaises();
QStringList SqlListaContadores();
QStringList SqlListaVendedores();
