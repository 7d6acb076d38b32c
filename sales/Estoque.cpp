/*
 * Prepares the product lookups of sales and goods entry and decides which prices a product
 * carries. Reiniciar puts the service at its start values and refreshes the cached settings when
 * they are stale; it must run before any lookup, and the constructor sees to that. A lookup first
 * settles the stock location, and for retail and wholesale the price table, then has GetProduto
 * fetch the record, and last applies the promotion or the quantity tiers. Throughout, -1 as an id
 * means that nothing was chosen and ends the lookup, while price table 0 means the product's own
 * price.
 */
#include "sales/Estoque.h"

#include "foundation/ConfigEstoque.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/ConfigVendas.h"
#include "foundation/Configuracoes.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/values/Convert.h"
#include "platform/values/Exception.h"

namespace {

// How long the settings read serve the resets that follow.
constexpr qint64 kValidadeConfiguracaoSegundos = 60;

// The price table last chosen in the picker during this run; the picker starts on it.
int &TabelaLembrada()
{
    static int tabela = 0;
    return tabela;
}

}  // namespace

// Shares Reiniciar with later resets, so a new service and a reset one start alike.
// fConfigConector is still null here, so the settings are read on this first pass.
TEstoque::TEstoque(QObject *AOwner, TFDConnection &Conector, const TSessao &Sessao, TEstoqueJanelas *Janelas)
    : fConector(&Conector), fJanelas(Janelas)
{
    try {
        Reiniciar(AOwner, Conector, Sessao);
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("TEstoque.GetInstance: "), e);
    }
}

std::unique_ptr<TEstoque> TEstoque::GetInstance(QObject *AOwner, TFDConnection &Conector, const TSessao &Sessao,
                                                TEstoqueJanelas *Janelas)
{
    return std::make_unique<TEstoque>(AOwner, Conector, Sessao, Janelas);
}

// Reads the session live through the stored pointer, so the session must outlive the service.
bool TEstoque::MultiEstoque() const { return fSessao->MultiEstoque; }

void TEstoque::Reiniciar(QObject *AOwner, TFDConnection &Conector, const TSessao &Sessao)
{
    fOwner = AOwner;
    // Must come before LerConfiguracao, which queries through fConector.
    fConector = &Conector;
    fSessao = &Sessao;
    // One clock reading serves both the age of the settings and the promotions, so both are judged
    // at the same moment.
    const QDateTime momento = Clock::Now();
    const qint64 agora = momento.toMSecsSinceEpoch();
    if (ConfiguracaoVencida(Conector, agora)) LerConfiguracao(agora);
    ModoVenda = fConfig.ModoVenda;
    IdTabelaEstoque = -1;
    IdTabelaPreco = -1;
    IdOperacao = -1;
    fManufatura = tmTodos;
    ExibirFracionados = true;
    ExibirRestaurante = true;
    Arredondar = false;
    MensagemProduto = true;
    fPromocao.GetPromocao(Conector, momento);
}

// The settings stay valid for 60 * 1000 ms: read at 1,000,000, they still serve at 1,059,999 and
// are stale at 1,060,000. A time before the last read means the clock was set back, and counts as
// stale too; otherwise the old settings could serve far longer than a minute.
bool TEstoque::ConfiguracaoVencida(const TFDConnection &Conector, qint64 agora) const
{
    return fConfigConector != &Conector || fConfigGeracao != GeracaoConfig() || agora < fConfigLida ||
           agora - fConfigLida >= kValidadeConfiguracaoSegundos * 1000;
}

// Every setting a lookup consults, and the number of active price tables, are read in one
// statement, instead of a statement for each at every lookup.
void TEstoque::LerConfiguracao(qint64 agora)
{
    TConfigInfoGeral geral;
    TConfigVendas vendas;
    TConfigEstoque producao;
    const TGrupoConfig grupos[] = {geral.Chaves(), vendas.Chaves(), producao.Chaves()};
    QList<TConfigPedida> pedidas;
    for (const TGrupoConfig &g : grupos) pedidas += g.Pedidas();
    TFDQuery query(fConector);
    query.SQL.Add(GetConfigsSQL(pedidas));
    // COUNT without GROUP BY yields a row even when no table is active, so the Locate below has
    // its "#" row to find. The column names grupo and valor come from the first SELECT of the
    // union.
    query.SQL.Add(QStringLiteral("UNION ALL SELECT \"#\", \"TABELAS\", COUNT(*) FROM tabela_precos WHERE status = \"A\""));
    query.Open();
    const QList<Variant> v = ValoresConfig(pedidas, query);
    qsizetype inicio = 0;
    // Hands each group its own slice of the values. This works only because pedidas was filled in
    // the same order of grupos: with groups of 4, 1 and 2 keys, the slices start at 0, 4 and 5.
    for (const TGrupoConfig &g : grupos) {
        g.Atribuir(v.mid(inicio, g.Pedidas().size()));
        inicio += g.Pedidas().size();
    }
    // The number is cast unchecked; one outside the three modes is kept and makes GetSaida raise.
    fConfig.ModoVenda = TModoPreco(geral.ModoVenda);
    fConfig.EstoquePadrao = geral.IdEstoquePadraoVenda;
    fConfig.PrecoPadrao = geral.IdPrecoPadraoVenda;
    fConfig.PriorizarPromocao = geral.PriorizarPromocao;
    fConfig.OrdemAlfabetica = geral.ConsultaOrdemAlfabetica;
    fConfig.OtimizarLista = geral.OtimizarListaProdutos;
    fConfig.BloquearEstoqueNegativo = geral.BloquearEstoqueNegativo;
    fConfig.ConsultaIDNome = vendas.ConsultaIDNomeProdutos;
    fConfig.CalcularProducaoPropria = producao.CalculaProducaoPropria();
    fConfig.ModuloProducao = producao.ComModuloProducao();
    query.Locate(QStringLiteral("grupo"), Variant(QStringLiteral("#")));
    fConfig.QtdeTabelasPreco = query.FieldByName(QStringLiteral("valor")).AsInteger();
    // Stamped last, so a read that fails midway is not taken for a fresh one.
    fConfigLida = agora;
    fConfigConector = fConector;
    fConfigGeracao = GeracaoConfig();
}

// Tries in turn the location already chosen, the settings' default, the only active location and
// the picker. An empty or non-numeric default becomes 0 and is passed over. Only the picker's
// answer is kept in IdTabelaEstoque, so a cancelled picker opens again at the next lookup.
qint32 TEstoque::GetIdTabelaEstoque()
{
    if (IdTabelaEstoque != -1) return IdTabelaEstoque;
    const qint32 padrao = StrToIntDef(fConfig.EstoquePadrao, 0);
    if (padrao > 0) return padrao;

    // A single active location is taken without asking, and not kept: the next lookup looks again.
    TFDQuery locais(fConector);
    // Two rows are enough to tell a single location from several.
    locais.SQL.Add(QStringLiteral("SELECT idEstoque FROM estoque WHERE status = \"A\" LIMIT 2"));
    locais.Open();
    if (locais.RecordCount() == 1) return locais.FieldByName(QStringLiteral("idEstoque")).AsInteger();
    locais.Close();

    const int escolhido = fJanelas ? fJanelas->EscolherEstoque(fOwner, *fConector) : -1;
    if (escolhido != -1) IdTabelaEstoque = escolhido;
    return escolhido;
}

// With IdTabelaPreco at -1, a default of "3" gives table 3, "0" gives no table, and an empty one
// goes on to the picker. At -2 the default is skipped. A choice replaces the -1 or -2, so the
// operator is not asked again until the property changes or Reiniciar runs; a cancel leaves it as
// it was.
qint32 TEstoque::GegIdTabelaPreco()
{
    try {
        if (IdTabelaPreco != -1 && IdTabelaPreco != -2) return IdTabelaPreco;
        if (IdTabelaPreco == -1) {
            // A number above 0 is the table, "0" no table; anything else leaves it to the operator.
            const qint32 padrao = StrToIntDef(fConfig.PrecoPadrao, -1);
            if (padrao >= 0) return padrao;
        }
        if (fConfig.QtdeTabelasPreco == 0) return 0;  // the picker would list nothing
        const int escolhida = fJanelas ? fJanelas->EscolherTabelaPreco(fOwner, *fConector, TabelaLembrada()) : -1;
        if (escolhida != -1) {
            IdTabelaPreco = escolhida;
            TabelaLembrada() = escolhida;
        }
        return escolhida;
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("TEstoque.GegIdTabelaPreco: "), e);
    }
}

std::unique_ptr<TProdutoDto> TEstoque::GetSaida(const QString &IdProduto)
{
    // Follows the public ModoVenda, which a caller may have changed since the reset, not the
    // cached setting.
    switch (ModoVenda) {
    case mvVarejo:
    case mvAtacado:
        return GetSaidaVarejo(IdProduto);
    case mvAtacarejo:
        return GetSaidaAtacarejo(IdProduto);
    }
    throw Exception(QStringLiteral("Defina um modo de operação em Manutenção >> Configurações livres >> Venda >> Modo de venda."));
}

// Touches the product only when a promotion holds; on false the list is intact and the callers go
// on with the normal prices. The id check keeps out the empty record of a lookup that found
// nothing.
bool TEstoque::AplicarPromocao(TProdutoDto &Produto)
{
    if (Produto.ID <= 0 || !fPromocao.VerificarPromocao(Produto.ID)) return false;
    auto preco = std::make_unique<TPrecoDto>();
    preco->SetValor(fPromocao.ValorVenda());
    preco->QtdeMinima = 0;
    Produto.ListaPrecos.Clear();
    Produto.ListaPrecos.Add(std::move(preco));
    Produto.promocional = QStringLiteral("S");
    return true;
}

std::unique_ptr<TProdutoDto> TEstoque::GetSaidaVarejo(const QString &IdProduto)
{
    const qint32 estoque = GetIdTabelaEstoque();
    if (estoque == -1) return std::make_unique<TProdutoDto>(fConector);
    const qint32 tabela = GegIdTabelaPreco();
    if (tabela == -1) return std::make_unique<TProdutoDto>(fConector);

    std::unique_ptr<TProdutoDto> produto = GetProduto(true, estoque, tabela, IdProduto, true, true);
    produto->IdEstoque = estoque;
    // The promotion is looked up only where it can change the price.
    const bool precoDaTabela = !produto->ListaPrecos.IsEmpty() && fConfig.QtdeTabelasPreco > 0;
    // A table price stands unless the settings put promotions first. With priority on, the
    // promotion is tried and the table price remains if there is none; without a table price, the
    // promotion is tried whatever the setting.
    if (!(precoDaTabela && !fConfig.PriorizarPromocao) && AplicarPromocao(*produto)) return produto;
    // Preencher fills in the price but not the table it came from.
    if (precoDaTabela) produto->ListaPrecos[0]->ID = tabela;
    return produto;
}

// Never asks for a price table, since the tiers of all tables are loaded together.
std::unique_ptr<TProdutoDto> TEstoque::GetSaidaAtacarejo(const QString &IdProduto)
{
    const qint32 estoque = GetIdTabelaEstoque();
    if (estoque == -1) return std::make_unique<TProdutoDto>(fConector);

    // The product's own price (table 0) stays first, the tiers follow it.
    std::unique_ptr<TProdutoDto> produto = GetProduto(true, estoque, 0, IdProduto, true, true);
    produto->IdEstoque = estoque;
    // CarregarFaixas writes this id into its query, so an empty record must leave here.
    if (produto->ID <= 0) return produto;
    const bool faixas = fConfig.QtdeTabelasPreco > 0;
    if (faixas && !fConfig.PriorizarPromocao) {
        CarregarFaixas(*produto);
        // GetProduto put exactly one price in the list, so a count of 1 means no tier was added
        // and the promotion may replace the product's own price.
        if (produto->ListaPrecos.Count() == 1) AplicarPromocao(*produto);  // no tier rows
        return produto;
    }
    // With priority on, a promotion that holds leaves its price alone in the list, and the tiers
    // are not even read.
    if (!AplicarPromocao(*produto) && faixas) CarregarFaixas(*produto);
    return produto;
}

// Appends to the list without clearing it, so the product's own price must already be there to
// stay first.
void TEstoque::CarregarFaixas(TProdutoDto &Produto) const
{
    TFDQuery query(fConector);
    for (const char *linha : {"SELECT", "  p.idTabelaPreco", "  ,tp.nome", "  ,tp.descricao", "  ,tp.comissaoVenda"})
        query.SQL.Add(QString::fromLatin1(linha));
    query.SQL.Add(Arredondar ? QStringLiteral("  ,ROUND(p.valVenda, 2) AS ValorVenda") : QStringLiteral("  ,p.valVenda AS ValorVenda"));
    for (const char *linha : {"  ,p.qtde", "FROM precos AS p", "  JOIN tabela_precos AS tp ON (tp.idTabelaPreco = p.idTabelaPreco)",
                              "WHERE"})
        query.SQL.Add(QString::fromLatin1(linha));
    // The id the lookup read is written into the statement, which then needs no prepare.
    query.SQL.Add(QStringLiteral("  p.idProduto = %1").arg(Produto.ID));
    query.SQL.Add(QStringLiteral("ORDER BY p.qtde"));
    query.Open();
    // The fields are looked up once and follow the cursor, giving the current row's values at each
    // pass of the loop.
    const TField &comissao = query.FieldByName(QStringLiteral("comissaoVenda"));
    const TField &descricao = query.FieldByName(QStringLiteral("descricao"));
    const TField &tabela = query.FieldByName(QStringLiteral("idTabelaPreco"));
    const TField &nome = query.FieldByName(QStringLiteral("nome"));
    const TField &qtde = query.FieldByName(QStringLiteral("qtde"));
    const TField &valor = query.FieldByName(QStringLiteral("ValorVenda"));
    for (; !query.Eof(); query.Next()) {
        auto faixa = std::make_unique<TPrecoDto>();
        faixa->PComissao = comissao.AsCurrency();
        faixa->Descricao = descricao.AsString();
        faixa->ID = tabela.AsInteger();
        faixa->Nome = nome.AsString();
        faixa->QtdeMinima = qtde.AsInteger();
        faixa->SetValor(valor.AsCurrency());
        // A row without a price (as the line would take it) is no tier: in the other modes it
        // stands for the product's own price, and as a tier it would sell the product for nothing.
        if (faixa->Valor() <= Currency()) continue;
        Produto.ListaPrecos.Add(std::move(faixa));
    }
}

// Unlike GetSaida, gives nullptr instead of an empty record, also when no product was found or
// picked. Neither price tables nor promotions play a part.
std::unique_ptr<TProdutoDto> TEstoque::GetEntrada(const QString &IdProduto)
{
    const qint32 estoque = GetIdTabelaEstoque();
    if (estoque == -1) return nullptr;
    std::unique_ptr<TProdutoDto> produto = GetProduto(false, estoque, 0, IdProduto, true, false);
    if (produto->ID <= 0) return nullptr;
    produto->IdEstoque = estoque;
    return produto;
}
