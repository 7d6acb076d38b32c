#pragma once

#include <QString>

// The company's accountant.
struct TContador {
    QString Nome, CPF, CRC, CNPJ, CodCidade, UF, Cidade, Bairro, Logradouro, Numero, Complemento, CEP,
        Tel, Fax, EMail;
};

// The company record, loaded by the main window from table empresa.
struct TEmpresa {
    // The address on one line: street, number (", SN" without one, only after a street),
    // district, and city " - " state (city "-" state when nothing precedes it).
    QString GetEndereco() const;

    QString Aguardando;
    int Ambiente = 0;
    QString Bairro, CEP, CNAE, CNPJ, CPF;
    int CRT = 0;  // tax regime code
    QString CSC, Cidade, CnaeSecundarios;
    QString CodCidade;  // IBGE city code
    QString Complemento;
    TContador Contador;
    int DiaPagamentoICMS = 0;
    QString CodigoReceita, Email, Enviadas, Enviar, Hash2, Hash, HomePage, IE, IM, IdToken, Logradouro,
        Lucro;
    bool Decreto29560 = false;
    QString NomeFantasia, NomeResponsavel, Numero, PastaISS, Perfil, RazaoSocial, Recusadas, Retorno,
        Suframa, Tel, TpAtividade;
    int TributacaoIss = 0;
    QString UF;
};
