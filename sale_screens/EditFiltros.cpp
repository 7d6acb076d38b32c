#include "sale_screens/EditFiltros.h"

TEditCaracteres::TEditCaracteres(const QString &aceitos, QWidget *parent) : TEditEx(parent), fAceitos(aceitos) {}

bool TEditCaracteres::Rejects(QChar c) const
{
    if (c == QLatin1Char('\b')) return false;
    return !fAceitos.contains(c) || TEditEx::Rejects(c);
}

TEditNumericoFiltrado::TEditNumericoFiltrado(QWidget *parent) : TEditNumericEx(parent) {}

bool TEditNumericoFiltrado::Rejects(QChar c) const
{
    if (TEditNumericEx::Rejects(c)) return true;
    return c != QLatin1Char('\b') && Recusar && Recusar(c);
}
