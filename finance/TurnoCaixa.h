#pragma once

#include "platform/values/DateTime.h"

#include <QString>

class TFDConnection;

// A cash-register shift with the labels the messages and reports show ("1 - Caixa 1",
// "7 - maria"); a label is empty when its register's or operator's row is gone.
struct TTurnoCaixa {
    bool Existe = false;
    qint32 IdEntradaOperador = 0;
    qint32 IdCaixa = 0;
    QString Caixa;
    qint32 IdOprAbertura = 0;
    QString Operador;            // who opened it
    QString OperadorFechamento;  // who closed it; empty while open
    TDateTime DtHrEntrada;
    TDateTime DtHrSaida;  // zero while open
    bool Aberto = false;
};

// The register's open shift, or else its latest (its highest key); or the shift with that key. The shift row
// alone decides; registers and operators are joined only for the labels.
enum class TBuscaTurno { UltimoDoCaixa, PorId };
TTurnoCaixa LerTurnoCaixa(TFDConnection &conexao, TBuscaTurno busca, qint32 id);
