/*
 * Exercises a sale's line operations, such as adding, editing, deleting and cancelling, along with
 * clearing the sale and loading its customer and seller. The tests act through TVenda and then
 * read the result from the TVendaDto behind it, sometimes writing to that record directly to set
 * up a state such as a sale already stored. Two fixtures split the work: one gives the sale a
 * connection that goes unused, the other runs on the test database for cancelling, saving and
 * loading people. Both hold the clock at one fixed time, so stamped dates can be compared exactly.
 */
#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "foundation/Exceptions.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/Clock.h"
#include "sales/Venda.h"
#include "sales/VendaBlo.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/Sucesso.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// Keeps the order of Itens, so comparing with an expected list checks each line's position as well
// as its number.
QList<qint32> Numeros(const TVendaDto &venda)
{
    QList<qint32> ids;
    for (const TItemVendaDto *item : venda.Itens) ids << item->IdItem;
    return ids;
}

// Member order matters: venda is built from semBanco and fSessao, and dados is bound from venda,
// so each must be declared after what it uses. Members are built before SetUp runs, so the sale is
// constructed before the clock is fixed.
class VendaItensTest : public ::testing::Test {
protected:
    TSessao fSessao;
    void SetUp() override { Clock::SetFixed(QDateTime(QDate(2024, 6, 15), QTime(14, 30))); }
    // The clock is set through static calls, so without the reset the fixed time would carry over
    // into later tests of the same process.
    void TearDown() override { Clock::Reset(); }
    TFDConnection semBanco;  // the line operations never reach the database
    TVenda venda{&semBanco, fSessao, TModoVenda::VendaBalcao};
    TVendaDto &dados = Arranjo(venda);
};

}  // namespace

TEST_F(VendaItensTest, LineNumbersFollowTheHighestInTheSale)
{
    // AddItem gives back the position, counted from 0, while line numbers start at 1: the first
    // add returns 0 and its line gets number 1.
    for (int i = 0; i < 3; ++i) {
        const TReturnInteger r = venda.AddItem(Linha("10"));
        EXPECT_FALSE(r.HasError);
        EXPECT_EQ(r.Value, i);
    }
    EXPECT_EQ(Numeros(dados), (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(dados.Itens[0]->DtInclusao, Clock::NowDT());
    EXPECT_TRUE(venda.RegistroAlterado());

    // Removing the highest line frees its number; removing a lower one does not.
    EXPECT_EQ(venda.DeletarItem(dados.Itens[2]), 2);
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("10"))));
    EXPECT_EQ(Numeros(dados), (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(venda.DeletarItem(dados.Itens[1]), 1);
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("10"))));
    EXPECT_EQ(Numeros(dados), (QList<qint32>{1, 3, 4}));
    // A cancelled line stays and keeps its number taken.
    dados.Itens[2]->Cancelado = QStringLiteral("S");
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("10"))));
    EXPECT_EQ(Numeros(dados), (QList<qint32>{1, 3, 4, 5}));
    // Four lines are in the list but the count is 3, because the cancelled one is left out.
    EXPECT_EQ(dados.GetQtdeItens(), 3);

    // A line that is not in the sale is left alone.
    const auto fora = Linha("10");
    // DeletarItem returns the position the line had, or -1 when the sale does not hold it.
    EXPECT_EQ(venda.DeletarItem(fora.get()), -1);
    EXPECT_EQ(dados.Itens.Count(), 4);
}

TEST_F(VendaItensTest, StoredLinesOfAStoredSaleAreRememberedForDeleting)
{
    struct Caso {
        const char *regra;
        qint64 idVenda;
        QList<qint32> apagados;
    };
    for (const Caso &c : {Caso{"a sale never saved deletes nothing stored", 0, {}},
                          Caso{"a saved sale remembers the removed line; the replaced one is updated in place", 8, {1}}}) {
        SCOPED_TRACE(c.regra);
        // The cases share the fixture's sale, so each must start from an empty one for its lines
        // to be numbered 1, 2, 3 again.
        venda.Clear();
        ASSERT_TRUE(Sucesso(venda.AddItem(Linha("10"))));
        ASSERT_TRUE(Sucesso(venda.AddItem(Linha("20"))));
        ASSERT_TRUE(Sucesso(venda.AddItem(Linha("30"))));
        // A nonzero id is enough to make the sale count as stored; nothing is written to a
        // database.
        dados.IdVenda = c.idVenda;
        venda.DeletarItem(dados.Itens[0]);
        auto nova = Linha("25", "2");
        // EditarItem finds the line to replace by this number, so it must be set before the call.
        nova->IdItem = 2;
        // Ownership passes to the sale in EditarItem, so the raw pointer is taken first, to check
        // afterwards that this very object sits in the list.
        TItemVendaDto *novaLinha = nova.get();
        venda.EditarItem(std::move(nova));
        EXPECT_EQ(dados.DeleteItems, c.apagados);
        ASSERT_EQ(dados.Itens.Count(), 2);
        EXPECT_EQ(dados.Itens[0], novaLinha);  // in the place of the line it replaces
        EXPECT_EQ(dados.GetSubTotal(false), Money("80"));
        venda.LimparItensDeletados();
        EXPECT_TRUE(dados.DeleteItems.isEmpty());
    }
}

// A stored sale's deleted lines keep their numbers taken until the save: a new line is numbered
// above them.
TEST_F(VendaItensTest, ANewLineOfAStoredSaleIsNumberedAboveTheDeletedOnes)
{
    struct Caso {
        const char *regra;
        qint64 idVenda;
        int apagar;
        QList<qint32> numeros;
    };
    // With id 8, deleting number 3 leaves 1 and 2, but 3 stays taken and the new line gets 4.
    // Deleting number 1 leaves 3 as the highest, so again 4. With id 0 the deleted 3 is free and
    // is given out again.
    for (const Caso &c : {Caso{"the highest line deleted", 8, 2, {1, 2, 4}}, Caso{"a lower line deleted", 8, 0, {2, 3, 4}},
                          Caso{"a sale never saved has nothing stored to keep apart", 0, 2, {1, 2, 3}}}) {
        SCOPED_TRACE(c.regra);
        venda.Clear();
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(Sucesso(venda.AddItem(Linha("10"))));
        dados.IdVenda = c.idVenda;
        venda.DeletarItem(dados.Itens[c.apagar]);
        ASSERT_TRUE(Sucesso(venda.AddItem(Linha("10"))));
        EXPECT_EQ(Numeros(dados), c.numeros);
    }
}

TEST_F(VendaItensTest, MissingLinesAndNegativePeopleAreRefusedWithoutChange)
{
    dados.IdVenda = 3;  // a stored sale, not changed since it was loaded
    // Put straight into the list instead of through AddItem, which would mark the sale as changed
    // and spoil the RegistroAlterado check below. For the same reason the number is set by hand.
    dados.Itens.Add(Linha("10"));
    dados.Itens[0]->IdItem = 1;
    const QString emBranco = QStringLiteral("O items está em branco.");
    auto r = TReturnBoolean::Falha(QString());
    auto outra = Linha("99");
    outra->IdItem = 7;
    // Builds a new line on each call, since the cases give theirs away. The total is 3 x
    // 922337203685477 = 2767011611056431, past what the money type holds. The name ends in a
    // space, yet the expected message has a single space after it.
    const auto grande = [] {
        auto l = Linha("922337203685477", "3");
        l->Nome = QStringLiteral("Martelo ");
        return l;
    };
    const QString alemDaMoeda = QStringLiteral("O valor do item Martelo passa do limite da moeda: confira a quantidade e o valor unitário.");
    struct Caso {
        const char *regra;
        // std::function needs a copyable callable, so the cases capture by reference; a unique_ptr
        // captured by value would not compile. The case that moves outra away can therefore run
        // just once.
        std::function<void()> f;
        QString mensagem;
    };
    // Every case raises, so an add never gets to give its result.
    const Caso casos[] = {
        {"add nothing", [&] { (void)venda.AddItem(nullptr); }, emBranco},
        {"edit nothing", [&] { venda.EditarItem(nullptr); }, emBranco},
        {"edit a line number not in the sale", [&] { venda.EditarItem(std::move(outra)); }, emBranco},
        {"delete nothing", [&] { venda.DeletarItem(nullptr); }, emBranco},
        {"cancel nothing", [&] { venda.CancelItem(nullptr, r); }, emBranco},
        {"negative customer", [&] { venda.SetCliente(-1); },
         QStringLiteral("A ID do cliente deve ser maior ou igual a zero.")},
        {"negative seller", [&] { venda.SetVendedor(-1); },
         QStringLiteral("A ID do vendedor deve ser maior ou igual a zero.")},
        {"a line whose total is past the money's range", [&] { (void)venda.AddItem(grande()); }, alemDaMoeda},
        {"lines of which one is past it: none goes in",
         [&] {
             // The good line goes first on purpose: if lines were added one by one until a
             // failure, it would stay behind and the count below would be 2. The vector is filled
             // with push_back because an initializer list would have to copy the unique_ptrs.
             std::vector<std::unique_ptr<TItemVendaDto>> linhas;
             linhas.push_back(Linha("5"));
             linhas.push_back(grande());
             venda.AddItens(std::move(linhas));
         },
         alemDaMoeda},
        {"a line edited past it",
         [&] {
             auto copia = grande();
             // Number 1 is in the sale, so the edit gets past the lookup and is refused for its
             // value instead.
             copia->IdItem = 1;
             venda.EditarItem(std::move(copia));
         },
         alemDaMoeda},
    };
    // The sale is not reset between cases, so each one relies on those before it having changed
    // nothing.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(Falha(c.f), c.mensagem);
        ASSERT_EQ(dados.Itens.Count(), 1);
        EXPECT_EQ(dados.Itens[0]->ValUn, Money("10"));
        EXPECT_TRUE(dados.DeleteItems.isEmpty());
        EXPECT_FALSE(venda.RegistroAlterado());
    }
}

TEST_F(VendaItensTest, ClearStartsANewSaleAndKeepsTheMode)
{
    EXPECT_EQ(venda.GetListaFormaPgto(), nullptr);
    EXPECT_TRUE(venda.NewVenda());
    ASSERT_NE(venda.GetListaFormaPgto(), nullptr);
    // The list holds the address of this local, not a copy: changing pix.Valor later changes what
    // GetVFPe finds. The Clear further down empties the list before pix goes out of scope.
    TFormaPgtoDto pix;
    pix.Valor = Money("10");
    pix.IdPagamento = QStringLiteral("E2E-1");
    venda.GetListaFormaPgto()->Add(&pix);
    EXPECT_TRUE(venda.GetVFPe());
    pix.Valor = Currency();
    EXPECT_FALSE(venda.GetVFPe());  // a payment without value does not count

    venda.SetEntregador(4);  // ignored outside service-fee mode
    venda.SetTaxaServico(true);
    venda.SetEntregador(5);
    venda.SetTipoComissao(TTipoComissao::Mesa);
    venda.PagamentoParcial = true;
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("10"))));
    // Releases given on a plan of a 100 % entry, without discounts or surcharges.
    const TPlanoVendasDto plano = Plano(2, "100", "0", "30");
    venda.SetPlanoVenda(&plano);
    TSupervisor supervisor;
    venda.Perguntas.Liberar = supervisor.Liberar();
    // Three answers serve four calls: setting the discount back to zero asks for no release, while
    // the discount, the surcharge and the zero entry ask once each.
    supervisor.respostas = {true, true, true};
    ASSERT_TRUE(venda.InformarDesconto(TCampoDesconto::PDesconto, Money("10")).Aplicado());
    ASSERT_TRUE(venda.InformarDesconto(TCampoDesconto::PDesconto, Currency()).Aplicado());
    ASSERT_TRUE(venda.InformarDesconto(TCampoDesconto::PAcrescimo, Money("10")).Aplicado());
    ASSERT_TRUE(venda.InformarEntrada(Currency()).Aplicado());
    ASSERT_EQ(supervisor.perguntas.size(), 3);
    // The releases must be seen to hold here, or finding them gone after Clear would prove
    // nothing.
    for (const TLimiteVenda limite : {TLimiteVenda::Desconto, TLimiteVenda::Acrescimo, TLimiteVenda::Entrada})
        EXPECT_TRUE(venda.Liberado(limite, Money("1")));
    dados.IdVenda = 12;
    venda.Clear();
    // Clear empties the payment list but leaves it in place; before NewVenda the getter gave null.
    EXPECT_EQ(venda.GetListaFormaPgto()->Count(), 0);
    EXPECT_EQ(dados.Itens.Count(), 0);
    EXPECT_EQ(dados.IdVenda, 0);
    for (const TLimiteVenda limite : {TLimiteVenda::Desconto, TLimiteVenda::Acrescimo, TLimiteVenda::Entrada})
        EXPECT_FALSE(venda.Liberado(limite, Money("1")));
    EXPECT_FALSE(venda.PagamentoParcial);
    EXPECT_FALSE(venda.RegistroAlterado());
    // Service-fee mode is off again: the fee is ignored.
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("10"))));
    venda.SetComissaoTaxa(Money("1"));
    EXPECT_EQ(dados.Itens[0]->VTaxaRateio, Currency());
    EXPECT_EQ(dados.Comissao, Currency());
}

namespace {

// Tests here build their own TVenda in the body, once SetUp has prepared the database. TearDown
// undoes the steps in reverse order, the clock first and the base class last.
class VendaBancoTest : public DbTest {
protected:
    TSessao fSessao;
    void SetUp() override
    {
        DbTest::SetUp();
        Clock::SetFixed(QDateTime(QDate(2024, 6, 15), QTime(14, 30)));
    }
    void TearDown() override
    {
        Clock::Reset();
        DbTest::TearDown();
    }
    // Turns on the setting that makes cancelling ask for a reason. Without this row a line is
    // cancelled with no question and an empty reason.
    void PedirMotivo() { Db().Exec("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'INFORMARMOTIVOCANCELAMENTO', 'S')"); }
};

}  // namespace

TEST_F(VendaBancoTest, CancellingALineReportsThroughItsResult)
{
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    venda.Perguntas.DigitarMotivoCancelamento = DigitarTexto;  // as the sales list sets it
    TVendaDto &dados = Arranjo(venda);
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("10"))));
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("20"))));
    fSessao.IdOperador = 7;

    // The caller's record starts good: a failure must not read as success.
    auto r = TReturnBoolean::Sucesso(true);
    auto estranha = Linha("20");
    estranha->IdItem = 9;
    EXPECT_EQ(Falha([&] { venda.CancelItem(estranha.get(), r); }), QStringLiteral("O items está em branco."));
    // The failure is reported twice: by the exception caught above and in the record, whose
    // earlier success is overwritten.
    EXPECT_TRUE(r.HasError);
    EXPECT_FALSE(r.Value);

    // The line is found by its number: a copy of it cancels the sale's own line.
    auto copia = dados.Itens[1]->Clone();
    // The record still holds the failure from before, so the call must also set it back to
    // success.
    venda.CancelItem(copia.get(), r);
    EXPECT_FALSE(r.HasError);
    EXPECT_TRUE(r.Value);
    const TItemVendaDto &cancelada = *dados.Itens[1];
    EXPECT_EQ(cancelada.Cancelado, QStringLiteral("S"));
    EXPECT_EQ(cancelada.IdOperadorCancelamento, 7);
    EXPECT_EQ(cancelada.DhCancelamento, Clock::NowDT());
    EXPECT_EQ(cancelada.MotivoCancelamento, QString());
    EXPECT_EQ(copia->Cancelado, QStringLiteral("N"));
    // The cancelled 20 no longer counts, though its line is still in the list: 10 + 20 becomes 10.
    EXPECT_EQ(dados.GetSubTotal(false), Money("10"));

    // The operator is read from the session at the moment of cancelling, so changing it here
    // affects a sale built earlier.
    fSessao.IdOperador = 0;  // nobody logged in
    venda.CancelItem(dados.Itens[0], r);
    EXPECT_EQ(dados.Itens[0]->IdOperadorCancelamento, 0);
}

TEST_F(VendaBancoTest, CancellingAsksForAReasonOf15To100Characters)
{
    PedirMotivo();
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    venda.Perguntas.DigitarMotivoCancelamento = DigitarTexto;  // as the sales list sets it
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("10"))));
    // Queued texts are handed out in order, one per box shown, and the boxes are recorded in
    // shownInputs for the checks.
    ScopedScriptedDialogs dialogos;
    dialogos.QueueInput(QStringLiteral("Cliente desist"));      // 14 characters: asked again
    dialogos.QueueInput(QStringLiteral("Cliente desistiu"));    // 16 characters: accepted
    dialogos.QueueInput(QString(101, QLatin1Char('x')));        // never reached
    auto r = TReturnBoolean::Falha(QString());
    venda.CancelItem(venda.GetDados()->Itens[0], r);
    EXPECT_FALSE(r.HasError);
    // One box for the refused 14 characters and one for the accepted 16; the third text stays in
    // the queue.
    EXPECT_EQ(dialogos.shownInputs.size(), 2);
    EXPECT_TRUE(dialogos.shownInputs[0].caption.startsWith(QStringLiteral("Informe o motivo do Cancelamento")));
    EXPECT_EQ(dialogos.shownInputs[0].prompt,
              QStringLiteral("O motivo do cancelamento deve possuir no de 15 à 100 caracteres"));
    EXPECT_EQ(dialogos.shownInputs[0].value, QString());
    EXPECT_EQ(venda.GetDados()->Itens[0]->MotivoCancelamento, QStringLiteral("Cliente desistiu"));

    struct Caso {
        const char *regra;
        QStringList digitados;
        QString aceito;
    };
    // Both ends of the range are accepted: 15 and 100 pass, 101 does not. The first case also
    // meets the 101-character text left over from above, which is refused before its own answer is
    // taken.
    const Caso casos[] = {
        {"15 characters are enough", {"Troca de modelo"}, "Troca de modelo"},
        {"101 are too many, 100 will do", {QString(101, QLatin1Char('y')), QString(100, QLatin1Char('z'))},
         QString(100, QLatin1Char('z'))},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // Each case cancels a line of its own, added last, so Last() finds it both before and
        // after the cancelling.
        ASSERT_TRUE(Sucesso(venda.AddItem(Linha("10"))));
        for (const QString &t : c.digitados) dialogos.QueueInput(t);
        venda.CancelItem(venda.GetDados()->Itens.Last(), r);
        EXPECT_EQ(venda.GetDados()->Itens.Last()->MotivoCancelamento, c.aceito);
    }
}

TEST_F(VendaBancoTest, GivingUpTheReasonBoxLeavesTheLineAndTheOrderAsTheyWere)
{
    PedirMotivo();
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    venda.Perguntas.DigitarMotivoCancelamento = DigitarTexto;  // as the sales list sets it
    TVendaDto &dados = Arranjo(venda);
    const TPlanoVendasDto plano = Plano(4, "20", "2", "30\\60");
    venda.SetPlanoVenda(&plano);
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("10"))));
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("30"))));
    // Saving clears the changed mark left by the two adds, so the final RegistroAlterado check can
    // show that giving up did not set it.
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    // Taken before the attempt, so that any recalculation of the entry or the instalment would
    // show.
    const Currency entrada = dados.VEntrada, parcela = dados.VParcela;
    ScopedScriptedDialogs dialogos;
    dialogos.QueueInput(QStringLiteral("curto"));  // too short: asked again
    dialogos.QueueInput(std::nullopt);             // Cancel
    auto r = TReturnBoolean::Falha(QString());
    venda.CancelItem(dados.Itens[1], r);
    EXPECT_EQ(dialogos.shownInputs.size(), 2);
    EXPECT_TRUE(r.HasError);
    EXPECT_FALSE(r.Value);
    // The record started with an empty message, so this text must come from the abandoned
    // cancelling. No exception is raised in this case.
    EXPECT_EQ(r.Mensage, QStringLiteral("Informe o motivo do Cancelamento"));
    const TItemVendaDto &linha = *dados.Itens[1];
    EXPECT_EQ(linha.Cancelado, QStringLiteral("N"));
    EXPECT_EQ(linha.IdOperadorCancelamento, 0);
    EXPECT_EQ(linha.MotivoCancelamento, QString());
    // 10 + 30 = 40 plus the interest: the line still counts towards the total.
    EXPECT_EQ(dados.GetTotal(true, true, true), Money("40") + dados.VJuros);
    EXPECT_EQ(dados.VEntrada, entrada);
    EXPECT_EQ(dados.VParcela, parcela);
    EXPECT_FALSE(venda.RegistroAlterado());
}

TEST_F(VendaBancoTest, CustomerAndSellerAreLoadedById)
{
    Db().Exec("INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (2, 'Maria'), (10, 'Carlos')");
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    venda.Perguntas.DigitarMotivoCancelamento = DigitarTexto;  // as the sales list sets it
    venda.SetCliente(2);
    venda.SetVendedor(10);
    EXPECT_TRUE(venda.RegistroAlterado());
    EXPECT_EQ(venda.GetDados()->Cliente->Razaosocial, QStringLiteral("Maria"));
    EXPECT_EQ(venda.GetDados()->Vendedor->Idpessoa(), 10);
    // Zero is accepted, unlike a negative id, and leaves an empty customer object rather than a
    // null pointer. The seller is not touched.
    venda.SetCliente(0);
    EXPECT_EQ(venda.GetDados()->Cliente->Razaosocial, QString());
    EXPECT_EQ(venda.GetDados()->Vendedor->Razaosocial, QStringLiteral("Carlos"));
}
