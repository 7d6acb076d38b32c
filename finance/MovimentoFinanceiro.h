#pragma once

#include "finance/LinhasRelatorio.h"
#include "finance/MovimentoCaixa.h"
#include "finance/TurnoCaixa.h"

// The financial movement report of a shift, document by document: cancelled sales, returns,
// discounts granted on receipts, the sales of each payment type and the receipts of earlier
// accounts taken at the register.
class TMovimentoFinanceiro {
public:
    // impresso: the printed form, which lists the returns whatever their status.
    TMovimentoFinanceiro(TFDConnection &conexao, const TTurnoCaixa &turno, TDateTime agora, int largura, bool impresso);
    TLinhasRelatorio Gerar();

private:
    // A section's title: the word left-aligned in the width after an empty line, then a rule.
    void Secao(const QString &titulo);
    void Cancelamentos();
    void Devolucoes();
    void Dispensados();
    void VendasPorTipo();
    void Recebimentos();

    const TTurnoCaixa &fTurno;
    TJanelaCaixa fJanela;
    bool fImpresso;
    bool fA4;
    TLinhasRelatorio fLinhas;
    TConsultaCaixa fConsulta;
};
