#include "shell/IndiceGuardado.h"

#include "foundation/BuscaSQL.h"
#include "platform/db/Connection.h"
#include "shell/IndicePesquisaProduto.h"
#include "shell/PesquisaProduto.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <chrono>

TIndiceGuardado &IndiceGuardado()
{
    static TIndiceGuardado guardado;
    return guardado;
}

QString BancoDoIndice(const TFDConnectionDefParams &p)
{
    return p.Value(QStringLiteral("Server")) + QLatin1Char(':') + p.Value(QStringLiteral("Port")) + QLatin1Char('/') +
           p.Value(QStringLiteral("Database"));
}

std::shared_ptr<TIndicePesquisaProduto> IndiceGuardadoDe(const TFDConnectionDefParams &Parametros)
{
    const TIndiceGuardado &g = IndiceGuardado();
    return g.Indice && g.Banco == BancoDoIndice(Parametros) ? g.Indice : nullptr;
}

void EsquecerIndice(const std::shared_ptr<TIndicePesquisaProduto> &Indice)
{
    if (IndiceGuardado().Indice == Indice) IndiceGuardado().Indice.reset();
}

void TCargaIndice::Iniciar(const TFDConnectionDefParams &Parametros, QObject *Contexto,
                           std::function<void(std::shared_ptr<TIndicePesquisaProduto>)> Pronto)
{
    if (fCarregando) return;
    if (fCarga.joinable()) fCarga.join();
    fCarregando = true;
    fCancelar = false;
    const QString banco = BancoDoIndice(Parametros);
    fCarga = std::thread([this, Parametros, banco, Contexto, Pronto = std::move(Pronto)] {
        std::shared_ptr<TIndicePesquisaProduto> indice;
        try {
            TFDConnection sessao;
            sessao.SetName(QStringLiteral("FDConnectionIndicePesquisa"));
            sessao.Params() = Parametros;
            sessao.AfterConnect = SessaoSomenteLeitura;
            sessao.Open();
            // A change that recent is let settle first (see TIndicePesquisaProduto).
            for (int espera = TIndicePesquisaProduto::EsperaAntesDeCarregar(sessao) * 10; espera > 0 && !fCancelar; --espera)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            indice = TIndicePesquisaProduto::Carregar(sessao, fCancelar);
            sessao.Close();
        } catch (...) {
            // Without the texts every search runs the statement as written.
        }
        QMetaObject::invokeMethod(Contexto, [this, indice, banco, Pronto] {
            fCarregando = false;
            if (indice) IndiceGuardado() = {banco, indice};
            if (Pronto) Pronto(indice);
        }, Qt::QueuedConnection);
    });
}

void TCargaIndice::Parar()
{
    fCancelar = true;
    if (fCarga.joinable()) fCarga.join();
    fCarregando = false;
}

namespace {

// Every name matches the search's pattern: the name index holds the listed products close
// together, whatever the other conditions.
bool TodosOsNomes(const TPedidoBusca &Pedido)
{
    const QString marcador = QStringLiteral("p.nome LIKE \"%%\"");
    for (const QString &linha : Pedido.Modelo)
        if (linha.contains(marcador)) {
            const QString padrao = PadraoDaLinha(Pedido, linha);
            return padrao.count(QLatin1Char('%')) == padrao.size();
        }
    return false;
}

}  // namespace

std::optional<std::vector<QStringList>> RestringirListaProdutos(const TPedidoBusca &Pedido, const QStringList &Linhas,
                                                                TFDConnection &Conexao, TCargaIndice &Carga, std::size_t Limite)
{
    // Only a template the texts can answer: every searched column one they hold, the products the
    // search lists among its conditions, its order last (the ids go before it).
    const QStringList colunas = ColunasPesquisaProduto(false);
    const QString marcador = QStringLiteral(" LIKE \"%%\"");
    bool listados = false;
    for (const QString &linha : Pedido.Modelo) {
        if (linha.contains(QLatin1String("g.SubTipo IN"))) listados = true;
        if (linha.contains(marcador) &&
            std::none_of(colunas.begin(), colunas.end(), [&](const QString &c) { return linha.contains(c + marcador); }))
            return std::nullopt;
    }
    if (!listados || Linhas.isEmpty() || !Linhas.last().trimmed().startsWith(QLatin1String("ORDER BY"))) return std::nullopt;
    const bool porId = Linhas.last().trimmed() == QLatin1String("ORDER BY p.idProduto");
    // In name order, many products: the name index gives them a part at a time, in that order (a
    // list of ten rows takes its lines as filled).
    const auto pelasPartes = [&]() -> std::optional<std::vector<QStringList>> {
        if (porId || Pedido.Limitado || !ListaProdutosPorNome(Pedido.Modelo)) return std::nullopt;
        const QString nome = IndiceNomeProdutos(Conexao);
        if (nome.isEmpty()) return std::nullopt;
        return PartesListaProdutosPorNome(Pedido, nome);
    };
    try {
        const std::shared_ptr<TIndicePesquisaProduto> indice = IndiceGuardadoDe(Conexao.Params());
        if (!indice) {
            Carga.Iniciar(Conexao.Params(), QCoreApplication::instance());
            // Nothing else tells how far apart in the name index the matches lie.
            return TodosOsNomes(Pedido) ? pelasPartes() : std::nullopt;
        }
        // By id the first block the texts find, then the statement's own scan after the last of
        // them; in another order all of few.
        std::optional<TPrimeirosIds> primeiros =
            porId ? PrimeirosPorIdPesquisaProduto(*indice, Pedido, Limite, Conexao)
                  : PrimeirosIdsPesquisaProduto(*indice, Pedido, Limite, Conexao);
        if (!primeiros) return TodosOsNomes(Pedido) ? pelasPartes() : std::nullopt;
        if (porId && ScanPorIdAcompanha(*indice, *primeiros)) return std::nullopt;
        if (!porId && (primeiros->Ate || primeiros->Ids.size() > Limite)) return pelasPartes();
        if (!indice->Atual(Conexao)) {
            EsquecerIndice(indice);
            Carga.Iniciar(Conexao.Params(), QCoreApplication::instance());
            return std::nullopt;
        }
        return std::vector<QStringList>{LimitarPesquisaProduto(Linhas, primeiros->Ids, primeiros->Ate)};
    } catch (const std::exception &) {
        // The statement as written finds the same rows.
        return std::nullopt;
    }
}
