#pragma once

// What the sale's receipt-printer documents share (sales/forms/VendaImprimir*.cpp only).
#include "finance/LinhasRelatorio.h"
#include "printers/ConfigMiniImpressora.h"
#include "printers/MiniImpressora.h"

#include <QString>
#include <QStringList>

inline constexpr int Largura = 48;

// The text in lines of the width broken at blanks (QuebrarLinhas), each next one after `recuo`
// blanks.
void AddQuebrado(AMiniImpressora &p, const QString &texto, int largura, int recuo, const TFonteMiniImpressora *fonte = nullptr);
TFonteMiniImpressora Fonte(TAlinhamento alinhamento, TDensidade densidade, bool negrito);
// The receipt printers' settings as the settings screen left them, read afresh for each document.
TConfigMiniImpressora ConfigImpressoraRecibos();
