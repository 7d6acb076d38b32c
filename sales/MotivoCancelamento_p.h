#pragma once

// The reason a cancellation asks for (sales/VendaCancelar.cpp and sales/VendaItens.cpp only).
#include "foundation/Aviso.h"

#include <QString>
#include <optional>

// The caption of the reason box, also the message of a cancellation given up there.
extern const QString LegendaMotivoCancelamento;

// Asked through the screen's box until it has 15 to 100 characters; none when the operator gives
// up (Cancel or Escape) or no box is set.
std::optional<QString> PerguntarMotivoCancelamento(const TDigitar &digitar);
