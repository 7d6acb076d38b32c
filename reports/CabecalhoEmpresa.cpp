/*
 * Turns a company record into five lines of heading text and puts such lines, with the logo, into
 * a report's page header.
 */
#include "reports/CabecalhoEmpresa.h"

#include "foundation/Empresa.h"
#include "platform/print/PageReport.h"
#include "reports/LayoutsVenda.h"

namespace {
QString Juntar(const QString &antes, const QString &separador, const QString &depois)
{
    if (antes.isEmpty()) return depois;
    return depois.isEmpty() ? antes : antes + separador + depois;
}
}  // namespace

QStringList LinhasEmpresa(const TEmpresa &e)
{
    // The list has five entries whatever is missing: an empty district stays as an empty line once
    // joined.
    return {e.RazaoSocial, Juntar(e.Logradouro, QStringLiteral(", "), e.Numero), e.Bairro,
            Juntar(e.Cidade, QStringLiteral(" - "), e.UF), Juntar(e.Tel, QStringLiteral(" / "), e.Email)};
}

void PreencherCabecalhoEmpresa(PageReport &r, const QStringList &linhas)
{
    r.Element(QStringLiteral("qriLogo")).image = LogoDocumento();
    r.SetVariable(QStringLiteral("qrmEmpresa"), linhas.join(QLatin1Char('\n')));
    r.Band(QStringLiteral("PageHeaderBand1")).visible = true;
}
