/*
 * Builds a company's address as one line of text, street first and city last.
 */
#include "foundation/Empresa.h"

QString TEmpresa::GetEndereco() const
{
    QString endereco = Logradouro;
    if (!Logradouro.isEmpty()) endereco += QStringLiteral(", ") + (Numero.isEmpty() ? QStringLiteral("SN") : Numero);
    endereco = endereco.isEmpty() ? Bairro : endereco + QStringLiteral(", ") + Bairro;
    // Without a city the state is left out too.
    if (!Cidade.isEmpty())
        endereco = endereco.isEmpty() ? Cidade + QLatin1Char('-') + UF : endereco + QStringLiteral(", ") + Cidade + QStringLiteral(" - ") + UF;
    return endereco;
}
