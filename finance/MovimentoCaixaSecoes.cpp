// The sections of the movement report after its grand total, each switched by the width, the
// edition or a setting.
#include "finance/MovimentoCaixa.h"

#include "foundation/ConfigRestaurante.h"
#include "foundation/ConfigVendas.h"
#include "foundation/TextUtils.h"

using namespace SqlCaixa;

// Appends what follows the grand total, in an order that depends on the edition, the width and
// whether the closing form is being printed. Each section opens its SQL on the one shared query in
// fConsulta and writes to fLinhas, so it must finish reading its rows before the next section
// opens its own. Sums are kept in locals, and the report's grand total is left as it was. A
// section without rows still prints its title, except Encerrantes, which prints nothing. Lines are
// appended as the calls run, so reordering the calls reorders the report.
void TMovimentoCaixa::SecoesFinais()
{
    const int W = fLinhas.W;
    // The rows of Vendedores have fixed column widths adding up to 70, so it cannot be reused at
    // another width as it stands.
    if (!fFechamento && W == 70) Vendedores();
    if (Restaurante()) {
        // The two filters differ on tpTransportador, so no person's commissions appear in both
        // sections. A person with tpTransportador "S" whose tpFuncionario is not "S" appears in
        // neither.
        Comissoes(QStringLiteral("Comissão Vendedores.:"), QStringLiteral("p.tpTransportador = \"N\""),
                  QStringLiteral("Total comissão por vendedor:"));
        Comissoes(QStringLiteral("Taxa Entregadores.:"), QStringLiteral("p.tpFuncionario = \"S\" AND p.tpTransportador = \"S\""),
                  QStringLiteral("Total taxa por entregador:"));
    }
    if (TConfigVendas::Ler(fConexao).ExibirProdutosVendidosCaixa) ProdutosVendidos();
    if (Restaurante()) ServicosVendidos();
    // The test on the edition comes first, so this setting is read from the database only in the
    // fuel-station edition.
    const bool frentistas = Posto() && TConfigPosto::Ler(fConexao).ExibirDadosFrentista;
    // The closing form takes its own path and returns: it does not test the width, and it prints
    // the pump meters in the fuel-station edition without looking at the setting.
    if (fFechamento) {
        // The printed report lists the stock before the pump meters.
        if (Restaurante() && TConfigNCHF::Ler(fConexao).InformarEstoque) ListaProdutos();
        if (Posto()) Encerrantes();
        if (!Posto() || frentistas) ValoresPorVendedor();
        return;
    }
    if (Posto() && W == 70) Encerrantes();
    // In the fuel-station list the setting matters only below the wide layout: at 70 columns the
    // section prints either way, at 48 only when the setting is on. The other editions print it at
    // both widths.
    if (!Posto() || W == 70 || frentistas) ValoresPorVendedor();
    if (Restaurante() && W == 48 && TConfigNCHF::Ler(fConexao).InformarEstoque) ListaProdutos();
}

// The source of the amounts depends on the edition: sale items for the restaurant, fuellings for
// the fuel station, account values for the rest. The inner join to pessoas drops amounts whose
// seller id matches no person.
void TMovimentoCaixa::Vendedores()
{
    QStringList sql;
    if (Restaurante()) {
        // Amounts come from the items, so each movement may join only one account. A sale of 90.00
        // paid in three instalments would otherwise meet its items three times and add 270.00. The
        // seller expression must be the same in the select, the join, the grouping and the order.
        sql = QStringList{QStringLiteral("SELECT ") + Vendedor() + QStringLiteral(" AS idVendedor, p.razaoSocial, SUM(i.vTotal) AS Vendas"),
                          QStringLiteral("FROM itens_vendas AS i"),
                          QStringLiteral("  JOIN vendas AS v ON (v.idVenda = i.idVenda)"),
                          QStringLiteral("  JOIN movimentacao AS m ON (m.idVenda = v.idVenda)"),
                          QStringLiteral("  JOIN ") + UmaContaPorOrigem(QStringLiteral("MOV")) + QStringLiteral(" ON (c.idOrigem = m.idMovimentacao)"),
                          QStringLiteral("  JOIN pessoas AS p ON (p.idPessoa = ") + Vendedor() + QStringLiteral(")"),
                          QStringLiteral("WHERE i.cancelado = \"N\" AND ") + ContaVendaMov(),
                          QStringLiteral("GROUP BY ") + Vendedor(),
                          QStringLiteral("ORDER BY ") + Vendedor()};
    } else if (Posto()) {
        // A fuelling belongs to its attendant, or to the sale's seller when it has none.
        const QString pessoa = QStringLiteral("IF(a.idFrentista IS NOT NULL, a.idFrentista, v.idVendedor)");
        // Only fuellings are summed here, so other items of the same sale do not reach the
        // attendant's total. As with the restaurant's items, the single account per movement keeps
        // instalments from multiplying a fuelling.
        sql = QStringList{QStringLiteral("SELECT ") + pessoa + QStringLiteral(" AS idVendedor, p.razaoSocial, SUM(a.vTotal) AS Vendas"),
                          QStringLiteral("FROM abastecimentos AS a"),
                          QStringLiteral("  JOIN vendas AS v ON (v.idVenda = a.idVenda)"),
                          QStringLiteral("  JOIN movimentacao AS m ON (m.idVenda = v.idVenda)"),
                          QStringLiteral("  JOIN ") + UmaContaPorOrigem(QStringLiteral("MOV")) + QStringLiteral(" ON (c.idOrigem = m.idMovimentacao)"),
                          QStringLiteral("  JOIN pessoas AS p ON (p.idPessoa = ") + pessoa + QStringLiteral(")"),
                          QStringLiteral("WHERE a.`status` = \"E\" AND ") + ContaVendaMov(),
                          QStringLiteral("GROUP BY ") + pessoa,
                          QStringLiteral("ORDER BY ") + pessoa};
    } else {
        // Sales without a seller are left out.
        sql = QStringList{QStringLiteral("SELECT v.idVendedor, p.razaoSocial, SUM(c.valor) AS Vendas"),
                          QStringLiteral("FROM contas AS c"),
                          QStringLiteral("  JOIN movimentacao AS m ON (m.idMovimentacao = c.idOrigem)"),
                          QStringLiteral("  JOIN vendas AS v ON (v.idVenda = m.idVenda)"),
                          QStringLiteral("  JOIN pessoas AS p ON (p.idPessoa = v.idVendedor)"),
                          QStringLiteral("WHERE ") + ContaVendaMov(),
                          QStringLiteral("GROUP BY v.idVendedor"),
                          QStringLiteral("ORDER BY v.idVendedor")};
    }
    // The three statements return the same column names, idVendedor, razaoSocial and Vendas, which
    // lets one loop print them all. A new variant must keep those names.
    TFDQuery &q = fConsulta.Abrir(sql);
    fLinhas.Add(QString());
    fLinhas.Add(QStringLiteral("Vendedores.:"));
    fLinhas.Add(QString());
    Currency total;
    for (; !q.Eof(); q.Next()) {
        const Currency vendas = q.FieldByName(QStringLiteral("Vendas")).AsCurrency;
        // The widths are 5 + 1 + 45 + 1 + 18 = 70, the full line.
        fLinhas.Add(ComZeros(q.FieldByName(QStringLiteral("idVendedor")).AsString, 5) + QLatin1Char(' ') +
                    AEsquerda(q.FieldByName(QStringLiteral("razaoSocial")).AsString, 45) + QLatin1Char(' ') +
                    ADireita(Numero(vendas), 18));
        total += vendas;
    }
    fLinhas.Regua(QLatin1Char('-'));
    fLinhas.Total(QStringLiteral("Total vendas por vendedor:"), total);
}

// Sums the commissions per person for the people chosen by filtro, which is pasted into the SQL as
// it is and so must be a condition written in code, on the aliases of this query. Both origins are
// left joined because an account has only one of them; the OR then applies the checks of that
// origin. The status test uses the null-safe <=>: with a plain <> a row with no status would
// compare as NULL and be dropped.
void TMovimentoCaixa::Comissoes(const QString &titulo, const QString &filtro, const QString &rotuloTotal)
{
    // The commission's account: a sale of a goods movement or a service taken at the shift's
    // register in the window; the account's type is not tested.
    TFDQuery &q = fConsulta.Abrir(
        {QStringLiteral("SELECT p.idPessoa AS idVendedor, p.razaoSocial, COALESCE(SUM(co.vValor), 0) AS vComissao"),
         QStringLiteral("FROM comissoes AS co"),
         QStringLiteral("  JOIN pessoas AS p ON (p.idPessoa = co.idVendedor)"),
         QStringLiteral("  JOIN contas AS c ON (c.idConta = co.idConta)"),
         QStringLiteral("  LEFT JOIN movimentacao AS m ON (m.idMovimentacao = c.idOrigem AND c.tpOrigem = \"MOV\")"),
         QStringLiteral("  LEFT JOIN servicos AS s ON (s.idServico = c.idOrigem AND c.tpOrigem = \"SER\")"),
         // The posting object writes its commission rows with no status.
         QStringLiteral("WHERE NOT (co.`status` <=> \"C\") AND ") + filtro,
         QStringLiteral("  AND ((c.tpOrigem = \"MOV\" AND c.`status` <> \"C\" AND m.stMov <> \"C\" AND c.idCaixa = :idCaixa"),
         QStringLiteral("        AND ") + NaJanela(QStringLiteral("ADDTIME(m.dtEmissao, m.hrEmissao)")) + QStringLiteral(" AND ") +
             SemRst(QStringLiteral("c")) + QStringLiteral(")"),
         QStringLiteral("    OR (c.tpOrigem = \"SER\" AND c.`status` <> \"C\" AND s.cancelado <> \"S\" AND c.idCaixa = :idCaixa"),
         QStringLiteral("        AND ") + NaJanela(QStringLiteral("c.dtLancamento")) + QStringLiteral(" AND ") +
             SemRst(QStringLiteral("c")) + QStringLiteral("))"),
         QStringLiteral("GROUP BY co.idVendedor"),
         QStringLiteral("ORDER BY co.idVendedor")});
    const int W = fLinhas.W;
    fLinhas.Add(QString());
    fLinhas.Add(titulo);
    fLinhas.Add(QString());
    Currency total;
    for (; !q.Eof(); q.Next()) {
        const Currency valor = q.FieldByName(QStringLiteral("vComissao")).AsCurrency;
        // The name takes what the other columns leave: 5 + 1 + (W - 17) + 1 + 10 = W, which gives
        // it 31 characters at 48 columns.
        fLinhas.Add(ComZeros(q.FieldByName(QStringLiteral("idVendedor")).AsString, 5) + QLatin1Char(' ') +
                    Coluna(q.FieldByName(QStringLiteral("razaoSocial")).AsString, W - 17) +
                    QLatin1Char(' ') + ADireita(Numero(valor), 10));
        total += valor;
    }
    fLinhas.Regua(QLatin1Char('-'));
    fLinhas.Total(rotuloTotal, total);
}

// Lists the items sold in the window, one line per product. The type of the item is not tested, so
// a service sold through a goods movement is counted here and again in ServicosVendidos; the two
// totals overlap and must not be added together.
void TMovimentoCaixa::ProdutosVendidos()
{
    // The total adds the items' own subtotals and is not quantity times unit price: 2 units with a
    // subtotal of 20.00 and 1 with 8.00 print as 3 and 28.00. The join to a single account per
    // movement keeps instalments from repeating the items.
    TFDQuery &q = fConsulta.Abrir(
        {QStringLiteral("SELECT CONCAT(i.idProduto, \" - \", i.nome) AS Produto, SUM(i.qtde) AS Quanti, i.valUn,"),
         QStringLiteral("  SUM(i.vSubTotal) AS Total"),
         QStringLiteral("FROM itens_vendas AS i"),
         QStringLiteral("  JOIN vendas AS v ON (v.idVenda = i.idVenda)"),
         QStringLiteral("  JOIN movimentacao AS m ON (m.idVenda = v.idVenda)"),
         QStringLiteral("  JOIN ") + UmaContaPorOrigem(QStringLiteral("MOV")) + QStringLiteral(" ON (c.idOrigem = m.idMovimentacao)"),
         QStringLiteral("WHERE i.cancelado = \"N\" AND ") + ContaVendaMov(),
         QStringLiteral("GROUP BY i.idProduto"),
         QStringLiteral("ORDER BY i.idProduto")});
    const int W = fLinhas.W;
    fLinhas.Add(QString());
    fLinhas.Add(Centrado(QStringLiteral("PRODUTOS VENDIDOS"), W));
    fLinhas.Add(QString());
    // The heading's fixed part is 25 characters and the row's is 28, yet the columns meet: at 48
    // columns the quantity ends at 29, the price at 38 and the total at 48 in both. Change the
    // heading and the row together.
    fLinhas.Add(AEsquerda(QStringLiteral("PRODUTO"), W - 25) + QStringLiteral("Quant.    Valor     Total"));
    Currency total;
    for (; !q.Eof(); q.Next()) {
        const Currency valor = q.FieldByName(QStringLiteral("Total")).AsCurrency;
        fLinhas.Add(Coluna(q.FieldByName(QStringLiteral("Produto")).AsString, W - 28) + QLatin1Char(' ') +
                    ADireita(Numero(q.FieldByName(QStringLiteral("Quanti")).AsCurrency), 8) + QLatin1Char(' ') +
                    ADireita(Numero(q.FieldByName(QStringLiteral("valUn")).AsCurrency), 8) + QLatin1Char(' ') +
                    ADireita(Numero(valor), 9));
        total += valor;
    }
    fLinhas.Regua(QLatin1Char('-'));
    fLinhas.Total(QStringLiteral("Total de Produtos:"), total);
}

void TMovimentoCaixa::ServicosVendidos()
{
    // Service items sold through a goods movement and through a service document, one line per
    // service with both parts added.
    const QString colunas = QStringLiteral("  SELECT CONCAT(i.idProduto, \" - \", i.nome) AS Servico, SUM(i.qtde) AS Quanti, i.valUn,"
                                           " SUM(i.vSubTotal) AS Total");
    // Each half groups by product id, and the outer query then merges the halves by the "id -
    // name" text, so the same id under two names gives two lines. UNION ALL matters: if both
    // halves returned 2 units and 50.00 for one service, UNION would drop one row, while this
    // gives 4 and 100.00. The order is that of text, so id 10 comes before id 2.
    TFDQuery &q = fConsulta.Abrir(
        {QStringLiteral("SELECT u.Servico, SUM(u.Quanti) AS Quanti, u.valUn, SUM(u.Total) AS Total FROM ("),
         colunas,
         QStringLiteral("  FROM itens_vendas AS i"),
         QStringLiteral("    JOIN vendas AS v ON (v.idVenda = i.idVenda)"),
         QStringLiteral("    JOIN movimentacao AS m ON (m.idVenda = v.idVenda)"),
         QStringLiteral("    JOIN ") + UmaContaPorOrigem(QStringLiteral("MOV")) + QStringLiteral(" ON (c.idOrigem = m.idMovimentacao)"),
         QStringLiteral("  WHERE i.`tipo` = \"S\" AND i.cancelado = \"N\" AND ") + ContaVendaMov(),
         QStringLiteral("  GROUP BY i.idProduto"),
         QStringLiteral("  UNION ALL"),
         colunas,
         QStringLiteral("  FROM itens_vendas AS i"),
         QStringLiteral("    JOIN vendas AS v ON (v.idVenda = i.idVenda)"),
         QStringLiteral("    JOIN servicos AS s ON (s.idVenda = v.idVenda)"),
         QStringLiteral("    JOIN ") + UmaContaPorOrigem(QStringLiteral("SER")) + QStringLiteral(" ON (c.idOrigem = s.idServico)"),
         QStringLiteral("  WHERE i.`tipo` = \"S\" AND i.cancelado = \"N\" AND c.`tipo` = \"C\" AND c.`status` <> \"C\""),
         QStringLiteral("    AND s.modoServ = \"S\" AND c.idCaixa = :idCaixa AND ") + NaJanela(QStringLiteral("c.dtLancamento")) +
             QStringLiteral(" AND ") + SemRst(QStringLiteral("c")),
         QStringLiteral("  GROUP BY i.idProduto"),
         QStringLiteral(") AS u"),
         QStringLiteral("GROUP BY u.Servico"),
         QStringLiteral("ORDER BY u.Servico")});
    const int W = fLinhas.W;
    fLinhas.Add(QString());
    fLinhas.Add(Centrado(QStringLiteral("SERVIÇOS VENDIDOS"), W));
    fLinhas.Add(QString());
    // At 48 columns the heading and the rows both end the quantity at 31, the price at 39 and the
    // total at 48; the widths differ from those of the products.
    fLinhas.Add(AEsquerda(QStringLiteral("SERVIÇO"), W - 24) + QStringLiteral(" Quant.   Valor    Total"));
    Currency total;
    for (; !q.Eof(); q.Next()) {
        const Currency valor = q.FieldByName(QStringLiteral("Total")).AsCurrency;
        fLinhas.Add(Coluna(q.FieldByName(QStringLiteral("Servico")).AsString, W - 26) + QLatin1Char(' ') +
                    ADireita(Numero(q.FieldByName(QStringLiteral("Quanti")).AsCurrency), 8) + QLatin1Char(' ') +
                    ADireita(Numero(q.FieldByName(QStringLiteral("valUn")).AsCurrency), 7) + QLatin1Char(' ') +
                    ADireita(Numero(valor), 8));
        total += valor;
    }
    fLinhas.Regua(QLatin1Char('-'));
    fLinhas.Total(QStringLiteral("Total de Serviços:"), total);
}

// Prints the start and end readings of each nozzle and their difference. The rows are found by the
// operator's shift entry alone; the register and the time window play no part.
void TMovimentoCaixa::Encerrantes()
{
    struct TBico {
        QString Bico;
        Currency Inicial, Final;
    };
    std::vector<TBico> bicos;
    TFDQuery &q = fConsulta.Abrir({QStringLiteral("SELECT idBico, encerranteInicial, encerranteFinal"),
                                   QStringLiteral("FROM encerrantes"),
                                   QStringLiteral("WHERE idEntradaOperador = :idEntradaOperador"),
                                   QStringLiteral("ORDER BY idBico")});
    // The rows are read into memory before anything is written, because whether the section prints
    // at all depends on them. The check below tests for an empty list first, since front() needs
    // an element, and then looks only at the nozzle with the lowest idBico.
    for (; !q.Eof(); q.Next())
        bicos.push_back({q.FieldByName(QStringLiteral("idBico")).AsString,
                         q.FieldByName(QStringLiteral("encerranteInicial")).AsCurrency,
                         q.FieldByName(QStringLiteral("encerranteFinal")).AsCurrency});
    // The list waits for the close's readings; the printed close always shows them.
    if (bicos.empty() || (!fFechamento && bicos.front().Final <= Currency())) return;
    const int W = fLinhas.W;
    fLinhas.Add(QStringLiteral(" "));
    fLinhas.Add(Centrado(QStringLiteral("ENCERRANTES NO FECHAMENTO"), W));
    fLinhas.Add(QStringLiteral(" "));
    // The headings end at W - 29, W - 13 and W, that is 19, 35 and 48 on the closing form. The
    // rows reach the same points there with 4 + 15 + 16 + 13, and in the list with (W - 45) + 16 +
    // 16 + 13.
    fLinhas.Add(AEsquerda(QStringLiteral("BICO"), W - 39) + QStringLiteral("E. INICIAL        E. FINAL        QTDE."));
    fLinhas.Regua(QLatin1Char('='));
    for (const TBico &b : bicos) {
        // At 48 columns each figure ends under the last letter of its heading.
        const QString bico = fFechamento ? ADireita(b.Bico, 4) : Coluna(ADireita(b.Bico, 4), W - 45);
        fLinhas.Add(bico + ADireita(Numero3(b.Inicial), fFechamento ? 15 : 16) + ADireita(Numero3(b.Final), 16) +
                    ADireita(Numero3(b.Final - b.Inicial), 13));
    }
    fLinhas.Regua(QLatin1Char('-'));
}

// Pairs every payment type with every seller id found in vendas, sums the accounts of each pair,
// and keeps the pairs that have any. Account values are summed directly, so a sale paid 30.00 by
// one type and 70.00 by another shows on two lines.
void TMovimentoCaixa::ValoresPorVendedor()
{
    // Per seller of any sale and payment type, what the seller's sales brought in; a sale and a
    // seller without one meet as 0. The fuel-station edition also counts linked accounts.
    const QString semRst = Posto() ? QString() : QStringLiteral(" AND ") + SemRst(QStringLiteral("c"));
    // Shared by both subqueries, so each must define c and v; t and vd come from the outer query
    // and tie the sum to the current pair.
    const QString conta = QStringLiteral("c.codTipoPgLanc = t.codTipoPg AND c.`tipo` = \"C\" AND c.`status` <> \"C\""
                                         " AND c.idCaixa = :idCaixa AND COALESCE(v.idVendedor, 0) = vd.idVendedor AND ") +
                          NaJanela(QStringLiteral("c.dtLancamento")) + semRst;
    // SUM over no rows gives NULL, not 0, and the HAVING relies on that to drop pairs without
    // accounts. The seller list covers the whole of vendas, not just the window, so without the
    // HAVING every seller would be printed with every payment type.
    TFDQuery &q = fConsulta.Abrir(
        {QStringLiteral("SELECT CONCAT(\"[\", vd.idVendedor, \"] \", p.razaoSocial) AS frentista,"),
         QStringLiteral("  CONCAT(\"[\", t.codTipoPg, \"] \", t.descricao) AS tipoPg,"),
         QStringLiteral("  (SELECT SUM(c.valor) FROM contas AS c"),
         QStringLiteral("     JOIN movimentacao AS m ON (m.idMovimentacao = c.idOrigem)"),
         QStringLiteral("     JOIN vendas AS v ON (v.idVenda = m.idVenda)"),
         QStringLiteral("   WHERE c.tpOrigem = \"MOV\" AND m.stMov <> \"C\" AND ") + conta + QStringLiteral(") AS produtos,"),
         QStringLiteral("  (SELECT SUM(c.valor) FROM contas AS c"),
         QStringLiteral("     JOIN servicos AS s ON (s.idServico = c.idOrigem)"),
         QStringLiteral("     JOIN vendas AS v ON (v.idVenda = s.idVenda)"),
         QStringLiteral("   WHERE c.tpOrigem = \"SER\" AND s.modoServ = \"S\" AND ") + conta + QStringLiteral(") AS servicos"),
         QStringLiteral("FROM tipo_pg AS t"),
         // NULL and 0 both mean no seller: one group, or such sales would be listed twice.
         QStringLiteral("  LEFT JOIN (SELECT COALESCE(vt.idVendedor, 0) AS idVendedor FROM vendas AS vt"),
         QStringLiteral("             GROUP BY COALESCE(vt.idVendedor, 0)) AS vd ON (1=1)"),
         QStringLiteral("  LEFT JOIN pessoas AS p ON (p.idPessoa = vd.idVendedor)"),
         QStringLiteral("GROUP BY vd.idVendedor, t.codTipoPg"),
         QStringLiteral("HAVING produtos IS NOT NULL OR servicos IS NOT NULL"),
         // One seller's rows follow each other, so each heading prints once.
         QStringLiteral("ORDER BY vd.idVendedor, t.codTipoPg")});
    const int W = fLinhas.W;
    // Only the title changes with the form: the printed close still groups by the seller of the
    // sale, through the same query.
    QString titulo = Posto() ? QStringLiteral("VALORES POR FRENTISTA") : QStringLiteral("VALORES POR VENDEDOR");
    if (fFechamento && !Posto()) titulo = QStringLiteral("VALORES POR OPERADOR DO CAIXA");
    fLinhas.Add(QStringLiteral(" "));
    fLinhas.Add(Centrado(titulo, W));
    fLinhas.Regua(QLatin1Char('='));
    bool primeiro = true;
    QString anterior;
    for (; !q.Eof(); q.Next()) {
        const QString frentista = q.FieldByName(QStringLiteral("frentista")).AsString;
        // CONCAT gives NULL when the seller has no row in pessoas, as for id 0 when no such person
        // exists, and that group is titled "Nenhum". Id 0 sorts first, and its empty text would
        // equal the initial value of anterior, so without primeiro its heading would be missing.
        if (primeiro || frentista != anterior)
            fLinhas.Add(frentista.trimmed().isEmpty() ? QStringLiteral("Nenhum") : Esquerda(frentista, W));
        primeiro = false;
        anterior = frentista;
        const QString tipoPg = q.FieldByName(QStringLiteral("tipoPg")).AsString;
        // A kept pair may have only one of the two sums, so this addition relies on the NULL one
        // reading as zero.
        const Currency valor = q.FieldByName(QStringLiteral("produtos")).AsCurrency + q.FieldByName(QStringLiteral("servicos")).AsCurrency;
        // The closing form leaves the amount unpadded after 4 + 33 + 1 = 38 characters, so 10
        // remain at 48 columns. The list pads it to the right edge: 4 + (W - 15) + 1 + 10 = W.
        if (fFechamento)
            fLinhas.Add(QStringLiteral("    ") + Coluna(tipoPg, 33) + QLatin1Char(' ') + Numero(valor));
        else
            fLinhas.Add(QStringLiteral("    ") + Coluna(tipoPg, W - 15) + QLatin1Char(' ') +
                        ADireita(Numero(valor), 10));
    }
}

// Shows the stock as it stands when the report runs, not at the end of the shift: the query has no
// date or register condition, so running it again for an old shift gives today's figures.
void TMovimentoCaixa::ListaProdutos()
{
    // The inner join leaves out products without a row in produtos_estoque, and prints one line
    // for each row when a product has several.
    TFDQuery &q = fConsulta.Abrir({QStringLiteral("SELECT CONCAT(p.idProduto, \" - \", p.nome) AS Produto, pe.estoque"),
                                   QStringLiteral("FROM produtos AS p"),
                                   QStringLiteral("  JOIN produtos_estoque AS pe ON (pe.idProduto = p.idProduto)"),
                                   QStringLiteral("WHERE p.`status` = \"A\""),
                                   QStringLiteral("ORDER BY p.idProduto")});
    const int W = fLinhas.W;
    fLinhas.Add(Vazia());
    fLinhas.Add(Centrado(QStringLiteral("LISTA DE PRODUTOS"), W));
    fLinhas.Add(Vazia());
    // The heading is (W - 24) + 24 and each row (W - 11) + 1 + 10, so both end at W, with the
    // stock under the last letters of its heading.
    fLinhas.Add(AEsquerda(QStringLiteral("PRODUTO"), W - 24) + QStringLiteral("                 Estoque"));
    for (; !q.Eof(); q.Next())
        fLinhas.Add(Coluna(q.FieldByName(QStringLiteral("Produto")).AsString, W - 11) + QLatin1Char(' ') +
                    ADireita(Numero(q.FieldByName(QStringLiteral("estoque")).AsCurrency), 10));
}
