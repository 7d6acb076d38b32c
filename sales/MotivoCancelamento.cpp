#include "sales/MotivoCancelamento_p.h"

#include "foundation/InputBox.h"

const QString LegendaMotivoCancelamento = QStringLiteral("Informe o motivo do Cancelamento");

std::optional<QString> PerguntarMotivoCancelamento()
{
    for (;;) {
        QString motivo;
        if (!InputQuery(LegendaMotivoCancelamento,
                        QStringLiteral("O motivo do cancelamento deve possuir no de 15 à 100 caracteres"), motivo))
            return std::nullopt;
        if (motivo.size() >= 15 && motivo.size() <= 100) return motivo;
    }
}
