#pragma once

#include "platform/values/Currency.h"

#include <QString>
#include <QStringList>

class TFDConnection;

// The customer register's statements: its lists, its look-ups and the texts of the data sets it
// keeps open. Database errors pass to the caller.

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

// The texts of the look-up lists of the register: the cities, the countries, and the persons
// that meet `condicao` (the program's own condition) with "0 - nenhum" first.
QStringList SqlListaCidades();
QStringList SqlListaPaises();
QStringList SqlListaPessoas(const QString &condicao, const QString &nenhum);
