/*
 * Checks how TLancamento posts accounts into contas, together with their rows in livro_caixa,
 * diferenca and comissoes, against a real database. A test takes a ready-filled object from
 * Lancamento(), changes the fields its case needs, calls Lancar or LancarParcelas and compares the
 * resulting rows as joined text. Postings stay in the connection's open transaction until Gravar
 * commits them: Linhas sees them at once, while Gravadas reads what was committed. Cases that
 * commit nothing are cleared with Rollback before the next one. The last tests make a write fail,
 * or end the session halfway, to see what is kept.
 */
#include "finance/Lancamento.h"

#include "finance/Estorno.h"
#include "finance/tests/ContasFixture.h"
#include "platform/db/Connection.h"
#include "platform/values/Exception.h"

#include <functional>
#include <thread>

namespace {

// The helpers give rows as text, '|' between columns and ';' between rows, with "1" as the
// condition that takes every row. A NULL column leaves no field at all: an open account's expected
// text is one amount shorter than a paid one's, because valBaixa is not set.
class LancamentoTest : public ContasTest {
protected:
    QString Entradas()
    {
        return Linhas(QStringLiteral("tipo, valor, codContasCaixa, docGerador, historico"), QStringLiteral("livro_caixa"),
                      QStringLiteral("1"), QStringLiteral("idLivroCaixa"));
    }
    QString Vencimentos() { return Linhas(QStringLiteral("parcela, dtVencimento"), QStringLiteral("contas"), QStringLiteral("1"), QStringLiteral("parcela")); }
    QString Comissoes()
    {
        return Linhas(QStringLiteral("idVendedor, idConta, dtBase, vValor, tipo"), QStringLiteral("comissoes"), QStringLiteral("1"),
                      QStringLiteral("idComissao"));
    }
    static QDateTime Dia(int ano, int mes, int dia) { return QDateTime(QDate(ano, mes, dia), QTime(9, 0)); }
    static TDateTime Data(int ano, int mes, int dia) { return TDateTime::fromQDateTime(Dia(ano, mes, dia)); }
};

// The error a posting throws, empty when it does not throw.
QString Erro(const std::function<void()> &f)
{
    // Catches the platform's Exception only; anything else goes on to the test framework. An
    // Exception with an empty message would look like no error.
    try {
        f();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}

TEST_F(LancamentoTest, OnePostingByStatusMeansAndKind)
{
    struct Caso {
        const char *regra;
        std::function<void(TLancamento &)> prepara;
        TStatusConta status;
        const char *contas;  // with the account id written as #
        const char *livro;
        const char *erro;  // part of the error thrown, when it throws
    };
    // Sets up a card sale whose fee can be worked out: machine 1 with brand 1 has a rate of 2.5%,
    // and the fee payable goes to the cash-book account that is also numbered 2.5.
    const auto cartao = [](TLancamento &l) {
        l.CodTipoPg = l.CodTipoPgLanc = QStringLiteral("03");
        l.QtdeParcelas = 3;
        l.IdMaquineta = 1;
        l.IdBandeira = 1;
        l.CodContasCaixaTaxa = QStringLiteral("2.5");
    };
    // Valor is 100 unless a case changes it, so the usual fee is 2.50. Ties go to the even cent:
    // 2.505 becomes 2.50 and 2.515 becomes 2.52. On a card receivable both accounts are under
    // person 20, the card institution, instead of the customer, person 2.
    const Caso casos[] = {
        {"cash paid at once: the account and its cash-book row", [](TLancamento &) {}, TStatusConta::Pago,
         "C|P|2|100.0000|100.0000|Venda 55", "C|100.0000|1.1|#|Venda 55", nullptr},
        {"open: no cash-book row", [](TLancamento &) {}, TStatusConta::Aberto, "C|A|2|100.0000|Venda 55", "", nullptr},
        {"card receivable: owed by the institution, with its fee as a payable", cartao, TStatusConta::Aberto,
         "C|A|20|100.0000|Venda 55;D|A|20|2.5000|Taxa Cartão: Venda 55 ID:#", "", nullptr},
        {"card fee exactly on a tie keeps the even cent (100.20 x 2.5% = 2.505)",
         [&](TLancamento &l) { cartao(l); l.Valor = Money("100.20"); }, TStatusConta::Aberto,
         "C|A|20|100.2000|Venda 55;D|A|20|2.5000|Taxa Cartão: Venda 55 ID:#", "", nullptr},
        {"card fee on a tie after an odd cent goes up (100.60 x 2.5% = 2.515)",
         [&](TLancamento &l) { cartao(l); l.Valor = Money("100.60"); }, TStatusConta::Aberto,
         "C|A|20|100.6000|Venda 55;D|A|20|2.5200|Taxa Cartão: Venda 55 ID:#", "", nullptr},
        {"card receivable paid at once: the fee payable paid too, each with its cash-book row", cartao, TStatusConta::Pago,
         "C|P|20|100.0000|100.0000|Venda 55;D|P|20|2.5000|2.5000|Taxa Cartão: Venda 55 ID:#",
         "C|100.0000|1.1|#|Venda 55;D|2.5000|2.5|#+1|Taxa Cartão: Venda 55 ID:#", nullptr},
        {"card payable: the supplier's, no fee", [&](TLancamento &l) { cartao(l); l.Tipo = TTipoConta::Debito; },
         TStatusConta::Aberto, "D|A|2|100.0000|Venda 55", "", nullptr},
        {"card receivable without the fee's cash-book account: no fee payable",
         [&](TLancamento &l) { cartao(l); l.CodContasCaixaTaxa.clear(); }, TStatusConta::Aberto, "C|A|20|100.0000|Venda 55",
         "", nullptr},
        {"machine and brand without a fee row", [&](TLancamento &l) { cartao(l); l.IdBandeira = 6; }, TStatusConta::Aberto,
         "", "", "TLancamento.Lancar\rInforme a taxa para a maquineta e bandeiras selecionadas"},
        {"a payment type not loaded, where no fee is worked out: posted as it is",
         [](TLancamento &l) { l.CodTipoPg = QStringLiteral("99"); }, TStatusConta::Pago, "C|P|2|100.0000|100.0000|Venda 55",
         "C|100.0000|1.1|#|Venda 55", nullptr},
        {"a payment type not loaded on a card receivable with a fee institution",
         [&](TLancamento &l) { cartao(l); l.CodTipoPg = QStringLiteral("99"); }, TStatusConta::Aberto, "", "",
         "TLancamento.Lancar\rTipo de pagamento \"99\" não encontrado"},
        {"after Clear no card fee is known",
         [&](TLancamento &l) {
             // Clear comes first because it also drops the fees loaded into the object; setting
             // machine and brand again afterwards does not bring them back.
             l.Clear();
             cartao(l);
         },
         TStatusConta::Aberto, "", "", "TLancamento.Lancar\rInforme a taxa para a maquineta e bandeiras selecionadas"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        auto l = Lancamento();
        c.prepara(*l);
        // These refusals are thrown, not returned, so the checks inside the lambda run only when
        // the posting comes back.
        const QString erro = Erro([&] {
            const TReturnBoolean r = l->Lancar(c.status, false);
            EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
            EXPECT_TRUE(r.Value);
        });
        if (c.erro) {
            EXPECT_EQ(erro, QString::fromUtf8(c.erro));
            EXPECT_EQ(l->IdConta, 0);
            EXPECT_EQ(l->IdContasCriadas(), QString());
        } else {
            EXPECT_EQ(erro, QString());
            EXPECT_EQ(l->IdContasCriadas(), QLatin1Char(',') + QString::number(l->IdConta));  // the fee account not counted
        }
        const QString id = QString::number(l->IdConta);
        // "#+1" has to be replaced before "#"; the other way round, with id 12, it would turn into
        // "12+1" instead of 13. The fee payable is inserted right after its receivable and has the
        // next id.
        auto comId = [&](const char *texto) {
            return QString::fromUtf8(texto).replace(QLatin1String("#+1"), QString::number(l->IdConta + 1)).replace(QLatin1Char('#'), id);
        };
        EXPECT_EQ(Linhas(QStringLiteral("tipo, status, idPessoa, valor, valBaixa, historico"), QStringLiteral("contas"),
                         QStringLiteral("1"), QStringLiteral("idConta")),
                  comId(c.contas));
        EXPECT_EQ(Entradas(), comId(c.livro));
        Conexao().Rollback();
    }
}

TEST_F(LancamentoTest, WhatAPostingWritesBesideTheAmount)
{
    auto l = Lancamento();
    l->CodTipoPg = QStringLiteral("03");
    l->CodTipoPgLanc = QStringLiteral("01");
    l->QtdeParcelas = 2;
    l->Parcela = 1;
    l->IdMaquineta = 1;
    l->IdBandeira = 1;
    l->IdCentroCusto = 4;
    l->NumeroAutorizacaoRede = QStringLiteral("AUT9");
    l->IdFila = QStringLiteral("F1");
    l->TxID = QStringLiteral("TX");
    l->Desconto = Money("1.5");
    // Given a due date, the posting uses it for dtPrevisao too; dtBaixa is the posting time
    // because the account is paid at once.
    l->DtVencimento = Data(2024, 6, 3);
    ASSERT_FALSE(l->Lancar(TStatusConta::Pago, false).HasError);
    EXPECT_EQ(Linhas(QStringLiteral("tpOrigem, idOrigem, parcela, qtdeParcelas, codContasCaixa, caixaLancamento, idCaixa, "
                                    "dtLancamento, dtVencimento, dtPrevisao, codTipoPg, codTipoPgLanc, idMaquineta, idCentroCusto, "
                                    "codigoBandeira, numeroAutorizacaoRede, idFila, TxID, valDesconto, caixaBaixa, idCaixaBaixa, dtBaixa"),
                     QStringLiteral("contas"), QStringLiteral("idConta = %1").arg(l->IdConta)),
              "VEN|55|1|2|1.1|7|1|2024-05-10 18:00:00|2024-06-03|2024-06-03|03|01|1|4|1|AUT9|F1|TX|1.5000|7|1|2024-05-10 18:00:00");
    // The posting time and due date it took stay in the object.
    EXPECT_EQ(l->DtLancamento.toQDateTime(), Agora());

    auto semMaquina = Lancamento();
    ASSERT_FALSE(semMaquina->Lancar(TStatusConta::Aberto, false).HasError);
    // COALESCE makes NULL visible as text: a machine or cost centre that was not set is written as
    // NULL, not 0. The due date falls back to the day of the posting.
    EXPECT_EQ(Linhas(QStringLiteral("COALESCE(idMaquineta, 'null'), COALESCE(idCentroCusto, 'null'), dtVencimento"),
                     QStringLiteral("contas"), QStringLiteral("idConta = %1").arg(semMaquina->IdConta)),
              "null|null|2024-05-10");
}

TEST_F(LancamentoTest, APaymentWithTheBalanceIsMarkedAndLeftOutOfTheDrawer)
{
    Turno(1, 7, As(8));
    auto l = Lancamento();
    ASSERT_FALSE(l->Lancar(TStatusConta::Pago, true).HasError);
    const QString credito = QString::number(l->IdConta);
    EXPECT_EQ(l->Historico, "Venda 55");  // the mark is the posting's, not the object's
    l->Valor = Money("30");
    ASSERT_FALSE(l->Lancar(TStatusConta::Pago, false).HasError);
    const QString dinheiro = QString::number(l->IdConta);

    EXPECT_EQ(Linhas(QStringLiteral("idConta, historico"), QStringLiteral("contas"), QStringLiteral("1"), QStringLiteral("idConta")),
              credito + "|[PgCred] Venda 55;" + dinheiro + "|Venda 55");
    // The credit of 100 is followed by a debit of 100 on the same cash-book account, so the two
    // cancel and only the 30 of the second posting remains.
    EXPECT_EQ(Entradas(), "C|100.0000|1.1|" + credito + "|[PgCred] Venda 55;D|100.0000|1.1|" + credito +
                           "|Pagamento C/Saldo Conta: " + credito + " valor: R$100,00;C|30.0000|1.1|" + dinheiro + "|Venda 55");
    EXPECT_EQ(Linhas(QStringLiteral("idPessoa, dtBase, tipo, vValor, historico"), QStringLiteral("diferenca")),
              "2|2024-05-10|D|100.0000|Pagamento C/Saldo");
    EXPECT_EQ(Caixa().LimiteSangriaDespesa(QString(), 1), Money("30"));
    EXPECT_EQ(l->IdContasCriadas(), "," + credito + "," + dinheiro);

    // Reversed, it gives the customer's balance back, and the drawer still holds the 30 only.
    TEstorno estorno(Conexao());
    estorno.IdConta = credito.toLongLong();
    estorno.Motivo = QStringLiteral("Devolução");
    estorno.DtEstorno = TDateTime::fromQDateTime(Agora());
    estorno.IdOperador = 7;
    estorno.IdCaixa = 1;
    estorno.CodContasCaixa = QStringLiteral("2.3");
    const TReturnBoolean r = estorno.Estornar(true);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    // The first debit is kept and an equal credit added, so the customer's balance is restored by
    // a new row and not by deleting the old one.
    EXPECT_EQ(Linhas(QStringLiteral("idPessoa, tipo, vValor, historico"), QStringLiteral("diferenca"), QStringLiteral("1"),
                     QStringLiteral("idDiferenca")),
              "2|D|100.0000|Pagamento C/Saldo;2|C|100.0000|Estorno Pagamento C/Saldo");
    EXPECT_EQ(Caixa().LimiteSangriaDespesa(QString(), 1), Money("30"));
}

TEST_F(LancamentoTest, DueDatesOfASeries)
{
    struct Caso {
        const char *regra;
        QDateTime base;
        qint32 parcelas;
        std::vector<qint32> intervalos;
        bool incrementarPrimeiro;
        qint32 diaVencimento;
        const char *vencimentos;
    };
    // Each date is counted from the previous due date, not from the base: 10 March plus a month is
    // 10 April, plus a month and 15 days 25 May, plus two months 25 July. With incrementarPrimeiro
    // false the first instalment falls on the base date itself. A fixed due day is applied to each
    // month again, so 31 comes back in March after 28 February, whereas without one the 28 stays.
    const Caso casos[] = {
        {"0 counts as 30 days, 45 as a month and 15 days, 60 as two months", Dia(2024, 3, 10), 3, {0, 45, 60}, true, 0,
         "1|2024-04-10;2|2024-05-25;3|2024-07-25"},
        {"monthly from 31 January: cut back once, it stays cut back", Dia(2023, 1, 31), 3, {30, 30, 30}, false, 0,
         "1|2023-01-31;2|2023-02-28;3|2023-03-28"},
        {"a fixed due day 31 falls on the last day of shorter months", Dia(2023, 1, 31), 4, {30, 30, 30, 30}, false, 31,
         "1|2023-01-31;2|2023-02-28;3|2023-03-31;4|2023-04-30"},
        {"a fixed due day in a leap February", Dia(2024, 1, 15), 1, {30}, true, 30, "1|2024-02-29"},
        {"an instalment without an interval counts 30 days", Dia(2024, 3, 10), 2, {15}, true, 0, "1|2024-03-25;2|2024-04-25"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        auto l = Lancamento();
        l->QtdeParcelas = c.parcelas;
        l->DiaVencimento = c.diaVencimento;
        const TReturnBoolean r = l->LancarParcelas(TDateTime::fromQDateTime(c.base), c.intervalos, c.incrementarPrimeiro);
        EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
        EXPECT_EQ(Vencimentos(), c.vencimentos);
        EXPECT_EQ(l->QtdeContasCriadas(), l->QtdeParcelas);
        Conexao().Rollback();
    }
    // The one-interval form, and a series of none.
    auto l = Lancamento();
    l->QtdeParcelas = 2;
    ASSERT_FALSE(l->LancarParcelas(Data(2024, 3, 10), 30, true).HasError);
    EXPECT_EQ(Vencimentos(), "1|2024-04-10;2|2024-05-10");
    EXPECT_EQ(Linhas(QStringLiteral("status, qtdeParcelas"), QStringLiteral("contas")), "A|2;A|2");
    // Zero instalments is accepted as a series with nothing to post, not reported as an error.
    l->QtdeParcelas = 0;
    EXPECT_FALSE(l->LancarParcelas(Data(2024, 3, 10), 30, true).HasError);
}

TEST_F(LancamentoTest, CommissionRowsOfTheSellerAndTheManager)
{
    auto serie = [&](bool parcelaUnica) {
        auto l = Lancamento();
        l->ComissaoParcelaUnica = parcelaUnica;
        l->QtdeParcelas = 3;
        l->IdVendedor = 10;
        l->ValorComissao = Money("10");
        l->IdGerente = 11;
        l->ValorComissaoGerente = Money("2");
        EXPECT_FALSE(l->LancarParcelas(Data(2024, 3, 10), 30, true).HasError);
        return l;
    };
    {
        SCOPED_TRACE("on the first instalment only, dated with the posting");
        auto l = serie(true);
        const QString id = QString::number(l->GetContasCriadas().first());
        // Both rows point to the first account and carry 10 May, the day of the posting, although
        // that instalment is due on 10 April.
        EXPECT_EQ(Comissoes(), "10|" + id + "|2024-05-10|10.0000|C;11|" + id + "|2024-05-10|2.0000|C");
        // The object's commission is zero after such a series, so it has to be set again before
        // the object posts another sale that pays one.
        EXPECT_EQ(l->ValorComissao, Currency());
        Conexao().Rollback();
    }
    {
        SCOPED_TRACE("on every instalment, at its due date");
        auto l = serie(false);
        const QList<qint64> &ids = l->GetContasCriadas();
        QStringList esperado;
        for (int k = 0; k < 3; ++k) {
            // Each instalment pays the full 10 and 2, not a third of them, so the series pays 30
            // and 6 in all. The seller's row comes before the manager's.
            const QString dia = QDate(2024, 4 + k, 10).toString(Qt::ISODate);
            esperado << QStringLiteral("10|%1|%2|10.0000|C").arg(ids[k]).arg(dia) << QStringLiteral("11|%1|%2|2.0000|C").arg(ids[k]).arg(dia);
        }
        EXPECT_EQ(Comissoes(), esperado.join(';'));
        Conexao().Rollback();
    }
    {
        SCOPED_TRACE("each instalment with its own amount and commission");
        auto l = Lancamento();
        l->QtdeParcelas = 3;
        l->IdVendedor = 10;
        // The amounts in the list are used in place of the object's own. The last instalment takes
        // the odd cent: 33.33 + 33.33 + 33.34 makes 100.00 and 3.33 + 3.33 + 3.34 makes 10.00.
        const TReturnBoolean r = l->LancarParcelas(Data(2024, 3, 10), {30, 30, 30}, true,
                                                   {{Money("33.33"), Money("3.33"), {}}, {Money("33.33"), Money("3.33"), {}},
                                                    {Money("33.34"), Money("3.34"), {}}});
        EXPECT_FALSE(r.HasError);
        EXPECT_EQ(Linhas(QStringLiteral("valor"), QStringLiteral("contas"), QStringLiteral("1"), QStringLiteral("parcela")),
                  "33.3300;33.3300;33.3400");
        EXPECT_EQ(Linhas(QStringLiteral("vValor"), QStringLiteral("comissoes"), QStringLiteral("1"), QStringLiteral("idComissao")),
                  "3.3300;3.3300;3.3400");
        // One amount for three instalments raises before any result is made.
        EXPECT_EQ(Erro([&] { (void)l->LancarParcelas(Data(2024, 3, 10), {30}, true, {{Money("1"), {}, {}}}); }),
                  QStringLiteral("TLancamento.LancarParcelas\rInforme um valor para cada uma das 3 parcelas"));
        Conexao().Rollback();
    }
    // The mode comes from the settings when the object is made.
    EXPECT_FALSE(Lancamento()->ComissaoParcelaUnica);
    Config(QStringLiteral("TipoComissao"), QStringLiteral("3"));
    EXPECT_TRUE(Lancamento()->ComissaoParcelaUnica);
}

// A trigger that refuses an insert into the table when the condition holds for the new row.
void Recusar(TestDatabase &db, const QString &tabela, const QString &condicao)
{
    // The trigger is named after its table, so a table can have one of these at a time. SQLSTATE
    // 45000 is the state for user-raised errors, and its text, recusado, comes back in the
    // posting's message.
    db.Exec(QStringLiteral("CREATE TRIGGER recusa_%1 BEFORE INSERT ON %1 FOR EACH ROW "
                           "IF %2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'; END IF")
                .arg(tabela, condicao));
}

TEST_F(LancamentoTest, AFailedWriteTakesItsWholePostingAndNothingElse)
{
    struct Caso {
        const char *regra;
        const char *tabela;
        const char *condicao;
        std::function<TReturnBoolean(TLancamento &)> posta;
    };
    // Each condition lets the plain first posting through and hits only a row of the second: a
    // commission of 7, the fee payable as the only debit account, or instalment 3, when 1 and 2
    // are already inserted.
    const Caso casos[] = {
        {"the commission row", "comissoes", "NEW.vValor = 7",
         [](TLancamento &l) {
             l.IdVendedor = 10;
             l.ValorComissao = Money("7");
             return l.Lancar(TStatusConta::Pago, true);
         }},
        {"the card-fee payable", "contas", "NEW.tipo = 'D'",
         [](TLancamento &l) {
             l.CodTipoPg = QStringLiteral("03");
             l.QtdeParcelas = 3;
             l.IdMaquineta = l.IdBandeira = 1;
             l.CodContasCaixaTaxa = QStringLiteral("2.5");
             return l.Lancar(TStatusConta::Pago, false);
         }},
        {"the third instalment of a series", "contas", "NEW.parcela = 3",
         [](TLancamento &l) {
             l.QtdeParcelas = 3;
             return l.LancarParcelas(TDateTime::fromDate(QDate(2024, 5, 10)), 30, true);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // Made before the first posting: once that posting's open transaction has used the table,
        // creating a trigger on it from the fixture's own connection would wait for the
        // transaction to end.
        Recusar(Db(), QLatin1String(c.tabela), QLatin1String(c.condicao));
        auto l = Lancamento();
        // Stays uncommitted in the same transaction as the posting that fails, so undoing the
        // failure with a full rollback would lose this one as well.
        ASSERT_FALSE(l->Lancar(TStatusConta::Pago, false).HasError);
        const qint64 primeira = l->IdConta;
        const TReturnBoolean r = c.posta(*l);
        EXPECT_TRUE(r.HasError);
        EXPECT_TRUE(r.Mensage.contains("recusado")) << r.Mensage.toStdString();
        // The id and the list of accounts go back to the first posting, so the object does not
        // name rows that are no longer there.
        EXPECT_EQ(l->IdConta, primeira);
        EXPECT_EQ(l->IdContasCriadas(), "," + QString::number(primeira));
        EXPECT_TRUE(l->Gravar().Value);
        EXPECT_EQ(Gravadas(QStringLiteral("idConta"), QStringLiteral("contas")), QString::number(primeira));
        EXPECT_EQ(Gravadas(QStringLiteral("docGerador"), QStringLiteral("livro_caixa")), QString::number(primeira));
        EXPECT_EQ(Gravadas(QStringLiteral("idDiferenca"), QStringLiteral("diferenca")), "");
        EXPECT_EQ(Gravadas(QStringLiteral("idComissao"), QStringLiteral("comissoes")), "");
        // This case was committed, so Rollback cannot clear it. The trigger has to go as well: the
        // last two cases both use contas and would create one with the same name.
        Db().Exec(QStringLiteral("DROP TRIGGER recusa_%1").arg(QLatin1String(c.tabela)));
        Db().Exec(QStringLiteral("DELETE FROM contas"));
        Db().Exec(QStringLiteral("DELETE FROM livro_caixa"));
    }
}

TEST_F(LancamentoTest, ASessionEndedMidPostingCommitsNothing)
{
    auto l = Lancamento();
    ASSERT_FALSE(l->Lancar(TStatusConta::Pago, false).HasError);
    const QString sessao = Conexao().ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
    // The commission insert waits on the table the fixture holds; the fixture then ends the
    // posting's session.
    Db().Exec(QStringLiteral("LOCK TABLES comissoes WRITE"));
    bool esperava = false;
    // The thread has to be started before the posting, which blocks this one. esperava is written
    // there and read only after the join, so it needs no lock.
    std::thread matador([&] { esperava = Db().KillWhenWaiting(sessao); });
    l->IdVendedor = 10;
    l->ValorComissao = Money("5");
    // Starts as a failure, so that r has a value when Lancar throws instead of returning.
    auto r = TReturnBoolean::Falha(QString());
    const QString erro = Erro([&] { r = l->Lancar(TStatusConta::Pago, false); });
    // The join comes before the unlock: with the table released earlier, the commission insert
    // could finish before the session is ended.
    matador.join();
    Db().Exec(QStringLiteral("UNLOCK TABLES"));
    EXPECT_TRUE(esperava);
    EXPECT_TRUE(r.HasError || !erro.isEmpty());
    // The first posting had succeeded, but the server rolls back the open transaction of a session
    // that ends. Gravar therefore has to report a failure, with a text, and neither posting may be
    // found afterwards.
    const TReturnBoolean gravado = l->Gravar();
    EXPECT_TRUE(gravado.HasError);
    EXPECT_FALSE(gravado.Mensage.isEmpty());
    EXPECT_EQ(Gravadas(QStringLiteral("idConta"), QStringLiteral("contas")), "");
    EXPECT_EQ(Gravadas(QStringLiteral("idLivroCaixa"), QStringLiteral("livro_caixa")), "");
}

}  // namespace
