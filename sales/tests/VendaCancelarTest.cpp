// A stored sale cancelled, finalised again or refused, as any station does it: from an object
// that loaded it afresh.
#include "sales/tests/FinalizacaoTestes.h"

#include "foundation/Sessao.h"
#include "platform/db/DatabaseError.h"
#include "sales/PontuacaoBlo.h"
#include "sales/VersaoVenda.h"

namespace {

// Adds one thing to FinalizacaoTest: a snapshot of the books as text, so that a test can compare
// the state before a sale with the state after it was undone. Two sessions are in play. Conexao()
// is the one the sale works on, with its unit left open until the test commits. Db() is a separate
// one: it changes rows as another station would, and can kill the session of Conexao() and still
// go on working.
class VendaCancelarTest : public FinalizacaoTest {
protected:
    // What the books hold that undoing a sale must give back: the active movements with their
    // numbers, the active service documents, the accounts not cancelled, each drawer's money per
    // payment type, the goods movements' stock per product and the customer's points.
    std::string Escrituracao()
    {
        // Credits count up and debits down per drawer and payment type, and HAVING drops the pairs
        // that come to zero. A payment of 20 and its reversal of 20 therefore read the same as no
        // rows at all; without the HAVING they would leave an entry of 0.0000 and the snapshots
        // would differ. COALESCE covers a cash book with no such pair, where GROUP_CONCAT gives
        // NULL.
        const std::string saldos =
            Conexao()
                .ExecSQLScalar(QStringLiteral(
                    "SELECT COALESCE(GROUP_CONCAT(CONCAT_WS('|', idCaixa, codTipoPg, s) ORDER BY idCaixa, codTipoPg SEPARATOR ';'), '') "
                    "FROM (SELECT idCaixa, codTipoPg, SUM(IF(tipo = 'C', valor, -valor)) AS s FROM livro_caixa "
                    "GROUP BY idCaixa, codTipoPg HAVING s <> 0) AS t"))
                .toString()
                .toStdString();
        // There is no HAVING here: a product whose movements come to zero still shows, with a 0.
        // The text goes back to what it was because a cancelled movement no longer has stMov 'E'
        // and drops out of the sum, not because a counter-movement balances it.
        const std::string estoque =
            Conexao()
                .ExecSQLScalar(QStringLiteral(
                    "SELECT COALESCE(GROUP_CONCAT(CONCAT_WS('|', idProduto, q) ORDER BY idProduto SEPARATOR ';'), '') "
                    "FROM (SELECT i.idProduto, SUM(IF(m.modoMov = 'E', i.qtde, -i.qtde)) AS q FROM itens AS i "
                    "JOIN movimentacao AS m ON (m.idMovimentacao = i.idMovimentacao) WHERE m.stMov = 'E' AND i.cancelado = 'N' "
                    "GROUP BY i.idProduto) AS t"))
                .toString()
                .toStdString();
        const std::string pontos = std::to_string(TPontuacaoBlo(&Conexao()).GetValores(2).Saldo);
        // The service documents are compared with <=> because statusRps may be NULL: NOT (NULL <=>
        // 'C') is true and keeps the row, while NULL <> 'C' would be NULL and hide a document that
        // still stands. The ids are part of the text, so a document replaced by an equal one under
        // a new number also counts as a difference.
        return "movimentos " + Linhas(QStringLiteral("idMovimentacao, idVenda, tpNota, COALESCE(numNF, '-')"), QStringLiteral("movimentacao"),
                                      QStringLiteral("stMov <> 'C'"), QStringLiteral("idMovimentacao")) +
               "\nservicos " + Linhas(QStringLiteral("idServico, idVenda"), QStringLiteral("servicos"),
                                      QStringLiteral("NOT (statusRps <=> 'C')"), QStringLiteral("idServico")) +
               "\ncontas " + Linhas(QStringLiteral("idConta, tpOrigem, idOrigem, status, valor"), QStringLiteral("contas"),
                                    QStringLiteral("status <> 'C'"), QStringLiteral("idConta")) +
               "\ncaixas " + saldos + "\nestoque " + estoque + "\npontos " + pontos;
    }

};

TEST_F(VendaCancelarTest, AFreshObjectCancelsTheSaleItsStoredDocumentsAndItsOwnAccounts)
{
    const qint64 id = GravarPreVenda();
    // Taken before the partial payment, not after it. The comparison at the end thus asks the
    // cancellation to give back the 20 already received as well as what the finalisation posted.
    const std::string antes = Escrituracao();
    PagamentoParcial(id);
    const QString daVenda = QStringLiteral("tpOrigem = 'VEN' AND idOrigem = %1").arg(id);
    EXPECT_EQ(Linhas(QStringLiteral("status, valor"), QStringLiteral("contas"), daVenda), "P|20.0000");
    // The payment's account is held by its idConta because its origin does not last: the
    // finalisation moves it from the sale ('VEN') to the movement ('MOV'), and daVenda would no
    // longer find it.
    const QString pagamento = QStringLiteral("idConta = ") + QString::fromStdString(Linhas(QStringLiteral("idConta"), QStringLiteral("contas"), daVenda));
    {
        // The object that finalises is a temporary and is gone when this statement ends. Whatever
        // the cancellation below knows about the documents it has to find in the rows.
        const TReturnBoolean r = Carregar(id)->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
        ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
        Conexao().Commit();
    }
    // The baseline for the list of tables the cancellation writes. The ASSERT_NE after it keeps
    // the test from passing for nothing: had the finalisation left the books as they were, finding
    // them equal to antes at the end would prove no undoing.
    const auto finalizada = Somas();
    ASSERT_NE(Escrituracao(), antes);

    auto venda = Carregar(id);
    ASSERT_EQ(venda->GetMovimentancaoBlo()->Registro()->IdMovimentacao, 0);  // it holds no document
    // The argument chooses between two endings. With false, the operator's cancellation, the sale
    // ends in status 'C'. With true, the automatic one, a finalised pre-sale goes back to 'A' with
    // its partial payment kept, as a later test shows.
    const TReturnBoolean c = venda->CancelarVenda(false);
    ASSERT_FALSE(c.HasError) << c.Mensage.toStdString();
    Conexao().Commit();
    // The list is exact and in name order. A change that makes the cancellation write one more
    // table, or one fewer, fails here and has to be reflected in the list.
    EXPECT_EQ(Mudaram(finalizada, Somas()), "comissoes,contas,guardas,id_contador,livro_caixa,movimentacao,servicos,vendas");
    EXPECT_EQ(Linhas(QStringLiteral("status"), QStringLiteral("vendas"), QStringLiteral("idVenda = %1").arg(id)), "C");
    // No movement, service document or account of the sale stands; the money and the stock are back.
    EXPECT_EQ(Escrituracao(), antes);
    // The partial payment went over to the movement when the sale was finalised, and was cancelled with it.
    EXPECT_EQ(Linhas(QStringLiteral("tpOrigem, status"), QStringLiteral("contas"), pagamento), "MOV|C");
    // The cash book is not erased but answered: the credit of 20 stays and a debit of 20 is added,
    // in that order. LEFT cuts both histories to their nine fixed characters, so the sale's
    // number, which varies, stays out of the comparison.
    EXPECT_EQ(Linhas(QStringLiteral("tipo, valor, LEFT(historico, 9)"), QStringLiteral("livro_caixa"),
                     Novas("idLivroCaixa") + QStringLiteral(" AND codTipoPg = '01' AND valor = 20"), QStringLiteral("idLivroCaixa")),
              "C|20.0000|Pgto Parc;D|20.0000|ESTORNO: ");
}

TEST_F(VendaCancelarTest, ASalePaidWithTheCustomersBalanceGivesTheBalanceBack)
{
    // Gives customer 2 a credit of 200 to pay with. It goes in through Db() before the sale is
    // recorded, and lives in diferenca, a table Escrituracao() does not read; that is why this
    // test needs saldo as well.
    Db().Exec(QStringLiteral("INSERT INTO diferenca (idDiferenca, idPessoa, dtBase, tipo, vValor, historico) "
                             "VALUES (50, 2, '2024-05-01', 'C', 200, 'Crédito de devolução')"));
    // Credits less debits of the customer's balance, cast to text by the server so that the four
    // decimals arrive exact and not through a floating-point number. SUM over no rows would be
    // NULL; the credit inserted above rules that out.
    const auto saldo = [&] {
        return Conexao()
            .ExecSQLScalar(QStringLiteral("SELECT CAST(SUM(IF(tipo = 'C', vValor, -vValor)) AS CHAR) FROM diferenca WHERE idPessoa = 2"))
            .toString()
            .toStdString();
    };
    const qint64 id = GravarPreVenda();
    const std::string antes = Escrituracao();
    EXPECT_EQ(saldo(), "200.0000");
    // This payment covers the whole sale, so it finalises it by itself, which the status 'F'
    // confirms without a call to PreFinalizar. The balance goes from 200 to 200 - 137.70 = 62.30.
    PagamentoParcial(id, "137.70", TTipoFormaPgto::Credito);
    ASSERT_EQ(Linhas(QStringLiteral("status"), QStringLiteral("vendas"), QStringLiteral("idVenda = %1").arg(id)), "F");
    EXPECT_EQ(saldo(), "62.3000");

    const TReturnBoolean c = Carregar(id)->CancelarVenda(false);
    ASSERT_FALSE(c.HasError) << c.Mensage.toStdString();
    Conexao().Commit();
    EXPECT_EQ(saldo(), "200.0000");
    // The drawer took in and paid out nothing, neither for the payment nor for its reversal.
    EXPECT_EQ(Escrituracao(), antes);
}

TEST_F(VendaCancelarTest, TheAutomaticCancelLeavesASaleTheOperatorCancelledAsItWas)
{
    // Both kinds are tried because the automatic cancellation would reopen a finalised pre-sale.
    // One the operator has already cancelled must not come back to life that way, nor may a sale
    // of type NOR be touched.
    for (const char *tipo : {"PRE", "NOR"}) {
        SCOPED_TRACE(tipo);
        const qint64 id = GravarPreVenda();
        const QString daVenda = QStringLiteral("idVenda = %1").arg(id);
        // The type is changed in the row before the sale is loaded, so the object made by Carregar
        // sees it from the start.
        Db().Exec(QStringLiteral("UPDATE vendas SET tipo = '%1' WHERE %2").arg(QLatin1String(tipo), daVenda));
        ASSERT_FALSE(Carregar(id)->CancelarVenda(false).HasError);
        Conexao().Commit();
        // Besides the status, these columns say who cancelled, when and why. A second cancellation
        // that wrote its own stamp over the operator's would show in them even though the status
        // stayed 'C'.
        const QString colunas = QStringLiteral("status, idOperadorCancelamento, dhCancelamento, COALESCE(motivoCancelamento, '-')");
        const std::string cancelada = Linhas(colunas, QStringLiteral("vendas"), daVenda);
        ASSERT_EQ(cancelada.substr(0, 4), "C|7|");

        // Finding the sale already cancelled is a success for the automatic cancellation, not an
        // error: it answers without HasError and leaves the row alone. Finalising the same sale,
        // just below, is refused instead.
        const TReturnBoolean r = Carregar(id)->CancelarVenda(true);
        EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
        Conexao().Commit();
        EXPECT_EQ(Linhas(colunas, QStringLiteral("vendas"), daVenda), cancelada);
        const TReturnBoolean f = Carregar(id)->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
        EXPECT_TRUE(f.HasError);
        EXPECT_EQ(f.Mensage, QStringLiteral("A venda %1 está cancelada.").arg(id));
        // Closes the unit in which the refused finalisation ran, so that the next type starts from
        // a new one.
        Conexao().Rollback();
    }
}

// The session ends before the commit reaches the server (nothing stored), or the commit goes
// through and only its answer is lost: either way the same cancellation tried again ends with the
// sale cancelled once.
TEST_F(VendaCancelarTest, ACancellationWhoseCommitIsLostIsDoneOnceWhenTriedAgain)
{
    for (const bool gravou : {false, true}) {
        SCOPED_TRACE(gravou ? "committed, answer lost" : "lost before the commit");
        const qint64 id = GravarPreVenda();
        const QString daVenda = QStringLiteral("idVenda = %1").arg(id);
        const QString colunas = QStringLiteral("status, COALESCE(idOperadorCancelamento, '-'), COALESCE(dhCancelamento, '-')");
        const std::string antes = Escrituracao();
        auto venda = Carregar(id);
        ASSERT_FALSE(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal).HasError);
        Conexao().Commit();
        const std::string finalizada = Escrituracao();
        const std::string estado = Estado(*venda);
        // Read anew in each round and before the cancellation starts: every round ends with this
        // session killed, and the next one runs on a session with another id.
        const QString sessao = Conexao().ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
        // Starts as a failure because the call below throws before it can assign a result; a
        // success must not be read from a value that was never set.
        auto r = TReturnBoolean::Falha(QString());
        const QString erro = Falha([&] {
            r = venda->CancelarVendaEConcluir(false, [&] {
                // The place of the KILL makes the two cases. Before the commit, it makes the
                // commit itself fail and the server discards the unit. After the commit, the rows
                // are stored and the callback has to raise the error itself, since Commit() has
                // already returned.
                if (!gravou) Db().Exec(QStringLiteral("KILL ") + sessao);
                Conexao().Commit();
                if (!gravou) return;
                // The server has committed; the session ends before its answer arrives, and the
                // connection says what it says of such a commit.
                Db().Exec(QStringLiteral("KILL ") + sessao);
                throw EFDDBEngineException(QStringLiteral("Lost connection to server during query; o resultado é desconhecido"),
                                           2013, true, true);
            });
        });
        EXPECT_FALSE(erro.isEmpty());
        // The failed attempt leaves the object exactly as it was before the call, still holding
        // its sale. That is what lets the same object be asked again further down; a plain
        // CancelarVenda clears it before the commit is known to have worked.
        EXPECT_EQ(Estado(*venda), estado);
        Conexao().Rollback();
        const std::string guardada = Linhas(colunas, QStringLiteral("vendas"), daVenda);
        // In the round where the commit went through, the row says 'C' and the books are back to
        // antes. In the other the sale is still 'F', with the books as the finalisation left them.
        EXPECT_EQ(guardada.substr(0, 1), gravou ? "C" : "F");
        EXPECT_EQ(Escrituracao(), gravou ? antes : finalizada);

        // The second attempt is the same call with an ordinary commit, and must succeed whichever
        // way the first one ended. Only then is the object cleared, which the IdVenda of 0 shows.
        r = venda->CancelarVendaEConcluir(false, [&] { Conexao().Commit(); });
        ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
        EXPECT_EQ(venda->GetDados()->IdVenda, 0);
        const std::string cancelada = Linhas(colunas, QStringLiteral("vendas"), daVenda);
        EXPECT_EQ(cancelada.substr(0, 1), "C");
        // A cancellation already stored is not written again.
        if (gravou) EXPECT_EQ(cancelada, guardada);
        EXPECT_EQ(Escrituracao(), antes);
    }
}

// CancelarVenda clears its object before its caller commits. Asked again on that object after the
// caller's commit was lost, it does not answer "done" over a sale that still stands: it says the
// cancellation was lost; after a commit that went through it is done, and nothing is cancelled
// twice. An object that never held a sale has nothing to cancel.
TEST_F(VendaCancelarTest, ACancellationAskedAgainOnItsClearedObjectIsDoneOnlyWhenTheRowsSaySo)
{
    for (const bool gravou : {false, true}) {
        SCOPED_TRACE(gravou ? "the caller's commit went through" : "the caller's commit was lost");
        const qint64 id = GravarPreVenda();
        auto venda = Carregar(id);
        ASSERT_FALSE(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal).HasError);
        Conexao().Commit();
        const std::string finalizada = Escrituracao();
        ASSERT_FALSE(venda->CancelarVenda(false).HasError);
        EXPECT_EQ(venda->GetDados()->IdVenda, 0);
        if (gravou) {
            Conexao().Commit();
        } else {
            // The cancellation has been written and the object cleared, but the unit is still
            // open, so ending the session makes the server undo it. The commit must then report an
            // error instead of passing in silence; the Rollback after it leaves Conexao() fit for
            // the reads that follow.
            Db().Exec(QStringLiteral("KILL ") + Conexao().ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toString());
            EXPECT_FALSE(Falha([&] { Conexao().Commit(); }).isEmpty());
            Conexao().Rollback();
        }
        const std::string guardada = Linhas(QStringLiteral("status, COALESCE(dhCancelamento, '-')"), QStringLiteral("vendas"),
                                            QStringLiteral("idVenda = %1").arg(id));
        const std::string livros = Escrituracao();

        // IdVenda is already 0 here, yet the refusal names the sale. The object must therefore
        // remember, apart from GetDados(), which sale it last cancelled, and look at that sale's
        // row to choose between "done" and "lost".
        const TReturnBoolean r = venda->CancelarVenda(false);
        EXPECT_EQ(r.HasError, !gravou);
        if (!gravou) {
            EXPECT_EQ(r.Mensage, QStringLiteral("O cancelamento da venda %1 não ficou gravado: a conexão com o banco de dados "
                                                "caiu ou a operação foi desfeita antes de ser confirmada, e a venda está como "
                                                "antes. Abra a venda de novo para cancelá-la.")
                                     .arg(id));
            EXPECT_EQ(guardada.substr(0, 1), "F");
            EXPECT_EQ(livros, finalizada);
        }
        Conexao().Commit();
        EXPECT_EQ(Linhas(QStringLiteral("status, COALESCE(dhCancelamento, '-')"), QStringLiteral("vendas"),
                         QStringLiteral("idVenda = %1").arg(id)),
                  guardada);
        EXPECT_EQ(Escrituracao(), livros);
    }
    // With no sale ever loaded there is no remembered number to look up, so the answer is an error
    // of its own and not the "done" that a cleared object may give.
    TVenda nenhuma(&Conexao(), fSessao, TModoVenda::Pedidos);
    const TReturnBoolean r = nenhuma.CancelarVenda(false);
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QStringLiteral("Nenhuma venda para cancelar."));
}

// A finalisation whose caller's commit was lost, asked again on the same object, is refused for
// what happened (its own save never reached the database), not as a change made on another
// station; the sale stays as it was stored.
TEST_F(VendaCancelarTest, AFinalisationAskedAgainAfterItsCommitWasLostSaysSo)
{
    const qint64 id = GravarPreVenda();
    const QString daVenda = QStringLiteral("idVenda = %1").arg(id);
    const std::string venda0 = Linhas(QStringLiteral("idVenda, `status`, vTotal"), QStringLiteral("vendas"), daVenda);
    const std::string antes = Escrituracao();
    auto venda = Carregar(id);
    ASSERT_FALSE(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal).HasError);
    Db().Exec(QStringLiteral("KILL ") + Conexao().ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toString());
    EXPECT_FALSE(Falha([&] { Conexao().Commit(); }).isEmpty());
    Conexao().Rollback();
    // The object still carries the state of a save that the server threw away. The message
    // expected is MensagemGravacaoDesfeita(), as opposed to the MensagemVendaAlterada() that a
    // sale changed by another station gets in a later test.
    const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, MensagemGravacaoDesfeita());
    Conexao().Rollback();
    EXPECT_EQ(Linhas(QStringLiteral("idVenda, `status`, vTotal"), QStringLiteral("vendas"), daVenda), venda0);
    EXPECT_EQ(Escrituracao(), antes);
}

TEST_F(VendaCancelarTest, AReopenedPreSaleKeepsItsPartialPaymentForTheNextFinalisation)
{
    const qint64 id = GravarPreVenda();
    PagamentoParcial(id);
    const QString daVenda = QStringLiteral("tpOrigem = 'VEN' AND idOrigem = %1").arg(id);
    const std::string pagamento = Linhas(QStringLiteral("idConta, status, valor"), QStringLiteral("contas"), daVenda);
    // The text begins with the account's id, which is not known in advance, so the comparison
    // starts at the first separator: an account 123 would give "123|P|20.0000" and be compared as
    // "|P|20.0000". The whole text, id included, is kept to show later that the very same account
    // came back.
    ASSERT_EQ(pagamento.substr(pagamento.find('|')), "|P|20.0000");
    // What the customer owes and has paid, whatever the documents the accounts hang on.
    const auto contas = [&] {
        // Ids and origins are left out, and the order is by status, value and due date, because
        // the second finalisation hangs its accounts on a new document. Only what is owed and paid
        // has to match between the two finalisations.
        return Linhas(QStringLiteral("tipo, status, valor, codTipoPg, DATE(dtVencimento)"), QStringLiteral("contas"),
                      Novas("idConta") + QStringLiteral(" AND status <> 'C'"), QStringLiteral("status, valor, dtVencimento"));
    };
    auto venda = Carregar(id);
    ASSERT_FALSE(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal).HasError);
    Conexao().Commit();
    const std::string primeira = contas();

    // The automatic cancellation on the object that finalised the sale. The pre-sale returns to
    // 'A', and its payment, moved to the movement by the finalisation, returns to the sale under
    // the same idConta.
    const TReturnBoolean r = venda->CancelarVenda(true);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    Conexao().Commit();
    EXPECT_EQ(Linhas(QStringLiteral("status"), QStringLiteral("vendas"), QStringLiteral("idVenda = %1").arg(id)), "A");
    // The payment stands on the sale, paid; the drawer did not pay it out.
    EXPECT_EQ(Linhas(QStringLiteral("idConta, status, valor"), QStringLiteral("contas"), daVenda), pagamento);
    EXPECT_EQ(Contar(QStringLiteral("livro_caixa"), Novas("idLivroCaixa") + QStringLiteral(" AND valor = 20 AND tipo = 'D'")), 0);

    // A fresh load finalises the reopened sale. If the kept payment were not counted, the customer
    // would owe its 20 again, and contas() would differ from the first time.
    const TReturnBoolean f = Carregar(id)->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    ASSERT_FALSE(f.HasError) << f.Mensage.toStdString();
    Conexao().Commit();
    EXPECT_EQ(contas(), primeira);
}

TEST_F(VendaCancelarTest, ASaleChangedOnAnotherStationIsNeitherCancelledNorReopened)
{
    for (const char *tipo : {"NOR", "PRE"}) {
        SCOPED_TRACE(tipo);
        const qint64 id = GravarPreVenda();
        Db().Exec(QStringLiteral("UPDATE vendas SET tipo = '%1' WHERE idVenda = %2").arg(QLatin1String(tipo)).arg(id));
        auto venda = Carregar(id);
        // Written after the load, so the object holds an outdated sale. Even a change to a mere
        // remark is enough for the refusal: the check is on the sale as a whole, not on its status
        // or its values.
        Db().Exec(QStringLiteral("UPDATE vendas SET obs = 'mudou noutra estação' WHERE idVenda = %1").arg(id));
        const auto antes = Somas();
        const std::string estado = Estado(*venda);
        // A quote cancelled by the operator, a pre-sale reopened by the automatic cancellation.
        const TReturnBoolean r = venda->CancelarVenda(QByteArray(tipo) == "PRE");
        EXPECT_TRUE(r.HasError);
        EXPECT_EQ(r.Mensage, MensagemVendaAlterada());
        EXPECT_EQ(Estado(*venda), estado);
        // The sale's guard row is written under the sale's lock, before the versions are compared;
        // the refused unit is rolled back with it.
        auto depois = Somas();
        depois.erase(QStringLiteral("guardas"));
        // The guard table is taken out of a copy of the first snapshot too, so that both sides
        // cover the same tables and a difference in any other one still fails.
        auto semGuarda = antes;
        semGuarda.erase(QStringLiteral("guardas"));
        EXPECT_EQ(Mudaram(semGuarda, depois), "");
        Conexao().Rollback();
    }
}

TEST_F(VendaCancelarTest, AServicesOnlySaleFinalisedAgainKeepsTheReceivablesOfOneSale)
{
    // These arguments give a sale made of services only. Its receivables hang on a service
    // document ('SER') and not on a goods movement, and it is that document the second
    // finalisation has to replace.
    const qint64 id = GravarPreVenda(true, false);
    ASSERT_FALSE(Carregar(id)->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal).HasError);
    Conexao().Commit();
    const qint64 primeiro = Conexao().ExecSQLScalar(QStringLiteral("SELECT MAX(idServico) FROM servicos")).toInt64();
    // Opened again outside this system: finalising it once more replaces its document.
    Db().Exec(QStringLiteral("UPDATE vendas SET status = 'A' WHERE idVenda = %1").arg(id));
    auto venda = Carregar(id);
    const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    Conexao().Commit();
    const qint64 segundo = venda->GetIdServico();
    EXPECT_NE(segundo, primeiro);
    EXPECT_EQ(Linhas(QStringLiteral("idServico, statusRps"), QStringLiteral("servicos"), QStringLiteral("1"), QStringLiteral("idServico")),
              QStringLiteral("%1|C;%2|A").arg(primeiro).arg(segundo).toStdString());
    // Adds up the standing accounts per origin. The one group expected, 45.00 on the second
    // document, shows two things: the first document's receivables were cancelled, and the sale
    // was not charged twice, which would appear as a second group or a doubled sum.
    EXPECT_EQ(Conexao()
                  .ExecSQLScalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(tpOrigem, '|', idOrigem, '|', s)) FROM (SELECT tpOrigem, "
                                                "idOrigem, SUM(valor) AS s FROM contas WHERE %1 AND status <> 'C' "
                                                "GROUP BY tpOrigem, idOrigem) AS t")
                                     .arg(Novas("idConta")))
                  .toString(),
              QStringLiteral("SER|%1|45.0000").arg(segundo));
    EXPECT_EQ(Contar(QStringLiteral("contas"), QStringLiteral("tpOrigem = 'SER' AND idOrigem = %1 AND status <> 'C'").arg(primeiro)), 0);
}

TEST_F(VendaCancelarTest, ASaleFinalisedOrCancelledIsNotFinalisedAgain)
{
    const qint64 finalizada = GravarPreVenda(false);
    ASSERT_FALSE(Carregar(finalizada)->PreFinalizar(TTipoEmissaoDocumento::NFCe).HasError);
    Conexao().Commit();
    const qint64 cancelada = GravarPreVenda();
    ASSERT_FALSE(Carregar(cancelada)->CancelarVenda(false).HasError);
    Conexao().Commit();
    const std::string nota = Linhas(QStringLiteral("stMov, tpNota, numNF, chaveNFe"), QStringLiteral("movimentacao"), Novas("idMovimentacao"));
    ASSERT_EQ(nota.substr(0, 9), "M|NFCe|1|");
    // Pairs each sale with the refusal it must get. The text still has its %1, filled in with the
    // id inside the loop.
    for (const auto &[id, mensagem] : {std::pair{finalizada, QStringLiteral("A venda %1 já está finalizada.")},
                                       std::pair{cancelada, QStringLiteral("A venda %1 está cancelada.")}}) {
        SCOPED_TRACE(id);
        auto venda = Carregar(id);
        const std::string estado = Estado(*venda);
        const auto antes = Somas();
        // Both kinds of document are asked of the same object, since a refusal must not depend on
        // the kind and must not leave the object changed for the next request.
        for (const TTipoEmissaoDocumento tipo : {TTipoEmissaoDocumento::NFCe, TTipoEmissaoDocumento::dNaoFiscal}) {
            const TReturnBoolean r = venda->PreFinalizar(tipo);
            EXPECT_TRUE(r.HasError);
            EXPECT_EQ(r.Mensage, mensagem.arg(id));
            EXPECT_EQ(Estado(*venda), estado);
        }
        EXPECT_EQ(Mudaram(antes, Somas()), "");  // nothing written, not even in the open unit
    }
    EXPECT_EQ(Linhas(QStringLiteral("stMov, tpNota, numNF, chaveNFe"), QStringLiteral("movimentacao"), Novas("idMovimentacao")), nota);
    // The last number handed out is still 1. A refused NFCe must not use up a number, for the
    // series would then have a gap.
    EXPECT_EQ(Linhas(QStringLiteral("ultimoNumero"), QStringLiteral("aidfs"), QStringLiteral("idAidf = 2")), "1");
}

TEST_F(VendaCancelarTest, AnIssuedNfceCancelledKeepsItsNumberAndTheNextSaleTakesTheNext)
{
    const qint64 id = GravarPreVenda(false);
    {
        auto venda = Carregar(id);
        ASSERT_FALSE(venda->PreFinalizar(TTipoEmissaoDocumento::NFCe).HasError);
        TMovimentacaoBlo(&Conexao(), fSessao).Finalizar(venda->GetIdMovimentacao());  // sent and authorised
        Conexao().Commit();
    }
    // This is a condition and not a set of rows. It is used only before the second sale is
    // finalised, while the first sale's movement is the one it is meant to find.
    const QString primeira = Novas("idMovimentacao");
    const std::string emitida = Linhas(QStringLiteral("tpNota, numNF, chaveNFe, idAidf"), QStringLiteral("movimentacao"), primeira);
    ASSERT_EQ(emitida.substr(0, 7), "NFCe|1|");

    ASSERT_FALSE(Carregar(id)->CancelarVenda(false).HasError);
    Conexao().Commit();
    EXPECT_EQ(Linhas(QStringLiteral("stMov"), QStringLiteral("movimentacao"), primeira), "C");
    // The cancelled movement changes its status and nothing else among these columns: number, key
    // and series stay as issued. The counter is not turned back either, so the sale below gets 2
    // and not the 1 of the cancelled document.
    EXPECT_EQ(Linhas(QStringLiteral("tpNota, numNF, chaveNFe, idAidf"), QStringLiteral("movimentacao"), primeira), emitida);
    EXPECT_EQ(Linhas(QStringLiteral("ultimoNumero"), QStringLiteral("aidfs"), QStringLiteral("idAidf = 2")), "1");

    auto outra = Carregar(GravarPreVenda(false));
    ASSERT_FALSE(outra->PreFinalizar(TTipoEmissaoDocumento::NFCe).HasError);
    Conexao().Commit();
    EXPECT_EQ(Linhas(QStringLiteral("numNF"), QStringLiteral("movimentacao"),
                     QStringLiteral("idMovimentacao = %1").arg(outra->GetIdMovimentacao())),
              "2");
}

}  // namespace
