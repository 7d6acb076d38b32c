/*
 * Extends the generic select with the variant's name and lists the variant rows of one movement
 * item.
 */
#include "movements/ItensGradeBlo.h"

QStringList TItensGradeBlo::GetDefaultSelect()
{
    QStringList linhas = TBLO::GetDefaultSelect();
    // Goes right after the base select's first line; the trailing comma links it to the columns
    // that follow.
    linhas.insert(1, QStringLiteral("  g.nome AS grade,"));
    linhas << QStringLiteral("  LEFT JOIN grade AS g ON (g.idGrade = itens_grade.idGrade)");
    return linhas;
}

void TItensGradeBlo::SelectByIdMovimentacaoItem(qint64 aValue, TResultado &aResult)
{
    QStringList linhas = GetDefaultSelect();
    linhas << QStringLiteral("WHERE itens_grade.idMovimentacaoItem = ") + QString::number(aValue);
    GetList(linhas, aResult);
}
