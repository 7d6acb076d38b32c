// The movement report of a shift up to its grand total.
#include "finance/MovimentoCaixa.h"

#include "foundation/ConfigInfoGeral.h"
#include "foundation/ConfigRestaurante.h"
#include "foundation/TextUtils.h"

#include <functional>

// An open shift ends at the moment passed in, not at a clock read per query, so every query of one
// report sees the same window.
TJanelaCaixa::TJanelaCaixa(const TTurnoCaixa &turno, TDateTime agora)
    : IdCaixa(turno.IdCaixa), IdEntradaOperador(turno.IdEntradaOperador), Inicio(turno.DtHrEntrada),
      Fim(turno.Aberto ? agora : turno.DtHrSaida)
{
}

// Both ends are included. The expression goes into the SQL as it stands, so it has to be a column
// expression; TConsultaCaixa::Abrir binds :inicio and :fim.
QString SqlCaixa::NaJanela(const QString &expressao) { return expressao + QStringLiteral(" BETWEEN :inicio AND :fim"); }

QString SqlCaixa::SemRst(const QString &alias)
{
    // LOCATE gives 0 when the mark is absent. Without COALESCE a NULL history would make the
    // comparison NULL and drop the row.
    return QStringLiteral("LOCATE(\"RST:\", COALESCE(%1.historico, \"\")) = 0").arg(alias);
}

// The surrounding query has to name contas c and movimentacao m. The window is tested against the
// movement's issue date and time, which sit in two columns and are joined by ADDTIME, not against
// the account's own posting time.
QString SqlCaixa::ContaVendaMov()
{
    return QStringLiteral("c.tpOrigem = \"MOV\" AND c.`status` <> \"C\" AND c.`tipo` = \"C\" AND m.stMov <> \"C\""
                          " AND c.idCaixa = :idCaixa AND ") +
           NaJanela(QStringLiteral("ADDTIME(m.dtEmissao, m.hrEmissao)")) + QStringLiteral(" AND ") + SemRst(QStringLiteral("c"));
}

// Grouping by idOrigem leaves one account per origin, so a join on idOrigem does not repeat the
// origin's row once for each instalment. The origin code is placed straight into the SQL text and
// has to be a constant of the program.
QString SqlCaixa::UmaContaPorOrigem(const QString &tpOrigem)
{
    return QStringLiteral("(SELECT * FROM contas WHERE tpOrigem = \"%1\" GROUP BY idOrigem) AS c").arg(tpOrigem);
}

// One query object serves every read: the next call replaces the rows behind the returned
// reference, so a caller has to finish reading before it opens another. A parameter the SQL does
// not contain is skipped, which lets each query use just the part of the window it needs.
TFDQuery &TConsultaCaixa::Abrir(const QStringList &sql, const QList<std::pair<QString, QString>> &textos)
{
    fQuery.SQL.Assign(sql);
    if (TFDParam *p = fQuery.FindParam(QStringLiteral("idCaixa"))) p->AsInteger = fJanela.IdCaixa;
    if (TFDParam *p = fQuery.FindParam(QStringLiteral("idEntradaOperador"))) p->AsInteger = fJanela.IdEntradaOperador;
    if (TFDParam *p = fQuery.FindParam(QStringLiteral("inicio"))) p->AsDateTime = fJanela.Inicio;
    if (TFDParam *p = fQuery.FindParam(QStringLiteral("fim"))) p->AsDateTime = fJanela.Fim;
    for (const auto &[nome, valor] : textos)
        if (TFDParam *p = fQuery.FindParam(nome)) p->AsString = valor;
    fQuery.Open();
    return fQuery;
}

int LarguraRelatorio(TTipoImpressao tipo) { return tipo == tiA4 ? 70 : 48; }

void CabecalhoMovimento(TLinhasRelatorio &l, const TTurnoCaixa &turno, bool fechamento)
{
    // The cuts below leave room for the labels: "Caixa: " takes 7 characters, "Operador: " 10 and
    // the two longer operator labels 21 each, so no name pushes its line past W.
    const int W = l.W;
    l.Regua(QLatin1Char('#'));
    if (fechamento)
        l.Add(QStringLiteral("FECHAMENTO DO CAIXA"), TEstiloLinha::Titulo);
    else
        l.Add(Centrado(turno.Aberto ? QStringLiteral("MOVIMENTAÇÃO DO CAIXA ATUAL") : QStringLiteral("MOVIMENTAÇÃO DO CAIXA"), W));
    l.Regua(QLatin1Char('#'));
    l.Add(QStringLiteral("Caixa: ") + Esquerda(turno.Caixa, W - 7));
    l.Add(QStringLiteral("Data Abertura:   ") + DataHora(turno.DtHrEntrada));
    // A closing report counts as closed even when the shift record is still marked open.
    const bool fechado = fechamento || !turno.Aberto;
    if (fechado) l.Add(QStringLiteral("Data Fechamento: ") + DataHora(turno.DtHrSaida));
    // While the shift is open its closing label is empty: the two-label form, opener alone.
    if (turno.Operador == turno.OperadorFechamento) {
        l.Add(QStringLiteral("Operador: ") + Esquerda(turno.Operador, W - 10));
    } else {
        l.Add(QStringLiteral("Operador Abertura:   ") + Esquerda(turno.Operador, W - 21));
        if (fechado) l.Add(QStringLiteral("Operador Fechamento: ") + Esquerda(turno.OperadorFechamento, W - 21));
    }
}

TMovimentoCaixa::TMovimentoCaixa(TFDConnection &conexao, const TTurnoCaixa &turno, TDateTime agora, int largura,
                                 TSistemaOrigem edicao, bool fechamento)
    : fConexao(conexao), fTurno(turno), fJanela(turno, agora), fEdicao(edicao), fFechamento(fechamento),
      fLinhas(largura), fConsulta(conexao, fJanela)
{
    // The fixed cash-book accounts are read once here; the queries and sections later tell
    // supplies, withdrawals, reversals and count differences apart by comparing with them.
    const TConfigInfoGeral contas = TConfigInfoGeral::Ler(conexao);
    fSuprimento = contas.CodContasCaixaSuprimento;
    fSangria = contas.CodContasCaixaSangria;
    fEstorno = contas.CodContaCaixaEstorno;
    fBatEntrada = contas.CodContasCaixaBatEntrada;
    fBatSaida = contas.CodContasCaixaBatSaida;
    // Commission types 1 and 2 take the seller from the item, the others from the sale; Vendedor
    // turns this flag into the column to join on.
    if (Restaurante()) {
        const int tipoComissao = TConfigNCHF::Ler(conexao).TipoComissao;
        fItemVendedor = tipoComissao == 1 || tipoComissao == 2;
    }
}

void TMovimentoCaixa::Titulo(const QString &titulo)
{
    // In the closing report the style leaves the centring to the printer; otherwise the line has
    // no style and is centred with blanks, so it also reads well as plain text.
    if (fFechamento)
        fLinhas.Add(titulo, TEstiloLinha::Secao);
    else
        fLinhas.Add(Centrado(titulo, fLinhas.W));
}

void TMovimentoCaixa::TituloInformativo(const QString &titulo)
{
    fLinhas.Add(QString());
    Titulo(titulo);
    Titulo(QStringLiteral("Meramente informativo"));
    fLinhas.Regua(QLatin1Char('='));
}

// The order matters: LerTipos loads the figures that Vendas and Recebimentos print, Recebimentos
// opens the totals per type, SecoesLivro adjusts them with the rows from LerLivro and sets the
// grand total, and Totais prints both. The lists and lines are appended to and never emptied here,
// so an object is good for one call; a second would count everything twice.
TLinhasRelatorio TMovimentoCaixa::Gerar()
{
    CabecalhoMovimento(fLinhas, fTurno, fFechamento);
    LerTipos();
    Vendas();
    Recebimentos();
    fLinhas.Add(QString());
    // Settlements with customer credit are shown on their own line and enter neither the receipts
    // nor the grand total.
    Currency credito;
    for (const TPorTipo &t : fTipos) credito += t.BaixaCredito;
    fLinhas.Total(QStringLiteral("Total baixa de crédito:"), credito, Estilo(TEstiloLinha::Negrito));
    LerLivro();
    SecoesLivro();
    // The printed restaurant report may leave out its transfers and cancellations.
    const bool informar = !Restaurante() || !fFechamento || TConfigNCHF::Ler(fConexao).InformarCancelamentos;
    // Other editions never list transfers, but they do print their cancelled total.
    if (Restaurante() && informar) Transferencias();
    if (informar) Cancelamentos();
    Totais();
    SecoesFinais();
    fLinhas.Add(QStringLiteral(" "));
    return fLinhas;
}

void TMovimentoCaixa::LerTipos()
{
    using namespace SqlCaixa;
    // The cash book of this payment type at the shift's register in the window.
    const QString livroDoTipo = QStringLiteral("l.idCaixa = :idCaixa AND l.codTipoPg = t.codTipoPg AND ") +
                                NaJanela(QStringLiteral("l.dtLancamento"));
    // Credits add and debits subtract: a receipt of 100.00 and a reversal of 30.00 posted as a
    // debit give 70.00.
    const QString assinado = QStringLiteral("SUM(IF(l.`tipo` = \"C\", l.valor, -l.valor))");
    // Money taken in: credits and reversals (which lower it), never supplies or count surpluses.
    // An entry without an account is none of the fixed accounts.
    const QString recebido = QStringLiteral(
        "NOT (l.codContasCaixa <=> :contaSuprimento) AND NOT (l.codContasCaixa <=> :contaBatEntrada)"
        " AND (l.`tipo` = \"C\" OR l.codContasCaixa <=> :contaEstorno)");
    // With the signed sum a surplus found by a count comes out positive and a shortage negative.
    const QString batimento = QStringLiteral("(l.codContasCaixa <=> :contaBatEntrada OR l.codContasCaixa <=> :contaBatSaida)");
    // This is a position, not a flag: = 0 selects the entries without the mark and > 0 those with
    // it, so the same receipts split into Recebimentos and BaixaCredito with no entry in both.
    const QString credito = QStringLiteral("LOCATE(\"[PgCred]\", COALESCE(l.historico, \"\"))");
    // Each figure is a subquery of its own, because joining accounts and cash book in one select
    // would multiply their rows and inflate the sums. A type without movement still comes back,
    // with zeros. Sales add accounts of movements, judged by issue time, to those of services,
    // judged by the account's posting time. With several count adjustments Motivo holds the reason
    // of the first one.
    TFDQuery &q = fConsulta.Abrir(
        {QStringLiteral("SELECT t.codTipoPg, t.descricao,"),
         QStringLiteral("  COALESCE((SELECT SUM(c.valor) FROM contas AS c"),
         QStringLiteral("              JOIN movimentacao AS m ON (m.idMovimentacao = c.idOrigem)"),
         QStringLiteral("            WHERE c.codTipoPgLanc = t.codTipoPg AND ") + ContaVendaMov() + QStringLiteral("), 0)"),
         QStringLiteral("  + COALESCE((SELECT SUM(c.valor) FROM contas AS c"),
         QStringLiteral("              JOIN servicos AS s ON (s.idServico = c.idOrigem)"),
         QStringLiteral("            WHERE c.codTipoPgLanc = t.codTipoPg AND c.tpOrigem = \"SER\" AND c.`status` <> \"C\""),
         QStringLiteral("              AND c.`tipo` = \"C\" AND s.cancelado <> \"S\" AND s.modoServ = \"S\""),
         QStringLiteral("              AND c.idCaixa = :idCaixa AND ") + NaJanela(QStringLiteral("c.dtLancamento")) +
             QStringLiteral(" AND ") + SemRst(QStringLiteral("c")) + QStringLiteral("), 0) AS Vendas,"),
         QStringLiteral("  COALESCE((SELECT ") + assinado + QStringLiteral(" FROM livro_caixa AS l WHERE ") + livroDoTipo +
             QStringLiteral(" AND ") + recebido + QStringLiteral(" AND ") + credito + QStringLiteral(" = 0), 0) AS Recebimentos,"),
         QStringLiteral("  COALESCE((SELECT ") + assinado + QStringLiteral(" FROM livro_caixa AS l WHERE ") + livroDoTipo +
             QStringLiteral(" AND ") + recebido + QStringLiteral(" AND ") + credito + QStringLiteral(" > 0), 0) AS BaixaCredito,"),
         QStringLiteral("  COALESCE((SELECT ") + assinado + QStringLiteral(" FROM livro_caixa AS l WHERE ") + livroDoTipo +
             QStringLiteral(" AND ") + batimento + QStringLiteral("), 0) AS Diferenca,"),
         QStringLiteral("  (SELECT l.historico FROM livro_caixa AS l WHERE ") + livroDoTipo + QStringLiteral(" AND ") + batimento +
             QStringLiteral(" ORDER BY l.idLivroCaixa LIMIT 1) AS Motivo"),
         QStringLiteral("FROM tipo_pg AS t"),
         QStringLiteral("GROUP BY t.codTipoPg"),
         QStringLiteral("ORDER BY t.codTipoPg")},
        {{QStringLiteral("contaSuprimento"), fSuprimento},
         {QStringLiteral("contaEstorno"), fEstorno},
         {QStringLiteral("contaBatEntrada"), fBatEntrada},
         {QStringLiteral("contaBatSaida"), fBatSaida}});
    // The braces fill TPorTipo by position, so the order here has to follow its fields. Copying
    // the rows out frees the shared query for the next read.
    for (; !q.Eof(); q.Next())
        fTipos.push_back({q.FieldByName(QStringLiteral("codTipoPg")).AsString, q.FieldByName(QStringLiteral("descricao")).AsString,
                          q.FieldByName(QStringLiteral("Motivo")).AsString, q.FieldByName(QStringLiteral("Vendas")).AsCurrency,
                          q.FieldByName(QStringLiteral("Recebimentos")).AsCurrency,
                          q.FieldByName(QStringLiteral("BaixaCredito")).AsCurrency,
                          q.FieldByName(QStringLiteral("Diferenca")).AsCurrency});
}

void TMovimentoCaixa::Vendas()
{
    fLinhas.Add(Vazia());
    fLinhas.Add(QStringLiteral("Vendas.:"));
    fLinhas.Add(Vazia());
    Currency total;
    for (const TPorTipo &t : fTipos) {
        // Code, name and blanks take 2 + 1 + 20 + 1 = 24 columns, and the amount gets the rest: 24
        // of 48, or 46 of 70.
        fLinhas.Add(ComZeros(t.Codigo, 2) + QLatin1Char(' ') + AEsquerda(t.Descricao, 20) + QLatin1Char(' ') +
                    ADireita(Numero(t.Vendas), fLinhas.W - 24));
        total += t.Vendas;
    }
    fLinhas.Regua(QLatin1Char('-'));
    fLinhas.Total(QStringLiteral("Total vendas:"), total, Estilo(TEstiloLinha::Negrito));
}

// Prints for each type what was received and what the drawer should hold from it, and opens that
// type's entry in fTotais. Sales play no part in these sums: an account sold on credit counts here
// only when its payment reaches the cash book.
void TMovimentoCaixa::Recebimentos()
{
    const bool a4 = fLinhas.W == 70;
    fLinhas.Add(Vazia());
    fLinhas.Add(QStringLiteral("Recebimentos.:"));
    fLinhas.Add(Vazia());
    fLinhas.Add(a4 ? QStringLiteral("FORMA RECEBIMENTO                   V. RECEBIDO               V. CAIXA")
                   : QStringLiteral("FORMA RECEBIMENTO        V. RECEBIDO    V. CAIXA"));
    for (const TPorTipo &t : fTipos) {
        // The count difference carries its own sign: 500.00 received with a shortage of 10.00
        // gives 490.00.
        const Currency caixa = t.Recebimentos + t.Diferenca;
        // After the 24 columns of code and name, 12 + 1 + 11 fill the 48 of the receipt and 23 + 1
        // + 22 the 70 of A4, under the headings above.
        fLinhas.Add(ComZeros(t.Codigo, 2) + QLatin1Char(' ') + AEsquerda(t.Descricao, 20) + QLatin1Char(' ') +
                    ADireita(Numero(t.Recebimentos), a4 ? 23 : 12) + QLatin1Char(' ') + ADireita(Numero(caixa), a4 ? 22 : 11));
        if (!t.Diferenca.isZero()) {
            fLinhas.Add(QStringLiteral("  Diferença ") + Numero(t.Diferenca));
            // What a count adjustment stores when no reason was typed.
            if (t.Motivo.trimmed() != QLatin1String("Batimento Caixa:")) fLinhas.EmPedacos(t.Motivo);
        }
        // Types with a zero amount are added as well, so that SecoesLivro finds an entry for a
        // type that had only a supply or a withdrawal.
        fTotais.emplace_back(t.Codigo, t.Descricao, caixa);
        fTotalRecebimentos += caixa;
    }
    fLinhas.Regua(QLatin1Char('-'));
    fLinhas.Total(QStringLiteral("Total recebimentos:"), fTotalRecebimentos, Estilo(TEstiloLinha::Negrito));
}

// Reads the shift's cash book once for the three sections of SecoesLivro. The left joins keep
// entries whose operator or payment type is not found, since dropping them would change the
// section totals.
void TMovimentoCaixa::LerLivro()
{
    TFDQuery &q = fConsulta.Abrir(
        {QStringLiteral("SELECT l.codTipoPg, l.codContasCaixa, ao.nomeExibicao, l.dtLancamento, l.historico, l.`tipo`,"),
         QStringLiteral("  t.descricao, l.valor"),
         QStringLiteral("FROM livro_caixa AS l"),
         QStringLiteral("  LEFT JOIN acesso_operadores AS ao ON (ao.idOperador = l.caixa)"),
         QStringLiteral("  LEFT JOIN tipo_pg AS t ON (t.codTipoPg = l.codTipoPg)"),
         QStringLiteral("WHERE l.idCaixa = :idCaixa AND ") + SqlCaixa::NaJanela(QStringLiteral("l.dtLancamento")),
         // Payments with a customer's balance move no money.
         QStringLiteral("  AND LOCATE(\"Pagamento C/Saldo\", COALESCE(l.historico, \"\")) = 0"),
         QStringLiteral("ORDER BY l.idLivroCaixa")});
    for (; !q.Eof(); q.Next())
        fLivro.push_back({q.FieldByName(QStringLiteral("codTipoPg")).AsString,
                          q.FieldByName(QStringLiteral("codContasCaixa")).AsString,
                          q.FieldByName(QStringLiteral("nomeExibicao")).AsString,
                          q.FieldByName(QStringLiteral("historico")).AsString, q.FieldByName(QStringLiteral("tipo")).AsString,
                          q.FieldByName(QStringLiteral("descricao")).AsString,
                          q.FieldByName(QStringLiteral("dtLancamento")).AsDateTime,
                          q.FieldByName(QStringLiteral("valor")).AsCurrency});
}

// Goes through the loaded cash book once per section, printing the entries that section takes.
// Each amount goes to the section's total, to the total of its payment type and, through the
// section total, to the grand total.
void TMovimentoCaixa::SecoesLivro()
{
    // Supplies put money into their type's drawer; withdrawals and expenses take it out.
    const auto suprimento = [this](const TLancamento &l) { return l.Conta == fSuprimento; };
    const auto sangria = [this](const TLancamento &l) { return l.Conta == fSangria; };
    // Withdrawals have their own section, while reversals and count shortages have already lowered
    // the receipts; without these exclusions their debits would be subtracted twice.
    const auto despesa = [this](const TLancamento &l) {
        return l.Conta != fSangria && l.Conta != fEstorno && l.Conta != fBatSaida && l.Tipo != QLatin1String("C");
    };
    // Amounts are printed and summed as stored; sinal decides whether a section raises or lowers
    // the drawer. std::function lets the three lambdas, each of its own type, share one array.
    const struct {
        const char *titulo, *rotulo;
        std::function<bool(const TLancamento &)> toma;
        int sinal;
        bool despesa;
    } secoes[] = {{"SUPRIMENTOS", "Total suprimentos:", suprimento, 1, false},
                  {"SANGRIAS", "Total sangrias:", sangria, -1, false},
                  {"DESPESAS", "Total despesas:", despesa, -1, true}};
    const bool a4 = fLinhas.W == 70;
    // Starts from the receipts with the count differences included. Receipts of 1,000.00, supplies
    // of 100.00, withdrawals of 300.00 and expenses of 50.00 end at 750.00.
    Currency geral = fTotalRecebimentos;
    for (const auto &s : secoes) {
        fLinhas.Add(QString());
        Titulo(QString::fromUtf8(s.titulo));
        fLinhas.Regua(QLatin1Char('='));
        Currency total;
        for (const TLancamento &l : fLivro) {
            if (!s.toma(l)) continue;
            // Operator, moment and amount with their blanks take 13 + 1 + 19 + 1 + 14 = 48
            // columns; the payment type adds 22 on A4, which makes 70. An entry at exactly
            // midnight gives a shorter line, as DataHora then leaves the time out.
            fLinhas.Add(Coluna(l.Operador, 13) + QLatin1Char(' ') + DataHora(l.Data) +
                        (a4 ? QLatin1Char(' ') + ComZeros(l.CodTipoPg, 2) + QLatin1Char(' ') + AEsquerda(l.DescricaoTipo, 18)
                            : QString()) +
                        QLatin1Char(' ') + ADireita(Moeda(l.Valor), 14));
            if (s.despesa) fLinhas.EmPedacos(l.Historico);
            total += l.Valor;
            // An entry of a type not listed counts only in its section.
            for (TTotalTipo &t : fTotais)
                if (t.Chave == l.CodTipoPg) {
                    // The same sign as in the grand total keeps the two in step. Each type has one
                    // entry, so the search can stop here.
                    t.Valor += s.sinal * l.Valor;
                    break;
                }
        }
        fLinhas.Total(QString::fromUtf8(s.rotulo), total);
        geral += s.sinal * total;
    }
    fTotalGeral = geral;
}

namespace {

// The kind letter of a table or tab: 0 table "M", 1 tab "C", 2 "Q", 3 delivery "D".
QString LetraQmc(const QString &alias)
{
    // Another kind, or a sale whose table row the left join did not find, gives NULL.
    return QStringLiteral("CASE %1.`tipo` WHEN 0 THEN \"M\" WHEN 1 THEN \"C\" WHEN 2 THEN \"Q\" WHEN 3 THEN \"D\" END").arg(alias);
}

// A table or tab as the restaurant lines show it: its kind letter, a blank and up to four
// characters of its number, in six columns.
QString MesaConta(const QString &letra, const QString &mesa) { return AEsquerda(letra + QLatin1Char(' ') + Esquerda(mesa, 4), 6); }

}  // namespace

// An item counts as moved when it names a sale of origin; q describes the table it is on now and
// qo the one it came from. The left joins keep items whose sale has no table row. The query has no
// register condition, so the window alone selects the sales.
void TMovimentoCaixa::Transferencias()
{
    // Items moved between tables or tabs: shown for information, they change no total.
    TFDQuery &q = fConsulta.Abrir(
        {QStringLiteral("SELECT i.nome, i.vSubTotal,"),
         QStringLiteral("  q.codMesaConta AS MesaContaDestino, ") + LetraQmc(QStringLiteral("q")) + QStringLiteral(" AS TipoQmcDestino,"),
         QStringLiteral("  qo.codMesaConta AS MesaContaOrigem, ") + LetraQmc(QStringLiteral("qo")) + QStringLiteral(" AS TipoQmcOrigem"),
         QStringLiteral("FROM itens_vendas AS i"),
         QStringLiteral("  JOIN vendas AS v ON (v.idVenda = i.idVenda)"),
         QStringLiteral("  LEFT JOIN qmc AS q ON (q.idQmc = v.idQmc)"),
         QStringLiteral("  LEFT JOIN vendas AS vo ON (vo.idVenda = i.idVendaOrigem)"),
         QStringLiteral("  LEFT JOIN qmc AS qo ON (qo.idQmc = vo.idQmc)"),
         QStringLiteral("WHERE v.`status` <> \"C\" AND i.cancelado = \"N\" AND i.idVendaOrigem > 0"),
         QStringLiteral("  AND ") + SqlCaixa::NaJanela(QStringLiteral("ADDTIME(v.dtVenda, v.hrVenda)")),
         QStringLiteral("GROUP BY i.idVenda, i.idItem"),
         QStringLiteral("ORDER BY i.idVenda, i.idItem")});
    const int W = fLinhas.W;
    TituloInformativo(QStringLiteral("TRANSFERENCIAS"));
    Currency total;
    for (; !q.Eof(); q.Next()) {
        const Currency valor = q.FieldByName(QStringLiteral("vSubTotal")).AsCurrency;
        // The fixed parts take 2 + 6 + 2 + 6 + 1 + 1 + 11 = 29 columns, which is why the item name
        // gets W - 29.
        fLinhas.Add(QStringLiteral("O ") +
                    MesaConta(q.FieldByName(QStringLiteral("TipoQmcOrigem")).AsString,
                              q.FieldByName(QStringLiteral("MesaContaOrigem")).AsString) +
                    QStringLiteral("D ") +
                    MesaConta(q.FieldByName(QStringLiteral("TipoQmcDestino")).AsString,
                              q.FieldByName(QStringLiteral("MesaContaDestino")).AsString) +
                    QLatin1Char(' ') + Coluna(q.FieldByName(QStringLiteral("nome")).AsString, W - 29) +
                    QLatin1Char(' ') + ADireita(Moeda(valor), 11));
        total += valor;
    }
    fLinhas.Total(QStringLiteral("Total transferências:"), total);
}

// The restaurant edition lists each cancelled item, the others print one sum of cancelled
// accounts. Neither figure touches fTotais or fTotalGeral.
void TMovimentoCaixa::Cancelamentos()
{
    if (!Restaurante()) {
        TFDQuery &q = fConsulta.Abrir(
            {QStringLiteral("SELECT COALESCE(SUM(c.valor), 0) AS Total"),
             QStringLiteral("FROM contas AS c"),
             QStringLiteral("  JOIN movimentacao AS m ON (m.idMovimentacao = c.idOrigem)"),
             QStringLiteral("WHERE c.tpOrigem = \"MOV\" AND c.`status` = \"C\" AND c.idCaixa = :idCaixa"),
             QStringLiteral("  AND ") + SqlCaixa::NaJanela(QStringLiteral("c.dtLancamento"))});
        fLinhas.Add(QString());
        // A sum without GROUP BY returns one row even when nothing matches, so the field can be
        // read without testing for the end.
        fLinhas.Total(QStringLiteral("Cancelados(Meramente informativo):"), q.FieldByName(QStringLiteral("Total")).AsCurrency);
        return;
    }
    // Cancelled items, or items of cancelled sales, with the seller of the item or of the sale.
    TFDQuery &q = fConsulta.Abrir(
        {QStringLiteral("SELECT i.nome, i.vSubTotal, q.codMesaConta, ") + LetraQmc(QStringLiteral("q")) +
             QStringLiteral(" AS TipoQmc, p.nomeFantasia"),
         QStringLiteral("FROM itens_vendas AS i"),
         QStringLiteral("  JOIN vendas AS v ON (v.idVenda = i.idVenda)"),
         QStringLiteral("  LEFT JOIN qmc AS q ON (q.idQmc = v.idQmc)"),
         QStringLiteral("  LEFT JOIN pessoas AS p ON (p.idPessoa = ") + Vendedor() + QStringLiteral(")"),
         QStringLiteral("WHERE (i.cancelado = \"S\" OR v.`status` = \"C\") AND i.transferido = \"N\""),
         QStringLiteral("  AND ") + SqlCaixa::NaJanela(QStringLiteral("ADDTIME(v.dtVenda, v.hrVenda)")),
         QStringLiteral("GROUP BY i.idVenda, i.idItem"),
         QStringLiteral("ORDER BY i.idVenda, i.idItem")});
    const int W = fLinhas.W;
    TituloInformativo(QStringLiteral("CANCELAMENTOS"));
    Currency total;
    for (; !q.Eof(); q.Next()) {
        const Currency valor = q.FieldByName(QStringLiteral("vSubTotal")).AsCurrency;
        // Table 6, seller 10 and amount 10 with three blanks make 29 columns, leaving W - 29 for
        // the item.
        fLinhas.Add(MesaConta(q.FieldByName(QStringLiteral("TipoQmc")).AsString, q.FieldByName(QStringLiteral("codMesaConta")).AsString) +
                    QLatin1Char(' ') + Coluna(q.FieldByName(QStringLiteral("nomeFantasia")).AsString, 10) +
                    QLatin1Char(' ') + Coluna(q.FieldByName(QStringLiteral("nome")).AsString, W - 29) +
                    QLatin1Char(' ') + ADireita(Moeda(valor), 10));
        total += valor;
    }
    fLinhas.Total(QStringLiteral("Total cancelados:"), total);
}

void TMovimentoCaixa::Totais()
{
    fLinhas.Add(QString());
    if (!fFechamento) {
        fLinhas.Add(Centrado(QStringLiteral("TOTAIS"), fLinhas.W));
        fLinhas.Regua(QLatin1Char('='));
    }
    // The grand total equals the sum of these lines while every cash-book entry has a listed type.
    for (const TTotalTipo &t : fTotais) fLinhas.Total(t.Descricao + QLatin1Char(':'), t.Valor, Estilo(TEstiloLinha::Negrito));
    // Comes from SecoesLivro, not from adding the lines above, so an entry of an unlisted type
    // still counts in it.
    fLinhas.Total(QStringLiteral("TOTAL GERAL:"), fTotalGeral, Estilo(TEstiloLinha::Negrito));
}

// The column name goes into the join of Cancelamentos, so that query has to keep the aliases i for
// the items and v for the sales.
QString TMovimentoCaixa::Vendedor() const { return fItemVendedor ? QStringLiteral("i.idVendedor") : QStringLiteral("v.idVendedor"); }
