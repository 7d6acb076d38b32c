#pragma once

#include "platform/ui/Color.h"
#include "shell/ValoresPrograma.h"

#include <QString>

// What the main window's two drawn status panels show: the release stage and the warning of a
// stopped synchronisation. Colours are Windows colour values (red in the low byte).
struct TDesenhoPainel {
    QString Texto;
    bool Negrito = false;
    TColor Fonte = clDefault;
    TColor Fundo = clDefault;  // clDefault: the status bar's own colour
};

inline constexpr TColor CorAlfa = 0x0000FF;
inline constexpr TColor CorBeta = 0x0080FF;
inline constexpr TColor CorProducao = 0x1F8C1C;
inline constexpr TColor CorSincronizacaoParada = 0x4F4FFF;

// "ALFA" in red, "BETA" in orange, "PRODUÇÃO" in green, bold.
TDesenhoPainel DesenhoEstagio(TEstagio estagio);
QString NomeEstagio(TEstagio estagio);
// Nothing on the bar's colour below one pending row, else the warning on light red.
TDesenhoPainel DesenhoSincronizacao(int pendentes);
