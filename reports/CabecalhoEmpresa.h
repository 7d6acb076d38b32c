#pragma once

#include <QStringList>

class PageReport;
struct TEmpresa;

// The company header of the filtered reports: legal name; street and "; " number; district;
// city " - " state; telephone and " / " e-mail (each addition only when there is one).
QStringList LinhasEmpresa(const TEmpresa &empresa);

// The page header PageHeaderBand1 of a report with the company: the logo into qriLogo and the
// lines into qrmEmpresa; the band shows only once both are in.
void PreencherCabecalhoEmpresa(PageReport &r, const QStringList &linhas);
