/*
 * Builds a shift's movement report as lines of text, section by section. Gerar writes the header
 * and then calls one method per section; each runs its queries through fConsulta, cuts the rows
 * into fixed columns and adds them to the shared fLinhas, closing with a total. fJanela, made from
 * the shift and the given present time, is handed to fConsulta, and fA4 picks the wide or the
 * narrow column widths. Nothing here empties fLinhas, so one object serves one call of Gerar.
 */
#include "finance/MovimentoFinanceiro.h"

#include "foundation/TextUtils.h"

#include <algorithm>
#include <vector>

using namespace SqlCaixa;

// fTurno is a reference, so the shift must outlive this object. Only a width of exactly 70 selects
// the wide layout; any other width gets the narrow columns, which add up to 48 characters. The
// class declares fJanela before fConsulta, so the window is already built when fConsulta receives
// it.
TMovimentoFinanceiro::TMovimentoFinanceiro(TFDConnection &conexao, const TTurnoCaixa &turno, TDateTime agora, int largura,
                                           bool impresso)
    : fTurno(turno), fJanela(turno, agora), fImpresso(impresso), fA4(largura == 70), fLinhas(largura),
      fConsulta(conexao, fJanela)
{
}

// Each section reads the database for itself and depends on no total of another, so the order of
// the calls only sets the order on the report.
TLinhasRelatorio TMovimentoFinanceiro::Gerar()
{
    CabecalhoMovimento(fLinhas, fTurno, false);
    Cancelamentos();
    Devolucoes();
    Dispensados();
    VendasPorTipo();
    Recebimentos();
    fLinhas.Add(QStringLiteral(" "));
    return fLinhas;
}

void TMovimentoFinanceiro::Secao(const QString &titulo)
{
    fLinhas.Add(QString());
    fLinhas.Add(AEsquerda(titulo, fLinhas.W));
    fLinhas.Regua(QLatin1Char('-'));
}

// One line per cancelled movement, not per account: a sale cancelled with three instalments of
// 50.00 shows a single line of 150.00. The plan and the operator are not part of the GROUP BY, so
// they come from one of the movement's accounts.
void TMovimentoFinanceiro::Cancelamentos()
{
    // The LEFT JOINs keep a cancellation whose operator or payment type row is gone, with that
    // column blank. The issue date and time are stored apart, and ADDTIME joins them into the one
    // moment that the window condition needs. No value for :idCaixa is passed here, so it has to
    // come from fConsulta itself.
    TFDQuery &q = fConsulta.Abrir(
        {QStringLiteral("SELECT m.idVenda, ao.nomeExibicao, t.descricao, m.nomePessoa, SUM(c.valor) AS Total"),
         QStringLiteral("FROM contas AS c"),
         QStringLiteral("  JOIN movimentacao AS m ON (m.idMovimentacao = c.idOrigem)"),
         QStringLiteral("  LEFT JOIN acesso_operadores AS ao ON (ao.idOperador = c.caixaLancamento)"),
         QStringLiteral("  LEFT JOIN tipo_pg AS t ON (t.codTipoPg = c.codTipoPg)"),
         QStringLiteral("WHERE c.tpOrigem = \"MOV\" AND c.`status` = \"C\" AND c.`tipo` = \"C\" AND m.stMov = \"C\""),
         QStringLiteral("  AND m.tpNota <> \"VB\" AND c.idCaixa = :idCaixa"),
         QStringLiteral("  AND ") + NaJanela(QStringLiteral("ADDTIME(m.dtEmissao, m.hrEmissao)")) + QStringLiteral(" AND ") +
             SemRst(QStringLiteral("c")),
         QStringLiteral("GROUP BY m.idMovimentacao"),
         QStringLiteral("ORDER BY m.idMovimentacao")});
    // The widths must fill the line together with the fixed parts. Wide: 8 digits, 3 for "-v ",
    // 14, 1, 25, 1, 6, 1 and 11 make 70. Narrow: 8 + 3 + 8 + 1 + 12 + 1 + 6 + 1 + 8 make 48. A
    // change to one width needs another to give way, and the heading text below is spaced by hand.
    const int plano = fA4 ? 14 : 8, cliente = fA4 ? 25 : 12, operador = 6, valor = fA4 ? 11 : 8;
    Secao(QStringLiteral("CANCELAMENTOS"));
    fLinhas.Add(fA4 ? QStringLiteral("Numero     Plano          Cliente                   Oper.        Total")
                    : QStringLiteral("Numero     Plano     Cliente      Oper.    Total"));
    Currency total;
    for (; !q.Eof(); q.Next()) {
        const Currency v = q.FieldByName(QStringLiteral("Total")).AsCurrency;
        fLinhas.Add(ComZeros(q.FieldByName(QStringLiteral("idVenda")).AsString, 8) + QStringLiteral("-v ") +
                    Coluna(q.FieldByName(QStringLiteral("descricao")).AsString, plano) + QLatin1Char(' ') +
                    Coluna(q.FieldByName(QStringLiteral("nomePessoa")).AsString, cliente) + QLatin1Char(' ') +
                    Coluna(q.FieldByName(QStringLiteral("nomeExibicao")).AsString, operador) +
                    QLatin1Char(' ') + ADireita(Numero(v), valor));
        total += v;
    }
    fLinhas.Regua(QLatin1Char('-'));
    fLinhas.Total(QStringLiteral("Total cancelados:"), total);
}

// One line per exchange: items returned from the same sale at the same moment are summed, while a
// second return of that sale at another time gets its own line.
void TMovimentoFinanceiro::Devolucoes()
{
    // The returned goods' value is exact in the database and rounded once, as the report shows it.
    TFDQuery &q = fConsulta.Abrir(
        {QStringLiteral("SELECT m.idVenda, t.descricao, m.nomePessoa, ROUND(SUM(tr.qtde * tr.valUn), 2) AS Total"),
         QStringLiteral("FROM troca AS tr"),
         QStringLiteral("  JOIN movimentacao AS m ON (m.idMovimentacao = tr.idMovOrigem)"),
         QStringLiteral("  JOIN ") + UmaContaPorOrigem(QStringLiteral("MOV")) + QStringLiteral(" ON (c.idOrigem = m.idMovimentacao)"),
         QStringLiteral("  LEFT JOIN tipo_pg AS t ON (t.codTipoPg = c.codTipoPg)"),
         QStringLiteral("WHERE ") + NaJanela(QStringLiteral("tr.dhTroca")) + QStringLiteral(" AND c.idCaixa = :idCaixa"),
         fImpresso ? QString() : QStringLiteral("  AND tr.`status` <> \"E\""),
         QStringLiteral("GROUP BY tr.idMovOrigem, tr.dhTroca"),
         QStringLiteral("ORDER BY tr.dhTroca, tr.idMovOrigem")});
    const int plano = fA4 ? 14 : 9, cliente = fA4 ? 34 : 17;
    Secao(QStringLiteral("DEVOLUCOES"));
    fLinhas.Add(fA4 ? QStringLiteral("Numero      Plano          Cliente                               Total")
                    : QStringLiteral("Numero      Plano     Cliente              Total"));
    Currency total;
    // A running number within this section, not a database key. The first return, of sale 1234,
    // starts with "1  -  1234v".
    int numero = 0;
    for (; !q.Eof(); q.Next()) {
        const Currency v = q.FieldByName(QStringLiteral("Total")).AsCurrency;
        fLinhas.Add(AEsquerda(QString::number(++numero), 3) + QLatin1Char('-') +
                    ADireita(q.FieldByName(QStringLiteral("idVenda")).AsString + QLatin1Char('v'), 7) + QLatin1Char(' ') +
                    Coluna(q.FieldByName(QStringLiteral("descricao")).AsString, plano) + QLatin1Char(' ') +
                    Coluna(q.FieldByName(QStringLiteral("nomePessoa")).AsString, cliente) + QLatin1Char(' ') +
                    ADireita(Numero(v), 8));
        total += v;
    }
    fLinhas.Regua(QLatin1Char('-'));
    fLinhas.Total(QStringLiteral("Total devoluções:"), total);
}

// Lists the discounts given when accounts were settled at this register, so it filters by
// idCaixaBaixa and not by idCaixa as the cancellations do. An account paid in part and discounted
// in part can appear here with its discount and again under the receipts with the amount paid.
void TMovimentoFinanceiro::Dispensados()
{
    // LOCATE gives 0 when the mark is absent, which leaves out payments made with the customer's
    // balance. Without COALESCE a NULL history would make the comparison NULL, and the account
    // would vanish from the report. The mark is found anywhere in the text here, whereas
    // TPagamentoSaldo::Marcada looks only at the start.
    TFDQuery &q = fConsulta.Abrir(
        {QStringLiteral("SELECT c.idPessoa, p.razaoSocial, c.caixaBaixa, ao.nomeExibicao, c.valDesconto"),
         QStringLiteral("FROM contas AS c"),
         QStringLiteral("  LEFT JOIN pessoas AS p ON (p.idPessoa = c.idPessoa)"),
         QStringLiteral("  LEFT JOIN acesso_operadores AS ao ON (ao.idOperador = c.caixaBaixa)"),
         QStringLiteral("WHERE c.idCaixaBaixa = :idCaixa AND c.`tipo` = \"C\" AND c.`status` = \"P\" AND c.valDesconto > 0"),
         QStringLiteral("  AND ") + NaJanela(QStringLiteral("c.dtBaixa")) +
             QStringLiteral(" AND LOCATE(\"[PgCred]\", COALESCE(c.historico, \"\")) = 0"),
         QStringLiteral("ORDER BY c.idConta")});
    const int cliente = fA4 ? 38 : 25, operador = fA4 ? 19 : 12, valor = fA4 ? 11 : 9;
    Secao(QStringLiteral("REC. DISPENSADO"));
    fLinhas.Add(fA4 ? QStringLiteral("Nome do cliente                        Operador                  Valor")
                    : QStringLiteral("Nome do cliente           Operador         Valor"));
    Currency total;
    for (; !q.Eof(); q.Next()) {
        const Currency v = q.FieldByName(QStringLiteral("valDesconto")).AsCurrency;
        fLinhas.Add(Coluna(q.FieldByName(QStringLiteral("razaoSocial")).AsString, cliente) + QLatin1Char(' ') +
                    Coluna(q.FieldByName(QStringLiteral("nomeExibicao")).AsString, operador) +
                    QLatin1Char(' ') + ADireita(Numero(v), valor));
        total += v;
    }
    fLinhas.Regua(QLatin1Char('-'));
    fLinhas.Total(QStringLiteral("Total recebimentos dispensados:"), total);
}

// Writes one section for each row of tipo_pg, even when it has no sales, and then a grand total of
// the section totals. An account whose codTipoPgLanc matches no row of tipo_pg is therefore in no
// section and not in the grand total.
void TMovimentoFinanceiro::VendasPorTipo()
{
    // The types are copied out before the loop because the loop opens further queries through the
    // same fConsulta; the list then depends on no query that is still open.
    std::vector<std::pair<QString, QString>> tipos;
    {
        TFDQuery &q = fConsulta.Abrir({QStringLiteral("SELECT codTipoPg, descricao FROM tipo_pg ORDER BY codTipoPg")});
        for (; !q.Eof(); q.Next())
            tipos.emplace_back(q.FieldByName(QStringLiteral("codTipoPg")).AsString, q.FieldByName(QStringLiteral("descricao")).AsString);
    }
    const int cliente = fA4 ? 49 : 27;
    Currency geral;
    for (const auto &[codigo, descricao] : tipos) {
        // One line per account: a sale paid in instalments shows each of them.
        TFDQuery &q = fConsulta.Abrir(
            {QStringLiteral("SELECT v.idVenda, v.razaoSocial, COALESCE(c.valor, 0) AS Total"),
             QStringLiteral("FROM contas AS c"),
             QStringLiteral("  JOIN movimentacao AS m ON (m.idMovimentacao = c.idOrigem)"),
             QStringLiteral("  JOIN vendas AS v ON (v.idVenda = m.idVenda)"),
             QStringLiteral("WHERE c.codTipoPgLanc = :codTipoPg AND ") + ContaVendaMov(),
             QStringLiteral("ORDER BY c.idConta")},
            {{QStringLiteral("codTipoPg"), codigo}});
        fLinhas.Add(QString());
        fLinhas.Add(AEsquerda(QStringLiteral("VENDAS ") + descricao, fLinhas.W));
        fLinhas.Regua(QLatin1Char('-'));
        fLinhas.Add(fA4 ? QStringLiteral("Numero   Cliente                                                 Total")
                        : QStringLiteral("Numero   Cliente                           Total"));
        Currency total;
        for (; !q.Eof(); q.Next()) {
            const Currency v = q.FieldByName(QStringLiteral("Total")).AsCurrency;
            fLinhas.Add(AEsquerda(q.FieldByName(QStringLiteral("idVenda")).AsString + QStringLiteral("-v"), 8) + QLatin1Char(' ') +
                        Coluna(q.FieldByName(QStringLiteral("razaoSocial")).AsString, cliente) +
                        QLatin1Char(' ') + ADireita(Numero(v), 11));
            total += v;
        }
        fLinhas.Regua(QLatin1Char('-'));
        fLinhas.Total(QStringLiteral("Total ") + descricao + QStringLiteral(": "), total);
        // Added once per type, after its rows, so that the grand total equals the sum of the
        // printed totals.
        geral += total;
    }
    fLinhas.Add(QString());
    fLinhas.Regua(QLatin1Char('-'));
    fLinhas.Total(QStringLiteral("TOTAL DAS VENDAS:"), geral);
}

// Lists the money received for earlier accounts, then a total for each payment type found and one
// for all. The grouping is done here while the rows are printed, so a single query serves both.
void TMovimentoFinanceiro::Recebimentos()
{
    // Payments of accounts posted before they were paid; payments with customer credit move no
    // money.
    TFDQuery &q = fConsulta.Abrir(
        {QStringLiteral("SELECT c.idPessoa, p.razaoSocial, c.caixaBaixa, ao.nomeExibicao,"),
         QStringLiteral("  DATE_FORMAT(c.dtBaixa, \"%H:%i\") AS Hora, c.valBaixa, c.codTipoPg, t.descricao"),
         QStringLiteral("FROM contas AS c"),
         QStringLiteral("  LEFT JOIN pessoas AS p ON (p.idPessoa = c.idPessoa)"),
         QStringLiteral("  LEFT JOIN acesso_operadores AS ao ON (ao.idOperador = c.caixaBaixa)"),
         QStringLiteral("  LEFT JOIN tipo_pg AS t ON (t.codTipoPg = c.codTipoPg)"),
         QStringLiteral("WHERE c.idCaixaBaixa = :idCaixa AND c.`tipo` = \"C\" AND c.`status` = \"P\" AND c.valBaixa > 0"),
         QStringLiteral("  AND c.dtLancamento <> c.dtBaixa AND ") + NaJanela(QStringLiteral("c.dtBaixa")) +
             QStringLiteral(" AND LOCATE(\"[PgCred]\", COALESCE(c.historico, \"\")) = 0"),
         QStringLiteral("ORDER BY c.dtBaixa, p.razaoSocial")});
    const int cliente = fA4 ? 34 : 16, operador = fA4 ? 11 : 8, valor = fA4 ? 11 : 10;
    Secao(QStringLiteral("RECEBIMENTOS"));
    fLinhas.Add(fA4 ? QStringLiteral("Codig Cliente                            Oper.       Hora        Valor")
                    : QStringLiteral("Codig Cliente          Oper.    Hora       Valor"));
    // Per payment type in the order of first appearance.
    std::vector<TTrio<QString, QString, Currency>> porTipo;
    Currency total;
    for (; !q.Eof(); q.Next()) {
        const Currency v = q.FieldByName(QStringLiteral("valBaixa")).AsCurrency;
        const QString codigo = q.FieldByName(QStringLiteral("codTipoPg")).AsString;
        const QString descricao = q.FieldByName(QStringLiteral("descricao")).AsString;
        // The value carries the first letter of its payment type: a type described as "Dinheiro"
        // puts a D right after the amount. That letter takes one character of the value's width,
        // so the narrow layout's 10 leave 9 for the number.
        fLinhas.Add(ADireita(Esquerda(q.FieldByName(QStringLiteral("idPessoa")).AsString, 5), 5) + QLatin1Char(' ') +
                    Coluna(q.FieldByName(QStringLiteral("razaoSocial")).AsString, cliente) + QLatin1Char(' ') +
                    Coluna(q.FieldByName(QStringLiteral("nomeExibicao")).AsString, operador) +
                    QLatin1Char(' ') + AEsquerda(q.FieldByName(QStringLiteral("Hora")).AsString, 5) + QLatin1Char(' ') +
                    ADireita(Numero(v) + Esquerda(descricao, 1), valor));
        // Types are matched by code, so two types with the same description keep separate totals.
        // The description is the one of the first row with that code. Since the query sorts by
        // payment time, the type received first is printed first.
        auto tipo = std::find_if(porTipo.begin(), porTipo.end(), [&](const auto &t) { return t.Chave == codigo; });
        if (tipo == porTipo.end())
            porTipo.emplace_back(codigo, descricao, v);
        else
            tipo->Valor += v;
        total += v;
    }
    fLinhas.Regua(QLatin1Char('-'));
    for (const auto &t : porTipo) fLinhas.Total(QStringLiteral("Total ") + AEsquerda(t.Descricao + QStringLiteral(": "), 20), t.Valor);
    fLinhas.Total(QStringLiteral("Total RECEBIMENTOS:       "), total);
}
