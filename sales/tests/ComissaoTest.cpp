/*
 * Checks the sale's commission from the figure to the stored row. CalcularComissao sets the
 * seller's and the manager's figures on the sale, RatearComissao splits them in cents over the
 * payments, and the Gerar methods write rows to comissoes through TComissaoBlo. The arithmetic
 * tests run on a connection that is never opened, while the row tests use the test database and
 * commit before reading the rows back. Several tests compare the two paths, because the figure
 * kept on the sale has to equal what its rows pay.
 */
#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "foundation/Calculo.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "platform/os/Pause.h"
#include "sales/ComissaoBlo.h"
#include "sales/ComissaoDto.h"
#include "sales/ComissaoParcelas.h"
#include "sales/Venda.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/Sucesso.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>
#include <random>
#include <utility>

namespace {

// The commission operations the finalisation calls.
class TVendaComissao : public TVenda {
public:
    using TVenda::TVenda;
    using TVenda::CalcularComissao;
    using TVenda::GerarComissaoCompartilhada;
    using TVenda::GerarComissaoItem;
    using TVenda::GerarComissaoMesa;
    using TVenda::RatearComissao;
};

// The three rates are percentages of the line. Cancelado is passed as text because an empty value
// behaves differently from both "N" and "S", and idVendedor 0 stands for a line without a seller.
std::unique_ptr<TItemVendaDto> LinhaComissao(const char *valUn, const char *grupo, const char *tabela, const char *vendedor,
                                             const char *cancelado = "N", qint32 idVendedor = 0)
{
    auto item = Linha(valUn);
    item->PComissaoGrupoProdutos = Money(grupo);
    item->PComissaoTabelaPreco = Money(tabela);
    item->PComissaoVendedor = Money(vendedor);
    item->Cancelado = QString::fromLatin1(cancelado);
    item->IdVendedor = idVendedor;
    return item;
}

class ComissaoTest : public ::testing::Test {
protected:
    TSessao fSessao;
    void SetUp() override
    {
        venda.NewVenda();
        // Active lines worth 150.00; a cancelled one that never counts, and one whose Cancelado
        // is empty, which counts for the commission but not for the totals.
        ASSERT_TRUE(Sucesso(venda.AddItem(LinhaComissao("100", "2", "1", "5", "N", 10))));
        // Both lines with a seller pay 5.00 by their own rate, 5 % of 100 and 10 % of 50, which is
        // where the 10 of the Item and Compartilhada modes comes from.
        ASSERT_TRUE(Sucesso(venda.AddItem(LinhaComissao("50", "4", "0", "10", "N", 10))));
        ASSERT_TRUE(Sucesso(venda.AddItem(LinhaComissao("1000", "10", "10", "10", "S"))));
        ASSERT_TRUE(Sucesso(venda.AddItem(LinhaComissao("10", "10", "10", "10", ""))));
        dados.PlanoVenda->IdPlanoVenda = 2;
        dados.PlanoVenda->Comissao = Money("1");
        dados.Vendedor->ForceId(10);
        dados.Vendedor->Comissaovenda = Money("2");
        // The manager's 10 % is taken from the seller's commission, not from the sale: 11.50 gives
        // 1.15. It applies only while Idgerente is not zero.
        dados.Vendedor->Idgerente = 5;
        dados.Vendedor->Comissaogerente = Money("10");
    }
    // Members are built in this order: the sale takes the address of the connection and the
    // session, and dados is a reference into the sale, so neither can be declared before what it
    // depends on.
    TFDConnection semBanco;
    TVendaComissao venda{&semBanco, fSessao, TModoVenda::Pedidos};
    TVendaDto &dados = Arranjo(venda);
};

}  // namespace

TEST_F(ComissaoTest, EachModeTakesItsOwnParts)
{
    struct Caso {
        const char *regra;
        TTipoComissao modo;
        const char *comissao, *gerente;
    };
    // The group part of 5 is 2 + 2 + 1 and the table part of 2 is 1 + 0 + 1, the last term of each
    // coming from the line with the empty Cancelado. The plan and seller parts take 1 % and 2 % of
    // the 150.00 total, which leaves that line out. The sum is 5 + 2 + 1.50 + 3 = 11.50.
    for (const Caso &c :
         {Caso{"Normal: group 5 + table 2 + plan 1.50 + seller 3.00", TTipoComissao::Normal, "11.5", "1.15"},
          Caso{"ParcelaUnica computes as Normal", TTipoComissao::ParcelaUnica, "11.5", "1.15"},
          Caso{"Mesa: the seller's 2 % of 150.00", TTipoComissao::Mesa, "3", "0.3"},
          Caso{"Item: what the rows per seller pay (lines \"N\" with a seller), no manager share", TTipoComissao::Item,
               "10", "0"},
          Caso{"Compartilhada as Item", TTipoComissao::Compartilhada, "10", "0"}}) {
        SCOPED_TRACE(c.regra);
        venda.SetTipoComissao(c.modo);
        // A leftover figure that no mode should produce: the Item modes have to write zero over
        // it, not merely skip the manager.
        dados.ComissaoGerente = Money("99");
        venda.CalcularComissao();
        EXPECT_EQ(dados.Comissao, Money(c.comissao));
        EXPECT_EQ(dados.ComissaoGerente, Money(c.gerente));
    }
}

TEST_F(ComissaoTest, ASellerWithoutAManagerLeavesNoManagerShare)
{
    venda.CalcularComissao();
    EXPECT_EQ(dados.ComissaoGerente, Money("1.15"));
    // Same sale and same object, with only the manager removed, so the second calculation starts
    // with 1.15 already stored and has to replace it.
    dados.Vendedor->Idgerente = 0;
    venda.CalcularComissao();
    EXPECT_EQ(dados.ComissaoGerente, Currency()) << "the earlier seller's share does not survive";
}

TEST_F(ComissaoTest, TheSharesOfThePaymentsAddUpToTheSaleFiguresInCents)
{
    struct Caso {
        const char *regra;
        const char *comissao, *gerente;
        std::vector<const char *> valores;
        std::vector<qint32> parcelas;  // of an instalment payment; 0: any other payment
        std::vector<const char *> esperadas, esperadasGerente;
    };
    // The figure is rounded to cents first, each part is then cut to cents, and what is missing is
    // handed out by the cent. For 10.0051 over two equal payments: 10.01, parts of 5.005 cut to
    // 5.00 each, and the cent left makes the first 5.01. In the series case the weights are 27.54
    // and 2 x 55.08 = 110.16, so 3.44 gives 0.688 and 2.752, stored as 0.69 and 2.75. With a
    // negative payment the weights are 100, 0 and 3 x 50, so 10 splits into 4, 0 and 6.
    for (const Caso &c :
         {Caso{"pro rata", "10", "1", {"100", "50", "50"}, {0, 0, 0}, {"5", "2.5", "2.5"}, {"0.5", "0.25", "0.25"}},
          Caso{"equal cut-off parts: the cent left to the first", "10", "0.01", {"33.33", "33.33", "33.33"}, {0, 0, 0},
               {"3.34", "3.33", "3.33"}, {"0.01", "0", "0"}},
          Caso{"each figure rounded once to cents", "10.0051", "0.0049", {"1", "1"}, {0, 0}, {"5.01", "5"}, {"0", "0"}},
          Caso{"a cent over 99 and 1", "0.0098", "0.0098", {"99", "1"}, {0, 0}, {"0.01", "0"}, {"0.01", "0"}},
          // The finalised pre-sale: an entry of 27.54 and an order's series of two instalments of
          // 55.08, rows of 0.69, 1.38 and 1.37 of 3.44, as the receivables weigh.
          Caso{"an instalment payment weighs its whole series", "3.4425", "0.34425", {"27.54", "55.08"}, {0, 2},
               {"0.69", "2.75"}, {"0.07", "0.27"}},
          Caso{"a payment below zero earns nothing", "10", "1", {"100", "-50", "50"}, {0, 0, 3}, {"4", "0", "6"},
               {"0.4", "0", "0.6"}}}) {
        SCOPED_TRACE(c.regra);
        // The sale's list receives the addresses of these elements, so the vector gets its full
        // size before the first Add; growing it later would move them. The list is cleared before
        // each case refills it and again at the end, since the payments live only as long as one
        // case.
        std::vector<TFormaPgtoDto> pgtos(c.valores.size());
        venda.GetListaFormaPgto()->Clear();
        for (size_t i = 0; i < pgtos.size(); ++i) {
            pgtos[i].Valor = Money(c.valores[i]);
            pgtos[i].Tipo = c.parcelas[i] > 0 ? TTipoFormaPgto::Parcela : TTipoFormaPgto::Entrada;
            pgtos[i].QtdeParcelas = c.parcelas[i];
            venda.GetListaFormaPgto()->Add(&pgtos[i]);
        }
        dados.Comissao = Money(c.comissao);
        dados.ComissaoGerente = Money(c.gerente);
        venda.RatearComissao();
        for (size_t i = 0; i < pgtos.size(); ++i) {
            EXPECT_EQ(pgtos[i].Comissao, Money(c.esperadas[i])) << i;
            EXPECT_EQ(pgtos[i].ComissaoGerente, Money(c.esperadasGerente[i])) << i;
        }
    }
    venda.GetListaFormaPgto()->Clear();
}

// Seeded random payments and instalment series against the exact parts: the rows the payments
// will write (an instalment payment's share over its instalments as the receivables split it)
// add up to each figure rounded to cents, none is below zero and each is within a cent of the
// rounded figure x its weight / the sum of the weights (an order's instalment payment weighs its
// whole series, in equal parts over its instalments).
TEST_F(ComissaoTest, RandomSplitsAddUpRowByRowToTheRoundedFigures)
{
    // A fixed seed makes a failing round repeat with the same numbers. The helper draws from 1 up
    // to its argument, so no amount, count or figure is ever zero here.
    std::mt19937_64 sorteio(36);
    const auto ate = [&sorteio](qint64 maior) { return std::uniform_int_distribution<qint64>(1, maior)(sorteio); };
    for (int rodada = 0; rodada < 3000; ++rodada) {
        std::vector<TFormaPgtoDto> pgtos(size_t(ate(6)));
        venda.GetListaFormaPgto()->Clear();
        qint64 soma = 0;
        // An order's instalment payment holds one instalment: it weighs its whole series.
        const auto peso = [](const TFormaPgtoDto &p) { return p.Valor.raw() * LinhasDeComissao(p); };
        for (TFormaPgtoDto &p : pgtos) {
            p.Valor = Currency::fromRaw(ate(100000000) * 100);  // 0.01 to 1,000,000.00
            if (ate(2) == 1) {
                p.Tipo = TTipoFormaPgto::Parcela;
                p.QtdeParcelas = qint32(ate(12));
            }
            soma += peso(p);
            venda.GetListaFormaPgto()->Add(&p);
        }
        // In ten-thousandths: odd rounds draw at most 0.20, where there are often fewer cents than
        // rows, and even rounds up to 1000.00. The manager's figure never exceeds the seller's.
        dados.Comissao = Currency::fromRaw(ate(rodada % 2 ? 2000 : 10000000));
        dados.ComissaoGerente = Currency::fromRaw(ate(dados.Comissao.raw()));
        venda.RatearComissao();
        // Member pointers let the same checks run over both figures, which are split independently
        // with the same weights.
        for (const auto &[figura, parte] : {std::pair{dados.Comissao, &TFormaPgtoDto::Comissao},
                                            std::pair{dados.ComissaoGerente, &TFormaPgtoDto::ComissaoGerente}}) {
            const Currency arredondada = TCalculo::Arredondamento(figura, 2);
            Currency total;
            for (const TFormaPgtoDto &p : pgtos) {
                const qint32 n = LinhasDeComissao(p);
                const std::vector<Currency> linhas = ComissaoDasParcelas(p.*parte, n);
                ASSERT_EQ(linhas.size(), size_t(n));
                for (Currency linha : linhas) {
                    // With few cents over many rows some rows are zero, which is accepted; a
                    // correction taken from a row that has nothing would show here as a negative
                    // one.
                    ASSERT_GE(linha, Currency()) << rodada;
                    // |row - rounded x weight / (n x sum)| below a cent, times n x sum.
                    const __int128 desvio = __int128(linha.raw()) * n * soma - __int128(arredondada.raw()) * peso(p);
                    // Both sides are multiplied by n x sum to compare without division, 100 being
                    // one cent in raw units. For 10.01 over two payments of 1.00, the row of 5.01
                    // gives 50100 x 20000 - 100100 x 10000 = 1,000,000, under the limit of 100 x
                    // 20000 = 2,000,000. The products need 128 bits: a row of 1000.00, 12
                    // instalments and six large series reach about 8.6 x 10^19, past the 64-bit
                    // range.
                    ASSERT_LT(desvio < 0 ? -desvio : desvio, __int128(100) * n * soma) << rodada;
                    total += linha;
                }
            }
            ASSERT_EQ(total, arredondada) << rodada;
        }
    }
    venda.GetListaFormaPgto()->Clear();
}

TEST_F(ComissaoTest, PaymentsThatTakeNoPartKeepTheirValues)
{
    TFormaPgtoDto entrada, parcela1, parcela2;
    entrada.Valor = Money("50");
    entrada.RatearComissao = false;
    entrada.Comissao = Money("0.77");
    parcela1.Valor = Money("0");
    parcela2.Valor = Money("100");
    for (TFormaPgtoDto *p : {&entrada, &parcela1, &parcela2}) venda.GetListaFormaPgto()->Add(p);
    // The 0.77 of the payment left out is not deducted from what is shared: the whole 8 goes to
    // the only payment that takes part and has a value.
    dados.Comissao = Money("8");
    dados.ComissaoGerente = Money("0.8");

    venda.SetTipoComissao(TTipoComissao::ParcelaUnica);
    venda.RatearComissao();
    EXPECT_EQ(entrada.Comissao, Money("0.77"));
    EXPECT_EQ(parcela1.Comissao, Currency()) << "no value, no commission";
    EXPECT_EQ(parcela2.Comissao, Money("8"));
    EXPECT_EQ(parcela2.ComissaoGerente, Money("0.8"));

    // Nobody takes part: the payments stay as they are.
    parcela2.Comissao = Money("1");
    parcela1.RatearComissao = parcela2.RatearComissao = false;
    venda.SetTipoComissao(TTipoComissao::Normal);
    venda.RatearComissao();
    EXPECT_EQ(parcela2.Comissao, Money("1"));
    EXPECT_EQ(entrada.Comissao, Money("0.77"));
    venda.GetListaFormaPgto()->Clear();
}

namespace {

// The row writers against comissoes.
class ComissaoLinhasTest : public DbTest {
protected:
    // Rows are written through Conexao() and read through Db(), so each test commits in between.
    // The sale is never saved: its number and its seller are set by hand, which is all the row
    // writers are given to identify it.
    TSessao fSessao;
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        // The base date of the rows comes from the clock, so it is fixed to make the expected
        // 2024-06-15 hold on any day.
        Clock::SetFixed(QDateTime(QDate(2024, 6, 15), QTime(16, 0)));
        venda = std::make_unique<TVendaComissao>(&Conexao(), fSessao, TModoVenda::Pedidos);
        venda->NewVenda();
        dados().IdVenda = 77;
        dados().Vendedor->ForceId(10);
    }
    void TearDown() override
    {
        // The sale was built on the address of the test connection, so it goes before the base
        // class tears the database down. The clock is shared by the whole process and would stay
        // fixed for later tests without the reset.
        venda.reset();
        Clock::Reset();
        DbTest::TearDown();
    }
    TVendaDto &dados() { return Arranjo(*venda); }
    // The rows as "seller:value", by seller.
    QString Linhas()
    {
        // With no rows GROUP_CONCAT gives NULL, not an empty list, so the tests that expect
        // nothing count the rows instead.
        return Db().Value("SELECT GROUP_CONCAT(CONCAT(idVendedor, ':', vValor) ORDER BY idVendedor SEPARATOR ' ') FROM comissoes");
    }
    std::unique_ptr<TVendaComissao> venda;
};

}  // namespace

TEST_F(ComissaoLinhasTest, SharedRowsSplitTheLineAmountsEqually)
{
    // A line whose own rate is 0 falls back to the sale seller's rate, so this has to be 0 for the
    // line of 80 to add nothing. The amount to share is then 10 + 5 + 0 = 15, and seller 23 still
    // receives a full third of it.
    dados().Vendedor->Comissaovenda = Money("0");
    ASSERT_TRUE(Sucesso(venda->AddItem(LinhaComissao("100", "0", "0", "10", "N", 21))));
    ASSERT_TRUE(Sucesso(venda->AddItem(LinhaComissao("50", "0", "0", "10", "N", 22))));
    ASSERT_TRUE(Sucesso(venda->AddItem(LinhaComissao("80", "0", "0", "0", "N", 23))));
    const TReturnBoolean r = venda->GerarComissaoCompartilhada(5000000001LL);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_TRUE(r.Value);
    Conexao().Commit();
    EXPECT_EQ(Linhas(), QStringLiteral("21:5.0000 22:5.0000 23:5.0000"));
    EXPECT_EQ(Db().Value("SELECT CONCAT_WS('|', MIN(idConta), MIN(dtBase), MIN(historico), MIN(status), MIN(tipo), COUNT(DISTINCT idComissao))"
                         " FROM comissoes"),
              QStringLiteral("5000000001|2024-06-15|Venda 77|A|C|3"));

    // Amounts that do not divide: the ten-thousandth left goes to the first row, so that they
    // add up.
    Db().Exec("DELETE FROM comissoes");
    // Seller 21 now has two lines but still one share. The total is 15.01 over three sellers:
    // 5.0033 each makes 15.0099, and the 0.0001 missing raises the first to 5.0034.
    ASSERT_TRUE(Sucesso(venda->AddItem(LinhaComissao("0.01", "0", "0", "100", "N", 21))));
    ASSERT_FALSE(venda->GerarComissaoCompartilhada(1).HasError);
    Conexao().Commit();
    EXPECT_EQ(Linhas(), QStringLiteral("21:5.0034 22:5.0033 23:5.0033"));
}

TEST_F(ComissaoLinhasTest, ItemRowsGoToTheSellerOfEachLine)
{
    dados().Vendedor->Comissaovenda = Money("3");
    ASSERT_TRUE(Sucesso(venda->AddItem(LinhaComissao("100", "0", "0", "10", "N", 21))));
    ASSERT_TRUE(Sucesso(venda->AddItem(LinhaComissao("33.33", "0", "0", "0", "N", 21))));  // the sale seller's 3 %: 0.9999 -> 1.00
    ASSERT_TRUE(Sucesso(venda->AddItem(LinhaComissao("200", "0", "0", "10", "N", 0))));    // no seller: nothing
    ASSERT_TRUE(Sucesso(venda->AddItem(LinhaComissao("40", "0", "0", "10", "S", 22))));    // cancelled
    ASSERT_TRUE(Sucesso(venda->AddItem(LinhaComissao("40", "0", "0", "10", "", 22))));     // not "N": the writers skip it
    auto semTaxa = LinhaComissao("60", "0", "0", "10", "N", 22);
    // This line is active and has a seller, and would pay 6.00 to seller 22; the flag alone keeps
    // it out, so no row for 22 is expected.
    semTaxa->CobrarTaxaServico = false;
    ASSERT_TRUE(Sucesso(venda->AddItem(std::move(semTaxa))));
    ASSERT_FALSE(venda->GerarComissaoItem(9).HasError);
    Conexao().Commit();
    // Seller 21's two lines are added into one row: 10.00 + 1.00, each line rounded to cents
    // before the sum.
    EXPECT_EQ(Linhas(), QStringLiteral("21:11.0000"));
    // The writer was called directly and does not depend on the mode. The mode is set only now, so
    // that CalcularComissao takes the per-line path and can be compared with the row.
    venda->SetTipoComissao(TTipoComissao::Item);
    venda->CalcularComissao();
    EXPECT_EQ(dados().Comissao, Money("11")) << "the sale keeps what its rows pay";
}

TEST_F(ComissaoLinhasTest, MesaWritesOneRow)
{
    dados().Vendedor->Comissaovenda = Money("10");
    ASSERT_TRUE(Sucesso(venda->AddItem(LinhaComissao("45.55", "0", "0", "0", "N", 21))));  // 4.555 -> 4.56 (ABNT: the 5 after an odd digit)
    ASSERT_TRUE(Sucesso(venda->AddItem(LinhaComissao("12.25", "0", "0", "0", "N", 22))));  // 1.225 -> 1.22
    ASSERT_FALSE(venda->GerarComissaoMesa(9).HasError);
    Conexao().Commit();
    // The row belongs to the sale's seller 10, although the lines name 21 and 22, and holds 4.56 +
    // 1.22 = 5.78.
    EXPECT_EQ(Linhas(), QStringLiteral("10:5.7800"));
    venda->SetTipoComissao(TTipoComissao::Mesa);
    venda->CalcularComissao();
    EXPECT_EQ(dados().Comissao, Money("5.78")) << "the sale keeps what its row pays";

    // With a delivery person (service-fee mode) the whole fee is his.
    Db().Exec("DELETE FROM comissoes");
    venda->SetTaxaServico(true);
    venda->SetEntregador(30);
    // In this mode the amount is read from the figure on the sale and not worked out from the
    // lines, which would give 5.78 again.
    dados().Comissao = Money("7.5");
    ASSERT_FALSE(venda->GerarComissaoMesa(9).HasError);
    Conexao().Commit();
    EXPECT_EQ(Linhas(), QStringLiteral("30:7.5000"));

    // A fee of 0 writes nothing, and so does a shared mode without lines.
    Db().Exec("DELETE FROM comissoes");
    dados().Comissao = Currency();
    EXPECT_FALSE(venda->GerarComissaoMesa(9).HasError);
    venda->SetTaxaServico(false);
    dados().Itens.Clear();
    // Having nothing to share counts as success: no error, a true result and no row.
    const TReturnBoolean semLinhas = venda->GerarComissaoCompartilhada(9);
    EXPECT_FALSE(semLinhas.HasError);
    EXPECT_TRUE(semLinhas.Value);
    EXPECT_EQ(Db().Value("SELECT COUNT(*) FROM comissoes"), QStringLiteral("0"));
}

TEST_F(ComissaoLinhasTest, AFailedRowIsTheResult)
{
    // The trigger refuses the insert inside the database, so the failure passes through the real
    // save. The writer has to return it as an error result with the database's text and number,
    // where 1644 is the code for a raised SIGNAL, and not let an exception out.
    Db().Exec("CREATE TRIGGER recusa_comissao BEFORE INSERT ON comissoes FOR EACH ROW"
              " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'comissão recusada'");
    ASSERT_TRUE(Sucesso(venda->AddItem(LinhaComissao("100", "0", "0", "10", "N", 21))));
    const TReturnBoolean r = venda->GerarComissaoItem(9);
    EXPECT_TRUE(r.HasError);
    EXPECT_FALSE(r.Value);
    EXPECT_EQ(r.Mensage, QStringLiteral("TComissaoBlo.Gravar: Erro ao Gravar Comissão.\rcomissão recusada (1644)"));
}

namespace {

class ComissaoBloTest : public DbTest {
protected:
    TSessao fSessao;
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        // Records the length of each pause requested while saving, so that a test can tell how
        // many times a key was retried.
        Pause::SetHook([this](int ms) { fPausas << ms; });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is removed before the fixture goes away; otherwise
        // a pause in a later test would write to a destroyed list.
        Pause::SetHook({});
        DbTest::TearDown();
    }
    // IdComissao is left unset, which makes the first Gravar an insert that fills in the key; with
    // the key set, the next one is an update.
    sales::TComissaoDto Registro()
    {
        sales::TComissaoDto c;
        c.DtBase = TDateTime::fromDate(QDate(2024, 6, 1));
        c.IdConta = 5;
        c.IdVendedor = 10;
        c.Status = QStringLiteral("A");
        c.Tipo = QStringLiteral("C");
        c.Valor = Money("12.34");
        c.Historico = QStringLiteral("Venda 1");
        return c;
    }
    // The error Gravar raises; empty when it stores, which its result must then say.
    static QString ErroAoGravar(sales::TComissaoBlo &blo)
    {
        return Falha([&] { EXPECT_TRUE(Sucesso(blo.Gravar())); });
    }
    QList<int> fPausas;
};

}  // namespace

TEST_F(ComissaoBloTest, AnUpdateWithoutClosingDateKeepsTheStoredOne)
{
    sales::TComissaoDto c = Registro();
    c.DtFechamento = TDateTime::fromDate(QDate(2024, 6, 30));
    sales::TComissaoBlo blo(&Conexao());
    // The record is kept by address and not copied, so changes made to c between saves are what
    // the next Gravar stores, and the new key appears in c itself. It has to outlive its use by
    // blo.
    blo.SetComissao(&c);
    blo.SetComissao(nullptr);
    EXPECT_EQ(blo.Registro(), &c) << "nullptr keeps the current record";
    const TReturnBoolean r = blo.Gravar();
    EXPECT_FALSE(r.HasError);
    EXPECT_TRUE(r.Value);
    EXPECT_EQ(c.IdComissao, 1);
    // An empty date in the record means "leave it" and not "clear it": the value changes to 20 in
    // the same row while the stored closing date stays.
    c.DtFechamento = TDateTime();
    c.Valor = Money("20");
    ASSERT_TRUE(Sucesso(blo.Gravar()));
    Conexao().Commit();
    EXPECT_EQ(Db().Value("SELECT CONCAT_WS('|', COUNT(*), MIN(dtFechamento), MIN(vValor)) FROM comissoes"),
              QStringLiteral("1|2024-06-30|20.0000"));
}

TEST_F(ComissaoBloTest, OnlyAFailedInsertGivesItsKeyBack)
{
    sales::TComissaoDto c = Registro();
    sales::TComissaoBlo blo(&Conexao());
    blo.SetComissao(&c);
    // One character more than the column takes, so the database rejects the row after a key has
    // been drawn for it.
    c.Historico = QString(101, QLatin1Char('h'));
    EXPECT_TRUE(ErroAoGravar(blo).startsWith(QStringLiteral("TComissaoBlo.Gravar: Erro ao Gravar Comissão.\rData too long")));
    EXPECT_EQ(c.IdComissao, 0);
    c.Historico = QStringLiteral("Venda 1");
    ASSERT_TRUE(ErroAoGravar(blo).isEmpty());
    // Key 1 was used up by the failed insert. Going back to 0 matters because a key left in the
    // record would turn the retry into an update of a row that does not exist.
    EXPECT_EQ(c.IdComissao, 2) << "a fresh key";
    Conexao().Commit();

    // A failed update keeps the key: the next save updates the row instead of adding one.
    c.Historico = QString(101, QLatin1Char('h'));
    EXPECT_FALSE(ErroAoGravar(blo).isEmpty());
    EXPECT_EQ(c.IdComissao, 2);
    // Ends the failed transaction before the next save; the key is held in the record and not in
    // the database, so it survives the rollback.
    Conexao().Rollback();
    c.Historico = QStringLiteral("Venda 1 corrigida");
    ASSERT_TRUE(ErroAoGravar(blo).isEmpty());
    Conexao().Commit();
    EXPECT_EQ(Db().Value("SELECT CONCAT_WS('|', COUNT(*), MIN(idComissao), MIN(historico)) FROM comissoes"),
              QStringLiteral("1|2|Venda 1 corrigida"));
}

TEST_F(ComissaoBloTest, KeysAndAccountsAbove32BitsAreKeptWhole)
{
    // The counter stands past the signed 32-bit limit of 2147483647. The next key, 3000000001, is
    // already taken by the row below, so the save pauses once for 500 ms, draws again and gets
    // 3000000002.
    Db().Exec("INSERT INTO id_contador (tabela, ultimo) VALUES ('comissoes', 3000000000)");
    Db().Exec("INSERT INTO comissoes (idComissao) VALUES (3000000001)");  // taken meanwhile
    sales::TComissaoDto c = Registro();
    // Too large even for an unsigned 32-bit number, so a narrowing anywhere between the record and
    // the column would change it.
    c.IdConta = 6000000007LL;
    sales::TComissaoBlo blo(&Conexao());
    blo.SetComissao(&c);
    ASSERT_TRUE(ErroAoGravar(blo).isEmpty());
    EXPECT_EQ(c.IdComissao, 3000000002LL);
    EXPECT_EQ(fPausas, QList<int>{500});
    Conexao().Commit();
    EXPECT_EQ(Db().Value("SELECT idConta FROM comissoes WHERE idComissao = 3000000002"), QStringLiteral("6000000007"));
}
