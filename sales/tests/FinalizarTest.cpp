/*
 * Takes stored pre-sales through finalisation and cancellation and reads the results back from the
 * tables. GravarPreVenda stores the sale, Carregar builds an object from it, and PreFinalizar
 * writes documents, receivables and points inside the unit of work of Conexao(), which the test
 * then commits or rolls back itself. Failures are provoked with triggers, a killed session and a
 * missing register, after which the object must match its earlier Estado and still be able to
 * finalise. Other tests follow the choice of document: movement or service, NFC-e with its number,
 * CF-e with its coupon.
 */
#include "sales/tests/FinalizacaoTestes.h"

#include "foundation/Calculo.h"
#include "movements/FormaPgtoSATDto.h"
#include "movements/SATDto.h"
#include "platform/values/Exception.h"
#include "sales/PontuacaoBlo.h"

#include <thread>

namespace {

// The full round trip: the sale of 137.70 holds goods of 92.70 and a service of 45.00, which go to
// a movement and to a service document, and cancelling has to reach both. One object is used
// throughout, so the cancellation works with the ids that PreFinalizar left in it.
TEST_F(FinalizacaoTest, AStoredPreSaleFinalisesIntoItsDocumentsAndCancelsAgain)
{
    const qint64 id = GravarPreVenda();
    // Inserted before the first totals, so the delivery does not count as a change; the end of the
    // test checks that the cancelled sale still has it.
    Db().Exec(QStringLiteral("INSERT INTO entrega (idEntrega, idVenda) VALUES (9, %1)").arg(id));
    const auto antes = Somas();
    auto venda = Carregar(id);
    const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_TRUE(r.Value);
    // PreFinalizar leaves the object in step with what it wrote, even though nothing is committed
    // yet.
    EXPECT_FALSE(venda->RegistroAlterado());
    Conexao().Commit();
    const auto finalizada = Somas();
    // The list is exact: a table that is written but not named here fails the test, and so does
    // one named but not written.
    EXPECT_EQ(Mudaram(antes, finalizada), "comissoes,contas,guardas,id_contador,itens,itens_grade,livro_caixa,movimentacao,"
                                          "pontuacao_fidelidade,servicos,servicos_itens,vendas");

    const QString daVenda = QStringLiteral("idVenda = %1").arg(id);
    EXPECT_EQ(Linhas(QStringLiteral("status, dtVenda, hrVenda"), QStringLiteral("vendas"), daVenda), "F|2024-05-10|18:00:00");
    EXPECT_TRUE(Conexao().ExecSQLScalar(QStringLiteral("SELECT obs FROM vendas WHERE ") + daVenda).toString().contains(
        QStringLiteral(" Venda: %1\r Caixa: 1\r Operador: 7 Ana\r Vendedor: 10 Carlos Vendedor").arg(id)));
    const qint64 mov = venda->GetIdMovimentacao();
    EXPECT_EQ(Linhas(QStringLiteral("idMovimentacao, stMov, tpNota, modoMov, idVenda"), QStringLiteral("movimentacao"), Novas("idMovimentacao")),
              QStringLiteral("%1|E|VB|S|%2").arg(mov).arg(id).toStdString());
    // Only the two goods lines are here; product 8, the service, is posted to servicos_itens
    // instead.
    EXPECT_EQ(Linhas(QStringLiteral("idProduto, qtde"), QStringLiteral("itens"), Novas("idMovimentacaoItem")), "1|2.0000;6|1.0000");
    EXPECT_EQ(Linhas(QStringLiteral("idGrade, qtde"), QStringLiteral("itens_grade"), Novas("idItensGrade")), "1|1");
    const qint64 serv = venda->GetIdServico();
    EXPECT_EQ(Linhas(QStringLiteral("idServico, idVenda, statusRps, vTotal"), QStringLiteral("servicos")),
              QStringLiteral("%1|%2|A|45.0000").arg(serv).arg(id).toStdString());
    EXPECT_EQ(Linhas(QStringLiteral("idItem, idProduto, codigoISS, vISS"), QStringLiteral("servicos_itens")), "3|8|7.02|0.9000");
    const QString novasContas = Novas("idConta");
    // 27.54 + 2 x 55.08 = 137.70. The entry is posted as paid on the day of the sale, the
    // instalments as open. All three name the movement as their origin, although the amounts
    // include the service.
    EXPECT_EQ(Linhas(QStringLiteral("tpOrigem, idOrigem, status, parcela, dtVencimento, valor, codTipoPg"), QStringLiteral("contas"),
                     novasContas, QStringLiteral("idConta")),
              QStringLiteral("MOV|%1|P|0|2024-05-10|27.5400|01;MOV|%1|A|1|2024-06-10|55.0800|15;MOV|%1|A|2|2024-08-10|55.0800|15")
                  .arg(mov)
                  .toStdString());
    // Only the paid entry reaches the cash book; the open instalments do not.
    EXPECT_EQ(Linhas(QStringLiteral("tipo, valor"), QStringLiteral("livro_caixa"), Novas("idLivroCaixa")), "C|27.5400");
    // 3.4425 of commission is 3.44 in the rows' cents, which the sale stores: each receivable's
    // part of it, the two cents left to the entry and the first instalment.
    EXPECT_EQ(Linhas(QStringLiteral("comissao"), QStringLiteral("vendas"), daVenda), "3.4400");
    // The parts follow the receivables' 20, 40 and 40 percent of 3.44: cut to cents they are 0.68
    // + 1.37 + 1.37 = 3.42, and the two missing cents make the first two 0.69 and 1.38.
    EXPECT_EQ(Linhas(QStringLiteral("idVendedor, vValor, COALESCE(status, '-')"), QStringLiteral("comissoes"), Novas("idComissao"),
                     QStringLiteral("idComissao")),
              "10|0.6900|-;10|1.3800|-;10|1.3700|-");
    // Cast to text so that the decimal sum is compared digit by digit, with no floating point in
    // between.
    EXPECT_EQ(Conexao()
                  .ExecSQLScalar(QStringLiteral("SELECT CAST(SUM(vValor) AS CHAR) FROM comissoes WHERE ") + Novas("idComissao"))
                  .toString(),
              QStringLiteral("3.4400"));
    EXPECT_EQ(Linhas(QStringLiteral("idCliente, dtLancamento, tipo, pontos, idVenda"), QStringLiteral("pontuacao_fidelidade")),
              QStringLiteral("2|2024-05-31|1|138|%1").arg(id).toStdString());
    EXPECT_EQ(TPontuacaoBlo(&Conexao()).GetValores(2).Saldo, 138);
    // Nothing is left to undo after the commit; this ends the unit in which the reads ran, before
    // Db() changes the settings from its own session.
    Conexao().Rollback();

    Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('INFOGERAL', 'INFORMARMOTIVOCANCELAMENTO', 'S')"));
    fDialogos.QueueInput(QStringLiteral("Cliente desistiu da obra"));
    // Moved to the next day, so the time of the cancellation cannot be confused with that of the
    // sale.
    Clock::SetFixed(QDateTime(QDate(2024, 5, 11), QTime(9, 30)));
    const TReturnBoolean c = venda->CancelarVenda(false);
    ASSERT_FALSE(c.HasError) << c.Mensage.toStdString();
    // Success resets the object, even before the commit, whereas a refused cancellation keeps it
    // as it was.
    EXPECT_EQ(venda->GetDados()->IdVenda, 0);
    EXPECT_EQ(venda->GetMovimentancaoBlo()->Registro()->IdMovimentacao, 0);
    Conexao().Commit();
    // configuracoes is listed because the test inserted the setting after the earlier totals were
    // taken. pontuacao_fidelidade is absent: the row of 138 points stays untouched, yet the
    // balance below is 0, so GetValores leaves out the points of a cancelled sale.
    EXPECT_EQ(Mudaram(finalizada, Somas()), "comissoes,configuracoes,contas,guardas,id_contador,livro_caixa,movimentacao,servicos,vendas");
    EXPECT_EQ(Linhas(QStringLiteral("status, idOperadorCancelamento, dhCancelamento, motivoCancelamento"), QStringLiteral("vendas"), daVenda),
              "C|7|2024-05-11 09:30:00|Cliente desistiu da obra");
    // The cancelled movement of this kind has 0 as its number, whereas that of an NFC-e ends up
    // with NULL.
    EXPECT_EQ(Linhas(QStringLiteral("stMov, tpNota, IFNULL(numNF, 'NULL')"), QStringLiteral("movimentacao"), Novas("idMovimentacao")), "C|VB|0");
    EXPECT_EQ(Linhas(QStringLiteral("statusRps"), QStringLiteral("servicos")), "C");
    // The paid entry is reversed into cancellation, the open instalments cancelled.
    EXPECT_EQ(Linhas(QStringLiteral("status, parcela, valor"), QStringLiteral("contas"), novasContas, QStringLiteral("idConta")),
              "C|0|27.5400;C|1|55.0800;C|2|55.0800");
    // The credit is not removed: a debit of the same amount is added, which balances it.
    EXPECT_EQ(Linhas(QStringLiteral("tipo, valor"), QStringLiteral("livro_caixa"), Novas("idLivroCaixa"), QStringLiteral("idLivroCaixa")),
              "C|27.5400;D|27.5400");
    EXPECT_EQ(TPontuacaoBlo(&Conexao()).GetValores(2).Saldo, 0);
    EXPECT_EQ(Linhas(QStringLiteral("status"), QStringLiteral("comissoes"), Novas("idComissao"), QStringLiteral("idComissao")), "C;C;C");
    EXPECT_EQ(Linhas(QStringLiteral("idEntrega"), QStringLiteral("entrega"), daVenda), "9");
}

// A payment of 20,00 taken before: the order finalised from a fresh object charges only what is
// left (137,70 - 20,00 on the plan: an entry of 23,54 and two instalments of 47,08), and the
// payment's receivable joins the movement's.
TEST_F(FinalizacaoTest, AFreshlyLoadedSaleFinalisesWhatIsLeftAfterItsPartialPayment)
{
    const qint64 id = GravarPreVenda();
    PagamentoParcial(id);
    auto venda = Carregar(id);
    // The loaded sale already takes the payment into account. The plan then splits this remainder:
    // 20 percent of 117.70 is 23.54 and 40 percent is 47.08.
    EXPECT_EQ(venda->GetDados()->GetTotal(true, true, true), Money("117.70"));
    const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    Conexao().Commit();
    const qint64 mov = venda->GetIdMovimentacao();
    // Ordered by key, so the 20.00 comes first, its key having been drawn before the finalisation.
    EXPECT_EQ(Linhas(QStringLiteral("tpOrigem, idOrigem, valor"), QStringLiteral("contas"), Novas("idConta") + QStringLiteral(" AND status <> 'C'"),
                     QStringLiteral("idConta")),
              QStringLiteral("MOV|%1|20.0000;MOV|%1|23.5400;MOV|%1|47.0800;MOV|%1|47.0800").arg(mov).toStdString());
    // With the earlier 20.00 the receivables add up to the whole sale again, so nothing is charged
    // twice or lost.
    EXPECT_EQ(Conexao()
                  .ExecSQLScalar(QStringLiteral("SELECT CAST(SUM(valor) AS CHAR) FROM contas WHERE status <> 'C' AND ") + Novas("idConta"))
                  .toString(),
              QStringLiteral("137.7000"));
}

}  // namespace

namespace {

// Each insert of the finalisation refused in turn: the result fails, the object is as it was,
// the caller's rollback leaves every table as it was, and a second try goes through.
TEST_F(FinalizacaoTest, AFailureAnywhereLeavesTheObjectAndTheTablesAsTheyWere)
{
    const qint64 id = GravarPreVenda();
    auto venda = Carregar(id);
    auto antes = Somas();
    antes.erase(QStringLiteral("id_contador"));  // the key counter is outside every unit of work
    const std::string estado = Estado(*venda);
    for (const char *tabela : {"movimentacao", "itens", "servicos", "servicos_itens", "contas", "comissoes", "pontuacao_fidelidade"}) {
        SCOPED_TRACE(tabela);
        // The trigger makes the server refuse any insert into the table, so each pass breaks the
        // finalisation at a different step.
        Db().Exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON %1 FOR EACH ROW "
                                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'")
                      .arg(QLatin1String(tabela)));
        // Starts as a failure, because an exception would leave r unassigned. The refusal may come
        // through the result or as an exception, so the texts of both are joined below to make
        // sure that the trigger caused it.
        auto r = TReturnBoolean::Falha(QString());
        const QString erro = Falha([&] { r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal); });
        EXPECT_TRUE(r.HasError || !erro.isEmpty());
        EXPECT_TRUE((r.Mensage + erro).contains(QStringLiteral("recusado"))) << (r.Mensage + erro).toStdString();
        // Compared before the rollback: the object has to restore itself without the caller's
        // help.
        EXPECT_EQ(Estado(*venda), estado);
        // Has to come before the trigger is dropped: a transaction that has used the table holds a
        // lock on its definition, and DROP TRIGGER on the other session would wait for it.
        Conexao().Rollback();
        auto depois = Somas();
        depois.erase(QStringLiteral("id_contador"));
        EXPECT_EQ(Mudaram(antes, depois), "");
        Db().Exec(QStringLiteral("DROP TRIGGER recusa"));
    }
    const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    Conexao().Commit();
    EXPECT_EQ(Linhas(QStringLiteral("status"), QStringLiteral("vendas"), QStringLiteral("idVenda = %1").arg(id)), "F");
    // The seven failed passes used this same object, and still just one movement exists.
    EXPECT_EQ(Contar(QStringLiteral("movimentacao"), Novas("idMovimentacao")), 1);
}

// The connection dies in the middle of the unit of work. The table lock held by the Db() session
// stops PreFinalizar at the points, and a second thread kills the waiting session, since this
// thread is blocked inside the call.
TEST_F(FinalizacaoTest, ASessionKilledWhileThePointsWaitLeavesNothingAndARetryGoesThrough)
{
    const qint64 id = GravarPreVenda();
    auto venda = Carregar(id);
    auto antes = Somas();
    antes.erase(QStringLiteral("id_contador"));
    const std::string estado = Estado(*venda);
    // Asked on the sale's own connection, as that is the session to be killed.
    const QString sessao = Conexao().ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
    Db().Exec(QStringLiteral("LOCK TABLES pontuacao_fidelidade WRITE"));
    bool esperava = false;
    std::thread matador([&] { esperava = Db().KillWhenWaiting(sessao); });
    auto r = TReturnBoolean::Falha(QString());
    const QString erro = Falha([&] { r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal); });
    // Joined before esperava is read and before Db() is used again, so the two threads do not work
    // on that connection at the same time.
    matador.join();
    Db().Exec(QStringLiteral("UNLOCK TABLES"));
    // Confirms that the kill found the session waiting; otherwise the failure would prove
    // something else.
    EXPECT_TRUE(esperava);
    EXPECT_TRUE(r.HasError || !erro.isEmpty());
    EXPECT_EQ(Estado(*venda), estado);
    // The server discards the unit along with the session, so a commit that seemed to succeed
    // would report a lost sale as stored. After the rollback the same connection and object can be
    // used again.
    EXPECT_THROW(Conexao().Commit(), Exception);
    Conexao().Rollback();
    auto depois = Somas();
    depois.erase(QStringLiteral("id_contador"));
    EXPECT_EQ(Mudaram(antes, depois), "");
    r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    Conexao().Commit();
    EXPECT_EQ(Linhas(QStringLiteral("status"), QStringLiteral("vendas"), QStringLiteral("idVenda = %1").arg(id)), "F");
}

// The first argument of GravarPreVenda includes the service, the second the goods. With the
// service alone the receivables take the service document as their origin (SER); with neither
// there is nothing to post, and the sale is refused through the result.
TEST_F(FinalizacaoTest, ServicesOnlyPostOnTheServiceAndNoActiveLineIsRefused)
{
    auto venda = Carregar(GravarPreVenda(true, false));
    TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_EQ(venda->GetIdMovimentacao(), 0);
    EXPECT_EQ(Contar(QStringLiteral("movimentacao"), Novas("idMovimentacao")), 0);
    // Counted without and then with the origin: 3 both times shows that none hangs on another
    // document.
    EXPECT_EQ(Contar(QStringLiteral("contas"), Novas("idConta")), 3);
    EXPECT_EQ(Contar(QStringLiteral("contas"), Novas("idConta") + QStringLiteral(" AND tpOrigem = 'SER' AND idOrigem = %1").arg(venda->GetIdServico())), 3);
    Conexao().Rollback();

    const qint64 id = GravarPreVenda(false, false);
    const QString daVenda = QStringLiteral("idVenda = %1").arg(id);
    // The observation is read too, since finalising writes text into it, and a refusal must not
    // leave that in the row.
    const std::string gravada = Linhas(QStringLiteral("status, obs"), QStringLiteral("vendas"), daVenda);
    venda = Carregar(id);
    const std::string estado = Estado(*venda);
    r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QStringLiteral("Nenhuma movimentação ou serviço criado."));
    EXPECT_EQ(Estado(*venda), estado);
    Conexao().Rollback();
    EXPECT_EQ(Linhas(QStringLiteral("status, obs"), QStringLiteral("vendas"), daVenda), gravada);
}

TEST_F(FinalizacaoTest, AnNfceTakesTheSeriesNextNumberAndGivesItBackOnCancelling)
{
    auto venda = Carregar(GravarPreVenda(false));
    const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::NFCe);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    Conexao().Commit();
    const std::string linha = Linhas(QStringLiteral("stMov, tpNota, numNF, serie, chaveNFe"), QStringLiteral("movimentacao"), Novas("idMovimentacao"));
    // These fourteen characters cover the state, the kind, the number, the series and the first
    // three digits of the key; the key's inner parts are checked by position.
    EXPECT_EQ(linha.substr(0, 14), "M|NFCe|1|1|352");
    const QString chave = QString::fromStdString(linha).section(QLatin1Char('|'), -1);
    EXPECT_EQ(chave.size(), 44);
    // Counted from 0, the access key has its model at 20 and 21 and its nine-digit number from 25
    // to 33, so number 1 reads 000000001.
    EXPECT_EQ(chave.mid(20, 2), "65");
    EXPECT_EQ(chave.mid(25, 9), "000000001");
    EXPECT_EQ(Linhas(QStringLiteral("ultimoNumero"), QStringLiteral("aidfs"), QStringLiteral("idAidf = 2")), "1");
    const qint64 id = venda->GetDados()->IdVenda;
    // An automatic cancellation of a pre-sale reopens it, and still cancels the movement it holds.
    ASSERT_FALSE(venda->CancelarVenda(true).HasError);
    Conexao().Commit();
    EXPECT_EQ(Linhas(QStringLiteral("status"), QStringLiteral("vendas"), QStringLiteral("idVenda = %1").arg(id)), "A");
    // The counter goes back from 1 to 0 and the movement lets go of its number, so two rows do not
    // claim the same one when it is drawn again.
    EXPECT_EQ(Linhas(QStringLiteral("ultimoNumero"), QStringLiteral("aidfs"), QStringLiteral("idAidf = 2")), "0");
    EXPECT_EQ(Linhas(QStringLiteral("stMov, IFNULL(numNF, 'NULL')"), QStringLiteral("movimentacao"), Novas("idMovimentacao")), "C|NULL");
}

}  // namespace

namespace {

TEST_F(FinalizacaoTest, ACfeSaleFillsItsCouponFirst)
{
    const qint64 id = GravarPreVenda(false);
    // A final number of 0 makes the CF-e register count as missing, and raising it again lets the
    // same object finalise.
    Db().Exec(QStringLiteral("UPDATE aidfs SET numFinal = 0 WHERE especie = 'CFe'"));
    auto venda = Carregar(id);
    const std::string estado = Estado(*venda);
    // The missing register raises: no result comes back.
    EXPECT_EQ(Falha([&] { (void)venda->PreFinalizar(TTipoEmissaoDocumento::CFe); }), QStringLiteral("Cadastre a AIDF CFe"));
    EXPECT_EQ(Estado(*venda), estado);
    // The coupon must not stay partly filled, or the second attempt would start from leftover
    // lines.
    EXPECT_EQ(venda->GetSAT()->Itens.Count(), 0);
    Conexao().Rollback();

    Db().Exec(QStringLiteral("UPDATE aidfs SET numFinal = 999999999 WHERE especie = 'CFe'"));
    const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::CFe);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    const TSATDto &cupom = *venda->GetSAT();
    ASSERT_EQ(cupom.Itens.Count(), 2);
    EXPECT_EQ(cupom.GetTotal(), Money("92.70"));
    // The cash entry and the whole boleto series (2 x 37.08), not one instalment of it.
    ASSERT_EQ(cupom.Pagamento.Count(), 2);
    EXPECT_EQ(cupom.Pagamento[0]->Valor(), Money("18.54"));
    EXPECT_EQ(cupom.Pagamento[1]->Valor(), Money("74.16"));
    EXPECT_EQ(Linhas(QStringLiteral("tpNota, stMov"), QStringLiteral("movimentacao"), Novas("idMovimentacao")), "CFe|M");
}

// The coupon carries goods only, so its payments must add up to 92.70 and not to 137.70: 27.54 x
// 92.70 / 137.70 = 18.54, and 110.16 gives 74.16, the same figures as for the sale without the
// service.
TEST_F(FinalizacaoTest, TheCouponOfASaleWithAServiceListsTheGoodsPartOfItsPayments)
{
    // 137.70 of which 45.00 is the installation: the cash entry of 27.54 and the boleto series
    // of 110.16 each give the goods their 92.70 / 137.70.
    auto venda = Carregar(GravarPreVenda(true));
    const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::CFe);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    const TSATDto &cupom = *venda->GetSAT();
    EXPECT_EQ(cupom.GetTotal(), Money("92.70"));
    ASSERT_EQ(cupom.Pagamento.Count(), 2);
    EXPECT_EQ(cupom.Pagamento[0]->Valor(), Money("18.54"));
    EXPECT_EQ(cupom.Pagamento[1]->Valor(), Money("74.16"));
    Conexao().Rollback();

    // With 20.00 paid before, the shares are no longer whole cents: they still add up to the lines.
    const qint64 id = GravarPreVenda(true);
    PagamentoParcial(id);
    venda = Carregar(id);
    const TReturnBoolean p = venda->PreFinalizar(TTipoEmissaoDocumento::CFe);
    ASSERT_FALSE(p.HasError) << p.Mensage.toStdString();
    const TSATDto &outro = *venda->GetSAT();
    EXPECT_EQ(outro.GetTotal(), Money("92.70"));
    // Both checks are needed. At the ratio above 23.54 gives about 15.847: rounding each share by
    // itself could miss the total by a cent, while unrounded shares would meet it with fractions
    // of a cent.
    EXPECT_EQ(outro.GetTotalPago(), outro.GetTotal());
    for (const TFormaPgtoSATDto *pgto : outro.Pagamento) EXPECT_EQ(pgto->Valor(), TCalculo::Arredondamento(pgto->Valor(), 2));
}

}  // namespace
