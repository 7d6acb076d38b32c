#pragma once

#include <QString>

// The recipient of a CF-e coupon and his address.
class TEnderecoSATDto {
public:
    void Clear() { *this = TEnderecoSATDto(); }

    QString Logradouro;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    QString UF;
};

class TPessoaSATDto {
public:
    void Clear() { *this = TPessoaSATDto(); }

    QString CnpjCpf;
    QString Nome;
    TEnderecoSATDto Endereco;
};
