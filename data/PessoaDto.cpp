#include "data/PessoaDto.h"

TPessoaDto::TPessoaDto(TFDConnection *conector) : fConector(conector) {}

void TPessoaDto::Clear()
{
    static_cast<TPessoaDtoValores &>(*this) = TPessoaDtoValores();
    fIdpessoa = 0;
}

QString TPessoaDto::GetEndereco() const
{
    QString endereco = Logradouro;
    for (const QString *parte : {&Numero, &Bairro, &Cidade})
        if (!parte->isEmpty()) endereco += QStringLiteral(", ") + *parte;
    return endereco;
}
