#pragma once

#include "platform/print/ReportLayout.h"

#include <QImage>
#include <QString>

// The page layouts of the order document, compiled in from layouts/*.json: the full document on
// A4 and on A5 (the same bands, closer, so that a short order takes one sheet), the reduced one
// (either paper) and the band layout (A5).
enum class LayoutsVenda { Completo, CompletoA5, Reduzido, Bandas };

// A copy of the layout, read from its JSON once.
ReportLayout LayoutVenda(LayoutsVenda qual);

// The reports' logo, Imagens/logo.bmp beside the executable; a null picture when the file is
// missing or no picture.
QImage LogoDocumento();
