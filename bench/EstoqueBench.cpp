// Quick entries "qty*code" resolved to a priced sale line on a catalogue of 100,000 products,
// through the stock service (GetInstance, GetSaida, the price for the quantity and the stock
// rule of the line) and, alternately, through the fewest direct statements of the client library
// that read the same data (the product row with its stock and promotion, then its tiers), with
// prices and results compared. Prints both medians and their ratio (goal: at most 1.5).
//
// Server from NERP_BENCH_DB_HOST, _PORT, _USER and _PASSWORD; the catalogue is made in a fresh
// database from db/schema and dropped at the end.

#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "sales/Estoque.h"
#include "bench/Catalogo.h"
#include "bench/Medicao.h"
#include "test_support/TestDatabase.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <mysql.h>
#include <vector>

namespace {

constexpr int kAquecimento = 300;
constexpr int kAmostras = 3000;

struct TEntrada {
    Currency qtde;
    QString codigo;
};

// Random ids, bar codes and extra bar codes, with quantities from 1 to 60.
std::vector<TEntrada> Entradas(int quantas)
{
    QRandomGenerator sorte(18);
    std::vector<TEntrada> entradas;
    for (int i = 0; i < quantas; ++i) {
        const int id = 1 + int(sorte.bounded(kProdutosCatalogo));
        const Currency qtde = Currency::fromInt(1 + sorte.bounded(60));
        QString codigo;
        switch (sorte.bounded(3)) {
        case 0: codigo = QString::number(id); break;
        case 1: codigo = QStringLiteral("789%1").arg(id, 10, 10, QLatin1Char('0')); break;
        default: codigo = QStringLiteral("200%1").arg(id - id % 2 + (id % 2 == 0 ? 0 : 2), 10, 10, QLatin1Char('0')); break;
        }
        entradas.push_back({qtde, codigo});
    }
    return entradas;
}

// The stock service, as the order form's quick entry uses it: the form's own service, reset
// before each entry.
Currency PelaConsulta(TEstoque &estoque, TFDConnection &conexao, const TEntrada &e)
{
    estoque.Reiniciar(nullptr, conexao, SessaoPrograma());
    const std::unique_ptr<TProdutoDto> produto = estoque.GetSaida(e.codigo);
    const TPrecoDto *preco = produto->GetValorVenda(e.qtde);
    if (!preco) qFatal("no price for %s", qPrintable(e.codigo));
    const TReturnBoolean estoqueOk = estoque.VerificarEstoque(*produto, e.qtde);
    return estoqueOk.Value ? preco->Valor() : -preco->Valor();
}

// The same data through the client library alone: the product row (keys, stock, base price,
// taxes and the promotion that holds now) in one prepared statement with the typed code bound, as
// this project binds what an operator types, then its tiers with their tables' names and
// commissions unless the promotion prices it. The columns that the lookup list only shows are
// left out.
class TDireto {
public:
    explicit TDireto(const TestDbServer &s, const QString &banco)
    {
        fH = ConectarCliente(s, banco);
    }
    ~TDireto() { mysql_close(fH); }

    Currency Resolver(const TEntrada &e)
    {
        const char *diaSemana[] = {"segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo"};
        const QDateTime agora = Clock::Now();
        const QByteArray sql =
            "SELECT p.idProduto, p.nome, p.un, pe.estoque, p.valVenda, p.referencia, g.idGrupoProduto, g.tipo, g.tpFracionado,"
            " p.pesoLiquido, p.pesoBruto, g.comissaoVenda, p.ncm, p.origem, p.cstICMS, p.pRedICMS, p.pICMS, p.pAgrICMSST,"
            " p.pRedICMSST, p.pICMSST, p.cstIPI, p.pIPI, p.cstPIS, p.pPIS, p.tpManufatura, p.tipoProd, p.cstCOFINS, p.pCOFINS,"
            " p.iat, p.valAquisicao, p.valCompra, p.custo, p.comb_cProdANP, p.comb_pGLP, p.comb_pGNn, p.comb_pGNi, p.comb_CODIF,"
            " p.controleNumSerie, p.controleLote, p.cargaBalanca, p.producaoMista,"
            " (SELECT pi.valVenda FROM promocao_itens AS pi JOIN promocao AS pr ON (pr.idPromocao = pi.idPromocao)"
            "  WHERE pi.idProduto = p.idProduto AND ? BETWEEN pr.dtInicio AND pr.dtFIm AND ? BETWEEN pr.hrInicio AND pr.hrFim"
            "  AND pr." + QByteArray(diaSemana[agora.date().dayOfWeek() - 1]) + " = 'S' ORDER BY pr.idPromocao LIMIT 1) AS promocao"
            " FROM (SELECT idProduto FROM produtos WHERE idProduto = ? UNION SELECT idProduto FROM produtos WHERE codBarras = ?"
            " UNION SELECT idProduto FROM produtos_barras WHERE codBarras = ?) AS k"
            " JOIN produtos AS p ON (p.idProduto = k.idProduto)"
            " LEFT JOIN grupo_produtos AS g ON (g.idGrupoProduto = p.idGrupoProduto)"
            " LEFT JOIN produtos_estoque AS pe ON (pe.idProduto = p.idProduto)"
            " WHERE p.status = 'A' AND g.SubTipo IN ('00', '04', '09', '99')";
        const QByteArray dia = agora.date().toString(Qt::ISODate).toLatin1();
        const QByteArray hora = agora.time().toString(QStringLiteral("HH:mm:ss")).toLatin1();
        const QByteArray codigo = e.codigo.toUtf8();
        bool cabe = false;
        const long long id = e.codigo.toLongLong(&cabe);
        const std::vector<QByteArray> linha = PrimeiraLinha(sql, {dia, hora, cabe ? QByteArray::number(id) : QByteArray("-1"), codigo, codigo});
        if (linha.empty()) qFatal("not found: %s", codigo.constData());
        const Currency estoque = Currency::fromSql(linha[3].constData());
        Currency preco = Currency::fromSql(linha[4].constData());
        const bool promocao = !linha[41].isNull();
        if (promocao) {
            preco = Currency::fromSql(linha[41].constData());
        } else {
            const QByteArray faixas = "SELECT p.qtde, p.valVenda, p.idTabelaPreco, tp.nome, tp.descricao, tp.comissaoVenda"
                                      " FROM precos AS p JOIN tabela_precos AS tp ON (tp.idTabelaPreco = p.idTabelaPreco)"
                                      " WHERE p.idProduto = " + linha[0] + " ORDER BY p.qtde";
            if (mysql_real_query(fH, faixas.constData(), faixas.size()) != 0) qFatal("%s", mysql_error(fH));
            MYSQL_RES *r = mysql_use_result(fH);
            while (MYSQL_ROW faixa = mysql_fetch_row(r))
                if (Currency::fromSql(faixa[0]) <= e.qtde) preco = Currency::fromSql(faixa[1]);
            mysql_free_result(r);
        }
        return e.qtde <= estoque ? preco : -preco;
    }

private:
    // The first row of a prepared statement with text parameters, every column as text (a null
    // QByteArray for NULL); empty when there is no row.
    std::vector<QByteArray> PrimeiraLinha(const QByteArray &sql, const std::vector<QByteArray> &valores)
    {
        MYSQL_STMT *st = mysql_stmt_init(fH);
        if (mysql_stmt_prepare(st, sql.constData(), sql.size()) != 0) qFatal("%s", mysql_stmt_error(st));
        std::vector<MYSQL_BIND> parametros(valores.size());
        std::vector<unsigned long> tamanhos(valores.size());
        for (std::size_t i = 0; i < valores.size(); ++i) {
            tamanhos[i] = static_cast<unsigned long>(valores[i].size());
            parametros[i] = MYSQL_BIND{};
            parametros[i].buffer_type = MYSQL_TYPE_STRING;
            parametros[i].buffer = const_cast<char *>(valores[i].constData());
            parametros[i].buffer_length = tamanhos[i];
            parametros[i].length = &tamanhos[i];
        }
        mysql_stmt_bind_param(st, parametros.data());
        if (mysql_stmt_execute(st) != 0) qFatal("%s", mysql_stmt_error(st));
        const unsigned n = mysql_stmt_field_count(st);
        std::vector<std::array<char, 256>> celulas(n);
        std::vector<unsigned long> comprimentos(n);
        std::vector<my_bool> nulos(n);
        std::vector<MYSQL_BIND> colunas(n);
        for (unsigned i = 0; i < n; ++i) {
            colunas[i] = MYSQL_BIND{};
            colunas[i].buffer_type = MYSQL_TYPE_STRING;
            colunas[i].buffer = celulas[i].data();
            colunas[i].buffer_length = celulas[i].size();
            colunas[i].length = &comprimentos[i];
            colunas[i].is_null = &nulos[i];
        }
        mysql_stmt_bind_result(st, colunas.data());
        std::vector<QByteArray> linha;
        if (mysql_stmt_fetch(st) == 0)
            for (unsigned i = 0; i < n; ++i)
                linha.push_back(nulos[i] ? QByteArray() : QByteArray(celulas[i].data(), int(comprimentos[i])));
        while (mysql_stmt_fetch(st) == 0) {
        }
        mysql_stmt_close(st);
        return linha;
    }

    st_mysql *fH = nullptr;
};

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const TestDbServer servidor = ServidorBench();

    std::printf("Generating a catalogue of %d products...\n", kProdutosCatalogo);
    TestDatabase db(servidor);
    Catalogo(db);
    TFDConnection conexao;
    AbrirConexao(conexao, servidor, db.Name());
    SessaoPrograma().MultiEstoque = false;
    TDireto direto(servidor, db.Name());

    const std::vector<TEntrada> entradas = Entradas(kAquecimento + kAmostras);
    std::vector<double> servico, cliente;
    // Each entry goes through both, in turns: the second to read a product finds it warm in the
    // server's caches, so each side goes first every other entry.
    const auto medir = [](const auto &f) {
        const auto inicio = Relogio::now();
        const Currency preco = f();
        return std::make_pair(preco, Micros(Relogio::now() - inicio));
    };
    const std::unique_ptr<TEstoque> estoque = TEstoque::GetInstance(nullptr, conexao, SessaoPrograma(), nullptr);
    for (std::size_t i = 0; i < entradas.size(); ++i) {
        const auto pelaConsulta = [&] { return PelaConsulta(*estoque, conexao, entradas[i]); };
        const auto peloCliente = [&] { return direto.Resolver(entradas[i]); };
        std::pair<Currency, double> a, b;
        if (i % 2 == 0) {
            a = medir(pelaConsulta);
            b = medir(peloCliente);
        } else {
            b = medir(peloCliente);
            a = medir(pelaConsulta);
        }
        if (a.first != b.first)
            qFatal("different prices for %s: %s and %s", qPrintable(entradas[i].codigo), qPrintable(a.first.toString()),
                   qPrintable(b.first.toString()));
        if (int(i) >= kAquecimento) {
            servico.push_back(a.second);
            cliente.push_back(b.second);
        }
    }
    const double ms = Mediana(servico), mc = Mediana(cliente);
    std::printf("Quick entry through the stock service: median %.1f us\n", ms);
    std::printf("Quick entry through direct SQL:        median %.1f us\n", mc);
    std::printf("Ratio: %.2f (goal: at most 1.5)\n", ms / mc);
    return 0;
}
