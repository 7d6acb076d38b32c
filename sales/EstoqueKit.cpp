// TEstoque: kits broken into their components, the stock rule of a sale line, the component
// stock check and the stock level at a date.

#include "sales/Estoque.h"

#include "foundation/Calculo.h"
#include "foundation/ConfigEstoque.h"
#include "foundation/Helpers.h"
#include "foundation/Sessao.h"
#include "platform/db/Query.h"
#include "platform/values/Convert.h"

#include <vector>

namespace {

// The number of kits typed by the operator: asked again until it is a number above 0; nothing
// when he cancels or no window can ask.
std::optional<Currency> PerguntarQtdeKits(TEstoqueJanelas *janelas)
{
    if (!janelas) return std::nullopt;
    for (;;) {
        const std::optional<QString> digitado =
            janelas->Digitar(QStringLiteral("Lançamento de Kit."), QStringLiteral("Informe a Quantidade de Kits: "));
        if (!digitado) return std::nullopt;
        // Text that is not a number becomes zero here, so it takes the same path as a zero or
        // negative entry: the window simply opens again, with no message.
        const Currency qtde = StrToCurrDef(*digitado, Currency());
        if (qtde > Currency()) return qtde;
    }
}

// A decimal as the server writes it ("1.00050000") in the shortest form with the decimal comma
// ("1,0005"): the shortfall of a component keeps every place of quantity times the kit count.
QString DecimalGeral(QString texto)
{
    // Zeros are cut only when there is a decimal point, so "100" keeps its zeros, while "2.000"
    // loses three zeros and then the bare point and gives "2".
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0'))) texto.chop(1);
        if (texto.endsWith(QLatin1Char('.'))) texto.chop(1);
    }
    return texto.replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

// Turns one product into the lines to be launched: a single copy of itself, or one entry for each
// row of composicao when a kit goes out. An empty list means nothing is to be sold, because the
// operator cancelled, a component was not found or one was refused by the stock check. A kit is
// never returned in part.
TListaProdutosDto TEstoque::GetKit(const TProdutoDto &Produto, TModoMov ModoNFe)
{
    TListaProdutosDto lista;
    struct TComponente {
        qint64 id;
        Currency qtde;
    };
    // The rows are copied out and the query leaves its scope before the loop below starts, so no
    // result set is still being walked while GetSaida and VerificarEstoque do their own work.
    std::vector<TComponente> componentes;
    {
        TFDQuery query(fConector);
        query.SQL.Add(QStringLiteral("SELECT idComponente, qtde FROM composicao WHERE idComposto = :idComposto"));
        query.ParamByName(QStringLiteral("idComposto")).AsInt64 = Produto.ID;
        query.Open();
        for (; !query.Eof(); query.Next())
            componentes.push_back({query.FieldByName(QStringLiteral("idComponente")).AsInt64(),
                                   query.FieldByName(QStringLiteral("qtde")).AsCurrency()});
    }
    // The product stays whole when goods come in, when it is not a "K" product, or when a kit has
    // no components registered. This path makes no stock check of its own.
    if (ModoNFe == mmEntrada || Produto.Manufatura != QLatin1String("K") || componentes.empty()) {
        // The copy stays as the lookup priced it: a promotion's price keeps its mark for the line.
        std::unique_ptr<TProdutoDto> copia = Produto.Clone();
        copia->promocional = Produto.promocional;
        lista.Add(std::move(copia));
        return lista;
    }

    // Zero is the signal to ask the operator; a quantity already set is taken as the number of
    // kits.
    Currency kits = Produto.Quantidade;
    if (kits.isZero()) {
        const std::optional<Currency> digitado = PerguntarQtdeKits(fJanelas);
        if (!digitado) return lista;
        kits = *digitado;
    }
    for (const TComponente &c : componentes) {
        // The lookup has to come before the check below, because VerificarEstoque judges the
        // component by its own type, manufacture and stock, not by those of the kit.
        std::unique_ptr<TProdutoDto> componente = GetSaida(QString::number(c.id));
        // A component that cannot be sold (inactive, outside the sale view) leaves the kit
        // unsold rather than becoming a line without a product.
        if (componente->ID <= 0) {
            lista.Clear();
            return lista;
        }
        // Number of kits times the quantity in one kit, to 4 places: 3 kits with 0.5 of this
        // component need 1.5.
        componente->Quantidade = TCalculo::Produto(kits, c.qtde, 4);
        const TReturnBoolean estoque = VerificarEstoque(*componente, componente->Quantidade);
        if (!estoque.Value) {
            // The first refusal also drops the components already accepted. Without a window the
            // reason is not shown, and the empty list is the only sign of it.
            if (fJanelas) fJanelas->Avisar({estoque.Mensage, QStringLiteral("Lança Kit"), mbIconError});
            lista.Clear();
            return lista;
        }
        lista.Add(std::move(componente));
    }
    return lista;
}

// Tells whether Quantidade may leave the stock, with a message for the operator when it may not.
// With blocking switched off, or for a product of type "S", it succeeds at once. Otherwise
// RegraEstoque selects the product's own balance, its components, both or neither, and the first
// failure ends the check. A quantity equal to the stock passes.
TReturnBoolean TEstoque::VerificarEstoque(const TProdutoDto &Produto, Currency Quantidade) const
{
    if (!fConfig.BloquearEstoqueNegativo || Produto.Tipo == QLatin1String("S")) return TReturnBoolean::Sucesso(true);

    const TRegraEstoque regra =
        RegraEstoque(Produto.Manufatura, Produto.ProducaoMista, fConfig.CalcularProducaoPropria, fConfig.ModuloProducao);
    const auto falha = [](const QString &mensagem) { return TReturnBoolean::Falha(mensagem, false); };
    if (regra.Saldo && Quantidade > Produto.Estoque)
        return falha(QStringLiteral("Só existem ") + TCurrencyHelperEx::ToStrF(Produto.Estoque, TFloatFormat::ffFixed, 3) +
                     QStringLiteral(" unidades disponíveis."));
    // IdEstoque only matters when the session works with several stocks. The message that comes
    // back already lists the short components, one per line, so it is appended as it is.
    if (regra.Composicao) {
        const TReturnBoolean materia =
            VerificarComposicao(QString::number(Produto.ID), QString::number(Produto.IdEstoque), Quantidade,
                                fSessao->MultiEstoque, *fConector);
        if (!materia.Value)
            return falha(QStringLiteral("A quantidade de composto excede o estoque de materia prima.\r") + materia.Mensage);
    }
    return TReturnBoolean::Sucesso(true);
}

// Saldo asks for the product's own balance, Composicao for that of its components. A product that
// is neither "P" nor "K" uses Saldo alone, and a kit never uses it. A "P" product with mixed
// production uses Composicao alone; without it, with own production calculated and the production
// module off, both apply. A kit without mixed production while the module is on gets neither.
TRegraEstoque RegraEstoque(const QString &Manufatura, const QString &ProducaoMista, bool CalcularProducaoPropria,
                           bool ModuloProducao)
{
    const bool propria = Manufatura == QLatin1String("P");
    const bool kit = Manufatura == QLatin1String("K");
    const bool mista = ProducaoMista == QLatin1String("S");
    return {(!propria && !kit) || (propria && CalcularProducaoPropria && !mista), (propria || kit) && (!ModuloProducao || mista)};
}

// The query returns just the components that fall short, so an empty result is the success case.
// With stock 5, 2.5 per unit and a quantity of 3, the difference is -2.5: the row comes back and
// is reported as "2,5".
TReturnBoolean VerificarComposicao(const QString &IdComposto, const QString &IdEstoque, Currency Quantidade, bool MultiEstoque,
                                   TFDConnection &Conector)
{
    TFDQuery query(&Conector);
    for (const char *linha : {"SELECT", "  p.idProduto", "  ,p.nome", "  ,c.qtde * :quantidade AS SaidaComp",
                              "  ,COALESCE(s.estoque, 0) AS estoque",
                              "  ,CAST(ABS(COALESCE(s.estoque, 0) - c.qtde * :quantidade) AS CHAR) AS falta",
                              "FROM composicao AS c"})
        query.SQL.Add(QString::fromLatin1(linha));
    // The :idEstoque placeholder exists only in the first form of the join, which is why the
    // parameter is set further down under the same test.
    query.SQL.Add(MultiEstoque
                      ? QStringLiteral("  JOIN estoque_multiplo AS s ON (s.idProduto = c.idComponente AND s.idEstoque = :idEstoque)")
                      : QStringLiteral("  JOIN produtos_estoque AS s ON (s.idProduto = c.idComponente)"));
    // A product without a group has a NULL g.tipo after the LEFT JOIN. Without COALESCE the
    // comparison with "S" would be NULL and the component would drop out of the check.
    for (const char *linha : {"  JOIN produtos AS p ON (p.idProduto = c.idComponente)",
                              "  LEFT JOIN grupo_produtos AS g ON (g.idGrupoProduto = p.idGrupoProduto)", "WHERE",
                              "  c.idComposto = :idComposto", "  AND COALESCE(g.tipo, \"\") <> \"S\"",
                              "  AND COALESCE(s.estoque, 0) - c.qtde * :quantidade < 0", "ORDER BY c.idComponente"})
        query.SQL.Add(QString::fromLatin1(linha));
    query.ParamByName(QStringLiteral("quantidade")).AsCurrency = Quantidade;
    query.ParamByName(QStringLiteral("idComposto")).AsInt64 = StrToInt64(IdComposto);
    if (MultiEstoque) query.ParamByName(QStringLiteral("idEstoque")).AsInteger = StrToInt(IdEstoque);
    query.Open();
    if (query.IsEmpty()) return TReturnBoolean::Sucesso(true, QStringLiteral("Componentes.:"));
    QString falta = QStringLiteral("Componentes.:");
    for (; !query.Eof(); query.Next())
        falta += QStringLiteral("\r\n   Produto [") + query.FieldByName(QStringLiteral("idProduto")).AsString() +
                     QStringLiteral("] ") + query.FieldByName(QStringLiteral("nome")).AsString() + QStringLiteral(" em ") +
                     DecimalGeral(query.FieldByName(QStringLiteral("falta")).AsString());
    return TReturnBoolean::Falha(falta, false);
}

// Works out the stock from the movements instead of reading a stored balance. A missing id or date
// is a failure, but an id with no product row succeeds with zero.
TReturnCurreny TEstoque::GetEstoque(qint64 aIdProduto, TDateTime aData) const
{
    if (aIdProduto <= 0) return TReturnCurreny::Falha(QStringLiteral("Informe a id do Produto"));
    if (aData.IsZero()) return TReturnCurreny::Falha(QStringLiteral("Informe a data limite do cálculo do estoque"));
    // Movements count up to the midnight that starts the day; a movement without its own time
    // takes the issue time.
    const char *momento = "ADDTIME(m.dtMovimentacao, COALESCE(m.hrMovimentacao, COALESCE(m.hrEmissao, 0))) < :limite";
    TFDQuery query(fConector);
    // Items of mode "E" add and those of other modes subtract. Both sums sit in the last argument
    // of the outer IF, so with the setting at "N" a product whose tpManufatura is not "T" gets 0
    // as its whole result.
    for (const char *linha :
         {"SELECT",
          "  IF(:calcularProducaoPropria = \"N\"",
          "     AND COALESCE(p.tpManufatura, \"\") <> \"T\", 0,",
          "    COALESCE((SELECT SUM(IF(m.modoMov = \"E\", i.qtde, -i.qtde))", "      FROM itens AS i",
          "        JOIN movimentacao AS m ON (m.idMovimentacao = i.idMovimentacao)",
          "        LEFT JOIN cfops AS cf ON (cf.codCfop = i.codCfop)", "      WHERE i.idProduto = p.idProduto",
          "        AND m.stMov = \"E\"", "        AND i.cancelado = \"N\"",
          "        AND (cf.codCfop IS NULL OR i.codCfop = \"\" OR cf.estoque = 0)"})
        query.SQL.Add(QString::fromLatin1(linha));
    query.SQL.Add(QStringLiteral("        AND ") + QLatin1String(momento) + QStringLiteral("), 0)"));
    // Quantities used as components come off the item sum: 10 in, 3 out and 2 used give 5. Each
    // sum needs its own COALESCE, since a NULL on either side would make the difference NULL. The
    // last bracket added after this part closes the outer IF.
    for (const char *linha : {"    - COALESCE((SELECT SUM(ic.qtde)", "      FROM itens_composicao AS ic",
                              "        JOIN movimentacao AS m ON (m.idMovimentacao = ic.idMovimentacao)",
                              "      WHERE ic.idProduto = p.idProduto"})
        query.SQL.Add(QString::fromLatin1(linha));
    query.SQL.Add(QStringLiteral("        AND ") + QLatin1String(momento) + QStringLiteral("), 0)) AS estoqueCalc"));
    for (const char *linha : {"FROM produtos AS p", "WHERE p.idProduto = :idProduto"}) query.SQL.Add(QString::fromLatin1(linha));
    // Compared by the server, as the stored text always was: "n" and "N " also count as "N".
    query.ParamByName(QStringLiteral("calcularProducaoPropria")).AsString = TConfigEstoque::Ler(*fConector).CalcularProducaoPropria;
    // The time is dropped and the comparison is strict: for 10 March at 15:00 the limit is 10
    // March at 00:00, so that day's movements stay out.
    query.ParamByName(QStringLiteral("limite")).AsDateTime = aData.DatePart();
    query.ParamByName(QStringLiteral("idProduto")).AsInt64 = aIdProduto;
    query.Open();
    return TReturnCurreny::Sucesso(query.IsEmpty() ? Currency() : query.FieldByName(QStringLiteral("estoqueCalc")).AsCurrency());
}
