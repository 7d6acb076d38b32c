/*
 * Reads the cash-book rows of one generating account and inserts single rows. InserirLivroCaixa
 * copies a TLancamentoLivro into a TLivroCaixaDto and hands back the insert's result;
 * LancarLivroCaixa goes through it and turns a failure into an exception, for callers that check
 * no result.
 */
#include "finance/LivroCaixaBlo.h"

#include "platform/values/Exception.h"

TLivroCaixaBlo::TResultado TLivroCaixaBlo::SelectByCodGerador(const QString &docGerador)
{
    auto r = TResultado::Falha(QString());
    QStringList linhas;
    r.Clear();
    if (!FilteredSelect(GetDefaultSelect(), {{QStringLiteral("livro_caixa.docGerador"), Variant(docGerador)}}, linhas,
                        r.Mensage))
        return r;
    // FilteredSelect has put the select and its filter into linhas, so the order clause has to
    // come last.
    linhas << QStringLiteral("ORDER BY livro_caixa.idLivroCaixa");
    GetList(linhas, r);
    return r;
}

TReturnBoolean InserirLivroCaixa(TFDConnection &conexao, const TLancamentoLivro &l)
{
    TLivroCaixaDto linha;
    linha.DtLancamento().SetValue(l.Carimbo);
    linha.DtCadastro().SetValue(l.Cadastro.IsZero() ? l.Carimbo : l.Cadastro);
    linha.Tipo().SetValue(l.Tipo);
    linha.Valor().SetValue(l.Valor);
    linha.Historico().SetValue(l.Historico);
    linha.CodContasCaixa().SetValue(l.CodContasCaixa);
    linha.Caixa().SetValue(l.Operador);
    linha.IdCaixa().SetValue(l.IdCaixa);
    linha.CodTipoPg().SetValue(l.CodTipoPg);
    // Without a generating account the field keeps the state it was constructed with.
    if (!l.DocGerador.isEmpty()) linha.DocGerador().SetValue(l.DocGerador);
    TLivroCaixaBlo blo(&conexao);
    blo.SetDto(&linha);
    auto r = TReturnBoolean::Falha(QString());
    blo.Insert(r);
    return r;
}

void LancarLivroCaixa(TFDConnection &conexao, const TLancamentoLivro &l)
{
    const TReturnBoolean r = InserirLivroCaixa(conexao, l);
    if (r.HasError) throw Exception(r.Mensage);
}
