/*
 * Two editors that decide character by character, each combining its own rule with its base
 * class's filter.
 */
#include "sale_screens/EditFiltros.h"

#include <algorithm>

TEditCaracteres::TEditCaracteres(const QString &aceitos, const QString &avisoColagem, QWidget *parent)
    : TEditEx(parent), fAceitos(aceitos), fAvisoColagem(avisoColagem)
{
}

bool TEditCaracteres::Rejects(QChar c) const
{
    // Answered before the list is consulted, since backspace need not be among the accepted
    // characters.
    if (c == QLatin1Char('\b')) return false;
    return !fAceitos.contains(c) || TEditEx::Rejects(c);
}

QString TEditCaracteres::RecusaColagem(const QString &text) const
{
    const QString colado = text.trimmed();
    // One rejected character is enough to give the notice; blanks alone give an empty answer.
    return std::any_of(colado.begin(), colado.end(), [this](QChar c) { return Rejects(c); }) ? fAvisoColagem : QString();
}

TEditNumericoFiltrado::TEditNumericoFiltrado(QWidget *parent) : TEditNumericEx(parent) {}

bool TEditNumericoFiltrado::Rejects(QChar c) const
{
    if (TEditNumericEx::Rejects(c)) return true;
    return c != QLatin1Char('\b') && fRecusar && fRecusar(c);
}
