#pragma once

#include "foundation/Aviso.h"

// What the sale asks the operator in the course of an operation, answered by the screens that
// drive it. Each screen sets the answers it gives and leaves the others; one left unset answers
// as a cautious operator would (no release, no reason, no default taxes).
struct TPerguntasVenda {
    // The supervisor's release of a figure beyond what the plan or the product's price allows,
    // asked with its question ("O desconto máximo é de 5,00%. Desbloquear Desconto?"); true when
    // released. Unset: refused, and the figure goes back to what the plan allows.
    TPergunta Liberar;
    // The reason box of a cancellation; unset, a cancellation that needs a reason is given up.
    TDigitar DigitarMotivoCancelamento;
    // Whether a CF-e product's missing taxes take the defaults; unset, they do not.
    TPergunta PerguntarImpostosPadrao;
};
