#include "reports/CabecalhoEmpresa.h"

#include "foundation/Empresa.h"
#include "platform/print/PageReport.h"
#include "reports/LayoutsVenda.h"

QStringList LinhasEmpresa(const TEmpresa &e)
{
    return {e.RazaoSocial,
            e.Numero.isEmpty() ? e.Logradouro : e.Logradouro + QStringLiteral("; ") + e.Numero,
            e.Bairro,
            e.Cidade + QStringLiteral(" - ") + e.UF,
            e.Email.isEmpty() ? e.Tel : e.Tel + QStringLiteral(" / ") + e.Email};
}

void PreencherCabecalhoEmpresa(PageReport &r, const QStringList &linhas)
{
    r.Element(QStringLiteral("qriLogo")).image = LogoDocumento();
    r.SetVariable(QStringLiteral("qrmEmpresa"), linhas.join(QLatin1Char('\n')));
    r.Band(QStringLiteral("PageHeaderBand1")).visible = true;
}
