#pragma once

#include "platform/values/Currency.h"

#include <QString>
#include <vector>

// A sales plan: the limits of surcharge, discount and entry, the interest and the instalment
// intervals.
class TPlanoVendasDto {
public:
    void Clear() { *this = TPlanoVendasDto(); }

    // Days of each instalment from Intervalo; a part that is empty or no number counts 30.
    std::vector<qint32> GetIntervalo() const;
    // The number of parts of Intervalo (30\60\90 gives 3); 0 when it is empty.
    qint32 GetQtdeParcelas() const;

    Currency AcrescimoMax;
    QString Ativo;
    QString BaixarEntrada;  // "S": the entry is settled at once
    QString CodTipoPgEnt;
    QString CodTipoPgPar;
    Currency Comissao;
    Currency DescontoMax;
    Currency EntradaMin;
    qint32 IdPlanoVenda = 0;
    QString Intervalo;  // days separated by a backslash: 30\60\90
    Currency Juros;
    QString Nome;
};
