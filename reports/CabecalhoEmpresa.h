#pragma once

#include <QStringList>

class PageReport;
struct TEmpresa;

// The company heading of every page document that shows one (the order document on A4 and A5,
// its band layout, the filtered reports): legal name; street, number; district; city - state;
// telephone / e-mail. A separator stands only between two parts that are there, so a missing
// part leaves nothing hanging at a line's start or end.
QStringList LinhasEmpresa(const TEmpresa &empresa);

// The page header PageHeaderBand1 of a report with the company: the logo into qriLogo and the
// lines into qrmEmpresa; the band shows only once both are in.
void PreencherCabecalhoEmpresa(PageReport &r, const QStringList &linhas);
