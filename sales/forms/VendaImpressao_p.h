#pragma once

// What the sale's receipt-printer documents share (sales/forms/VendaImprimir*.cpp only).
#include "finance/LinhasRelatorio.h"
#include "printers/MiniImpressora.h"

#include <QString>
#include <QStringList>

inline constexpr int Largura = 48;

// The text in pieces of the width: the first takes the first characters, each next one the
// indent and as many further characters as fit after it, without losing any.
QStringList Quebrar(const QString &texto, int largura, int recuo);
void AddQuebrado(AMiniImpressora &p, const QString &texto, int largura, int recuo, const TFonteMiniImpressora *fonte = nullptr);
TFonteMiniImpressora Fonte(TAlinhamento alinhamento, TDensidade densidade, bool negrito);
