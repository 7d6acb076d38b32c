/*
 * Checks how a sale is saved and loaded, against a live MySQL database. Tests build a sale in
 * memory, call Gravar on the connection under test, then commit or roll back themselves, because
 * Gravar leaves its transaction open. The stored rows are read back through Db(), a separate
 * session that sees only what was committed. Besides the rows written, the tests follow the
 * version a sale keeps of its stored rows: a save is refused when the database no longer matches
 * it. The clock, the retry pauses and the dialogs are replaced by the fixture so that times, waits
 * and notices can be asserted.
 */
#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "foundation/Exceptions.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/Clock.h"
#include "platform/os/Pause.h"
#include "sales/AlteracaoVenda.h"
#include "sales/Entrega.h"
#include "sales/Venda.h"
#include "sales/VendaBlo.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/Sucesso.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>
#include <chrono>
#include <thread>

namespace {

// People 2 (customer) and 10 (seller, 2.5 % commission), and plan 2 (entry + 30/60/90, 1 %
// commission).
class VendaGravarTest : public DbTest {
protected:
    TSessao fSessao;
    // The base set-up must come first because the inserts below need its database. The clock and
    // the pause hook are global state, so whatever is set here is undone in TearDown.
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so without this
        // check the inserts would run on a database that was not prepared.
        if (HasFatalFailure()) return;
        // The first test expects this moment in dtVenda and hrVenda, and the promotion test relies
        // on it falling inside June 2024.
        Clock::SetFixed(QDateTime(QDate(2024, 6, 15), QTime(14, 30, 15)));
        Db().Exec("INSERT INTO pessoas (idPessoa, tipo, razaoSocial, cpfCnpj, comissaoVenda, comissaoGerente, idGerente) VALUES"
                  " (2, 'F', 'Maria Aparecida Souza', '52998224725', 0, 0, NULL),"
                  " (10, 'F', 'Carlos Vendedor', '39053344705', 2.5, 0, NULL)");
        // The backslashes are escaped twice, once for C++ and once for the SQL literal: the source
        // text 30\\\\60 reaches the server as 30\\60 and is stored as 30\60.
        Db().Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, juros, comissao, intervalo) VALUES"
                  " (2, 'Entrada + 30/60/90', 'S', 20, 1.99, 1, '30\\\\60\\\\90')");
        // The hook runs in the middle of a save, at the point where it would wait before trying
        // again. It notes the length asked for, then gives the test a chance to act between two
        // attempts.
        Pause::SetHook([this](int ms) {
            fPausas << ms;
            if (fNaPausa) fNaPausa();
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to go before the object does; a later pause
        // would otherwise call into a destroyed test.
        Pause::SetHook({});
        Clock::Reset();
        DbTest::TearDown();
    }

    // A quote of customer 2 and seller 10 with three lines, the last one cancelled.
    void Orcamento(TVenda &venda)
    {
        // Starts a fresh sale in the given object, so a test can call this again on the same
        // TVenda to get another new one. The helper returns void because ASSERT macros need it,
        // and a failed one leaves this helper, not the test that called it.
        venda.NewVenda();
        venda.SetCliente(2);
        venda.SetVendedor(10);
        TVendaDto &v = Arranjo(venda);
        v.Status = svAberta;
        v.Entrada = QStringLiteral("N");
        // The price has four decimals on purpose: 12.3456 x 3 is 37.0368, which must become 37.04
        // in the line's subtotal.
        auto a = Linha("12.3456", "3");
        a->IdProduto = 7;
        a->PesoBruto = Money("50.5");
        a->PesoLiquido = Money("50");
        a->Nome = QStringLiteral("Cimento CP II");
        a->Un = QStringLiteral("SC");
        a->IdTabelaPreco = 1;
        ASSERT_TRUE(Sucesso(venda.AddItem(std::move(a))));
        // A fractional quantity, 0.92 x 10.05 = 9.246, rounds to 9.25. The IdGrade of 5000000000
        // does not fit in 32 bits, so it shows that the id survives the whole way to the database
        // and back.
        auto b = Linha("0.92", "10.05");
        b->IdProduto = 8;
        b->Nome = QStringLiteral("Areia média");
        b->IdGrade = 5000000000LL;
        b->PesoBruto = Money("1.6");
        b->PesoLiquido = Money("1.5");
        ASSERT_TRUE(Sucesso(venda.AddItem(std::move(b))));
        // Without a second argument Linha gives a quantity of 1. This line of 100 is cancelled, so
        // it must be stored like the others yet stay out of the sale's total (37.04 + 9.25 =
        // 46.29) and weights.
        auto c = Linha("100");
        c->IdProduto = 9;
        c->PesoBruto = Money("7");
        c->Cancelado = QStringLiteral("S");
        ASSERT_TRUE(Sucesso(venda.AddItem(std::move(c))));
    }
    // Gives the stored lines as number:product pairs in line order, for example 1:7,2:8,3:9, so
    // that one comparison shows missing, extra and renumbered lines. It reads through Db(), so
    // lines of a save not yet committed do not appear.
    QString Linhas(qint64 idVenda)
    {
        return Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(idItem, ':', idProduto) ORDER BY idItem) FROM itens_vendas"
                                         " WHERE idVenda = %1")
                              .arg(idVenda));
    }
    // The count comes back as text, hence the comparisons with "0" and "1". It too sees committed
    // rows only, which is how tests prove that a rolled back save left nothing.
    QString Contar(const char *tabela) { return Db().Value(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)); }
    // A second station on the same database.
    std::unique_ptr<TFDConnection> OutraEstacao()
    {
        // The connection has its own session and transaction, so its locks and uncommitted changes
        // are separate from those of Conexao(). The caller owns it and must keep it alive longer
        // than a TVenda built on its raw pointer; the tests declare it first for that reason.
        auto c = std::make_unique<TFDConnection>();
        FillParams(*c);
        c->Open();
        return c;
    }

    // Length in milliseconds of each pause asked for, in order. Its size tells how many times a
    // save tried again.
    QList<int> fPausas;
    // Empty unless a test sets it, in which case the hook only records.
    std::function<void()> fNaPausa;
    // Records the messages shown, so a test can assert that loading or checking a sale opened no
    // dialog by itself.
    ScopedScriptedDialogs fDialogos;
};

}  // namespace

// Follows one new sale from memory to the rows and back into a second object, checking the state
// after the save, the header, the lines and the version.
TEST_F(VendaGravarTest, ANewSaleIsStoredWithEveryLineAndLoadsBack)
{
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    Orcamento(venda);
    TVendaDto &v = Arranjo(venda);
    // Accents, an apostrophe and a backslash all have a meaning to the character set or to SQL
    // quoting; the text must come back exactly the same.
    v.Obs = QStringLiteral("entregar de manhã; it's \\ ok");
    const TReturnBoolean r = venda.Gravar();
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_TRUE(r.Value);
    // A successful save turns the sale into a stored one: NewVenda goes false, so the next Gravar
    // updates rows instead of inserting them, and nothing counts as changed any more.
    EXPECT_FALSE(v.NewVenda);
    EXPECT_FALSE(venda.RegistroAlterado());
    ASSERT_GT(v.IdVenda, 0);
    EXPECT_TRUE(Conexao().InTransaction()) << "the caller commits";
    // Db() still finds no sale while the transaction is open, which proves both that Gravar did
    // not commit and that the checks below read through another session.
    EXPECT_EQ(Contar("vendas"), QStringLiteral("0"));
    Conexao().Commit();

    const QString id = QString::number(v.IdVenda);
    EXPECT_EQ(Linhas(v.IdVenda), QStringLiteral("1:7,2:8,3:9")) << "cancelled lines are stored too";
    // The weights the form shows: those of the active lines (3 x 50,5 kg gross and 3 x 50 net of
    // cement, 10,05 x 1,6 and 10,05 x 1,5 of sand), the cancelled line's left out.
    EXPECT_EQ(Db().Value("SELECT CONCAT(pesoBruto, '|', pesoLiquido) FROM vendas WHERE idVenda = " + id),
              QStringLiteral("167.5800|165.0750"));
    EXPECT_EQ(v.GetTotalPesoBruto(), Money("167.58"));
    EXPECT_EQ(Db().Value("SELECT COUNT(DISTINCT idVendaItem) FROM itens_vendas"), QStringLiteral("3"));
    // 12.3456 x 3 = 37.0368 -> 37.04; 0.92 x 10.05 = 9.246 -> 9.25; no plan chosen, so the
    // commission is the seller's 2.5 % of 46.29, 1.15725, in the cents its rows would pay: 1.16.
    EXPECT_EQ(Db().Value("SELECT CONCAT_WS('|', tipo, status, idCliente, idVendedor, IFNULL(idPlanoVenda, 'NULL'), razaoSocial,"
                         " cpfCnpj, subtotal, vTotal, comissao, dtVenda, hrVenda, IFNULL(envioScanntech, 'NULL'), obs) FROM vendas WHERE idVenda = " + id),
              QStringLiteral("NOR|A|2|10|NULL|Maria Aparecida Souza|52998224725|46.2900|46.2900|1.1600|2024-06-15|14:30:15|NULL|"
                             "entregar de manhã; it's \\ ok"));
    EXPECT_EQ(Db().Value("SELECT GROUP_CONCAT(CONCAT_WS(':', idItem, IFNULL(idTabelaPreco, 'NULL'), IFNULL(idGrade, 'NULL'), vSubTotal,"
                         " vTotal, cancelado) ORDER BY idItem SEPARATOR ' ') FROM itens_vendas WHERE idVenda = " + id),
              QStringLiteral("1:1:NULL:37.0400:37.0400:N 2:NULL:5000000000:9.2500:9.2500:N 3:NULL:NULL:100.0000:100.0000:S"));

    // A second object is used so that the values compared come from the rows and not from what the
    // first one still holds in memory.
    TVenda outra(&Conexao(), fSessao, TModoVenda::Pedidos);
    ASSERT_TRUE(outra.SelectVenda(v.IdVenda, false));
    const TVendaDto &lida = *outra.GetDados();
    EXPECT_FALSE(lida.NewVenda);
    EXPECT_EQ(lida.Status, svAberta);
    EXPECT_EQ(lida.Cliente->Razaosocial, QStringLiteral("Maria Aparecida Souza"));
    EXPECT_EQ(lida.Vendedor->Idpessoa(), 10);
    EXPECT_EQ(lida.Obs, v.Obs);
    EXPECT_EQ(lida.HrVenda, v.HrVenda);
    EXPECT_EQ(lida.DtVenda, v.DtVenda);
    ASSERT_EQ(lida.Itens.Count(), 3);
    EXPECT_EQ(lida.Itens[0]->ValUn, Money("12.3456"));
    EXPECT_EQ(lida.Itens[1]->IdGrade, 5000000000LL);
    EXPECT_EQ(lida.Itens[2]->Cancelado, QStringLiteral("S"));
    EXPECT_EQ(lida.GetTotal(true, true, true), v.GetTotal(true, true, true));
    EXPECT_EQ(lida.PesoBruto, lida.GetTotalPesoBruto());
    EXPECT_EQ(lida.PesoLiquido, lida.GetTotalPesoLiquido());
    // One version was taken by the save and the other by the load. They must agree, or a sale just
    // loaded would look as if it had been changed elsewhere.
    EXPECT_EQ(outra.GetVendaBlo()->Versao(), venda.GetVendaBlo()->Versao()) << "the rows as saved";
    // The web delivery kind, which other programs store: -1 when there is none.
    EXPECT_EQ(lida.TpDeliveryWeb, -1);
    Db().Exec("UPDATE vendas SET tpDeliveryWeb = 2 WHERE idVenda = " + id);
    ASSERT_TRUE(outra.SelectVenda(v.IdVenda, false));
    EXPECT_EQ(outra.GetDados()->TpDeliveryWeb, 2);
}

// Deletes, edits and adds lines in a single save, and uses the row keys to tell an update in place
// from a delete followed by an insert.
TEST_F(VendaGravarTest, ALoadedSaleDeletesRewritesAndNumbersItsLines)
{
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    Orcamento(venda);
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    const qint64 id = venda.GetDados()->IdVenda;
    // The row keys are noted before the change. A line that was deleted and inserted again would
    // show the same number and product but another idVendaItem.
    const QString chaveLinha1 = Db().Value(QStringLiteral("SELECT idVendaItem FROM itens_vendas WHERE idItem = 1 AND idVenda = %1").arg(id));
    const QString chaveLinha3 = Db().Value(QStringLiteral("SELECT idVendaItem FROM itens_vendas WHERE idItem = 3 AND idVenda = %1").arg(id));

    ASSERT_TRUE(venda.SelectVenda(id, false));
    TVendaDto &v = Arranjo(venda);
    venda.DeletarItem(v.Itens[1]);
    auto editada = v.Itens[1]->Clone();  // line 3
    editada->Qtde = Money("2");
    // The edited copy takes the place of the line in the list instead of being added: the new line
    // below ends up at index 2.
    venda.EditarItem(std::move(editada));
    auto nova = Linha("5");
    nova->IdProduto = 11;
    // Put straight into the list, bypassing AddItem, the line has no number yet. The save must
    // give it one above the highest that is left, here 3, so it becomes 4 and the freed number 2
    // stays unused.
    v.Itens.Add(std::move(nova));  // unnumbered
    EXPECT_EQ(v.DeleteItems, (QList<qint32>{2}));
    const TReturnBoolean r = venda.Gravar();
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    Conexao().Commit();
    EXPECT_EQ(Linhas(id), QStringLiteral("1:7,3:9,4:11"));
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT idVendaItem FROM itens_vendas WHERE idItem = 1 AND idVenda = %1").arg(id)), chaveLinha1)
        << "unchanged";
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT idVendaItem FROM itens_vendas WHERE idItem = 3 AND idVenda = %1").arg(id)), chaveLinha3)
        << "edited: updated in place";
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT qtde FROM itens_vendas WHERE idItem = 3 AND idVenda = %1").arg(id)), QStringLiteral("2.0000"));
    EXPECT_EQ(v.Itens[2]->IdItem, 4);

    // The deletes run again on a second save before the form empties the list: same rows.
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    EXPECT_EQ(Linhas(id), QStringLiteral("1:7,3:9,4:11"));
}

// What other programs store on a line (a transfer mark, the order it came from) stays when the
// station edits it: the row is updated, never deleted and inserted again.
TEST_F(VendaGravarTest, AnEditedLineIsUpdatedInPlaceAndKeepsWhatOtherProgramsWrote)
{
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    Orcamento(venda);
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    const qint64 id = venda.GetDados()->IdVenda;
    // The other program's values are written before the sale is loaded again below. Written after
    // the load they would make the version differ, and the save would be refused instead of
    // updating the line.
    Db().Exec(QStringLiteral("UPDATE itens_vendas SET transferido = 'S', idVendaOrigem = 77 WHERE idVenda = %1 AND idItem = 1").arg(id));
    const QString chave = Db().Value(QStringLiteral("SELECT idVendaItem FROM itens_vendas WHERE idVenda = %1 AND idItem = 1").arg(id));
    Db().Exec("CREATE TABLE registro_itens (operacao CHAR(1), idVendaItem BIGINT)");
    // The triggers log each delete, insert and update of a line with its row key, so the log shows
    // how the save wrote the row and not just how it ended up.
    Db().Exec("CREATE TRIGGER itens_vendas_ad AFTER DELETE ON itens_vendas FOR EACH ROW "
              "INSERT INTO registro_itens VALUES ('D', OLD.idVendaItem)");
    Db().Exec("CREATE TRIGGER itens_vendas_ai AFTER INSERT ON itens_vendas FOR EACH ROW "
              "INSERT INTO registro_itens VALUES ('I', NEW.idVendaItem)");
    Db().Exec("CREATE TRIGGER itens_vendas_au AFTER UPDATE ON itens_vendas FOR EACH ROW "
              "INSERT INTO registro_itens VALUES ('U', NEW.idVendaItem)");

    ASSERT_TRUE(venda.SelectVenda(id, false));
    auto editada = venda.GetDados()->Itens[0]->Clone();
    editada->Qtde = Money("4");
    venda.EditarItem(std::move(editada));
    const TReturnBoolean r = venda.Gravar();
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    Conexao().Commit();
    // The whole log must be one update of the same key. A D or an I, or an update of another line,
    // would make the text longer.
    EXPECT_EQ(Db().Value("SELECT GROUP_CONCAT(CONCAT(operacao, idVendaItem)) FROM registro_itens"), QStringLiteral("U") + chave);
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT CONCAT_WS(' ', idVendaItem, qtde, transferido, idVendaOrigem) FROM itens_vendas "
                                        "WHERE idVenda = %1 AND idItem = 1")
                             .arg(id)),
              chave + QStringLiteral(" 4.0000 S 77"));
}

// Runs a series of saves on one loaded sale and checks which rows each of them writes. The cases
// share the sale and depend on their order, since each starts from what the one before left in
// memory and in the database.
TEST_F(VendaGravarTest, ASaleSavedAgainWritesOnlyTheStoredLinesThatChange)
{
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    Orcamento(venda);
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    const qint64 id = venda.GetDados()->IdVenda;
    // Every row an update touches, whether it changes a value or not.
    Db().Exec("CREATE TABLE escritas (n INT AUTO_INCREMENT PRIMARY KEY, idItem INT)");
    Db().Exec("CREATE TRIGGER itens_escritos AFTER UPDATE ON itens_vendas FOR EACH ROW INSERT INTO escritas (idItem) VALUES (NEW.idItem)");
    // The header's updates, as line 0.
    Db().Exec("CREATE TRIGGER venda_escrita AFTER UPDATE ON vendas FOR EACH ROW INSERT INTO escritas (idItem) VALUES (0)");
    // Reading also empties the log, so each case sees only its own writes. GROUP_CONCAT gives NULL
    // when there are no rows; COALESCE turns that into the empty text which the cases that write
    // nothing expect.
    const auto escritas = [this] {
        const QString linhas = Db().Value(QStringLiteral("SELECT COALESCE(GROUP_CONCAT(idItem ORDER BY n), '') FROM escritas"));
        Db().Exec("DELETE FROM escritas");
        return linhas;
    };
    // Takes the key and the values of one line as text joined by bars. CONCAT_WS skips NULLs, so
    // obs comes last, where its absence does not shift the positions read at the end of the test.
    const auto linha = [this, id](int idItem) {
        return Db().Value(QStringLiteral("SELECT CONCAT_WS('|', idVendaItem, qtde, vSubTotal, vTotal, vDesconto, obs) FROM itens_vendas"
                                         " WHERE idVenda = %1 AND idItem = %2")
                              .arg(id)
                              .arg(idItem));
    };
    ASSERT_TRUE(venda.SelectVenda(id, false));
    TVendaDto &v = Arranjo(venda);
    // mudar changes the sale in memory, and escritas is the log expected after the save: 0 for the
    // header and otherwise the line numbers, in the order written.
    struct Caso {
        const char *regra;
        std::function<void()> mudar;
        const char *escritas;
    };
    // The header (0) is written before the lines, and only when one of its values changes.
    const Caso casos[] = {
        {"loaded and saved as it is: nothing", [] {}, ""},
        {"saved again as it is from memory: nothing", [] {}, ""},
        {"one line's quantity: the header's totals and that line", [&v] { v.Itens[0]->Qtde = Money("4"); }, "0,1"},
        {"two lines: the header and both lines, in one statement",
         [&v] {
             v.Itens[1]->Qtde = Money("3");
             v.Itens[2]->Obs = QStringLiteral("troca");
         },
         "0,2,3"},
        {"a line's observation only: that line, not the header", [&v] { v.Itens[1]->Obs = QStringLiteral("frágil"); }, "2"},
        {"the sale's observation only: the header, no line", [&v] { v.Obs = QStringLiteral("entregar à tarde"); }, "0"},
        {"a discount spread over the lines: the header and the lines whose share changes",
         [&v] { v.Itens[0]->VDesconto = Money("1.50"); }, "0,1"},
        {"a line deleted and one added: the header, no stored line updated",
         [&venda, &v] {
             venda.DeletarItem(v.Itens[2]);
             auto nova = Linha("5");
             nova->IdProduto = 11;
             v.Itens.Add(std::move(nova));
         },
         "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        const QString antes[] = {linha(1), linha(2), linha(3)};
        c.mudar();
        const TReturnBoolean r = venda.Gravar();
        ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
        Conexao().Commit();
        const QString escritasAgora = escritas();
        EXPECT_EQ(escritasAgora, QLatin1String(c.escritas));
        for (int i = 1; i <= 2; ++i) {
            if (!escritasAgora.contains(QString::number(i))) EXPECT_EQ(linha(i), antes[i - 1]) << "line " << i << " stays as it was";
        }
        // The save keeps a version without the caller loading the sale again. If it differed from
        // the rows as stored, the station's next save would be refused as a change made elsewhere.
        EXPECT_TRUE(TVersaoVenda::Ler(Conexao(), id, false) == venda.GetVendaBlo()->Versao())
            << "the version taken after the save is that of the rows stored";
    }
    EXPECT_EQ(Linhas(id), QStringLiteral("1:7,2:8,3:11")) << "the deleted number taken by the new line";
    // Loading recomputes totals and shares, so a save straight after a load writes nothing only if
    // those results equal the stored values to the last decimal.
    ASSERT_TRUE(venda.SelectVenda(id, false));
    EXPECT_EQ(venda.Gravar().HasError, false);
    Conexao().Commit();
    EXPECT_EQ(escritas(), QString()) << "what the saves stored loads back as it is";
    // Position 1 of the joined text is qtde and position 4 is vDesconto. The values set by the
    // early cases must have lasted through the later saves.
    EXPECT_EQ(linha(1).section(QLatin1Char('|'), 1, 1), QStringLiteral("4.0000"));
    EXPECT_EQ(linha(2).section(QLatin1Char('|'), 1, 1), QStringLiteral("3.0000"));
    EXPECT_EQ(linha(1).section(QLatin1Char('|'), 4, 4), QStringLiteral("1.5000"));
}

// Deliveries match lines by number: a line added after a delivered line was deleted takes a
// number of its own, and is delivered.
TEST_F(VendaGravarTest, ANewLineTakesNoNumberOfADeletedLineAndIsDelivered)
{
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    Orcamento(venda);
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    const qint64 id = venda.GetDados()->IdVenda;
    TEntrega entrega(&Conexao());
    entrega.IdVenda = QString::number(id);
    // This first delivery takes the sale as it stands, which ties line number 2 to the sand. From
    // here on that number must not come to mean another product.
    entrega.GerarParaEntrega(true);
    ASSERT_EQ(entrega.Gerados(), 1);

    ASSERT_TRUE(venda.SelectVenda(id, false));
    TVendaDto &v = Arranjo(venda);
    venda.DeletarItem(v.Itens[2]);  // the cancelled line 3
    venda.DeletarItem(v.Itens[1]);  // line 2, delivered
    auto nova = Linha("5", "4");
    nova->IdProduto = 11;
    nova->Nome = QStringLiteral("Brita");
    ASSERT_TRUE(Sucesso(venda.AddItem(std::move(nova))));
    EXPECT_EQ(v.Itens[1]->IdItem, 4);
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    EXPECT_EQ(Linhas(id), QStringLiteral("1:7,4:11"));

    entrega.GerarParaEntrega(true);
    ASSERT_EQ(entrega.Gerados(), 1);
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(idItem, ':', idProduto, ':', qtde)) FROM entrega_itens"
                                        " WHERE idEntrega = %1")
                             .arg(entrega.IdEntrega())),
              QStringLiteral("4:11:4.0000"));

    // Deleted by an earlier save and reloaded, the sale no longer lists the delivered line 4:
    // the save numbers a new line above what the deliveries name.
    ASSERT_TRUE(venda.SelectVenda(id, false));
    venda.DeletarItem(v.Itens[1]);
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    venda.LimparItensDeletados();
    ASSERT_TRUE(venda.SelectVenda(id, false));
    auto outra = Linha("6", "2");
    outra->IdProduto = 12;
    ASSERT_TRUE(Sucesso(venda.AddItem(std::move(outra))));
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    EXPECT_EQ(Linhas(id), QStringLiteral("1:7,5:12"));
    // The number given by the save must also reach the line in memory; otherwise a later edit
    // would address a row that does not exist.
    EXPECT_EQ(v.Itens[1]->IdItem, 5);
    entrega.GerarParaEntrega(true);
    ASSERT_EQ(entrega.Gerados(), 1);
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(idItem, ':', idProduto, ':', qtde)) FROM entrega_itens"
                                        " WHERE idEntrega = %1")
                             .arg(entrega.IdEntrega())),
              QStringLiteral("5:12:2.0000"));
}

// Two equal lines, one of them of kind C, are saved with a discount over the order and then loaded
// twice, first with prices as stored and then with prices rounded.
TEST_F(VendaGravarTest, LoadingWorksTheSharesOutAgainAndRoundsPricesWhenAsked)
{
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    venda.NewVenda();
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("1.2345", "10"))));
    auto c = Linha("1.2345", "10");
    c->Tipo = QStringLiteral("C");
    ASSERT_TRUE(Sucesso(venda.AddItem(std::move(c))));
    venda.SetPerDesconto(Money("10"), false);
    TVendaDto &v = Arranjo(venda);
    v.Status = svReservado;
    const Currency parte = v.Itens[0]->VDesRateio;
    // Guards the comparison further down, which would hold trivially if the share were zero both
    // before and after.
    ASSERT_GT(parte, Currency());
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    // This sale has no customer, and the column must hold NULL and not 0.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT IFNULL(idCliente, 'NULL') FROM vendas WHERE idVenda = %1").arg(v.IdVenda)), QStringLiteral("NULL"));

    TVenda lida(&Conexao(), fSessao, TModoVenda::Pedidos);
    ASSERT_TRUE(lida.SelectVenda(v.IdVenda, false));
    const TVendaDto &l = *lida.GetDados();
    EXPECT_EQ(l.Status, svReservado);
    // The line's stored discount is the 10 % spread: it comes back as the order's share, with the
    // order's percentage, not as a discount of the line's own.
    EXPECT_EQ(l.Itens[0]->VDesRateio, parte);
    EXPECT_EQ(l.Itens[0]->VDesconto, Currency());
    EXPECT_EQ(l.Itens[0]->PDesconto, Currency());
    EXPECT_EQ(l.GetPDescontoTotal(), Money("10"));
    EXPECT_EQ(l.GetTotal(false, false, false), v.GetTotal(false, false, false));
    EXPECT_EQ(l.Itens[0]->ValUn, Money("1.2345"));

    // The second argument asks for unit prices in cents: 1.2345 becomes 1.23. The earlier load
    // with false kept all four decimals.
    ASSERT_TRUE(lida.SelectVenda(v.IdVenda, true));
    EXPECT_EQ(lida.GetDados()->Itens[0]->ValUn, Money("1.23"));
    EXPECT_EQ(lida.GetDados()->Itens[1]->ValUn, Money("1.2345")) << "lines of kind C keep their price";
    EXPECT_TRUE(TVersaoVenda::Ler(Conexao(), v.IdVenda, false) == lida.GetVendaBlo()->Versao())
        << "the version taken by the load is the rows as stored, whatever prices it loaded";
}

// A promotion of four places is sold at its price of three: loaded, the line is the promotion's.
TEST_F(VendaGravarTest, ALineAtAPromotionsPriceAsSoldLoadsPromotional)
{
    // The period contains the fixed date of 15 June 2024. With the real clock the promotion would
    // be over and no line would load as promotional.
    Db().Exec("INSERT INTO promocao (idPromocao, dtInicio, dtFIm) VALUES (1, '2024-06-01', '2024-06-30')");
    Db().Exec("INSERT INTO promocao_itens (idPromocao, idProduto, valVenda) VALUES (1, 1, 0.0499), (1, 2, 0.0485), (1, 3, 0.0475)");
    struct Caso {
        qint64 produto;
        const char *valUn;
        const char *promocional;
    };
    // The price of three places is rounded half to even: 0.0499 gives 0.050, 0.0485 gives 0.048
    // because 8 is even, and 0.0475 also gives 0.048 because 7 is odd. The exact four-place price
    // counts too, as the fourth case shows. 0.049 and 0.047 are what rounding the ties the other
    // way would give, and they do not count.
    const Caso casos[] = {{1, "0.05", "S"}, {2, "0.048", "S"}, {3, "0.048", "S"}, {1, "0.0499", "S"}, {2, "0.049", "N"}, {3, "0.047", "N"}};
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    Orcamento(venda);
    for (const Caso &c : casos) {
        auto linha = Linha(c.valUn, "100");
        linha->IdProduto = c.produto;
        ASSERT_TRUE(Sucesso(venda.AddItem(std::move(linha))));
    }
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    TVenda lida(&Conexao(), fSessao, TModoVenda::Pedidos);
    ASSERT_TRUE(lida.SelectVenda(venda.GetDados()->IdVenda, false));
    const TVendaDto &l = *lida.GetDados();
    // The three lines of the quote come first, so case n is found at index 3 + n.
    ASSERT_EQ(l.Itens.Count(), 3 + int(std::size(casos)));
    for (size_t n = 0; n < std::size(casos); ++n)
        EXPECT_EQ(l.Itens[3 + int(n)]->Promocional, QLatin1String(casos[n].promocional)) << casos[n].produto << " at " << casos[n].valUn;
}

TEST_F(VendaGravarTest, APercentageGivenIsStoredAsGivenAndLoadsBackWhileTheLinesHoldItsAmount)
{
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    Orcamento(venda);
    // 12,345 % of 46,29 is 5,7145, spread as 5,71: the cents alone would read 12,335 %.
    venda.SetPerDesconto(Money("12.345"), true);
    const TVendaDto &v = *venda.GetDados();
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT pDesconto FROM vendas WHERE idVenda = %1").arg(v.IdVenda)), QStringLiteral("12.3450"));

    TVenda lida(&Conexao(), fSessao, TModoVenda::Pedidos);
    ASSERT_TRUE(lida.SelectVenda(v.IdVenda, false));
    EXPECT_EQ(lida.GetDados()->GetVDescontoTotal(), Money("5.71"));
    // The stored percentage is used because it still explains the lines' amount: 12.345 % of 46.29
    // rounds to the 5.71 they hold. Worked back from the amount, 5.71 / 46.29 would show about
    // 12.335 %.
    EXPECT_EQ(lida.GetDados()->GetPDescontoTotal(), Money("12.345"));
}

TEST_F(VendaGravarTest, AMissingSaleIsNotLoadedAndLeavesTheNoticeToTheScreen)
{
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    // A sale that is not there is an ordinary answer, false and without a dialog. The text for the
    // screen comes separately from AvisoVendaNaoEncontrada.
    EXPECT_FALSE(venda.SelectVenda(4242, false));
    EXPECT_TRUE(fDialogos.shownMessages.isEmpty());
    const TAviso aviso = TVenda::AvisoVendaNaoEncontrada();
    EXPECT_EQ(aviso.Texto, QStringLiteral("Venda não encontrada"));
    EXPECT_EQ(aviso.Titulo, QStringLiteral("Selecionar Venda"));
    EXPECT_EQ(aviso.Flags, mbIconInformation);
    // A negative id is treated as a caller's mistake and throws, unlike an id that is merely not
    // found. Falha runs the call and returns the exception's message, or an empty text when
    // nothing was thrown.
    EXPECT_EQ(Falha([&] { TVendaArranjo::Blo(venda).SelectVenda(-1, false); }), QStringLiteral("A ID da venda deve ser maior ou igual a zero."));
}

TEST_F(VendaGravarTest, KeysTakenMeanwhileAreTriedAgainFiveTimesInAll)
{
    // getId hands out 1 to 4 next: another station holds them.
    Db().Exec("INSERT INTO vendas (idVenda) VALUES (1), (2), (3), (4)");
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    Orcamento(venda);
    const TReturnBoolean r = venda.Gravar();
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_EQ(venda.GetDados()->IdVenda, 5);
    // Keys 1 to 4 each fail as duplicates and are followed by a pause of half a second; the fifth
    // attempt, with key 5, goes in.
    EXPECT_EQ(fPausas, (QList<int>{500, 500, 500, 500}));
    Conexao().Commit();
    EXPECT_EQ(Linhas(5), QStringLiteral("1:7,2:8,3:9"));

    // Now all five keys the save will try, 6 to 10, are taken. There are only four pauses because
    // none follows the last attempt.
    Db().Exec("INSERT INTO vendas (idVenda) VALUES (6), (7), (8), (9), (10)");
    fPausas.clear();
    Orcamento(venda);
    const TReturnBoolean esgotado = venda.Gravar();
    EXPECT_TRUE(esgotado.HasError);
    EXPECT_FALSE(esgotado.Value);
    EXPECT_EQ(esgotado.Mensage, QStringLiteral("Exception\rTVendaBlo.Gravar: Tabela em Processamento, tente novamente"));
    EXPECT_EQ(fPausas.size(), 4);
    EXPECT_EQ(venda.GetDados()->IdVenda, 0) << "the key goes back";
    EXPECT_TRUE(venda.GetDados()->NewVenda);
    // A failed save leaves the transaction for the caller to end, just as a successful one does.
    // Without the rollback the next save would run inside the same unit.
    Conexao().Rollback();

    // Any other error of the header is reported with the server's text.
    Orcamento(venda);
    // Only a duplicate key is worth another attempt. A value too long for its column would fail
    // every time, so the server's message is returned to the caller.
    Arranjo(venda).PlacaVeiculo = QStringLiteral("placa longa demais");
    const TReturnBoolean outro = venda.Gravar();
    EXPECT_TRUE(outro.HasError);
    EXPECT_TRUE(outro.Mensage.startsWith(QStringLiteral("Exception\rData too long for column 'placaVeiculo'"))) << outro.Mensage.toStdString();
    Conexao().Rollback();
}

TEST_F(VendaGravarTest, AFailedLineLeavesNothingAndTheSaleAsItWas)
{
    Db().Exec("CREATE TRIGGER recusa_linha_3 BEFORE INSERT ON itens_vendas FOR EACH ROW"
              " BEGIN IF NEW.idItem = 3 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'linha 3 recusada'; END IF; END");
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    Orcamento(venda);
    TVendaDto &v = Arranjo(venda);
    v.Itens[2]->IdItem = 0;  // numbered by the save
    // A save works out the commission, 1.16 for this quote. The odd value of 7 shows whether a
    // failed save puts back what was there before.
    v.Comissao = Money("7");
    const TReturnBoolean r = venda.Gravar();
    EXPECT_TRUE(r.HasError);
    // 1644 is the error number MySQL gives to a condition raised by SIGNAL.
    EXPECT_EQ(r.Mensage, QStringLiteral("Exception\rlinha 3 recusada (1644)"));
    EXPECT_EQ(v.IdVenda, 0);
    EXPECT_TRUE(v.NewVenda);
    // The save had written the new sale's id into the lines as well. Left there, they would point
    // to a sale that was rolled back.
    for (const TItemVendaDto *item : v.Itens) EXPECT_EQ(item->IdVenda, 0);
    EXPECT_EQ(v.Itens[2]->IdItem, 0);
    EXPECT_EQ(v.Comissao, Money("7"));
    EXPECT_TRUE(venda.RegistroAlterado());
    Conexao().Rollback();
    EXPECT_EQ(Contar("vendas"), QStringLiteral("0"));
    EXPECT_EQ(Contar("itens_vendas"), QStringLiteral("0"));

    // This works only after the rollback above: an open transaction that touched the table holds a
    // metadata lock, and dropping the trigger would wait for it.
    Db().Exec("DROP TRIGGER recusa_linha_3");
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    EXPECT_EQ(v.IdVenda, 2) << "a fresh key: the first one is never handed out again";
    EXPECT_EQ(Linhas(2), QStringLiteral("1:7,2:8,3:9"));
}

TEST_F(VendaGravarTest, ASessionKilledBetweenHeaderAndLinesStoresNothing)
{
    // getId hands out 1 next for the first line: that key is taken, so the line insert pauses
    // once, and in that pause another connection kills the session.
    Db().Exec("INSERT INTO itens_vendas (idVendaItem, idVenda, idItem) VALUES (1, 999, 1)");
    // The id is asked on the connection under test, since Db() is another session and would name
    // itself.
    const QString sessao = Conexao().ExecSQLScalar("SELECT CONNECTION_ID()").toString();
    Conexao().Commit();
    fNaPausa = [&] {
        fNaPausa = nullptr;
        Db().Exec(QStringLiteral("KILL ") + sessao);
    };
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    Orcamento(venda);
    const TReturnBoolean r = venda.Gravar();
    EXPECT_TRUE(r.HasError);
    EXPECT_TRUE(r.Mensage.startsWith(QStringLiteral("Exception\r"))) << r.Mensage.toStdString();
    EXPECT_EQ(venda.GetDados()->IdVenda, 0);
    // When a session is killed the server rolls back its transaction. Commit has to throw here, or
    // the caller would take a sale that was never stored for a saved one.
    EXPECT_FALSE(Falha([&] { Conexao().Commit(); }).isEmpty()) << "the ended unit refuses Commit";
    Conexao().Rollback();
    EXPECT_EQ(Contar("vendas"), QStringLiteral("0"));
    // The one line counted is the row planted above for sale 999, so neither the header nor any
    // line of this sale was kept.
    EXPECT_EQ(Contar("itens_vendas"), QStringLiteral("1"));

    // The next unit of work reconnects and saves.
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    EXPECT_EQ(Contar("vendas"), QStringLiteral("1"));
}

TEST_F(VendaGravarTest, AChangeMadeElsewhereIsNeverSavedOver)
{
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    Orcamento(venda);
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    const qint64 id = venda.GetDados()->IdVenda;
    const QString mensagem = QStringLiteral("Esta venda foi alterada em outro computador, portanto, operação será cancelada.");

    // Another station loads the same quote, changes a line and saves first; only the status
    // stays the same.
    auto conexaoB = OutraEstacao();
    TVenda b(conexaoB.get(), fSessao, TModoVenda::Pedidos);
    ASSERT_TRUE(b.SelectVenda(id, false));
    b.GetDados()->Itens[0]->Qtde = Money("30");
    ASSERT_FALSE(b.Gravar().HasError);
    conexaoB->Commit();

    venda.GetDados()->Itens[1]->Qtde = Money("1");
    const TReturnBoolean r = venda.Gravar();
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, mensagem);
    EXPECT_FALSE(venda.GetDados()->NewVenda);
    Conexao().Rollback();
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(qtde ORDER BY idItem) FROM itens_vendas WHERE idVenda = %1").arg(id)),
              QStringLiteral("30.0000,10.0500,1.0000"));

    // Another program's change of any column counts as well, whether the save would write the
    // header and that line or neither, and so does a removed sale.
    for (const char *alteracao : {"UPDATE itens_vendas SET obs = CONCAT(COALESCE(obs, ''), '+') WHERE idItem = 3 AND idVenda = %1",
                                  "UPDATE itens_vendas SET transferido = IF(transferido = 'S', 'N', 'S') WHERE idItem = 2 AND idVenda = %1",
                                  "UPDATE vendas SET obs = CONCAT(COALESCE(obs, ''), '+') WHERE idVenda = %1",
                                  "UPDATE vendas SET correlationId = CONCAT(COALESCE(correlationId, ''), '+') WHERE idVenda = %1"}) {
        for (const bool mudar : {false, true}) {
            SCOPED_TRACE(std::string(alteracao) + (mudar ? ", a line and the totals changed here" : ", nothing changed here"));
            // A fresh load takes the current version, so the refusal that follows comes from this
            // pass's change alone and not from the previous one.
            ASSERT_TRUE(venda.SelectVenda(id, false));
            Db().Exec(QString::fromLatin1(alteracao).arg(id));
            if (mudar) venda.GetDados()->Itens[1]->Qtde = Money("2");
            EXPECT_EQ(venda.Gravar().Mensage, mensagem);
            Conexao().Rollback();
        }
    }
    ASSERT_TRUE(venda.SelectVenda(id, false));
    Db().Exec(QStringLiteral("DELETE FROM itens_vendas WHERE idVenda = %1").arg(id));
    Db().Exec(QStringLiteral("DELETE FROM vendas WHERE idVenda = %1").arg(id));
    // A removed sale gives the same refusal. The save does not insert it again, although the whole
    // sale is still in memory.
    EXPECT_EQ(venda.Gravar().Mensage, mensagem);
    Conexao().Rollback();
    EXPECT_EQ(Contar("vendas"), QStringLiteral("0"));
}

// The check the order and item forms make before a line changes: the refusal is a notice for the
// screen, and none shows without one.
TEST_F(VendaGravarTest, AChangeElsewhereIsRefusedBeforeALineChanges)
{
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    Orcamento(venda);
    // A sale never saved has nothing stored to compare with, so the check passes, and it needs no
    // callback for a notice.
    ASSERT_TRUE(VerificarAlteracaoVenda(venda, Conexao(), true, QStringLiteral("Ficha de Vendas"), {}));  // new: no row
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    const qint64 id = venda.GetDados()->IdVenda;
    QList<TAviso> avisos;
    const auto avisar = [&](const TAviso &aviso) { avisos << aviso; };
    struct Caso {
        const char *regra;
        const char *alteracao;  // SQL on the stored order; nullptr: none
        bool exigirAbertaOuReservada, passa;
    };
    // The cases build on each other's rows. The third one loads the sale with the status F left by
    // the second and passes false for the status requirement, so it shows that a changed line is
    // enough for a refusal.
    for (const Caso &c : {
             Caso{"unchanged", nullptr, true, true},
             Caso{"its status changed elsewhere", "UPDATE vendas SET status = 'F' WHERE idVenda = %1", true, false},
             Caso{"a line changed elsewhere", "UPDATE itens_vendas SET obs = 'ajuste' WHERE idItem = 1 AND idVenda = %1", false, false},
         }) {
        SCOPED_TRACE(c.regra);
        ASSERT_TRUE(venda.SelectVenda(id, false));
        if (c.alteracao) Db().Exec(QString::fromLatin1(c.alteracao).arg(id));
        avisos.clear();
        EXPECT_EQ(VerificarAlteracaoVenda(venda, Conexao(), c.exigirAbertaOuReservada, QStringLiteral("Ficha de Vendas"), avisar), c.passa);
        if (c.passa) {
            EXPECT_TRUE(avisos.isEmpty());
        } else {
            ASSERT_EQ(avisos.size(), 1);
            EXPECT_EQ(avisos[0].Texto, QStringLiteral("Esta venda foi alterada em outro computador, portanto, operação será cancelada."));
            EXPECT_EQ(avisos[0].Titulo, QStringLiteral("Ficha de Vendas"));
            EXPECT_EQ(avisos[0].Flags, mbIconInformation);
            // Repeated with an empty callback: the answer must be the same refusal, with no
            // attempt to call it.
            EXPECT_FALSE(VerificarAlteracaoVenda(venda, Conexao(), c.exigirAbertaOuReservada, QStringLiteral("Ficha de Vendas"), {}));
        }
        EXPECT_TRUE(fDialogos.shownMessages.isEmpty());
    }
}

// The second save starts while the first is not yet committed, so it must wait on the row locks
// and compare versions only once the first has ended.
TEST_F(VendaGravarTest, OfTwoConcurrentSavesOneWins)
{
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    Orcamento(venda);
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    const qint64 id = venda.GetDados()->IdVenda;
    auto conexaoB = OutraEstacao();
    TVenda b(conexaoB.get(), fSessao, TModoVenda::Pedidos);
    ASSERT_TRUE(b.SelectVenda(id, false));
    // Ends the unit opened by the load, so that B's save starts its own transaction and holds
    // nothing from before A's change.
    conexaoB->Commit();

    // A saves and holds its unit open; B's save waits for A's rows, then finds them changed.
    venda.GetDados()->Itens[0]->Qtde = Money("4");
    ASSERT_FALSE(venda.Gravar().HasError);
    b.GetDados()->Itens[0]->Qtde = Money("5");
    // Starts as a failure with an empty text, so the message asserted below can only have come
    // from B's save.
    auto rb = TReturnBoolean::Falha(QString());
    std::thread estacaoB([&] { rb = b.Gravar(); });
    // Gives B time to reach the locked rows. A slower B would merely find A's change already
    // committed and be refused in the same way, so the result does not depend on this delay.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Conexao().Commit();
    // The join must come before rb or B's connection is used here, because the other thread works
    // with both until it ends.
    estacaoB.join();
    EXPECT_TRUE(rb.HasError);
    EXPECT_EQ(rb.Mensage, QStringLiteral("Esta venda foi alterada em outro computador, portanto, operação será cancelada."));
    conexaoB->Rollback();
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT qtde FROM itens_vendas WHERE idItem = 1 AND idVenda = %1").arg(id)), QStringLiteral("4.0000"));

    // A goes on saving its own changes: its version is the one it wrote.
    venda.GetDados()->Itens[0]->Qtde = Money("6");
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
}

TEST_F(VendaGravarTest, ACommitThatFailedIsCheckedBeforeTheSaleIsSavedAgain)
{
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    Orcamento(venda);
    ASSERT_FALSE(venda.Gravar().HasError);
    const qint64 primeira = venda.GetDados()->IdVenda;
    // Rolling back after a successful save leaves the same state as a commit that failed: the sale
    // in memory believes it is stored, while the database has no row.
    Conexao().Rollback();  // the commit did not go through
    // ConferirGravacao compares that belief with the database. Finding no sale, it makes it new
    // again with id 0, so the next Gravar inserts it instead of updating a row that is not there.
    EXPECT_FALSE(venda.ConferirGravacao());
    EXPECT_TRUE(venda.GetDados()->NewVenda);
    EXPECT_EQ(venda.GetDados()->IdVenda, 0);
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    EXPECT_GT(venda.GetDados()->IdVenda, primeira);
    EXPECT_EQ(Contar("vendas"), QStringLiteral("1"));

    // A commit whose answer was lost but that went through: the save stands.
    venda.GetDados()->Itens[0]->Qtde = Money("9");
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    // Here the row is found as saved, so the sale stays a stored one and the save after it updates
    // the row; the count of 1 shows that no second sale was inserted.
    EXPECT_TRUE(venda.ConferirGravacao());
    EXPECT_FALSE(venda.GetDados()->NewVenda);
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    EXPECT_EQ(Contar("vendas"), QStringLiteral("1"));
}

// The narrow updates work on the sale held by the business object and write only some columns.
// Like Gravar, they leave the commit to the caller.
TEST_F(VendaGravarTest, StatusUpdatesWriteTheLoadedSaleOnly)
{
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    Orcamento(venda);
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();
    TVendaBlo &blo = TVendaArranjo::Blo(venda);
    TVendaDto &v = *blo.Registro();
    const QString id = QString::number(v.IdVenda);
    const auto stored = [&](const char *colunas) {
        return Db().Value(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM vendas WHERE idVenda = %2").arg(QString::fromLatin1(colunas), id));
    };

    v.Obs = QStringLiteral("nova observação");
    ASSERT_TRUE(Sucesso(blo.AtualizarObs()));
    v.IdOperadorCancelamento = 3;
    v.DhCancelamento = TDateTime::fromQDateTime(QDateTime(QDate(2024, 6, 16), QTime(9, 0)));
    v.MotivoCancelamento = QStringLiteral("cliente desistiu da compra");
    // The cancellation takes operator, time and reason from the fields set just above, so these
    // must be filled in before the call; the status becomes C.
    ASSERT_TRUE(Sucesso(blo.Cancelar()));
    Conexao().Commit();
    EXPECT_EQ(stored("status, idOperadorCancelamento, dhCancelamento, motivoCancelamento, obs"),
              QStringLiteral("C|3|2024-06-16 09:00:00|cliente desistiu da compra|nova observação"));
    ASSERT_TRUE(Sucesso(blo.Reabrir()));
    Conexao().Commit();
    EXPECT_EQ(stored("status"), QStringLiteral("A"));
    // The station's own updates keep its version: it may still save.
    ASSERT_FALSE(venda.Gravar().HasError);
    Conexao().Commit();

    // ReabrirMobile moves only the accounts of the given origin kind and id.
    Db().Exec("INSERT INTO contas (idConta, tpOrigem, idOrigem) VALUES (1, 'MOV', 77), (2, 'SER', 77), (3, 'MOV', 78)");
    ASSERT_TRUE(Sucesso(blo.ReabrirMobile(77, TTipoOrigem::Movimentacao)));
    Conexao().Commit();
    EXPECT_EQ(stored("status"), QStringLiteral("P"));
    EXPECT_EQ(Db().Value("SELECT GROUP_CONCAT(CONCAT(tpOrigem, idOrigem) ORDER BY idConta) FROM contas"),
              QStringLiteral("VEN") + id + QStringLiteral(",SER77,MOV78"));

    // The cancellation by movement finds the sale through the movement.
    Db().Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov) VALUES (40, %1, 'E')").arg(id));
    // This overload gets the reason and the operator as arguments and starts from movement 40,
    // whose idVenda leads to the sale.
    blo.Cancelar(40, QStringLiteral("nota cancelada"), 7);
    Conexao().Commit();
    EXPECT_EQ(stored("status, motivoCancelamento, idOperadorCancelamento"), QStringLiteral("C|nota cancelada|7"));
    // An empty text means that no exception was thrown, which is all that is asked of this call.
    EXPECT_EQ(Falha([&] { blo.AtualizarPgAntecipado(); }), QString());
}

TEST_F(VendaGravarTest, AFinalisedSaleLoadsThePaymentsOfEveryIssuedMovement)
{
    Db().Exec("INSERT INTO vendas (idVenda, tipo, status, idCliente, idVendedor) VALUES (30, 'NOR', 'F', 2, 10)");
    Db().Exec("INSERT INTO tipo_pg (idTipoPg, codTipoPg, descricao, tPag) VALUES (1, '01', 'Dinheiro', '01'), (2, '15', 'Boleto', 'x')");
    Db().Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov) VALUES (41, 30, 'E'), (42, 30, 'E'), (43, 30, 'C')");
    // Only the accounts of movements 41 and 42 should load. Account 3 belongs to movement 43,
    // whose stMov is C, and account 4 hangs on the sale itself and not on a movement; both carry
    // 99 so that a mistake would stand out.
    Db().Exec("INSERT INTO contas (idConta, tpOrigem, idOrigem, codTipoPg, qtdeParcelas, valor, dtLancamento, dtVencimento) VALUES"
              " (1, 'MOV', 41, '01', 0, 20, '2024-06-10 10:00:00', '2024-06-10'),"
              " (2, 'MOV', 42, '15', 2, 40, '2024-06-10 10:00:00', '2024-07-10'),"
              " (3, 'MOV', 43, '15', 2, 99, '2024-06-10 10:00:00', '2024-07-10'),"
              " (4, 'VEN', 30, '15', 2, 99, '2024-06-10 10:00:00', '2024-07-10')");
    TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
    ASSERT_TRUE(venda.SelectVenda(30, false));
    const TListaFormaPgto &pagamentos = venda.GetDados()->LstFormaPgto;
    ASSERT_EQ(pagamentos.Count(), 2);
    // The account with 0 instalments loads as the entry, and the one with 2 as an instalment.
    EXPECT_EQ(pagamentos[0]->Tipo, TTipoFormaPgto::Entrada);
    EXPECT_EQ(pagamentos[0]->fTipoNFCe, TTipoNFCe::Dinheiro);
    EXPECT_EQ(pagamentos[1]->Tipo, TTipoFormaPgto::Parcela);
    EXPECT_EQ(pagamentos[1]->Descricao, QStringLiteral("Boleto"));
    EXPECT_EQ(pagamentos[1]->fTipoNFCe, TTipoNFCe::Dinheiro) << "a tPag that is no number";
    EXPECT_EQ(pagamentos[1]->Valor, Money("40"));
    EXPECT_EQ(pagamentos[1]->Vencimento(), TDateTime::fromDate(QDate(2024, 7, 10)));
}

// A sale of 100 on plan 3 (10 % entry, 30/60 without interest), stored with an entry and its
// instalments as the operator left them.
TEST_F(VendaGravarTest, AStoredOrderLoadsWithItsPlanAsStoredAndItsPartialPayments)
{
    Db().Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, juros, intervalo) VALUES"
              " (3, '30/60', 'S', 10, 0, '30\\\\60')");
    Db().Exec("INSERT INTO tipo_pg (idTipoPg, codTipoPg, descricao, tPag) VALUES (1, '01', 'Dinheiro', '01')");
    struct Caso {
        const char *regra, *entrada, *parcela;
        bool parcial;                                // a partial payment of 30 received on the sale
        const char *lidaEntrada, *lidaParcela;       // as loaded
        const char *depoisEntrada, *depoisParcela;   // after a line of 20 is added
    };
    // The plan has two instalments, so each is half of what is left. With an entry of 40 that is
    // (100 - 40) / 2 = 30, then (120 - 40) / 2 = 40. The minimum entry goes from 10 to 12, leaving
    // 108 / 2 = 54. A released 5 stays, giving 115 / 2 = 57.5. With 30 already received, (100 - 30
    // - 40) / 2 = 15, then (120 - 30 - 40) / 2 = 25.
    const Caso casos[] = {
        {"a typed entry stays, also when the lines change", "40", "30", false, "40", "30", "40", "40"},
        {"the plan's minimum follows the lines", "10", "45", false, "10", "45", "12", "54"},
        {"a released lower entry holds after the save as it did before", "5", "47.5", false, "5", "47.5", "5", "57.5"},
        {"partial payments: the plan recomputed on what is left", "40", "30", true, "40", "15", "40", "25"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // Empties the accounts so that one case's partial payment cannot reduce the next sale, and
        // so that the fixed idConta values can be inserted again.
        Db().Exec("DELETE FROM contas");
        TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
        venda.NewVenda();
        venda.SetCliente(2);
        venda.SetVendedor(10);
        ASSERT_TRUE(Sucesso(venda.AddItem(Linha("100"))));
        Arranjo(venda).Status = svAberta;
        TPlanoVendasDto plano = Plano(3, "10", "0", "30\\60");
        venda.SetPlanoVenda(&plano);
        ASSERT_FALSE(venda.Gravar().HasError);
        Conexao().Commit();
        const qint64 id = venda.GetDados()->IdVenda;
        // The values go straight into the row, because setting them through the sale could have
        // the plan recomputed before they are stored.
        Db().Exec(QStringLiteral("UPDATE vendas SET vEntrada = %1, vParcela = %2 WHERE idVenda = %3")
                      .arg(QLatin1String(c.entrada), QLatin1String(c.parcela))
                      .arg(id));
        // The second account has status C and an amount of 99. It must be ignored, or the sale of
        // 100 would be left with almost nothing to pay.
        if (c.parcial)
            Db().Exec(QStringLiteral("INSERT INTO contas (idConta, tipo, status, tpOrigem, idOrigem, codTipoPg, valor, dtLancamento)"
                                     " VALUES (1, 'C', 'P', 'VEN', %1, '01', 30, '2024-06-15 10:00:00'),"
                                     " (2, 'C', 'C', 'VEN', %1, '01', 99, '2024-06-15 10:00:00')")
                          .arg(id));

        TVenda lida(&Conexao(), fSessao, TModoVenda::Pedidos);
        ASSERT_TRUE(lida.SelectVenda(id, false));
        const TVendaDto &v = *lida.GetDados();
        EXPECT_EQ(v.VEntrada, Money(c.lidaEntrada));
        EXPECT_EQ(v.VParcela, Money(c.lidaParcela));
        ASSERT_EQ(v.LstPgtoParcial.Count(), c.parcial ? 1 : 0) << "the cancelled account is none";
        if (c.parcial) {
            const TPgtoAntecipado &p = *v.LstPgtoParcial[0];
            EXPECT_EQ(p.IdConta, 1);
            EXPECT_EQ(p.Valor, Money("30"));
            EXPECT_EQ(p.Forma, QStringLiteral("[01] Dinheiro"));
            EXPECT_EQ(p.TipoNFCe, TTipoNFCe::Dinheiro);
            // The payment received is taken off the total: 100 - 30 = 70.
            EXPECT_EQ(v.GetTotal(true, true, true), Money("70"));
        }
        // v refers to the data inside lida, so the checks below see the entry and instalment as
        // recomputed by this added line.
        ASSERT_TRUE(Sucesso(lida.AddItem(Linha("20"))));
        EXPECT_EQ(v.VEntrada, Money(c.depoisEntrada));
        EXPECT_EQ(v.VParcela, Money(c.depoisParcela));
    }
}
