#pragma once

#include "data/ReturnRecords.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

#include <QString>

class TFDConnection;
class TDataSet;

// The values of a person, apart so that Clear and a load that finds no row empty all of them.
// Dates are whole days. Cidade and Uf come from the city, NomeContador and VRepasse from the
// accountant, Comissaogerente from the manager, Nomerota and Taxarota from the route.
struct TPessoaDtoValores {
    QString Adicional;
    QString Bairro;
    QString Cel;
    QString Cep;
    QString Cidade;
    QString Codcidade;
    QString Codpais;
    Currency Comissaoservico;
    Currency Comissaovenda;
    Currency Comissaogerente;
    QString Complemento;
    TDateTime Contratodata;
    QString Contratonumero;
    Currency Contratovalor;
    QString Coordenadas;
    QString Cpfcnpj;
    qint32 Diavencimento = 0;
    TDateTime Dtadmissao;
    TDateTime Dtnascimento;
    TDateTime Dtsaida;
    QString Email;
    QString Estadocivil;
    qint32 Idclassificacao = 0;
    qint32 Idcontador = 0;
    QString NomeContador;
    Currency VRepasse;
    qint32 Idfaixapreco = 0;
    qint32 Idrota = 0;
    qint32 Idgerente = 0;
    QString Im;
    Currency Limitecredito;
    QString Logradouro;
    QString Mensalista;
    QString Nomefantasia;
    QString Nomemae;
    QString Numero;
    QString Obs;
    qint32 Ordem = 0;
    QString Placaveiculo;
    QString Profissao;
    Currency Prt;
    QString Razaosocial;
    QString Rgie;
    QString Rntc;
    Currency Salariofixo;
    QString Status;
    QString Suframa;
    QString Tel;
    QString Tipo;  // "J" company, else a person
    QString Tipomensalidade;
    QString Tpbeneficiario;
    QString Tpcliente;
    QString Tpcredenciada;
    QString Tpfinanceira;
    QString Tpfornecedor;
    QString Tpfuncionario;
    QString Tptransportador;
    QString Tpvendedor;
    QString Uf;
    QString Ufveiculo;
    QString Nomerota;
    Currency Taxarota;
    Currency pDesconto;
    qint32 IdPlanoVenda = 0;
    qint32 IdTabelaPreco = 0;
};

// One person of pessoas (customer, seller, supplier, employee ...) in memory, read with its city,
// accountant, manager and route. It reads on the connection it was made with (not owned) and
// never writes.
class TPessoaDto : public TPessoaDtoValores {
public:
    explicit TPessoaDto(TFDConnection *conector);
    TPessoaDto(const TPessoaDto &) = delete;
    TPessoaDto &operator=(const TPessoaDto &) = delete;

    // Every value empty or 0; the connection stays.
    void Clear();

    qint32 Idpessoa() const { return fIdpessoa; }
    // Loads the person of that id; an id without a row leaves everything empty or 0, Idpessoa
    // too. An id of 0 or less clears the record without asking the database. Database errors
    // pass to the caller.
    void SetIdpessoa(qint32 Value);
    // Two people loaded as SetIdpessoa loads each (an order's customer and seller), in one
    // statement on the first one's connection.
    static void SetIdpessoas(TPessoaDto &Uma, qint32 IdUma, TPessoaDto &Outra, qint32 IdOutra);
    // Sets the id and nothing else.
    void ForceId(qint32 Value) { fIdpessoa = Value; }

    // Loads the person whose cpfCnpj is Value: "CNPJ não informado." for a blank value, "Cliente
    // não encontrado." when nobody has it. An e-mail the record already holds is kept.
    TReturnBoolean ConsultaCNPJ(const QString &Value);

    // Street, then number, district and city when present, joined by ", ".
    QString GetEndereco() const;

private:
    // Runs the load query with its condition line and copies a found row; false when none.
    bool Carregar(const QString &condicao, const QString &parametro, const Variant &valor, bool manterEmail);
    void CopiarLinha(const TDataSet &linha, bool manterEmail);

    TFDConnection *fConector;
    qint32 fIdpessoa = 0;
};
