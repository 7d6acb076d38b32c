/*
 * Opens the product search window over a small catalogue, the way the program opens it, and checks
 * its searches, its sale simulation, the preferences it stores and its threading; two related
 * windows are tested along the way. Abrir opens the window and waits for its first search; Buscar
 * sets a text, fires the search and waits; Ids, Focar and W then look at the result. The rows
 * arrive from another thread, so a test has to wait with Esperar before reading them. Stored
 * values are read through Db(), a separate session, which therefore sees just what the window has
 * committed. Messages and password prompts are answered from a queue that must be filled before
 * the step that opens them.
 */
#include "BasesFixture.h"

#include "foundation/DM1.h"
#include "foundation/Sessao.h"
#include "foundation/forms/CheckBoxEx.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/EditNumericEx.h"
#include "foundation/forms/MDI.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridTableView.h"
#include "platform/ui/MdiParentForm.h"
#include "sales/Senha.h"
#include "shell/Telas.h"
#include "shell/forms/TelasShell.h"
#include "shell/forms/frmPesquisaProduto.h"
#include "shell/forms/frmVersoes.h"
#include "shell/forms/frmVisualizarImagem.h"
#include "platform/ui/tests/OrdemTab.h"
#include "platform/ui/tests/WhenModal.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <atomic>
#include <memory>
#include <mutex>

namespace {

class PesquisaProdutoTest : public BasesTest {
protected:
    void SetUp() override
    {
        BasesTest::SetUp();
        if (HasFatalFailure()) return;
        // The search opens as a child of the main window, so that window has to be registered
        // before any test calls Abrir.
        SetMainForm(&Principal());
        SessaoPrograma().MultiEstoque = false;
        // Group 2 is one the search leaves out: product 9 belongs to it and is active, yet it is
        // missing from the expected lists.
        Db().Exec("INSERT INTO grupo_produtos (idGrupoProduto, descricao, tipo, SubTipo) VALUES"
                  " (1, 'Ferramentas', 'P', '00'), (2, 'Uso interno', 'P', '05')");
        Db().Exec("INSERT INTO marcas (idMarca, descricao) VALUES (1, 'Marca Alfa')");
        Db().Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, status) VALUES (1, 'Varejo', 'A'), (2, 'Velha', 'I')");
        // Each row serves a case. The bar code of product 1 contains 123, the id of another
        // product; product 5 has quotes and a backslash in its name; product 8 is inactive; 6 and
        // 7 hold "abc" in the reference and in the name. This is a raw string, so the server
        // receives two backslashes and stores one.
        Db().Exec(R"(INSERT INTO produtos (idProduto, nome, status, idGrupoProduto, idMarca, codBarras, referencia, valVenda, valAquisicao, tipoProd) VALUES
            (1, 'Martelo', 'A', 1, 1, '7890000001230', 'MRT', 10, 4, 0),
            (123, 'Serrote', 'A', 1, NULL, '7890000000002', 'SRT', 20, 8, 0),
            (5, 'Alicate "bico" \\ fino', 'A', 1, NULL, NULL, 'ALC', 30, 9, 0),
            (6, 'Camiseta', 'A', 1, NULL, NULL, 'abcd', 40, 10, 7),
            (7, 'Chave abc', 'A', 1, NULL, NULL, NULL, 50, 11, 0),
            (8, 'Broca', 'I', 1, NULL, NULL, NULL, 60, 12, 0),
            (9, 'Balde', 'A', 2, NULL, NULL, NULL, 70, 13, 0))");
        Db().Exec("INSERT INTO precos (idProduto, idTabelaPreco, valVenda) VALUES (1, 1, 9.5)");
        // Product 7 gets no row here, and the searches must list it all the same.
        Db().Exec("INSERT INTO produtos_estoque (idProduto, estoque) VALUES (1, 3), (123, 0), (5, 2), (6, 1)");
        // After C++ and SQL have each halved the backslashes, the second plan's interval is stored
        // as 30\60\90, which gives its three instalments.
        Db().Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, entradaMin, descontoMax, acrescimoMax, intervalo) VALUES"
                  " (1, 'A vista', 100, 10, 5, ''), (2, 'Tres vezes', 20, 5, 10, '30\\\\60\\\\90')");
        // AbrirTela finds a window through this registration, which TearDown clears again.
        RegistrarTelasShell();
    }
    void TearDown() override
    {
        LimparTelas();
        // The registered main window belongs to the base fixture, so the reference to it is
        // dropped before the base takes its objects down.
        SetMainForm(nullptr);
        SessaoPrograma().MultiEstoque = false;
        BasesTest::TearDown();
    }

    void Config(const char *grupo, const char *chave, const QString &valor)
    {
        // Group and key are stored in capitals whatever the spelling in the call, and REPLACE lets
        // a test change a setting it has already written.
        Db().Exec(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('%1', '%2', '%3')")
                      .arg(QString::fromLatin1(grupo).toUpper(), QString::fromLatin1(chave).toUpper(), valor));
    }
    TfrmPesquisaProduto *Abrir()
    {
        // A failure here does not stop the test: the function may return null, which callers check
        // with ASSERT_TRUE.
        EXPECT_TRUE(AbrirTela(TTela::PesquisaProdutos));
        Assentar();
        auto *p = qobject_cast<TfrmPesquisaProduto *>(MDI().FindForm(QStringLiteral("TfrmPesquisaProduto")));
        if (p) Esperar(p);
        return p;
    }
    // Lets the events turn until the search and any waiting one have ended.
    static void Esperar(TfrmPesquisaProduto *p)
    {
        // The 20-second ceiling turns a search that never ends into a failed expectation instead
        // of a test run that hangs.
        QElapsedTimer relogio;
        relogio.start();
        while (p->Pesquisando() && relogio.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_FALSE(p->Pesquisando());
        Assentar();
    }
    void Fechar(TfrmPesquisaProduto *p)
    {
        // Closes by the button because an empty list refuses an ordinary Close. The window is gone
        // afterwards, so the pointer must not be used again.
        W<QPushButton>(p, "BtnCancel")->click();
        Assentar();
    }
    // The window's controls by object name, as the operator sees them.
    template <class T>
    static T *W(TfrmPesquisaProduto *p, const char *nome)
    {
        // A missing control is reported by its name, which tells more than the crash that using
        // the null pointer would bring.
        T *w = p->findChild<T *>(QLatin1String(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }
    // The list the grid shows.
    static TDataSet &Lista(TfrmPesquisaProduto *p) { return *W<TGridTableView>(p, "cxGrid1DBTableView1")->DataSet(); }
    // The ids of the rows fetched, in their order.
    static QStringList Ids(TfrmPesquisaProduto *p)
    {
        QStringList ids;
        TDataSet &q = Lista(p);
        // RecordCount is the number of rows fetched so far, not of those that match: with a
        // thousand products the list has 200 entries.
        for (int i = 0; i < q.RecordCount(); ++i) ids << q.RowValue(i, q.FieldByName("idProduto").Index()).toString();
        return ids;
    }
    static QStringList Buscar(TfrmPesquisaProduto *p, const QString &texto)
    {
        W<TEditEx>(p, "edtConsulta")->setText(texto);
        // Calls the timer's handler directly, which spares each search the wait after the last
        // key; that wait has a test of its own.
        p->Timer1Timer();
        Esperar(p);
        return Ids(p);
    }
    // Focuses the row of the product and lets the window follow it.
    static void Focar(TfrmPesquisaProduto *p, int id)
    {
        // A failed ASSERT in a helper leaves only the helper, so the test goes on with the row
        // that was focused before.
        ASSERT_TRUE(Lista(p).Locate("idProduto", Variant(qint64(id))));
        Assentar();
    }
};

TEST_F(PesquisaProdutoTest, SearchesTheActiveProductsOfferedInSales)
{
    TfrmPesquisaProduto *p = Abrir();
    ASSERT_TRUE(p);
    // Every active product of the groups offered; a product without a stock row is there too.
    EXPECT_EQ(Ids(p), QStringList({"1", "5", "6", "7", "123"}));
    EXPECT_EQ(W<TEditNumericEx>(p, "edtPreco")->Value(), Currency::fromInt(10)) << "own price without a table";
    // The words in order, anywhere; the brand is searched; quotes and backslashes stay text.
    EXPECT_EQ(Buscar(p, "ser te"), QStringList({"123"}));
    EXPECT_EQ(Buscar(p, "alfa"), QStringList({"1"}));
    EXPECT_EQ(Buscar(p, "\"bico\" \\"), QStringList({"5"}));
    EXPECT_EQ(Buscar(p, "123"), QStringList({"1", "123"})) << "id and bar code";
    EXPECT_EQ(Buscar(p, "nada disso"), QStringList());

    // A price table: its price where it has one, the product's own elsewhere.
    W<TComboBoxEx2>(p, "cbTabelaPreco")->SetItemIndex(1);
    // Raised by hand to stand for the operator's choice. Index 1 is the table Varejo, which has a
    // price for product 1 but none for 123.
    emit W<TComboBoxEx2>(p, "cbTabelaPreco")->OnChange();
    Buscar(p, "");
    Focar(p, 1);
    // Currency counts in ten-thousandths, so the table's 9.5 is 95000.
    EXPECT_EQ(W<TEditNumericEx>(p, "edtPreco")->Value(), Currency::fromRaw(95000));
    Focar(p, 123);
    EXPECT_EQ(W<TEditNumericEx>(p, "edtPreco")->Value(), Currency::fromInt(20));
    Fechar(p);

    // Restricted to ids and names, in name order with the names that begin with the text first.
    Config("vendas", "consultaIDNomeProdutos", "True");
    // Settings are changed while no window is open, and the next Abrir picks them up. By name the
    // order is Alicate, Camiseta, Chave, Martelo, Serrote, hence 5, 6, 7, 1, 123.
    Config("InfoGeral", "consultaOrdemAlfabetica", "True");
    p = Abrir();
    EXPECT_EQ(Ids(p), QStringList({"5", "6", "7", "1", "123"}));
    EXPECT_EQ(Buscar(p, "123"), QStringList({"123"})) << "only ids";
    EXPECT_EQ(Buscar(p, "abc"), QStringList({"6", "7"})) << "reference and name";
    EXPECT_EQ(Buscar(p, "alfa"), QStringList()) << "no brands";
    // Camiseta and Chave begin with the letter; Alicate merely contains it and comes last,
    // although it is first in the alphabet.
    EXPECT_EQ(Buscar(p, "c"), QStringList({"6", "7", "5"})) << "names beginning with it first";
    Fechar(p);

    // Short texts match nothing.
    Config("InfoGeral", "OtimizarListaProdutos", "True");
    // Two letters find nothing and three find Chave. The earlier settings still hold, and the
    // empty text of a new window lists nothing either.
    p = Abrir();
    EXPECT_EQ(Ids(p), QStringList());
    EXPECT_EQ(Buscar(p, "ch"), QStringList());
    EXPECT_EQ(Buscar(p, "cha"), QStringList({"7"}));
    W<QPushButton>(p, "BtnCancel")->click();
}

TEST_F(PesquisaProdutoTest, TheSearchRunsOneAndAHalfSecondsAfterTheLastKey)
{
    TfrmPesquisaProduto *p = Abrir();
    ASSERT_TRUE(p);
    W<TGridTableView>(p, "cxGrid1DBTableView1")->setFocus();
    // The keys go to the grid and not to the edit: the window passes letters on to the search
    // text, in capitals.
    QTest::keyClicks(W<TGridTableView>(p, "cxGrid1DBTableView1"), "mar");
    QTest::keyClick(W<TGridTableView>(p, "cxGrid1DBTableView1"), Qt::Key_Down);  // moves, types nothing
    QTest::qWait(800);
    QTest::keyClick(W<TGridTableView>(p, "cxGrid1DBTableView1"), Qt::Key_T);
    EXPECT_EQ(W<TEditEx>(p, "edtConsulta")->text(), QStringLiteral("MART"));
    // T comes 800 ms after the first letters and starts the wait again. Had it not, the search
    // would have run 700 ms after T, before this check at 1200; with the restart it runs at 1500,
    // between the two checks.
    QTest::qWait(1200);
    EXPECT_EQ(Ids(p).size(), 5) << "not yet";
    QTest::qWait(500);
    EXPECT_EQ(Ids(p), QStringList({"1"}));
    // Backspace takes the last character away; Enter searches at once.
    QTest::keyClick(W<TGridTableView>(p, "cxGrid1DBTableView1"), Qt::Key_Backspace);
    QTest::keyClick(W<TGridTableView>(p, "cxGrid1DBTableView1"), Qt::Key_Return);
    Esperar(p);
    EXPECT_EQ(Ids(p), QStringList({"1"}));
    EXPECT_EQ(W<TEditEx>(p, "edtConsulta")->text(), QStringLiteral("MAR"));
    W<QPushButton>(p, "BtnCancel")->click();
}

// The list streams on its own session: nothing the window does besides reads it to its end, and
// a new search drops the rows the previous one had not sent.
TEST_F(PesquisaProdutoTest, AThousandProductsStayStreaming)
{
    // seq_1_to_1000 is a sequence table MariaDB generates by itself. The ids run from 1001 to
    // 2000, so "Item 1000" is product 2000.
    Db().Exec("INSERT INTO produtos (idProduto, nome, status, idGrupoProduto, valVenda, valAquisicao, tipoProd)"
              " SELECT 1000 + seq, CONCAT('Item ', seq), 'A', 1, seq, 1, 0 FROM seq_1_to_1000");
    QImage imagem(4, 4, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    imagem.save(&buffer, "PNG");
    Db().Exec(QStringLiteral("INSERT INTO produtos_imagem VALUES (1, '%1')").arg(QString::fromLatin1(png.toBase64())));
    // With several stock locations the second grid loads for the focused product too, one more
    // thing that could disturb the streaming list.
    SessaoPrograma().MultiEstoque = true;
    TfrmPesquisaProduto *p = Abrir();
    ASSERT_TRUE(p);
    // 1005 products match, but just the first 200 have been fetched. The same count after the
    // picture, the calculation, the focus and the preference shows that none of them read the list
    // to its end.
    ASSERT_EQ(Lista(p).RecordCount(), 200);
    W<TCheckBoxEx>(p, "cbImagem")->click();
    p->Calcular();
    Focar(p, 1);
    EXPECT_TRUE(W<TDBGridEx>(p, "cxGrid2")->isVisibleTo(p));
    EXPECT_FALSE(W<QLabel>(p, "Image1")->pixmap().isNull());
    W<TCheckBoxEx>(p, "cbConsulta")->click();
    EXPECT_EQ(Lista(p).RecordCount(), 200);

    // Item 99 itself, the eight from 199 to 899 and the ten from 990 to 999 make 19. Below 200,
    // the list is complete.
    EXPECT_EQ(Buscar(p, "Item 99").size(), 19) << "Item 99, 199 to 899, 990 to 999";
    EXPECT_EQ(Buscar(p, "").size(), 200);
    EXPECT_EQ(Buscar(p, "Item 1000"), QStringList({"2000"}));
    W<QPushButton>(p, "BtnCancel")->click();
}

// The statement runs off the GUI thread: while it is slow the events keep turning and the previous
// rows stay; a text typed meanwhile stops the running statement and shows its own rows, and closing
// mid-search stops it too and leaves no thread behind.
TEST_F(PesquisaProdutoTest, ASlowSearchLeavesTheWindowAnswering)
{
    TfrmPesquisaProduto *p = Abrir();
    ASSERT_TRUE(p);
    // Each slow statement's end as its thread saw it: slept to the end, or stopped.
    struct TFins {
        // The search's thread writes the list while the test's thread reads it, so both go through
        // this lock.
        std::mutex m;
        QStringList lista;
        void Anotar(const QString &fim)
        {
            std::lock_guard<std::mutex> trava(m);
            lista << fim;
        }
        QStringList Ler()
        {
            std::lock_guard<std::mutex> trava(m);
            return lista;
        }
    };
    // Shared with the hook, so that later the number of owners can tell whether the search's
    // thread still holds its work.
    auto fins = std::make_shared<TFins>();
    // Runs on the search's own session ahead of its query. The one-second sleep makes a search
    // slow, and stopping the statement makes the call throw.
    p->SetAntesDaBusca([fins](TFDConnection &sessao) {
        try {
            sessao.ExecSQLScalar(QStringLiteral("SELECT SLEEP(1)"));
            fins->Anotar(QStringLiteral("slept"));
        } catch (const Exception &) {
            fins->Anotar(QStringLiteral("stopped"));
            // Passed on after being noted, so the search itself learns that it was stopped and
            // does not go on to its query.
            throw;
        }
    });
    int voltas = 0;
    QTimer relogio;
    relogio.setInterval(20);
    QObject::connect(&relogio, &QTimer::timeout, [&voltas] { ++voltas; });
    relogio.start();

    W<TEditEx>(p, "edtConsulta")->setText(QStringLiteral("martelo"));
    QElapsedTimer tempo;
    tempo.start();
    p->Timer1Timer();
    EXPECT_LT(tempo.elapsed(), 500) << "the search does not wait for the statement";
    EXPECT_TRUE(p->Pesquisando());
    EXPECT_EQ(Ids(p), QStringList({"1", "5", "6", "7", "123"})) << "the previous rows meanwhile";
    // Gives the first statement time to be under way, so the next text has something to stop.
    QTest::qWait(300);
    W<TEditEx>(p, "edtConsulta")->setText(QStringLiteral("serrote"));
    p->Timer1Timer();
    // Typed while "serrote" still waits for the stopped search to end, so it takes that place:
    // three texts, but two statements.
    W<TEditEx>(p, "edtConsulta")->setText(QStringLiteral("chave"));
    p->Timer1Timer();
    Esperar(p);
    // About 300 ms of the first search and a second of the last leave room for some 65 ticks of 20
    // ms. The bound of 30 allows for a slow machine but not for a blocked window.
    EXPECT_GT(voltas, 30) << "the events turned while the statements ran";
    EXPECT_EQ(Ids(p), QStringList({"7"})) << "the newest text's rows";
    EXPECT_EQ(W<TEditEx>(p, "edtProduto")->text(), QStringLiteral("7 - CHAVE ABC"));
    EXPECT_EQ(fins->Ler(), QStringList({"stopped", "slept"})) << "the text superseded while waiting never ran";
    EXPECT_TRUE(Mensagens().isEmpty()) << "a stopped search shows nothing";
    EXPECT_EQ(Buscar(p, "serrote"), QStringList({"123"})) << "the session serves the next search";

    // Closed mid-search: the statement is stopped and the search's thread has ended when the
    // window is gone.
    W<TEditEx>(p, "edtConsulta")->setText(QStringLiteral("alicate"));
    p->Timer1Timer();
    ASSERT_TRUE(p->Pesquisando());
    QTest::qWait(200);
    // Watches the list without owning it. Once the window's hook is removed and the test's own
    // pointer is reset, just a thread still at work could keep it alive.
    std::weak_ptr<TFins> daBusca = fins;
    p->SetAntesDaBusca(nullptr);
    tempo.restart();
    W<QPushButton>(p, "BtnCancel")->click();
    // Checked straight after the click, before the events turn again: the closing itself must have
    // stopped the statement. The search for "serrote" added a "slept" in between, so the last
    // entry is the one that counts.
    EXPECT_TRUE(daBusca.lock() && daBusca.lock()->Ler().endsWith(QStringLiteral("stopped")));
    fins.reset();
    EXPECT_TRUE(daBusca.expired()) << "the thread still holds its work";
    Assentar();
    EXPECT_FALSE(MDI().FindForm(QStringLiteral("TfrmPesquisaProduto")));
}

TEST_F(PesquisaProdutoTest, SimulatesTheSaleAndAsksTheSupervisorBeyondThePlan)
{
    // Stores the password that releases a discount above the plan's maximum; the test spends it
    // below.
    GravarSenhaLiberacao(DM().FDConnection, TTipoSenha::Desconto, QStringLiteral("4321"), true);
    TfrmPesquisaProduto *p = Abrir();
    ASSERT_TRUE(p);
    W<TComboBoxEx2>(p, "cbPlanoVendas")->SetItemIndex(1);
    emit W<TComboBoxEx2>(p, "cbPlanoVendas")->OnChange();
    Focar(p, 123);  // 20,00 under "Tres vezes": 20 % entry, three instalments
    W<TEditNumericEx>(p, "edtQtde")->setText("3");
    p->Calcular();
    // Three times 20.00 is 60.00; the plan's 20 % entry is 12.00, and the remaining 48.00 in three
    // instalments gives 16.00 each.
    EXPECT_EQ(W<TEditEx>(p, "edtValorTotal")->text(), QStringLiteral("R$ 60,00"));
    EXPECT_EQ(W<TEditNumericEx>(p, "edtEntrada")->Value(), Currency::fromInt(12));
    EXPECT_EQ(W<TEditEx>(p, "edtQParc")->text(), QStringLiteral("3"));
    EXPECT_EQ(W<TEditEx>(p, "edtValParc")->text(), QStringLiteral("16,00"));

    // Types the percentage and moves the focus to the grid, because the window checks a discount
    // when its field is left. Answers to a prompt must be queued before the call.
    const auto desconto = [p](const char *percentual) {
        W<TEditNumericEx>(p, "edtPDesconto")->setFocus();
        W<TEditNumericEx>(p, "edtPDesconto")->setText(percentual);
        W<TGridTableView>(p, "cxGrid1DBTableView1")->setFocus();
        QCoreApplication::processEvents();
    };
    // Above the plan's 5 %: refused, back to the maximum.
    fDialogos.QueueInput(QStringLiteral("0000"));
    fDialogos.QueueAnswer(mrOk);
    desconto("7");
    ASSERT_EQ(fDialogos.shownInputs.size(), 1);
    EXPECT_EQ(fDialogos.shownInputs.last().prompt, QStringLiteral("O desconto máximo é de 5,00%. Desbloquear Desconto?"));
    EXPECT_EQ(Mensagens(), QStringList({"Senha errada."}));
    EXPECT_EQ(W<TEditNumericEx>(p, "edtPDesconto")->Value(), Currency::fromInt(5));
    // The refused 7 % falls back to 5 %, and 5 % of 60.00 is 3.00.
    EXPECT_EQ(W<TEditNumericEx>(p, "edtDesconto")->Value(), Currency::fromInt(3));

    // Released by the stored password, whose successor another session sees at once.
    fDialogos.QueueInput(QStringLiteral("4321"));
    desconto("8");
    // 8 % of 60.00 is 4.80, or 48000 in ten-thousandths.
    EXPECT_EQ(W<TEditNumericEx>(p, "edtDesconto")->Value(), Currency::fromRaw(48000));
    EXPECT_EQ(fDialogos.shownInputs.size(), 2);
    const QString guardada = Db().Value("SELECT valor FROM configuracoes WHERE chave = 'SENHADESCONTO'");
    EXPECT_FALSE(guardada.isEmpty());
    // A second password object tries the old password again and must be refused. Its prompt is the
    // third in the count, so the unchanged 3 after the 9 % discount means that the window asked
    // nothing.
    TSenha nova(&DM().FDConnection);
    nova.Digitar = DigitarSenha;
    fDialogos.QueueInput(QStringLiteral("4321"));
    EXPECT_FALSE(nova.ParaDesconto(false).Value) << "spent";
    // Released once: no second ask for this plan.
    desconto("9");
    EXPECT_EQ(fDialogos.shownInputs.size(), 3);
    EXPECT_EQ(W<TEditNumericEx>(p, "edtPDesconto")->Value(), Currency::fromInt(9));

    // A plan change starts again: quantity 1, no discount, the flags down.
    W<TComboBoxEx2>(p, "cbPlanoVendas")->SetItemIndex(0);
    emit W<TComboBoxEx2>(p, "cbPlanoVendas")->OnChange();
    EXPECT_EQ(W<TEditNumericEx>(p, "edtQtde")->text(), QStringLiteral("1"));
    EXPECT_EQ(W<TEditNumericEx>(p, "edtPDesconto")->Value(), Currency());
    fDialogos.QueueInput(QStringLiteral("0000"));
    fDialogos.QueueAnswer(mrOk);
    desconto("11");
    EXPECT_EQ(fDialogos.shownInputs.size(), 4) << "the release was for the plan before";
    // The plan "A vista" allows 10 %, so the refused 11 % falls back to that and not to the 5 % of
    // the plan before.
    EXPECT_EQ(W<TEditNumericEx>(p, "edtPDesconto")->Value(), Currency::fromInt(10));

    // A discount of the whole price leaves no net: the fields stay as they were.
    const QString antes = W<TEditEx>(p, "edtValorTotal")->text();
    W<TEditNumericEx>(p, "edtPDesconto")->setText("100");
    p->Calcular();
    EXPECT_EQ(W<TEditEx>(p, "edtValorTotal")->text(), antes);
    W<QPushButton>(p, "BtnCancel")->click();
}

// The window's writes are committed on the data module's second connection only: an insert the
// shared connection holds stays uncommitted.
TEST_F(PesquisaProdutoTest, PreferencesAndLayoutNeverCommitTheSharedConnection)
{
    TfrmPesquisaProduto *p = Abrir();
    ASSERT_TRUE(p);
    // Opens a transaction on the shared connection and leaves it pending; a commit by the window
    // on that connection would make the row visible to Db().
    DM().FDConnection.ExecSQL("INSERT INTO marcas (idMarca, descricao) VALUES (99, 'Pendente')");
    W<TCheckBoxEx>(p, "cbImagem")->click();
    W<TCheckBoxEx>(p, "cbConsulta")->click();
    emit W<TGridTableView>(p, "cxGrid1DBTableView1")->ColumnHeaderClick(QStringLiteral("Nome"));
    W<QPushButton>(p, "BtnCancel")->click();
    Assentar();
    EXPECT_EQ(Mensagens(), QStringList());
    EXPECT_EQ(Db().Value("SELECT COUNT(*) FROM configuracoes WHERE grupo IN ('INFOGERAL', 'CONCULTAS')"), QStringLiteral("3"));
    EXPECT_EQ(Db().Value("SELECT COUNT(*) FROM config_form WHERE form = 'frmPesquisaProduto'"), QStringLiteral("1"));
    EXPECT_EQ(Db().Value("SELECT COUNT(*) FROM marcas WHERE idMarca = 99"), QStringLiteral("0"));
    // Still open, so the window has neither committed nor rolled back the shared connection; the
    // test then ends the transaction itself.
    EXPECT_TRUE(DM().FDConnection.InTransaction());
    DM().FDConnection.Rollback();
}

// A preference that cannot be stored ends its unit of work on the second connection: a session
// lost inside a unit fails every statement until the unit is rolled back, so the next one is kept.
TEST_F(PesquisaProdutoTest, APreferenceThatFailsRollsTheSecondConnectionBack)
{
    TfrmPesquisaProduto *p = Abrir();
    ASSERT_TRUE(p);
    TFDConnection &aux = DM().FDConnectionAux();
    aux.StartTransaction();
    // The connection gives its own id and another session ends it, so the loss happens inside an
    // open transaction.
    Db().Exec(QStringLiteral("KILL %1").arg(aux.ExecSQLScalar("SELECT CONNECTION_ID()").toInt64()));
    // The client learns of the loss from the first statement it sends, which this harmless one
    // provides.
    EXPECT_THROW(aux.ExecSQL("DO 0"), Exception);
    ASSERT_TRUE(aux.InTransaction()) << "the lost unit waits for its owner";

    fDialogos.QueueAnswer(mrOk);
    W<TCheckBoxEx>(p, "cbImagem")->click();
    // The first preference fails with one message and its rollback frees the connection; the
    // second is then stored without any message.
    EXPECT_EQ(Mensagens().size(), 1);
    EXPECT_FALSE(aux.InTransaction());
    W<TCheckBoxEx>(p, "cbConsulta")->click();
    EXPECT_EQ(Mensagens(), QStringList());
    EXPECT_EQ(Db().Value("SELECT COUNT(*) FROM configuracoes WHERE grupo = 'CONCULTAS'"), QStringLiteral("1"));
    W<QPushButton>(p, "BtnCancel")->click();
}

TEST_F(PesquisaProdutoTest, ReopenedWithTheSearchRememberedItComesBack)
{
    TfrmPesquisaProduto *p = Abrir();
    ASSERT_TRUE(p);
    Buscar(p, "a");
    W<TCheckBoxEx>(p, "cbConsulta")->click();
    Focar(p, 7);
    const int linha = Lista(p).RecNo();
    // The focused row must not be the first, or a window that simply reopened at the top would
    // pass too. Product 7 comes after 1, 5 and 6.
    ASSERT_GT(linha, 1);
    Fechar(p);
    p = Abrir();
    ASSERT_TRUE(p);
    EXPECT_TRUE(W<TCheckBoxEx>(p, "cbConsulta")->isChecked());
    EXPECT_EQ(W<TEditEx>(p, "edtConsulta")->text(), QStringLiteral("A"));
    EXPECT_EQ(Lista(p).RecNo(), linha);
    // Unticked, the next opening starts afresh; an empty list does not close but by "Sair".
    W<TCheckBoxEx>(p, "cbConsulta")->click();
    Buscar(p, "nada disso");
    // With no row listed the ordinary close is refused and the window must still be there; Fechar
    // then leaves by the button.
    p->Close();
    Assentar();
    EXPECT_TRUE(MDI().FindForm(QStringLiteral("TfrmPesquisaProduto")));
    Fechar(p);
    p = Abrir();
    EXPECT_EQ(W<TEditEx>(p, "edtConsulta")->text(), QString());
    W<QPushButton>(p, "BtnCancel")->click();
}

TEST_F(PesquisaProdutoTest, VariantsAndLocationsShowInTheSecondGrid)
{
    Db().Exec("INSERT INTO estoque VALUES (1, 'Loja', 'A'), (2, 'Depósito', 'A')");
    Db().Exec("INSERT INTO grade VALUES (61, 6, 'P'), (62, 6, 'M')");
    // Product 6 has two variants, 61 with 2 pieces and 62 with 5. The second grid gives each
    // variant a column named G and its id, so G62 reads 5.
    Db().Exec("INSERT INTO estoque_grade VALUES (61, 6, 2), (62, 6, 5)");
    Db().Exec("INSERT INTO estoque_multiplo VALUES (1, 1, 3), (1, 2, 9)");
    TfrmPesquisaProduto *p = Abrir();
    ASSERT_TRUE(p);
    Focar(p, 1);
    // Product 1 has stock in two locations, but with MultiEstoque off and no variants there is
    // nothing for the second grid to show.
    EXPECT_FALSE(W<TDBGridEx>(p, "cxGrid2")->isVisibleTo(p));
    Focar(p, 6);
    EXPECT_TRUE(W<TDBGridEx>(p, "cxGrid2")->isVisibleTo(p));
    ASSERT_TRUE(W<TDBGridEx>(p, "cxGrid2")->DataSet());
    EXPECT_EQ(W<TDBGridEx>(p, "cxGrid2")->DataSet()->FieldByName("G62").AsString(), QStringLiteral("5"));
    Fechar(p);
    SessaoPrograma().MultiEstoque = true;
    p = Abrir();
    Focar(p, 1);
    EXPECT_TRUE(W<TDBGridEx>(p, "cxGrid2")->isVisibleTo(p));
    // One row for each location of product 1, with 3 and 9 pieces.
    EXPECT_EQ(W<TDBGridEx>(p, "cxGrid2")->DataSet()->RecordCount(), 2);
    W<QPushButton>(p, "BtnCancel")->click();
}

TEST_F(PesquisaProdutoTest, ReleaseNotesAndPictureViewer)
{
    TfrmVersoes versoes;
    // Shown twice because filling the tree at each showing would double it; the count below must
    // still be 15.
    for (int vez = 0; vez < 2; ++vez) {
        versoes.show();
        Assentar();
        versoes.hide();
    }
    const auto *arvore = versoes.findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    ASSERT_NE(arvore, nullptr);
    ASSERT_EQ(arvore->topLevelItemCount(), 15);
    // The last release, index 14, is the one open; the others stay folded.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(arvore->topLevelItem(i)->isExpanded(), i == 14) << i;
    EXPECT_EQ(arvore->topLevelItem(0)->childCount(), 6);
    EXPECT_EQ(arvore->topLevelItem(1)->child(0)->text(0), QStringLiteral("Adicionado compatibilidade com Nuvora 3.5.0.551."));

    // Opened as the about box opens it: the release open shows whole, every note in full, and the
    // window stays on the screen.
    bool inteira = false, semRolagem = false, naTela = false;
    // ShowModal does not return while the window is open, so the callback measures it, keeps the
    // results in the three flags and closes it.
    WhenModal([&](QWidget *modal) {
        auto *t = modal->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
        const QTreeWidgetItem *aberta = t->topLevelItem(t->topLevelItemCount() - 1);
        inteira = t->viewport()->rect().contains(t->visualItemRect(aberta->child(aberta->childCount() - 1)));
        semRolagem = t->horizontalScrollBar()->maximum() == 0 && t->verticalScrollBar()->maximum() == 0;
        naTela = modal->screen()->availableGeometry().contains(modal->frameGeometry());
        modal->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
    });
    TfrmVersoes modal;
    modal.ShowModal();
    EXPECT_TRUE(inteira);
    EXPECT_TRUE(semRolagem);
    EXPECT_TRUE(naTela);

    TfrmVisualizarImagem viewer;
    // Made larger than the view in both directions, so its far corner can be reached only by
    // scrolling.
    QImage grande(3000, 2000, QImage::Format_RGB32);
    grande.fill(Qt::white);
    viewer.SetImagem(grande);
    viewer.show();
    Assentar();
    const auto *caixa = viewer.findChild<QScrollArea *>(QStringLiteral("ScrollBox1"));
    const auto *imagem = viewer.findChild<QLabel *>(QStringLiteral("Imagem"));
    ASSERT_TRUE(caixa && imagem);
    QScrollBar *h = caixa->horizontalScrollBar();
    QScrollBar *v = caixa->verticalScrollBar();
    h->setValue(h->maximum());
    v->setValue(v->maximum());
    // The last pixel of a 3000 by 2000 picture is 2999,1999. At full scroll it must lie inside the
    // view, which fails if the scroll range is too short.
    const QPoint canto = imagem->mapTo(caixa->viewport(), QPoint(2999, 1999));
    EXPECT_TRUE(caixa->viewport()->rect().contains(canto));
    // The picture has moved by exactly the scrolled distance, so it starts at the top left corner
    // with no offset.
    EXPECT_EQ(imagem->pos(), QPoint(-h->maximum(), -v->maximum()));
}

}  // namespace

TEST_F(PesquisaProdutoTest, TabGoesFromTheSearchThroughTheListsToTheSimulation)
{
    TfrmPesquisaProduto *p = Abrir();
    ASSERT_TRUE(p);
    // The order covers hidden controls as well: cxGrid2 is in it although product 1, focused at
    // the opening, does not show that grid here.
    EXPECT_EQ(OrdemDoTab(p),
              (std::vector<std::string>{"edtConsulta", "cxGrid1DBTableView1", "cxGrid2", "edtProduto", "edtPreco", "edtQtde",
                                        "cbPlanoVendas", "cbTabelaPreco", "edtEntrada", "edtPEntrada", "edtDesconto",
                                        "edtPDesconto", "edtAcrescimo", "edtPAcrescimo", "edtQParc", "edtValParc",
                                        "edtEntMin", "edtAMax", "edtDMax", "edtValorTotal", "edtCustoTotal", "edtValorMin",
                                        "edtValorMax", "cbImagem", "cbConsulta", "cbValPlanoVenda", "BtnCancel"}));
    Fechar(p);
}
