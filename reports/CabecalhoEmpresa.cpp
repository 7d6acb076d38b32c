#include "reports/CabecalhoEmpresa.h"

#include "foundation/Empresa.h"

QStringList LinhasEmpresa(const TEmpresa &e)
{
    return {e.RazaoSocial,
            e.Numero.isEmpty() ? e.Logradouro : e.Logradouro + QStringLiteral("; ") + e.Numero,
            e.Bairro,
            e.Cidade + QStringLiteral(" - ") + e.UF,
            e.Email.isEmpty() ? e.Tel : e.Tel + QStringLiteral(" / ") + e.Email};
}
