// The stock check that precedes a finalisation.
#include "sales/Venda.h"

#include "data/VendaDto.h"
#include "foundation/ConfigEstoque.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/MotivoFalha.h"
#include "foundation/Sessao.h"
#include "platform/db/Query.h"
#include "platform/values/Exception.h"
#include "sales/Estoque.h"

#include <QStringList>
#include <algorithm>
#include <map>

namespace {

// The quantity of one product (per stock location when there are several) over the active lines.
struct TAgregado {
    // With stock per location the pair of IdProduto and IdEstoque identifies an entry; otherwise
    // IdProduto alone does.
    qint64 IdProduto = 0;
    // Number of the first active line met for this product, kept only so that the refusal can cite
    // a line; later lines add their quantity and not their number.
    qint32 IdItem = 0;
    QString Tipo;
    // Without stock per location this is just the location of the first line, and the reading of
    // the levels ignores it.
    qint32 IdEstoque = 0;
    Currency Qtde;
};

struct TProdutoEstoque {
    QString Nome;
    QString TpManufatura;
    QString ProducaoMista;
    Currency Estoque;
};

// Entries keep the order in which the products first appear, so the refusal falls on the earliest
// one that fails. Lines of 2 and 3 units of one product give one entry of 5; with multiEstoque and
// two different locations they stay as 2 and 3.
std::vector<TAgregado> Agregar(const TVendaDto &venda, bool multiEstoque)
{
    std::vector<TAgregado> agregados;
    for (const TItemVendaDto *linha : venda.Itens) {
        if (linha->Cancelado == QLatin1String("S")) continue;
        // Each location keeps its own stock: lines of one product in two locations are two
        // demands.
        auto it = std::find_if(agregados.begin(), agregados.end(), [&](const TAgregado &a) {
            return a.IdProduto == linha->IdProduto && (!multiEstoque || a.IdEstoque == linha->IdEstoque);
        });
        if (it == agregados.end())
            agregados.push_back({linha->IdProduto, linha->IdItem, linha->Tipo, linha->IdEstoque, linha->Qtde});
        else
            it->Qtde += linha->Qtde;
    }
    return agregados;
}

// Closes the query after reading, so that the caller can set another location and open the same
// statement again.
std::map<qint64, TProdutoEstoque> Ler(TFDQuery &q)
{
    std::map<qint64, TProdutoEstoque> produtos;
    for (q.Open(); !q.Eof(); q.Next())
        produtos[q.FieldByName(QStringLiteral("idProduto")).AsInt64()] = {
            q.FieldByName(QStringLiteral("nome")).AsString(), q.FieldByName(QStringLiteral("tpManufatura")).AsString(),
            q.FieldByName(QStringLiteral("producaoMista")).AsString(), q.FieldByName(QStringLiteral("estoque")).AsCurrency()};
    q.Close();
    return produtos;
}

}  // namespace

// Answers through the result: success when nothing blocks the sale, otherwise a failure whose
// message names the first product refused. The check stops there, so further shortages show up
// only on the next attempt.
TReturnBoolean TVenda::VerificarEstoque()
{
    // Starts as a failure, so that the catch only has to fill in the message.
    auto r = TReturnBoolean::Falha(QString());
    try {
        if (!TConfigInfoGeral::Ler(*fConector).BloquearEstoqueNegativo) {
            return TReturnBoolean::Sucesso(true);
        }
        const TConfigEstoque producao = TConfigEstoque::Ler(*fConector);
        const bool calcular = producao.CalculaProducaoPropria();
        const bool modulo = producao.ComModuloProducao();
        const bool multi = fSessao.MultiEstoque;
        const std::vector<TAgregado> agregados = Agregar(Registro(), multi);
        if (agregados.empty()) {
            return TReturnBoolean::Sucesso(true);
        }
        QStringList ids;
        // The ids are integers, so they go straight into the SQL text. A product sold from two
        // locations appears twice, which makes no difference to IN.
        for (const TAgregado &a : agregados) ids << QString::number(a.IdProduto);
        TFDQuery q(fConector);
        q.SQL.Add(QStringLiteral("SELECT p.idProduto, p.nome, p.tpManufatura, p.producaoMista, e.estoque"));
        q.SQL.Add(QStringLiteral("FROM produtos AS p"));
        // The location is tested in the ON clause, not in the WHERE. A product without a row at
        // that location thus still comes back, where a WHERE would drop it and the loop below
        // would pass over it.
        q.SQL.Add(multi ? QStringLiteral("  LEFT JOIN estoque_multiplo AS e ON (e.idProduto = p.idProduto AND e.idEstoque = :idEstoque)")
                        : QStringLiteral("  LEFT JOIN produtos_estoque AS e ON (e.idProduto = p.idProduto)"));
        q.SQL.Add(QStringLiteral("WHERE p.idProduto IN (") + ids.join(QStringLiteral(", ")) + QLatin1Char(')'));
        // The levels of every product, read once per stock location the lines use.
        std::map<qint32, std::map<qint64, TProdutoEstoque>> porLocal;
        const auto niveis = [&](qint32 idEstoque) -> const std::map<qint64, TProdutoEstoque> & {
            // Without stock per location every call shares key 0, so the query runs once. With it,
            // entries at locations 1, 2 and 1 cause two reads, as the third finds its map filled.
            const auto [local, novo] = porLocal.try_emplace(multi ? idEstoque : 0);
            if (novo) {
                if (multi) q.ParamByName(QStringLiteral("idEstoque")).AsInteger = idEstoque;
                local->second = Ler(q);
            }
            return local->second;
        };

        for (const TAgregado &a : agregados) {
            if (a.Tipo == QLatin1String("S")) continue;
            const std::map<qint64, TProdutoEstoque> &produtos = niveis(a.IdEstoque);
            const auto achado = produtos.find(a.IdProduto);
            if (achado == produtos.end()) continue;
            const TProdutoEstoque &p = achado->second;
            const TRegraEstoque regra = RegraEstoque(p.TpManufatura, p.ProducaoMista, calcular, modulo);
            const QString linha = QStringLiteral("%1 produto [%2] %3").arg(a.IdItem).arg(a.IdProduto).arg(p.Nome);
            // Selling exactly what is left passes: 5 against a stock of 5 goes through, while 7 is
            // refused with an excess of 2.
            if (regra.Saldo && a.Qtde > p.Estoque)
                throw Exception(QStringLiteral("A venda ultrapassou o estoque do item ") + linha + QStringLiteral(" em ") +
                                (a.Qtde - p.Estoque).toString());
            if (regra.Composicao) {
                // The whole quantity of the entry is checked, not that of each line, so two lines
                // cannot each pass on the same materials. Without stock per location the location
                // is given as 1.
                const TReturnBoolean composicao = VerificarComposicao(QString::number(a.IdProduto),
                                                                      multi ? QString::number(a.IdEstoque) : QStringLiteral("1"),
                                                                      a.Qtde, multi, *fConector);
                if (composicao.HasError || !composicao.Value)
                    throw Exception(QStringLiteral("A venda ultrapassou a quantidade de composto da materia prima do item ") + linha +
                                    QLatin1Char('\r') + composicao.Mensage);
            }
        }
        r = TReturnBoolean::Sucesso(true);
    } catch (const Exception &e) {
        r.Mensage = MotivoDaFalha(e);
    }
    return r;
}
