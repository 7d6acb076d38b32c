#include "sales/Estoque.h"

#include "foundation/Configuracoes.h"
#include "platform/db/Query.h"
#include "platform/values/Convert.h"
#include "platform/values/Exception.h"

namespace {

std::unique_ptr<TEstoque> &Instancia()
{
    static std::unique_ptr<TEstoque> instancia;
    return instancia;
}

// A whole number above or at zero, as an id typed by the operator; -1 otherwise.
qint64 IdDigitado(const QString &texto)
{
    bool ok = false;
    const qint64 id = texto.trimmed().toLongLong(&ok);
    return ok && id >= 0 ? id : -1;
}

}  // namespace

TEstoque &TEstoque::GetInstance(TFDConnection &Conector)
{
    try {
        if (!Instancia()) Instancia().reset(new TEstoque(Conector));
        Instancia()->Reiniciar(Conector);
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("TEstoque.GetInstance: ") + e.Message());
    }
    return *Instancia();
}

void TEstoque::DeleteInstance()
{
    Instancia().reset();
}

void TEstoque::Reiniciar(TFDConnection &Conector)
{
    fConector = &Conector;
    ModoVenda = TModoPreco(StrToIntDef(GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ModoVenda"), 0, Conector).toString(), 0));
    IdOperacao = -1;
    IdTabelaEstoque = -1;
    IdTabelaPreco = -1;
    ExibirRestaurante = true;
    ExibirFracionados = true;
    Arredondar = false;
    MensagemProduto = true;
}

std::unique_ptr<TProdutoDto> TEstoque::GetSaida(const QString &IdProduto)
{
    switch (ModoVenda) {
    case mvVarejo:
    case mvAtacado: {
        const qint32 tabela = GegIdTabelaPreco();
        std::unique_ptr<TProdutoDto> produto = GetProduto(IdProduto, tabela);
        if (!produto->ListaPrecos.IsEmpty() && GetQtdeTabelasPreco() > 0) produto->ListaPrecos[0]->ID = tabela;
        return produto;
    }
    case mvAtacarejo: {
        // The product's own price first, then the tiers.
        std::unique_ptr<TProdutoDto> produto = GetProduto(IdProduto, 0);
        if (produto->ID > 0 && GetQtdeTabelasPreco() > 0) CarregarFaixas(*produto);
        return produto;
    }
    }
    throw Exception(QStringLiteral("Defina um modo de operação em Manutenção >> Configurações livres >> Venda >> Modo de venda."));
}

qint32 TEstoque::GegIdTabelaPreco() const
{
    if (IdTabelaPreco >= 0) return IdTabelaPreco;
    if (IdTabelaPreco == -1) {
        try {
            const qint32 padrao = StrToIntDef(
                GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("idPrecoPadraoVenda"), QString(), *fConector).toString(), 0);
            if (padrao > 0) return padrao;
        } catch (const Exception &e) {
            throw Exception(QStringLiteral("TEstoque.GegIdTabelaPreco: ") + e.Message());
        }
    }
    return 0;
}

std::unique_ptr<TProdutoDto> TEstoque::GetProduto(const QString &IdProduto, qint32 IdTabela) const
{
    auto produto = std::make_unique<TProdutoDto>(fConector);
    const qint64 id = IdDigitado(IdProduto);
    if (id < 0) return produto;

    const QString preco = QStringLiteral("COALESCE(IF(pr.valVenda <= 0, p.valVenda, pr.valVenda), p.valVenda)");
    TFDQuery query(fConector);
    query.SQL.Add(QStringLiteral("SELECT"));
    for (const char *linha :
         {"  p.idProduto", "  ,p.nome", "  ,p.un", "  ,p.referencia", "  ,g.idGrupoProduto", "  ,g.tipo",
          "  ,g.tpFracionado", "  ,g.comissaoVenda", "  ,p.pesoLiquido", "  ,p.pesoBruto", "  ,p.ncm", "  ,p.origem",
          "  ,p.cstICMS", "  ,p.pRedICMS", "  ,p.pICMS", "  ,p.pAgrICMSST", "  ,p.pRedICMSST", "  ,p.pICMSST",
          "  ,p.cstIPI", "  ,p.pIPI", "  ,p.cstPIS", "  ,p.pPIS", "  ,p.tpManufatura", "  ,p.tipoProd", "  ,p.cstCOFINS",
          "  ,p.pCOFINS", "  ,p.iat", "  ,p.valAquisicao", "  ,p.valCompra", "  ,p.custo", "  ,p.comb_cProdANP",
          "  ,p.comb_pGLP", "  ,p.comb_pGNn", "  ,p.comb_pGNi", "  ,p.comb_CODIF", "  ,p.controleNumSerie",
          "  ,p.controleLote", "  ,p.cargaBalanca", "  ,p.producaoMista", "  ,tp.comissaoVenda AS comissaoTabela"})
        query.SQL.Add(QString::fromLatin1(linha));
    query.SQL.Add(QStringLiteral("  ,") + (Arredondar ? QStringLiteral("ROUND(%1, 2)").arg(preco) : preco) + QStringLiteral(" AS preco"));
    for (const char *linha : {"FROM produtos AS p", "  LEFT JOIN grupo_produtos AS g ON (g.idGrupoProduto = p.idGrupoProduto)",
                              "  LEFT JOIN precos AS pr ON (pr.idProduto = p.idProduto AND pr.idTabelaPreco = :idTabelaPreco)",
                              "  LEFT JOIN tabela_precos AS tp ON (tp.idTabelaPreco = :idTabelaPreco)", "WHERE",
                              "  p.idProduto = :idProduto", "  AND p.status = \"A\""})
        query.SQL.Add(QString::fromLatin1(linha));
    query.ParamByName(QStringLiteral("idTabelaPreco")).AsInteger = IdTabela;
    query.ParamByName(QStringLiteral("idProduto")).AsInt64 = id;
    query.Open();
    if (query.IsEmpty()) return produto;

    const auto campo = [&](const char *nome) -> TField & { return query.FieldByName(QLatin1String(nome)); };
    const auto marcado = [&](const char *nome) { return campo(nome).AsString() == QLatin1String("S"); };
    produto->ID = campo("idProduto").AsInt64();
    produto->nome = campo("nome").AsString();
    produto->un = campo("un").AsString();
    produto->referencia = campo("referencia").AsString();
    produto->idgrupoProduto = campo("idGrupoProduto").AsInteger();
    produto->Tipo = campo("tipo").AsString();
    produto->Fracionado = campo("tpFracionado").AsString();
    produto->Comissao = campo("comissaoVenda").AsCurrency();
    produto->pesoLiquido = campo("pesoLiquido").AsCurrency();
    produto->pesoBruto = campo("pesoBruto").AsCurrency();
    produto->ncm = campo("ncm").AsString();
    produto->Origem = campo("origem").AsString();
    produto->cstICMS = campo("cstICMS").AsString();
    produto->PercentRedICMS = campo("pRedICMS").AsCurrency();
    produto->PercentICMS = campo("pICMS").AsCurrency();
    produto->PercentAgrICMSST = campo("pAgrICMSST").AsCurrency();
    produto->PercentRedICMSST = campo("pRedICMSST").AsCurrency();
    produto->PercentICMSST = campo("pICMSST").AsCurrency();
    produto->cstIPI = campo("cstIPI").AsString();
    produto->PercentIPI = campo("pIPI").AsCurrency();
    produto->cstPIS = campo("cstPIS").AsString();
    produto->PercentPIS = campo("pPIS").AsCurrency();
    produto->Manufatura = campo("tpManufatura").AsString();
    produto->TipoProd = campo("tipoProd").AsInteger();
    produto->cstCOFINS = campo("cstCOFINS").AsString();
    produto->PercentCOFINS = campo("pCOFINS").AsCurrency();
    produto->IAT = campo("iat").AsString();
    produto->valorAquisicao = campo("valAquisicao").AsCurrency();
    produto->valorCompra = campo("valCompra").AsCurrency();
    produto->ValorCusto = campo("custo").AsCurrency();
    produto->CodigoANP = campo("comb_cProdANP").AsString();
    produto->pGLP = campo("comb_pGLP").AsCurrency();
    produto->pGNn = campo("comb_pGNn").AsCurrency();
    produto->pGNi = campo("comb_pGNi").AsCurrency();
    produto->CODIF = campo("comb_CODIF").AsString();
    produto->controleNumSerie = marcado("controleNumSerie");
    produto->controleLote = marcado("controleLote");
    produto->cargaBalanca = campo("cargaBalanca").AsString();
    produto->ProducaoMista = campo("producaoMista").AsString();

    auto base = std::make_unique<TPrecoDto>();
    base->SetValor(campo("preco").AsCurrency());
    base->PComissao = campo("comissaoTabela").AsCurrency();
    produto->ListaPrecos.Add(std::move(base));
    return produto;
}

void TEstoque::CarregarFaixas(TProdutoDto &Produto) const
{
    TFDQuery query(fConector);
    for (const char *linha : {"SELECT", "  p.idTabelaPreco", "  ,tp.nome", "  ,tp.descricao", "  ,tp.comissaoVenda"})
        query.SQL.Add(QString::fromLatin1(linha));
    query.SQL.Add(Arredondar ? QStringLiteral("  ,ROUND(p.valVenda, 2) AS ValorVenda") : QStringLiteral("  ,p.valVenda AS ValorVenda"));
    for (const char *linha : {"  ,p.qtde", "FROM precos AS p", "  JOIN tabela_precos AS tp ON (tp.idTabelaPreco = p.idTabelaPreco)",
                              "WHERE", "  p.idProduto = :idProduto", "ORDER BY p.qtde"})
        query.SQL.Add(QString::fromLatin1(linha));
    query.ParamByName(QStringLiteral("idProduto")).AsInt64 = Produto.ID;
    query.Open();
    for (; !query.Eof(); query.Next()) {
        auto faixa = std::make_unique<TPrecoDto>();
        faixa->PComissao = query.FieldByName(QStringLiteral("comissaoVenda")).AsCurrency();
        faixa->Descricao = query.FieldByName(QStringLiteral("descricao")).AsString();
        faixa->ID = query.FieldByName(QStringLiteral("idTabelaPreco")).AsInteger();
        faixa->Nome = query.FieldByName(QStringLiteral("nome")).AsString();
        faixa->QtdeMinima = query.FieldByName(QStringLiteral("qtde")).AsInteger();
        faixa->SetValor(query.FieldByName(QStringLiteral("ValorVenda")).AsCurrency());
        Produto.ListaPrecos.Add(std::move(faixa));
    }
}

qint32 TEstoque::GetQtdeTabelasPreco() const
{
    TFDQuery query(fConector);
    for (const char *linha : {"SELECT", "  COUNT(*) AS Qtde", "FROM tabela_precos", "WHERE", "  status = \"A\""})
        query.SQL.Add(QString::fromLatin1(linha));
    query.Open();
    return query.FieldByName(QStringLiteral("Qtde")).AsInteger();
}
