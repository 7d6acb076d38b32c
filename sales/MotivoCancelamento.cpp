/*
 * Repeats the question until the answer's length fits, so the caller gets a usable reason or none.
 */
#include "sales/MotivoCancelamento_p.h"

const QString LegendaMotivoCancelamento = QStringLiteral("Informe o motivo do Cancelamento");

std::optional<QString> PerguntarMotivoCancelamento(const TDigitar &digitar)
{
    if (!digitar) return std::nullopt;
    for (;;) {
        const std::optional<QString> motivo =
            digitar(LegendaMotivoCancelamento, QStringLiteral("O motivo do cancelamento deve possuir no de 15 à 100 caracteres"));
        if (!motivo) return std::nullopt;
        // Both limits are included: 15 and 100 pass, 14 and 101 ask again.
        if (motivo->size() >= 15 && motivo->size() <= 100) return motivo;
    }
}
