/*
 * Posts the payments of one sale to a test database and compares the stored receivables, cash-book
 * rows and commissions with exact text. The fixture stores the people, payment types, card machine
 * and settings the postings look up, then builds a sale in memory, to which a test adds payments
 * before calling a posting such as LancarContas. Results are read through the sale's own
 * connection, so they show rows not yet committed, and a test with several cases rolls back
 * between them. Amounts, due dates and row order are all part of the expected text, so a change in
 * how cents are split or months counted shows at once.
 */
#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "finance/ContaDto.h"
#include "foundation/CifraConfig.h"
#include "foundation/Calculo.h"
#include "foundation/ConfigIni.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"
#include "sales/Venda.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/Sucesso.h"
#include "test_support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>

namespace {

// The finalisation's postings, reached from the tests.
class TVendaContas : public TVenda {
public:
    using TVenda::GetValorPago;
    using TVenda::LancarComissaoTerceiros;
    using TVenda::LancarContas;
    using TVenda::LancarRT;
    using TVenda::RatearComissao;
    using TVenda::TVenda;
    using TVenda::VincularPgtoAntecipado;
};

// Sale 77 of customer 2 (accountant 30) and seller 10 (manager 11) on register 1 by operator 7,
// the clock at 10/05/2024 18:00; payment types 01 cash, 02 cheque, 03 credit card, 04 debit card,
// 06 (a code that names no means), 15 boleto, 17 PIX; card machine 1 of institution 20 with a
// credit fee of 2.50 in 3 instalments; the cash-book accounts of sales (1.1), card fees (2.5),
// third-party commission (2.6) and RT (2.7).
class VendaContasTest : public DbTest {
protected:
    // The sale is built on this object, and tests change it afterwards: setting IdCaixa to 0 must
    // make the very next posting refuse, and BaixaAutomatica must take effect in the same way. It
    // is declared before fVenda and so outlives it.
    TSessao fSessao;
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this line the
        // code would go on to use a database that was not set up.
        if (HasFatalFailure()) return;
        // The home directory is pointed at the temporary folder first and the configuration
        // instance dropped after, so that the next one to be created starts from this folder and
        // not from what an earlier test left in memory.
        setenv("NERP_HOME", QFile::encodeName(fHome.path()).constData(), 1);
        SetChaveConfig(GerarChaveConfig(QStringLiteral("NERP")));
        TConfigIni::DeleteInstance();
        // The expected due dates all rest on this day: 2024-05-10 is today, 2024-06-10 a month on.
        Clock::SetFixed(QDateTime(QDate(2024, 5, 10), QTime(18, 0)));
        fSessao.IdCaixa = 1;
        fSessao.IdOperador = 7;
        Db().Exec(QStringLiteral("INSERT INTO tipo_pg (idTipoPg, codTipoPg, descricao, tPag) VALUES (1, '01', 'Dinheiro', '1'), "
                                 "(2, '02', 'Cheque', '2'), (3, '03', 'Crédito', '3'), (4, '04', 'Débito', '4'), "
                                 "(5, '06', 'Sem meio', '6'), (6, '15', 'Boleto', '15'), (7, '17', 'PIX', '17')"));
        // Each link here decides who is on a posted row: contact 30 of customer 2 receives the
        // third-party commission, 11 of seller 10 the manager's commission, and 20, through the
        // card machine below, owes the card receivables in the customer's place.
        Db().Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, idContador, idGerente, diaVencimento) VALUES "
                                 "(2, 'Maria Souza', 30, NULL, 0), (10, 'Carlos', NULL, '11', 0), (11, 'Gerente', NULL, NULL, 0), "
                                 "(20, 'Rede', NULL, NULL, 0), (30, 'Contador', NULL, NULL, 0), (40, 'Arquiteta', NULL, NULL, 0)"));
        Db().Exec(QStringLiteral("INSERT INTO maquineta_pos VALUES (1, 20)"));
        Db().Exec(QStringLiteral("INSERT INTO bandeiras_taxas (idBandeirasTaxas, idMaquinetaPOS, idBandeira, cred01, cred03) "
                                 "VALUES (1, 1, 1, 2.00, 2.50)"));
        for (const auto &[chave, valor] : {std::pair{"codContasCaixaVenda", "1.1"}, std::pair{"codContasCaixaTaxaCartao", "2.5"},
                                           std::pair{"codContaCaixaComissaoTerceiros", "2.6"}, std::pair{"codContasCaixaRT", "2.7"}})
            Config(QLatin1String(chave), QLatin1String(valor));
        NovaVenda(TModoVenda::VendaBalcao);
    }
    void TearDown() override
    {
        // The sale goes first, while the connection and the session it was built on still exist.
        // The environment variable and the fixed clock belong to the whole process and would
        // otherwise reach the tests that run next.
        fVenda.reset();
        TConfigIni::DeleteInstance();
        unsetenv("NERP_HOME");
        Clock::Reset();
        DbTest::TearDown();
    }

    // Deletes before inserting, so that setting a key twice leaves one row. An empty value inserts
    // nothing: that is how tests make a setting missing.
    void Config(const QString &chave, const QString &valor, const QString &grupo = QStringLiteral("INFOGERAL"))
    {
        Db().Exec(QStringLiteral("DELETE FROM configuracoes WHERE grupo = UPPER('%1') AND chave = UPPER('%2')").arg(grupo, chave));
        if (!valor.isEmpty())
            Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES (UPPER('%1'), UPPER('%2'), '%3')").arg(grupo, chave, valor));
    }
    // Starts a sale that is never saved: the number 77 is put in by hand, after NewVenda(), and is
    // what the histories and origins show. The payments of the sale before are dropped with it, so
    // each case begins with an empty list.
    void NovaVenda(TModoVenda modo)
    {
        fPagamentos.clear();
        fVenda = std::make_unique<TVendaContas>(&Conexao(), fSessao, modo);
        fVenda->NewVenda();
        fVenda->SetCliente(2);
        fVenda->SetVendedor(10);
        Dados().IdVenda = 77;
    }
    TVendaContas &Venda() { return *fVenda; }
    TVendaDto &Dados() { return Arranjo(*fVenda); }
    // Builds a payment due on the fixed day and hands it to the sale's list. The list gets a bare
    // pointer, while fPagamentos owns the object and must keep it until the posting is done. The
    // returned reference stays good when more payments are added, because growing the vector moves
    // the pointers and not the payments. Both type codes start equal; a test that needs them apart
    // changes one.
    TFormaPgtoDto &Pagamento(TTipoFormaPgto tipo, TTipoNFCe meio, const char *codigo, const char *valor, qint32 parcelas = 0)
    {
        auto p = std::make_unique<TFormaPgtoDto>();
        p->Tipo = tipo;
        p->fTipoNFCe = meio;
        p->CodTipoPg = p->CodTipoPgLanc = QString::fromLatin1(codigo);
        p->Valor = Money(valor);
        p->QtdeParcelas = parcelas;
        p->SetVencimento(TDateTime::fromDate(QDate(2024, 5, 10)));
        Venda().GetListaFormaPgto()->Add(p.get());
        fPagamentos.push_back(std::move(p));
        return *fPagamentos.back();
    }
    void BaixaAutomatica(bool baixar) { fSessao.Local.BaixaAutomatica = baixar; }
    // Puts a table into one text, rows parted by ';' and columns by '|'. CONCAT_WS skips NULL, so
    // a NULL column shortens its row instead of leaving an empty place. A table without rows gives
    // an empty text. It reads on the sale's connection and so sees what is still uncommitted.
    QString Linhas(const QString &colunas, const QString &tabela, const QString &ordem)
    {
        return Conexao()
            .ExecSQLScalar(QStringLiteral("SELECT COALESCE(GROUP_CONCAT(CONCAT_WS('|', %1) ORDER BY %3 SEPARATOR ';'), '') FROM %2")
                               .arg(colunas, tabela, ordem))
            .toString();
    }
    QString Contas(const QString &colunas = QStringLiteral("status, parcela, qtdeParcelas, dtVencimento, valor"))
    {
        return Linhas(colunas, QStringLiteral("contas"), QStringLiteral("idConta"));
    }
    QString Comissoes() { return Linhas(QStringLiteral("idVendedor, dtBase, vValor"), QStringLiteral("comissoes"), QStringLiteral("idComissao")); }
    // Counts through Db(), a session apart from the sale's, so that only committed rows are
    // counted. Linhas would also see those of a unit still open.
    QString Gravadas(const QString &tabela) { return Db().Value(QStringLiteral("SELECT COUNT(*) FROM ") + tabela); }

    QTemporaryDir fHome;
    std::unique_ptr<TVendaContas> fVenda;
    std::vector<std::unique_ptr<TFormaPgtoDto>> fPagamentos;
};

TEST_F(VendaContasTest, EachPaymentByItsMeansTheModeAndTheSettleAtOnceFlag)
{
    using P = TTipoFormaPgto;
    using N = TTipoNFCe;
    // One payment of 100 and what it must leave behind. The expected text has the columns of
    // Contas(): status, instalment, number of instalments, due date and value, where 'P' is paid
    // and 'A' open.
    struct Caso {
        const char *regra;
        TModoVenda modo;
        bool baixar;  // the plan's BaixarEntrada in order mode, BaixaAutomatica otherwise
        P tipo;
        N meio;
        const char *codigo;
        const char *contas;
        int livro;  // cash-book rows
        const char *erro = "";  // a payment that would post nothing is refused before anything is posted
        qint32 parcelas = 2;    // of an instalment payment
    };
    const TModoVenda balcao = TModoVenda::VendaBalcao, pedido = TModoVenda::Pedidos;
    // The value of an instalment payment means different things by mode. At the counter it is the
    // whole, so 100 in 2 gives 50 and 50, the first due on the payment's own date. In an order it
    // is one instalment, so 100 in 2 gives 100 and 100. The intervals 30 and 60 count in months
    // and each from the date before it: one month to 10 June, then two more to 10 August.
    const Caso casos[] = {
        {"counter cash settled at once", balcao, true, P::Entrada, N::Dinheiro, "01", "P|0|0|2024-05-10|100.0000", 1},
        {"counter cash entry left open", balcao, false, P::Entrada, N::Dinheiro, "01", "A|0|0|2024-05-10|100.0000", 0},
        {"counter cash credit paid with the balance even so", balcao, false, P::Credito, N::Dinheiro, "01",
         "P|0|0|2024-05-10|100.0000", 2},
        {"counter PIX settled at once", balcao, true, P::Entrada, N::PagamentoInstantaneo, "17", "P|0|0|2024-05-10|100.0000", 1},
        {"cheque always open", balcao, true, P::Entrada, N::Cheque, "02", "A|0|0|2024-05-10|100.0000", 0},
        {"boleto always open", pedido, true, P::Entrada, N::BoletoBancario, "15", "A|0|0|2024-05-10|100.0000", 0},
        {"counter credit card: one instalment a month on", balcao, true, P::Entrada, N::CartaoCredito, "03",
         "A|1|1|2024-06-10|100.0000", 0},
        {"order credit card settled at once", pedido, true, P::Entrada, N::CartaoCredito, "03", "P|0|1|2024-05-10|100.0000", 1},
        {"order credit card not settled: a month on", pedido, false, P::Entrada, N::CartaoCredito, "03",
         "A|1|1|2024-06-10|100.0000", 0},
        {"counter debit card open", balcao, true, P::Entrada, N::CartaoDebito, "04", "A|0|1|2024-05-10|100.0000", 0},
        {"order debit card settled at once", pedido, true, P::Entrada, N::CartaoDebito, "04", "P|0|1|2024-05-10|100.0000", 1},
        {"a code that names no means is refused", balcao, true, P::Entrada, N(6), "06", "", 0,
         "A forma de pagamento [06] não tem regra de lançamento (meio de pagamento 6)."},
        {"no means is refused", balcao, true, P::Entrada, N::Sem, "01", "", 0,
         "A forma de pagamento [01] não tem regra de lançamento (meio de pagamento 0)."},
        {"counter cash instalments from the payment's due date", balcao, true, P::Parcela, N::Dinheiro, "01",
         "A|1|2|2024-05-10|50.0000;A|2|2|2024-06-10|50.0000", 0},
        {"order instalments by the plan's intervals", pedido, true, P::Parcela, N::Cheque, "02",
         "A|1|2|2024-06-10|100.0000;A|2|2|2024-08-10|100.0000", 0},
        {"instalments of no means are refused", pedido, true, P::Parcela, N(20), "01", "", 0,
         "A forma de pagamento [01] não tem regra de lançamento (meio de pagamento 20)."},
        {"instalments of none are refused", balcao, true, P::Parcela, N::Dinheiro, "01", "", 0,
         "A forma de pagamento [01] tem 0 parcelas: informe ao menos uma.", 0},
    };
    // The common plan is copied for each case, so that the BaixarEntrada set in one does not carry
    // over. The plan goes to the sale by address, and the copy lives until the end of the round,
    // after the posting.
    const TPlanoVendasDto planoBase = Plano(3, "0", "0", "30\\60");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        NovaVenda(c.modo);
        TPlanoVendasDto plano = planoBase;
        plano.BaixarEntrada = c.baixar ? QStringLiteral("S") : QStringLiteral("N");
        if (c.modo == pedido) Venda().SetPlanoVenda(&plano);
        BaixaAutomatica(c.baixar);
        Pagamento(c.tipo, c.meio, c.codigo, "100", c.tipo == P::Parcela ? c.parcelas : 0);
        Pagamento(P::Entrada, N::Dinheiro, "01", "0");  // a payment of 0 is skipped
        const TReturnInt64 r = Venda().LancarContas(TTipoOrigem::Movimentacao, 500);
        EXPECT_EQ(r.HasError, *c.erro != 0);
        EXPECT_EQ(r.Mensage, QString::fromUtf8(c.erro));
        EXPECT_EQ(Contas(), QString::fromUtf8(c.contas));
        // The value returned is the id of the last account posted. When the payment was refused it
        // is 0, which is also what the COALESCE gives for an empty table.
        EXPECT_EQ(r.Value, Conexao().ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(idConta), 0) FROM contas")).toInt64());
        EXPECT_EQ(Conexao().ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM livro_caixa")).toInt(), c.livro);
        // Empties the tables for the next case, whose text would otherwise include the accounts of
        // this one.
        Conexao().Rollback();
    }
}

TEST_F(VendaContasTest, WhatEveryReceivableOfTheSaleCarries)
{
    Dados().Vale = 5;
    TFormaPgtoDto &cartao = Pagamento(TTipoFormaPgto::Entrada, TTipoNFCe::CartaoCredito, "03", "100");
    // The machine belongs to institution 20, so the receivable is drawn on 20 and not on customer
    // 2. The fee becomes an account of its own, a debit: one instalment uses the 2.00 of cred01,
    // and 2.00% of 100 is 2.00. The fee's history ends with the id of the account it belongs to,
    // read back here as the lowest one.
    cartao.IdMaquineta = 1;
    cartao.IdBandeira = 1;
    cartao.IdPagamento = QStringLiteral("FILA7");
    cartao.NumeroAutorizacaoRede = QStringLiteral("AUT1");
    ASSERT_FALSE(Venda().LancarContas(TTipoOrigem::Venda, 77).HasError);
    EXPECT_EQ(Contas(QStringLiteral("tipo, tpOrigem, idOrigem, idPessoa, historico, codContasCaixa, caixaLancamento, idCaixa, "
                                    "idFila, numeroAutorizacaoRede, valor")),
              QStringLiteral("C|VEN|77|20|Venda 77 Vale: 5|1.1|7|1|FILA7|AUT1|100.0000;"
                             "D|VEN|77|20|Taxa Cartão: Venda 77 Vale: 5 ID:%1|2.5|7|1|2.0000")
                  .arg(Conexao().ExecSQLScalar(QStringLiteral("SELECT MIN(idConta) FROM contas")).toString()));
    Conexao().Rollback();

    // A partial payment below the total says so.
    NovaVenda(TModoVenda::VendaBalcao);
    // The item of 150 makes the payment of 100 fall short of the total; together with the
    // PagamentoParcial flag this gives the "Pgto Parcial" history.
    ASSERT_TRUE(Sucesso(Venda().AddItem(Linha("150"))));
    Venda().PagamentoParcial = true;
    Pagamento(TTipoFormaPgto::Entrada, TTipoNFCe::Dinheiro, "01", "100");
    EXPECT_EQ(Venda().GetValorPago(), Money("100"));
    ASSERT_FALSE(Venda().LancarContas(TTipoOrigem::Venda, 77).HasError);
    EXPECT_EQ(Contas(QStringLiteral("historico")), "Pgto Parcial Venda 77");
}

TEST_F(VendaContasTest, EveryInstalmentSeriesAddsUpToItsPayment)
{
    {
        SCOPED_TRACE("an order posts the plan's instalments, the last taking the rest and the first the commission's cent");
        NovaVenda(TModoVenda::Pedidos);
        ASSERT_TRUE(Sucesso(Venda().AddItem(Linha("1000"))));
        TPlanoVendasDto plano = Plano(2, "20", "2", "30\\30\\30");
        plano.BaixarEntrada = QStringLiteral("S");
        Venda().SetPlanoVenda(&plano);
        Pagamento(TTipoFormaPgto::Entrada, TTipoNFCe::Dinheiro, "01", "200");
        // In an order the payment holds the value of one instalment, 282.98. Three of them make
        // 848.94, and the plan's total is 848.96, so the last instalment takes the 0.02 left and
        // becomes 283.00. The commission works the other way round: 10 in three is 3.33 each, 9.99
        // together, and the missing cent goes to the first, 3.34.
        TFormaPgtoDto &parcelas = Pagamento(TTipoFormaPgto::Parcela, TTipoNFCe::BoletoBancario, "15", "282.98", 3);
        parcelas.Comissao = Money("10");
        ASSERT_FALSE(Venda().LancarContas(TTipoOrigem::Movimentacao, 500).HasError);
        EXPECT_EQ(Contas(), "P|0|0|2024-05-10|200.0000;A|1|3|2024-06-10|282.9800;A|2|3|2024-07-10|282.9800;"
                            "A|3|3|2024-08-10|283.0000");
        EXPECT_EQ(Comissoes(), "10|2024-06-10|3.3400;10|2024-07-10|3.3300;10|2024-08-10|3.3300");
        Conexao().Rollback();
    }
    {
        SCOPED_TRACE("a counter sale splits the payment and both commissions into whole cents, the cent left to the first");
        NovaVenda(TModoVenda::VendaBalcao);
        TFormaPgtoDto &parcelas = Pagamento(TTipoFormaPgto::Parcela, TTipoNFCe::Cheque, "02", "100", 3);
        parcelas.Comissao = Money("10");
        parcelas.ComissaoGerente = Money("1");
        ASSERT_FALSE(Venda().LancarContas(TTipoOrigem::Movimentacao, 500).HasError);
        // At the counter 100 in three gives 33.33 twice and the rest, 33.34, last. Each commission
        // leaves its cent to the first row instead: 10 becomes 3.34, 3.33 and 3.33, and the
        // manager's 1 becomes 0.34, 0.33 and 0.33. Seller and manager get a row for each
        // instalment, dated by its due date.
        EXPECT_EQ(Contas(QStringLiteral("valor")), "33.3300;33.3300;33.3400");
        EXPECT_EQ(Comissoes(), "10|2024-05-10|3.3400;11|2024-05-10|0.3400;10|2024-06-10|3.3300;11|2024-06-10|0.3300;"
                               "10|2024-07-10|3.3300;11|2024-07-10|0.3300");
        Conexao().Rollback();
    }
    {
        SCOPED_TRACE("a counter credit card from today, a month on");
        NovaVenda(TModoVenda::VendaBalcao);
        // The share is cut and not rounded: 200 / 3 gives 66.66 and not 66.67. Two of those make
        // 133.32, which leaves 66.68 for the last. A card also starts a month after today, where
        // the cheque above started on the payment's date.
        Pagamento(TTipoFormaPgto::Parcela, TTipoNFCe::CartaoCredito, "03", "200", 3);
        ASSERT_FALSE(Venda().LancarContas(TTipoOrigem::Movimentacao, 500).HasError);
        EXPECT_EQ(Contas(QStringLiteral("dtVencimento, valor")), "2024-06-10|66.6600;2024-07-10|66.6600;2024-08-10|66.6800");
        Conexao().Rollback();
    }
    {
        SCOPED_TRACE("a mobile order's payment holds one instalment");
        NovaVenda(TModoVenda::Mobile);
        // The 50 is posted twice in full, not split into 25 and 25.
        Pagamento(TTipoFormaPgto::Parcela, TTipoNFCe::BoletoBancario, "15", "50", 2);
        ASSERT_FALSE(Venda().LancarContas(TTipoOrigem::Movimentacao, 500).HasError);
        EXPECT_EQ(Contas(QStringLiteral("dtVencimento, valor")), "2024-06-10|50.0000;2024-07-10|50.0000");
    }
}

TEST_F(VendaContasTest, TheWholeCommissionOnTheFirstInstalmentFollowsTheSalesMode)
{
    // The stored setting is changed on purpose to show that it has no say here: the rows depend
    // only on the type given to the sale by SetTipoComissao. ParcelaUnica puts the 9 on the first
    // instalment, Normal puts 3 on each of the three.
    for (const char *tipoComissao : {"0", "3", "4"}) {
        SCOPED_TRACE(tipoComissao);
        Config(QStringLiteral("TipoComissao"), QLatin1String(tipoComissao));
        for (const bool parcelaUnica : {true, false}) {
            NovaVenda(TModoVenda::VendaBalcao);
            Venda().SetTipoComissao(parcelaUnica ? TTipoComissao::ParcelaUnica : TTipoComissao::Normal);
            TFormaPgtoDto &parcelas = Pagamento(TTipoFormaPgto::Parcela, TTipoNFCe::Cheque, "02", "90", 3);
            parcelas.Comissao = Money("9");
            ASSERT_FALSE(Venda().LancarContas(TTipoOrigem::Movimentacao, 500).HasError);
            EXPECT_EQ(Comissoes(), parcelaUnica ? "10|2024-05-10|9.0000"
                                                : "10|2024-05-10|3.0000;10|2024-06-10|3.0000;10|2024-07-10|3.0000");
            Conexao().Rollback();
        }
    }
}

// Seeded random payment lists, each spread and posted: the rows stored in comissoes add up, for
// the seller and for the manager, to the sale's figure rounded once to cents, and none is below
// zero.
TEST_F(VendaContasTest, TheStoredCommissionRowsAddUpToTheRoundedCommission)
{
    using N = TTipoNFCe;
    struct Meio {
        TTipoFormaPgto tipo;
        N meio;
        const char *codigo;
    };
    const Meio meios[] = {{TTipoFormaPgto::Entrada, N::Dinheiro, "01"},      {TTipoFormaPgto::Entrada, N::Cheque, "02"},
                          {TTipoFormaPgto::Entrada, N::CartaoCredito, "03"}, {TTipoFormaPgto::Entrada, N::CartaoDebito, "04"},
                          {TTipoFormaPgto::Parcela, N::BoletoBancario, "15"}, {TTipoFormaPgto::Parcela, N::CartaoCredito, "03"},
                          {TTipoFormaPgto::Parcela, N::Cheque, "02"}};
    const TModoVenda modos[] = {TModoVenda::VendaBalcao, TModoVenda::Pedidos, TModoVenda::Mobile};
    // A fixed seed makes the same build draw the same lists on each run, so the round number
    // printed by a failure is enough to reproduce it.
    std::mt19937_64 sorteio(105);
    // Both ends are included and the lowest draw is 1, never 0. That is why the index into meios
    // takes 1 away.
    const auto ate = [&sorteio](qint64 maior) { return std::uniform_int_distribution<qint64>(1, maior)(sorteio); };
    for (int rodada = 0; rodada < 300; ++rodada) {
        // The remainders spread the cases: each mode comes up every third round and the
        // single-instalment commission every seventh. As 3 and 7 have no common factor, each mode
        // also meets each commission type.
        NovaVenda(modos[rodada % 3]);
        Venda().SetTipoComissao(rodada % 7 == 0 ? TTipoComissao::ParcelaUnica : TTipoComissao::Normal);
        for (qint64 k = ate(5); k > 0; --k) {
            const Meio &m = meios[size_t(ate(std::size(meios)) - 1)];
            Pagamento(m.tipo, m.meio, m.codigo, "0", m.tipo == TTipoFormaPgto::Parcela ? qint32(ate(6)) : 0).Valor =
                Currency::fromRaw(ate(500000) * 100);  // 0.01 to 5,000.00
        }
        // The raw unit is a ten-thousandth. Odd rounds draw up to 3000, at most 0.30, where there
        // can be fewer cents than instalments to share them; even rounds go up to 500.00. The
        // manager's figure is drawn up to the seller's and so does not exceed it.
        Dados().Comissao = Currency::fromRaw(ate(rodada % 2 ? 3000 : 5000000));
        Dados().ComissaoGerente = Currency::fromRaw(ate(Dados().Comissao.raw()));
        // Spreads the sale's two commissions over its payments. It must come before LancarContas,
        // which posts the share it finds on each payment.
        Venda().RatearComissao();
        const TReturnInt64 r = Venda().LancarContas(TTipoOrigem::Movimentacao, 500);
        ASSERT_FALSE(r.HasError) << rodada << ' ' << r.Mensage.toStdString();
        // Seller 10 and manager 11 are checked apart, so that a cent moved from one to the other
        // is noticed. The sum comes back as text to keep the decimals exact.
        for (const auto &[vendedor, figura] : {std::pair{10, Dados().Comissao}, std::pair{11, Dados().ComissaoGerente}}) {
            const QString soma = Conexao()
                                     .ExecSQLScalar(QStringLiteral("SELECT CAST(COALESCE(SUM(vValor), 0) AS CHAR) FROM comissoes "
                                                                   "WHERE idVendedor = %1")
                                                        .arg(vendedor))
                                     .toString();
            ASSERT_EQ(Currency::fromSql(soma.toLatin1().constData()), TCalculo::Arredondamento(figura, 2))
                << rodada << ' ' << vendedor << ' ' << figura.toSql().toStdString();
        }
        // A right total is not enough: a row too high and another below zero could still add up to
        // it.
        ASSERT_EQ(Conexao().ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM comissoes WHERE vValor < 0")).toInt(), 0) << rodada;
        Conexao().Rollback();
    }
}

TEST_F(VendaContasTest, MissingSettingsPostNothing)
{
    Pagamento(TTipoFormaPgto::Entrada, TTipoNFCe::Dinheiro, "01", "100");
    Config(QStringLiteral("codContasCaixaVenda"), QString());
    TReturnInt64 r = Venda().LancarContas(TTipoOrigem::Movimentacao, 500);
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QStringLiteral("Selecione um plano de contas do caixa em Manutenção >> Configurações livres >> Vendas >> "
                                        "Conta Caixa padrão."));
    // The setting comes back and the register is taken away, on the same sale with the same
    // payment. The second refusal is thus for the register alone, and shows that settings are
    // looked up again at each posting.
    Config(QStringLiteral("codContasCaixaVenda"), QStringLiteral("1.1"));
    fSessao.IdCaixa = 0;
    r = Venda().LancarContas(TTipoOrigem::Movimentacao, 500);
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QStringLiteral("Selecione um caixa em: Manutenção >> Configurações livres >> Vendas >> Caixa padrão."));
    EXPECT_EQ(Contas(), "");
}

TEST_F(VendaContasTest, AFailedPaymentLeavesNoReceivableOfTheSale)
{
    // Refuses the second instalment only. By then the entry and the first instalment have been
    // inserted, so there is something to undo when the error comes.
    Db().Exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON contas FOR EACH ROW "
                             "IF NEW.parcela = 2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'; END IF"));
    // Inserted on the sale's connection, in the same open unit. It must still be there after the
    // failure: the posting undoes its own rows and may not roll back the whole unit, which belongs
    // to the caller.
    Conexao().ExecSQL(QStringLiteral("INSERT INTO contas (idConta, historico) VALUES (1000, 'antes')"));  // the caller's own
    Pagamento(TTipoFormaPgto::Entrada, TTipoNFCe::Dinheiro, "01", "40");
    Pagamento(TTipoFormaPgto::Parcela, TTipoNFCe::Cheque, "02", "60", 3);
    const TReturnInt64 r = Venda().LancarContas(TTipoOrigem::Movimentacao, 500);
    EXPECT_TRUE(r.HasError);
    EXPECT_TRUE(r.Mensage.contains("recusado")) << r.Mensage.toStdString();
    EXPECT_EQ(Contas(QStringLiteral("idConta, historico")), "1000|antes");
    EXPECT_EQ(Linhas(QStringLiteral("idLivroCaixa"), QStringLiteral("livro_caixa"), QStringLiteral("1")), "");
}

TEST_F(VendaContasTest, ASessionEndedMidSeriesCommitsNoReceivable)
{
    Pagamento(TTipoFormaPgto::Entrada, TTipoNFCe::Dinheiro, "01", "40");
    TFormaPgtoDto &parcelas = Pagamento(TTipoFormaPgto::Parcela, TTipoNFCe::Cheque, "02", "60", 3);
    // The commission is what makes the posting reach the table locked below; without one the
    // session would have nothing to wait for.
    parcelas.Comissao = Money("3");
    const QString sessao = Conexao().ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
    // Held by the session of Db(), the lock stops the posting at its first commission row, with
    // receivables already written. The thread then waits until the session is seen waiting and
    // kills it, so the break falls in the middle of the series and not at a moment left to chance.
    Db().Exec(QStringLiteral("LOCK TABLES comissoes WRITE"));
    bool esperava = false;
    std::thread matador([&] { esperava = Db().KillWhenWaiting(sessao); });
    auto r = TReturnInt64::Falha(QString());
    const QString erro = Falha([&] { r = Venda().LancarContas(TTipoOrigem::Movimentacao, 500); });
    // The join comes before Db() is used again, as the thread works on the same object. The unlock
    // has to come before the counts: a session holding LOCK TABLES cannot read other tables.
    matador.join();
    Db().Exec(QStringLiteral("UNLOCK TABLES"));
    EXPECT_TRUE(esperava);
    // The lost session may show as a failed result or as an exception; either will do. What
    // matters is the next line: the commit must throw and not succeed on a new session with only
    // part of the series.
    EXPECT_TRUE(r.HasError || !erro.isEmpty());
    EXPECT_THROW(Conexao().Commit(), Exception);
    EXPECT_EQ(Gravadas(QStringLiteral("contas")), "0");
    EXPECT_EQ(Gravadas(QStringLiteral("livro_caixa")), "0");
}

TEST_F(VendaContasTest, PrePaymentsMoveToTheOrigin)
{
    // Three accounts hang on the sale, but only 11 and 12 go on its list of partial payments.
    // Account 13 shows that the list decides what moves, not the origin.
    Db().Exec(QStringLiteral("INSERT INTO contas (idConta, tpOrigem, idOrigem, idPessoa) VALUES (11, 'VEN', 77, 1), "
                             "(12, 'VEN', 77, 1), (13, 'VEN', 77, 1)"));
    EXPECT_FALSE(Venda().VincularPgtoAntecipado(TTipoOrigem::Movimentacao, 500).HasError);  // none: nothing to do
    for (const qint64 id : {11, 12}) {
        auto p = std::make_unique<TPgtoAntecipado>();
        p->IdConta = id;
        Dados().LstPgtoParcial.Add(std::move(p));
    }
    EXPECT_FALSE(Venda().VincularPgtoAntecipado(TTipoOrigem::Movimentacao, 500).HasError);
    EXPECT_EQ(Contas(QStringLiteral("idConta, tpOrigem, idOrigem, idPessoa")), "11|MOV|500|1;12|MOV|500|1;13|VEN|77|1");
    // A mobile sale also puts its own customer on the accounts: idPessoa goes from 1 to 2, where
    // the counter sale left it alone. The accounts are found by id, so they move on to the service
    // document although they no longer hang on the sale.
    Venda().SetModoVenda(TModoVenda::Mobile);
    const TReturnBoolean r = Venda().VincularPgtoAntecipado(TTipoOrigem::Servico, 9);
    EXPECT_TRUE(r.Value);
    EXPECT_EQ(Contas(QStringLiteral("idConta, tpOrigem, idOrigem, idPessoa")), "11|SER|9|2;12|SER|9|2;13|VEN|77|1");
}

TEST_F(VendaContasTest, ThePayablesOfThirdPartyCommissionAndRT)
{
    auto linha = Linha("100", "2");
    // The commission is per unit: 2 units at 1.25 make the payable of 2.50.
    linha->VComissao3 = Money("1.25");
    ASSERT_TRUE(Sucesso(Venda().AddItem(std::move(linha))));
    Dados().VRT = Money("50");
    Dados().IdPessoaRT = 40;
    Dados().DtVenda = TDateTime::fromDate(QDate(2024, 5, 9));
    TFormaPgtoDto &primeiro = Pagamento(TTipoFormaPgto::Entrada, TTipoNFCe::Dinheiro, "01", "100");
    // Sets the two codes of the payment apart. The third-party payable takes 17, the posting code,
    // for both of its columns, while the RT payable stays on 01.
    primeiro.CodTipoPgLanc = QStringLiteral("17");
    ASSERT_FALSE(Venda().LancarComissaoTerceiros(TTipoOrigem::Movimentacao, 500).HasError);
    ASSERT_FALSE(Venda().LancarRT(TTipoOrigem::Movimentacao, 500).HasError);
    // The payables differ in their due dates too: the commission falls due today and the RT a
    // month on. The sale's own date, 9 May, appears only in the RT history.
    EXPECT_EQ(Contas(QStringLiteral("tipo, status, tpOrigem, idOrigem, idPessoa, historico, codContasCaixa, dtVencimento, "
                                    "codTipoPg, codTipoPgLanc, valor")),
              QStringLiteral("D|A|MOV|500|30|Comissão Terceiros Venda 77|2.6|2024-05-10|17|17|2.5000;"
                             "D|A|MOV|500|40|RT Venda 77 Dt. Venda: 09/05/2024 - Cód. Vendedor: 10|2.7|2024-06-10|01|01|50.0000"));
    Conexao().Rollback();

    struct Caso {
        const char *chave;
        std::function<TReturnBoolean()> lanca;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"codContaCaixaComissaoTerceiros", [&] { return Venda().LancarComissaoTerceiros(TTipoOrigem::Movimentacao, 500); },
         "Selecione um plano de contas do caixa em Manutenção >> Configurações livres >> Vendas >> Conta Caixa Comissão Terceiros."},
        {"codContasCaixaRT", [&] { return Venda().LancarRT(TTipoOrigem::Movimentacao, 500); },
         "Selecione um plano de contas do caixa em Manutenção >> Configurações livres >> Vendas >> Conta Caixa RT."},
    };
    // Each posting is refused twice, first without its account setting and then, with the setting
    // restored, without a register. The register is put back at the end because the next case must
    // fail on its setting first. The empty Contas() after the loop covers all four refusals.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.chave);
        Config(QLatin1String(c.chave), QString());
        TReturnBoolean r = c.lanca();
        EXPECT_TRUE(r.HasError);
        EXPECT_EQ(r.Mensage, QString::fromUtf8(c.mensagem));
        Config(QLatin1String(c.chave), QStringLiteral("2.6"));
        fSessao.IdCaixa = 0;
        r = c.lanca();
        EXPECT_EQ(r.Mensage, QStringLiteral("Selecione um caixa em: Manutenção >> Configurações livres >> Vendas >> Caixa padrão."));
        fSessao.IdCaixa = 1;
    }
    EXPECT_EQ(Contas(), "");
}

}  // namespace
