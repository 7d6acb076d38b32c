#include "finance/LivroCaixaBlo.h"

TLivroCaixaBlo::TResultado TLivroCaixaBlo::SelectByCodGerador(const QString &docGerador)
{
    TResultado r;
    QStringList linhas;
    r.Clear();
    if (!FilteredSelect(GetDefaultSelect(), {{QStringLiteral("livro_caixa.docGerador"), Variant(docGerador)}}, linhas,
                        r.Mensage))
        return r;
    linhas << QStringLiteral("ORDER BY livro_caixa.idLivroCaixa");
    GetList(linhas, r);
    return r;
}
