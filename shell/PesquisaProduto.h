#pragma once

#include "data/PlanoVendasDto.h"
#include "platform/values/Currency.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class TDataSet;
class TFDConnection;
class TFDMemTable;
class TIndicePesquisaProduto;
struct TPedidoBusca;

// What the product search computes without a window: its statement, the stock of a product per
// variant or per location, and the sale simulation.

// The columns a search restricted by "consultaIDNomeProdutos" looks in: a text of digits only,
// any other text.
QStringList CamposIDPesquisaProduto();
QStringList CamposNomePesquisaProduto();

// The search template: the active products of the groups offered in sales, their price in the
// table idTabela (their own price when it has none for them; 0: always their own), stock, group,
// brand and tax columns, with one condition line per searched column comparing it with "%%". A
// restricted search (Restrito) leaves the brand and group names unsearched. Alfabetica orders
// by name, the names that begin with the text ("%*%") first, and names the collation takes as
// equal by id (so that every way of reading the list gives one order); otherwise by id.
QStringList ModeloPesquisaProduto(int idTabela, bool Restrito, bool Alfabetica);
// The columns the template compares with the text, in its order.
QStringList ColunasPesquisaProduto(bool Restrito);
// The template's FROM and joins (p, g, m, pe), and the condition every listed product meets.
QStringList OrigemPesquisaProduto();
QString FiltroPesquisaProduto();
// The filled template kept to the products of Ids (none: no product) and, with Depois, to every
// product after that id as well, in the same order.
QStringList LimitarPesquisaProduto(QStringList Linhas, const std::vector<qint64> &Ids, std::optional<qint64> Depois = std::nullopt);
// The rows the list reads at once.
constexpr std::size_t kBlocoPesquisaProduto = 200;

// The ids the search of pedido (on the template ModeloPesquisaProduto gives) finds, worked out on
// the index for every column but the stock, which is read on conexao when the pattern can match a
// number. nullopt when the index cannot tell, or when more than limite products match: the
// template itself then finds its first rows as soon.
std::optional<std::vector<qint64>> IdsPesquisaProduto(TIndicePesquisaProduto &Indice, const TPedidoBusca &Pedido,
                                                      std::size_t Limite, TFDConnection &Conexao);
// The first products the search finds, the same way, in increasing order: every one of them up to
// Ate, which is set when more may follow (past about Limite of them); unset: all of them. nullopt
// when the index cannot tell.
struct TPrimeirosIds {
    std::vector<qint64> Ids;
    std::optional<qint64> Ate;
};
std::optional<TPrimeirosIds> PrimeirosIdsPesquisaProduto(TIndicePesquisaProduto &Indice, const TPedidoBusca &Pedido,
                                                         std::size_t Limite, TFDConnection &Conexao);
// What a list by id is kept to: the first block the texts find (Limite when smaller) or, when
// those lie far apart (the statement's scan after them would give its rows slowly), the first
// Limite of them.
std::optional<TPrimeirosIds> PrimeirosPorIdPesquisaProduto(TIndicePesquisaProduto &Indice, const TPedidoBusca &Pedido,
                                                           std::size_t Limite, TFDConnection &Conexao);
// Whether the statement's own scan by id gives those first products as soon as a list kept to
// them: more follow, and up to the last of them most listed products match (the empty text, a word
// most products hold). Keeping the list to them would only add work.
bool ScanPorIdAcompanha(const TIndicePesquisaProduto &Indice, const TPrimeirosIds &Primeiros);

// The name of an index of produtos on the whole name alone, which gives the products in the
// order of the alphabetical search (after the name, by id, as InnoDB keeps it); empty when the
// database has none: that order is then sorted by the server on every search.
QString IndiceNomeProdutos(TFDConnection &Conexao);

// What the search of Pedido (on a template of ModeloPesquisaProduto) reads: statements whose rows,
// one after the other, are the rows of the filled template, in its order.
// - By id, with the texts: the template kept to the first products they find
//   (PrimeirosPorIdPesquisaProduto) and to every product after the last of them (the rest as the
//   statement finds it); read through the key as it is when its own scan finds them as soon
//   (ScanPorIdAcompanha).
// - Few products matched (at most Limite, found on Indice): the template kept to their ids.
// - Alphabetical order with the name index (IndiceNome): the products without a name (by id),
//   those whose name begins with the text, then the others, each part read in the name index's
//   order, so no part waits for a sort of everything it lists; a part the texts show to hold
//   few products (the names that begin with the text: at most Limite; the others: at most ten
//   times that) is kept to their ids instead, as a name index scan would look long for them.
//   Without the texts only the empty text goes this way (every name begins with it).
// - Otherwise the filled template as it is.
// Indice may be null (texts not read); texts found stale are not used (TextosVencidos).
struct TPlanoPesquisa {
    std::vector<QStringList> Partes;
    bool TextosVencidos = false;
};
TPlanoPesquisa PlanoPesquisaProduto(const TPedidoBusca &Pedido, TIndicePesquisaProduto *Indice, const QString &IndiceNome,
                                    std::size_t Limite, TFDConnection &Conexao);

// The item form's product list in name order (a template of the sale view whose rows go by
// name, those with an asterisk in it last, then by id, over the products table as
// OrigemPesquisaProduto names it).
bool ListaProdutosPorNome(const QStringList &Modelo);
// Its statements read a part at a time through the name index (IndiceNome), so no part waits for
// a sort of everything it lists: the products without a name (by id), the names without an
// asterisk, then those with one; their rows one after the other are the filled template's.
std::vector<QStringList> PartesListaProdutosPorNome(const TPedidoBusca &Pedido, const QString &IndiceNome);

// The window's lists: the sale plans ("[id] nome", by id) and the active price tables, after
// the line of the products' own prices ("- Padrão").
QStringList PlanosPesquisaProduto(TFDConnection &Conexao);
QStringList TabelasPesquisaProduto(TFDConnection &Conexao);

// The search's own sessions read only: AfterConnect of each.
void SessaoSomenteLeitura(TFDConnection &Sessao);

// Whether the product shows the grid of its stock per location or per variant.
bool MostrarEstoqueDetalhado(bool MultiEstoque, int TipoProd);
// That grid's rows for the product, in a table of their own: with several stock locations a
// product without variants has a row per location ("Estoque", "Quantidade"), one with variants
// a row per location ("Estoque/Grade") with a column per variant; in one location a product with
// variants has one row ("Grade" = "Qtde") with a column per variant. Variant columns are named
// "G" + the variant's id and labelled with its name, which may repeat; a variant a location
// lacks shows 0. Nothing is read for a product that shows no such grid: nullptr.
std::unique_ptr<TFDMemTable> CarregarEstoqueDetalhado(TFDConnection &Conector, qint64 IdProduto, bool MultiEstoque,
                                                      int TipoProd);

// A sale of one product simulated under a plan.
struct TEntradaSimulacao {
    Currency Preco;
    Currency Qtde;
    Currency VEntrada;     // the entry typed
    Currency PDesconto;
    Currency PAcrescimo;
    bool EntradaMenor = false;  // an entry below the plan's minimum was released
    TPlanoVendasDto Plano;
};
struct TSimulacaoVenda {
    Currency Total;       // price x quantity
    Currency ValorTotal;  // the net: total + surcharge - discount
    Currency VDesconto, VAcrescimo;
    Currency VEntrada;    // four places
    Currency PEntrada;    // of the net, three places
    qint32 QtdeParcelas = 0;
    Currency VParcela;    // 0 without instalments
    Currency ValorMin;    // net - the plan's largest discount
    Currency ValorMax;    // net + the plan's largest surcharge
};
// Amounts to two places (ABNT rounding, through TCalculo) where the simulation rounds. Without a
// total (price or quantity 0) there is nothing to simulate: nullopt. A net of 0 (a discount of
// the whole total) throws EZeroDivide, so the caller leaves its fields as they are.
std::optional<TSimulacaoVenda> CalcularSimulacao(const TEntradaSimulacao &e);
