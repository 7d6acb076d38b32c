// How long the station takes to save a pre-sale of 50 lines with its delivery (TVenda::Gravar,
// TEntrega::GerarParaEntrega, Commit), against a minimal hand-written save of the same rows
// through the client library: one multi-row INSERT per table and a COMMIT. Both start from the
// same sale in memory and end with the rows committed; they alternate in the same run.
//
// Then the save again of a stored order of 50 and of 500 lines after one of its lines changed
// (and of 500 after ten did), the order kept in memory as the order form keeps it (TVenda::Gravar
// and Commit), against the hand-written update of what changed on a twin order through the
// client library: one UPDATE per changed line, the header's changed totals and a COMMIT; every
// other run that update follows a read of the twin's rows under lock, as the station's check that
// no one else changed the order reads them. The two orders are compared, every column, at the end.
//
// Server from NERP_BENCH_DB_HOST, _PORT, _USER and _PASSWORD; the database nerp_bench_venda with
// the schema of db/schema is made by scripts/bench.

#include "bench/Medicao.h"
#include "data/ItemVendaDto.h"
#include "data/VendaDto.h"
#include "foundation/Sessao.h"
#include "foundation/SqlQuote.h"
#include "platform/db/Connection.h"
#include "platform/values/Exception.h"
#include "sales/Entrega.h"
#include "sales/Venda.h"
#include "sales/tests/VendaTestes.h"

#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <mysql.h>
#include <vector>

namespace {

constexpr int kLinhas = 50;
constexpr int kRuns = 61;
constexpr int kAquecimento = 3;

Currency Valor(const char *texto) { return *Currency::parse(QString::fromLatin1(texto), QLatin1Char('.')); }

// The pre-sale: lines of varied prices and quantities.
void Preencher(TVenda &venda, int linhas = kLinhas)
{
    venda.NewVenda();
    TVendaDto &v = Arranjo(venda);
    v.Tipo = QStringLiteral("PRE");
    v.Status = svAberta;
    v.Entrada = QStringLiteral("N");
    for (int i = 1; i <= linhas; ++i) {
        auto item = std::make_unique<TItemVendaDto>();
        item->IdProduto = 1000 + i;
        item->Nome = QStringLiteral("Produto de teste número %1").arg(i);
        item->Un = QStringLiteral("UN");
        item->ValUn = Currency::fromRaw(12345 * i);
        item->Qtde = Valor("2.5");
        item->IdEstoque = 1;
        item->IdTabelaPreco = 1;
        item->PComissaoVendedor = Valor("1.5");
        venda.AddItem(std::move(item));
    }
}

double SalvarPelaEstacao(TFDConnection &c, TVenda &venda)
{
    Preencher(venda);
    const auto inicio = Relogio::now();
    const TReturnBoolean r = venda.Gravar();
    if (r.HasError) qFatal("Gravar: %s", qPrintable(r.Mensage));
    TEntrega entrega(&c);
    entrega.IdVenda = QString::number(venda.GetDados()->IdVenda);
    entrega.GerarParaEntrega(false);
    c.Commit();
    return Ms(Relogio::now() - inicio);
}

// The same rows as text: the sale's header columns and, per line, the columns the station writes.
QStringList SqlManual(const TVendaDto &v)
{
    const QString cabecalho = QStringLiteral(
        "INSERT INTO vendas (idVenda, chassiVeiculo, envioScanntech, enviadoScn, scnCodTipoPg, idCaixa, comissao, cpfCnpj,"
        " custoVenda, dtVenda, entrada, frete, hrVenda, idCliente, idOrdemServico, idPessoaRT, idPlanoVenda, idVendedor,"
        " intervalo, nomeRT, obs, pAcrescimo, pDesconto, pJuros, pRT, pesoBruto, pesoLiquido, placaVeiculo, qtdeParcelas,"
        " razaoSocial, status, idOperadorCancelamento, dhCancelamento, motivoCancelamento, subtotal, tipoFrete, vAcrescimo,"
        " vDesconto, vEntrada, vParcela, vJuros, vRT, vTotal, tipo, prazo, vTroco) VALUES"
        " (@v, '', NULL, NULL, '', 0, %1, '', %2, '%3', 'N', 0, '%4', NULL, 0, 0, NULL, NULL, '', '', '', 0, 0, 0, 0, 0, 0,"
        " '', 0, '', 'A', 0, '1899-12-30 00:00:00', '', %5, 1, 0, 0, 0, 0, 0, 0, %5, 'PRE', 0, 0)")
                                  .arg(v.Comissao.toSql(), v.GetCustoVenda().toSql(), v.DtVenda.toDate().toString(Qt::ISODate),
                                       v.HrVenda.toTime().toString(QStringLiteral("HH:mm:ss")), v.GetSubTotal(true).toSql());
    QStringList itens, entregas;
    for (const TItemVendaDto *i : v.Itens) {
        itens << QStringLiteral("(getId('itens_vendas'), 0, 'N', 0, '1899-12-30 00:00:00', '', '', 0, '%1', %2, %3, %4, %5,"
                                " @v, NULL, 0, %6, '', 0, 0, 0, 0, 0, %7, 0, '', %8, 0, 0, 0, 0, %9, %9, %10, 0, 0, 0, %11)")
                     .arg(i->DtInclusao.toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                     .arg(i->IdEstoque)
                     .arg(i->IdItem)
                     .arg(i->IdProduto)
                     .arg(i->IdTabelaPreco)
                     .arg(QuotedSQL(i->Nome))
                     .arg(i->Qtde.toSql())
                     .arg(QuotedSQL(i->Un))
                     .arg(i->GetSubTotal(true).toSql())
                     .arg(i->ValUn.toSql())
                     .arg(i->PComissaoVendedor.toSql());
        entregas << QStringLiteral("(getId('entrega_itens'), @e, %1, %2, %3, %4, %5)")
                        .arg(i->IdItem)
                        .arg(i->IdProduto)
                        .arg(QuotedSQL(i->Nome), QuotedSQL(i->Un), i->Qtde.toSql());
    }
    return {QStringLiteral("SET @v = getId('vendas')"), cabecalho,
            QStringLiteral("INSERT INTO itens_vendas (idVendaItem, alturaM2, cancelado, idOperadorCancelamento, dhCancelamento,"
                           " motivoCancelamento, cstICMS, custoUn, dtInclusao, idEstoque, idItem, idProduto, idTabelaPreco, idVenda,"
                           " idGrade, larguraM2, nome, obs, pAcrescimo, pDesconto, pICMS, pesoBruto, pesoLiquido, qtde, qtdeM2, tipo,"
                           " un, vAcrescimo, vAquisicao, vComissao3, vDesconto, vSubTotal, vTotal, valUn, pComissaoGrupoProdutos,"
                           " pComissaoTabelaPreco, idVendedor, pComissaoVendedor) VALUES ") +
                itens.join(QStringLiteral(", ")),
            QStringLiteral("SET @e = getId('entrega')"), QStringLiteral("INSERT INTO entrega (idEntrega, idVenda) VALUES (@e, @v)"),
            QStringLiteral("INSERT INTO entrega_itens (idEntregaItem, idEntrega, idItem, idProduto, nome, un, qtde) VALUES ") +
                entregas.join(QStringLiteral(", ")),
            QStringLiteral("COMMIT")};
}

// The rows of a sale in one text, every column but the keys and the moments of saving, so that the
// two saves can be compared.
QString Linhas(TFDConnection &c, const QString &tabela, const QString &condicao, const QString &ordem, const QString &fora)
{
    const QString colunas = c.ExecSQLScalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT('IFNULL(`', COLUMN_NAME, '`, ''NULL'')')"
                                                           " ORDER BY ORDINAL_POSITION) FROM information_schema.COLUMNS"
                                                           " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '%1'"
                                                           " AND COLUMN_NAME NOT IN (%2)")
                                                .arg(tabela, fora))
                                .toString();
    return c.ExecSQLScalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', %1) ORDER BY %2 SEPARATOR '\n') FROM %3 WHERE %4")
                               .arg(colunas, ordem, tabela, condicao))
        .toString();
}

QString Venda(TFDConnection &c, qint64 idVenda)
{
    const QString v = QString::number(idVenda);
    const QString entregas = QStringLiteral("idEntrega IN (SELECT idEntrega FROM entrega WHERE idVenda = %1)").arg(v);
    return Linhas(c, QStringLiteral("vendas"), QStringLiteral("idVenda = ") + v, QStringLiteral("idVenda"),
                  QStringLiteral("'idVenda', 'dtVenda', 'hrVenda'")) +
           Linhas(c, QStringLiteral("itens_vendas"), QStringLiteral("idVenda = ") + v, QStringLiteral("idItem"),
                  QStringLiteral("'idVendaItem', 'idVenda', 'dtInclusao'")) +
           Linhas(c, QStringLiteral("entrega"), QStringLiteral("idVenda = ") + v, QStringLiteral("idEntrega"),
                  QStringLiteral("'idEntrega', 'idVenda', 'geracao'")) +
           Linhas(c, QStringLiteral("entrega_itens"), entregas, QStringLiteral("idItem"),
                  QStringLiteral("'idEntregaItem', 'idEntrega'"));
}

double SalvarAMao(st_mysql *h, const TVendaDto &venda)
{
    const auto inicio = Relogio::now();
    for (const QString &s : SqlManual(venda)) {
        const QByteArray t = s.toUtf8();
        if (mysql_real_query(h, t.constData(), static_cast<unsigned long>(t.size())) != 0) qFatal("%s", mysql_error(h));
    }
    return Ms(Relogio::now() - inicio);
}

// The quantity the changed lines take in a run, other each run.
Currency QtdeDaRodada(int rodada) { return Currency::fromInt(3 + rodada % 7); }

// The stored order saved again by the station after its changed lines took the run's quantity.
double RegravarPelaEstacao(TFDConnection &c, TVenda &venda, int alteradas, int rodada)
{
    TVendaDto &v = Arranjo(venda);
    for (int i = 0; i < alteradas; ++i) v.Itens[i * (v.Itens.Count() / alteradas)]->Qtde = QtdeDaRodada(rodada);
    const auto inicio = Relogio::now();
    const TReturnBoolean r = venda.Gravar();
    if (r.HasError) qFatal("Gravar: %s", qPrintable(r.Mensage));
    c.Commit();
    return Ms(Relogio::now() - inicio);
}

// Reads every row of the statement's result.
void LerTudo(st_mysql *h, const QByteArray &sql)
{
    if (mysql_real_query(h, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) qFatal("%s", mysql_error(h));
    MYSQL_RES *r = mysql_use_result(h);
    while (mysql_fetch_row(r)) {}
    mysql_free_result(r);
}

// The same change written by hand on the twin order: the lines' quantity and totals, the header's
// totals and commission as the station computed them. With Conferir, first the order's rows read
// under lock as the station's check that no one else changed them does.
double RegravarAMao(st_mysql *h, qint64 gemea, const TVendaDto &v, int alteradas, bool Conferir)
{
    const QByteArray id = QByteArray::number(gemea);
    const QByteArray cabecalho = "SELECT * FROM vendas WHERE idVenda = " + id + " FOR UPDATE";
    const QByteArray linhas = "SELECT * FROM itens_vendas WHERE idVenda = " + id + " ORDER BY idItem, idVendaItem FOR UPDATE";
    QStringList sql;
    for (int i = 0; i < alteradas; ++i) {
        const TItemVendaDto &item = *v.Itens[i * (v.Itens.Count() / alteradas)];
        sql << QStringLiteral("UPDATE itens_vendas SET qtde = %1, vSubTotal = %2, vTotal = %3 WHERE idVenda = %4 AND idItem = %5")
                   .arg(item.Qtde.toSql(), item.GetSubTotal(true).toSql(), item.GetTotal(true).toSql())
                   .arg(gemea)
                   .arg(item.IdItem);
    }
    sql << QStringLiteral("UPDATE vendas SET comissao = %1, subtotal = %2, vTotal = %3 WHERE idVenda = %4")
               .arg(v.Comissao.toSql(), v.GetSubTotal(true).toSql(), (v.GetTotal(true, true, true) + v.GetTotalPagoAntecipado()).toSql())
               .arg(gemea)
        << QStringLiteral("COMMIT");
    const auto inicio = Relogio::now();
    if (Conferir) {
        LerTudo(h, cabecalho);
        LerTudo(h, linhas);
    }
    for (const QString &s : sql) {
        const QByteArray t = s.toUtf8();
        if (mysql_real_query(h, t.constData(), static_cast<unsigned long>(t.size())) != 0) qFatal("%s", mysql_error(h));
    }
    return Ms(Relogio::now() - inicio);
}

// A stored order of that many lines and its twin, saved by the station, the first kept loaded.
void RegravarPedido(TFDConnection &c, st_mysql *direct, int linhas, int alteradas)
{
    TVenda venda(&c, SessaoPrograma(), TModoVenda::Pedidos), gemea(&c, SessaoPrograma(), TModoVenda::Pedidos);
    for (TVenda *p : {&venda, &gemea}) {
        Preencher(*p, linhas);
        const TReturnBoolean r = p->Gravar();
        if (r.HasError) qFatal("Gravar: %s", qPrintable(r.Mensage));
        c.Commit();
    }
    if (!venda.SelectVenda(venda.GetDados()->IdVenda, false)) qFatal("the order is not there");
    const qint64 idGemea = gemea.GetDados()->IdVenda;
    std::vector<double> estacao, aMao, conferida;
    for (int run = 0; run < kAquecimento + kRuns; ++run) {
        const double nossa = RegravarPelaEstacao(c, venda, alteradas, run);
        // Every other run with the check, on the same change.
        const double base = RegravarAMao(direct, idGemea, *venda.GetDados(), alteradas, run % 2 == 1);
        if (run < kAquecimento) continue;
        estacao.push_back(nossa);
        (run % 2 == 1 ? conferida : aMao).push_back(base);
    }
    const bool iguais = Venda(c, venda.GetDados()->IdVenda) == Venda(c, idGemea);
    const double nossa = Mediana(estacao), base = Mediana(aMao), razao = nossa / base, comConferencia = Mediana(conferida);
    std::printf("Saving again an order of %d lines after %d changed, median of %d alternating runs:\n", linhas, alteradas, kRuns);
    std::printf("  TVenda.Gravar + Commit:                     %8.3f ms\n", nossa);
    std::printf("  hand-written UPDATEs of the changes + COMMIT: %6.3f ms\n", base);
    std::printf("  ratio:                                      %8.2f x  (goal: at most 2 x) %s\n", razao,
                razao <= 2 ? "met" : "MISSED");
    std::printf("  the same after reading the order's rows under lock: %6.3f ms, ratio %.2f x\n", comConferencia,
                nossa / comConferencia);
    std::printf("  rows stored by the two saves:               %s\n", iguais ? "the same" : "DIFFERENT");
}

}  // namespace

int main()
{
    if (qEnvironmentVariable("NERP_BENCH_DB_HOST").isEmpty()) {
        std::fprintf(stderr, "Set NERP_BENCH_DB_HOST, _PORT, _USER and _PASSWORD, or run ./scripts/bench.\n");
        return 2;
    }
    try {
        const TestDbServer servidor = ServidorBench();
        const QString banco = QStringLiteral("nerp_bench_venda");
        TFDConnection c;
        AbrirConexao(c, servidor, banco);

        st_mysql *direct = ConectarCliente(servidor, banco);
        mysql_autocommit(direct, 0);

        TVenda venda(&c, SessaoPrograma(), TModoVenda::Pedidos);
        TVenda manual(&c, SessaoPrograma(), TModoVenda::Pedidos);
        Preencher(manual);
        std::vector<double> estacao, aMao;
        for (int run = 0; run < kAquecimento + kRuns; ++run) {
            const double nossa = SalvarPelaEstacao(c, venda);
            const double base = SalvarAMao(direct, *manual.GetDados());
            if (run < kAquecimento) continue;
            estacao.push_back(nossa);
            aMao.push_back(base);
        }
        mysql_close(direct);
        const qint64 ultimaAMao = c.ExecSQLScalar(QStringLiteral("SELECT MAX(idVenda) FROM vendas")).toInt64();
        const bool iguais = Venda(c, venda.GetDados()->IdVenda) == Venda(c, ultimaAMao);

        const double nossa = Mediana(estacao), base = Mediana(aMao), razao = nossa / base;
        std::printf("Saving a pre-sale of %d lines with its delivery, median of %d alternating runs:\n", kLinhas, kRuns);
        std::printf("  TVenda.Gravar + GerarParaEntrega + Commit:  %8.3f ms\n", nossa);
        std::printf("  hand-written multi-row INSERTs + COMMIT:    %8.3f ms\n", base);
        std::printf("  ratio:                                      %8.2f x  (goal: at most 2 x) %s\n", razao,
                    razao <= 2 ? "met" : "MISSED");
        std::printf("  rows stored by the two saves:               %s\n", iguais ? "the same" : "DIFFERENT");

        st_mysql *twin = ConectarCliente(servidor, banco);
        mysql_autocommit(twin, 0);
        RegravarPedido(c, twin, 50, 1);
        RegravarPedido(c, twin, 500, 1);
        RegravarPedido(c, twin, 500, 10);
        mysql_close(twin);
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
