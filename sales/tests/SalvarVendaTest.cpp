/*
 * Runs the saving of a sale against a test database, with scripted dialogs in place of the
 * operator. A test builds an order with Pedido, queues the answers in the order the boxes will ask
 * for them, calls Salvar, and then checks the outcome, the boxes shown and the stored rows. The
 * save works on Conexao(), the customer release on a connection of its own, and Db() is a further
 * session that looks at the result from outside. Triggers, a table lock and a killed session make
 * writes fail halfway, to show what is undone and what a retry does.
 */
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "finance/ControleCaixa.h"
#include "finance/TelasCaixa.h"
#include "foundation/CifraConfig.h"
#include "foundation/ConfigIni.h"
#include "foundation/Configuracoes.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/Clock.h"
#include "sales/PlanoVendasBlo.h"
#include "sales/SalvarVenda.h"
#include "sales/Senha.h"
#include "sales/Venda.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/Sucesso.h"
#include "test_support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

const QString Caption = QStringLiteral("Ficha de Vendas");
const QString Pergunta = QStringLiteral("Informe o Tipo de Venda?");

// The text must be a valid number with a point as decimal separator, because the parse result is
// dereferenced directly.
Currency Moeda(const char *texto) { return *Currency::parse(QString::fromLatin1(texto), QLatin1Char('.')); }

// Notices (one button) are answered at once; questions and input boxes take the queued answers.
class TDialogos : public ScriptedDialogs {
public:
    int ShowMessage(const MessageRequest &request) override
    {
        // Only requests with two or more buttons use up a queued answer, so tests queue answers
        // for real questions and need not count the notices.
        if (request.buttons.size() > 1) return ScriptedDialogs::ShowMessage(request);
        shownMessages << request;
        return request.buttons.value(0, mrOk);
    }
    // Reading also empties the list, so a second call returns only what was shown in between.
    QStringList Textos()
    {
        QStringList textos;
        for (const MessageRequest &m : shownMessages) textos << m.text;
        shownMessages.clear();
        return textos;
    }
};

// Customers 2 (limit 1.000,00 with 900,00 open, none overdue) and 4 (no limit, 180,00 overdue),
// seller 10; plans 1 "À vista" (the entry written off at once, no instalments) and 3 "30/60"
// (no entry, two instalments). The clock stands at 15 May 2024 10:00; workstation register 1.
class SalvarVendaTest : public DbTest {
protected:
    TSessao fSessao;
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(fHome.isValid());
        // Points the program's home at a temporary folder, where Log() later looks for the error
        // log.
        qputenv("NERP_HOME", fHome.path().toUtf8());
        Clock::SetFixed(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
        // The stored release password is encrypted with this key, and the tests decrypt it again
        // through GetChaveConfig.
        SetChaveConfig(GerarChaveConfig(QStringLiteral("NERP")));
        SetDialogService(&fDialogos);
        // The register control is one shared instance. It is dropped first so that none left from
        // before is used with this test's connection.
        TControleCaixa::DeleteInstance();
        TTelasCaixa telas;
        telas.Aviso = MostrarAviso;  // the register's refusals, as the program's screens show them
        TControleCaixa::GetInstance(&Conexao()).SetTelas(std::move(telas));
        fSessao.IdCaixa = 1;
        Db().Exec("INSERT INTO pessoas (idPessoa, tipo, razaoSocial, limiteCredito, tpCliente, tpVendedor) VALUES"
                  " (2, 'F', 'Maria Cliente', 1000, 'S', 'N'), (4, 'F', 'João Devedor', 0, 'S', 'N'),"
                  " (10, 'F', 'Carlos Vendedor', 0, 'N', 'S')");
        // Against the clock of 15 May, the account due on 15 June is open but not overdue, while
        // the one due on 30 April is overdue.
        Db().Exec("INSERT INTO contas (idConta, tipo, status, idPessoa, dtVencimento, valor) VALUES"
                  " (1, 'C', 'A', 2, '2024-06-15', 900), (2, 'C', 'A', 4, '2024-04-30', 180)");
        Db().Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, descontoMax, acrescimoMax, juros, intervalo,"
                  " baixarEntrada) VALUES (1, 'À vista', 'S', 100, 10, 10, 0, '', 'S'),"
                  " (3, '30/60', 'S', 0, 5, 5, 0, '30\\\\60', 'N')");
        Db().Exec("INSERT INTO caixas (idCaixa, descricao) VALUES (1, 'Caixa 1')");
        // The operators' passwords the customer release also accepts (none here).
        Db().Exec("CREATE TABLE IF NOT EXISTS acesso_operadores (idOperador INT PRIMARY KEY, login VARCHAR(30), senha VARCHAR(255), status INT NOT NULL DEFAULT 0)");
        fVenda = std::make_unique<TVenda>(&Conexao(), fSessao, TModoVenda::Pedidos);
    }
    void TearDown() override
    {
        // The sale was built on a pointer to Conexao(), so it is released before the base class
        // takes the database down.
        fVenda.reset();
        fOutra.reset();
        fLiberacao.reset();
        TControleCaixa::DeleteInstance();
        // The dialog service is a member of this fixture, so the global pointer to it must not
        // outlive the test.
        SetDialogService(nullptr);
        Clock::Reset();
        qunsetenv("NERP_HOME");
        DbTest::TearDown();
    }

    TVendaDto &Dados() { return Arranjo(*fVenda); }

    // A new order of seller 10 on the sale object, with a line per unit price (quantity 1).
    void Pedido(TVenda &venda, qint32 cliente, qint32 plano, std::initializer_list<const char *> precos)
    {
        venda.NewVenda();
        TVendaDto &v = Arranjo(venda);
        v.Status = svAberta;
        v.DtVenda = TDateTime::fromDate(QDate(2024, 5, 15));
        venda.SetVendedor(10);
        // A customer or plan of 0 is left out, which lets the refusal tests build an order that
        // lacks just that part.
        if (cliente) venda.SetCliente(cliente);
        qint64 produto = 0;
        for (const char *preco : precos) {
            auto item = std::make_unique<TItemVendaDto>();
            // Products are numbered 1, 2 and so on in the order of the prices; the delivery test
            // relies on these numbers.
            item->IdProduto = ++produto;
            item->Nome = QStringLiteral("Produto %1").arg(produto);
            item->Un = QStringLiteral("UN");
            item->ValUn = Moeda(preco);
            item->Qtde = Moeda("1");
            // A failure here leaves only this helper; the calling test goes on with an incomplete
            // order.
            ASSERT_TRUE(Sucesso(venda.AddItem(std::move(item))));
        }
        if (plano) {
            TplanoVendasBlo blo(&Conexao());
            // The temporary owner deletes this plan record at the end of the statement.
            venda.SetPlanoVenda(blo.SelectPlanoVendaNovo(plano).get());
        }
    }
    void Pedido(qint32 cliente, qint32 plano, std::initializer_list<const char *> precos) { Pedido(*fVenda, cliente, plano, precos); }

    // The customer release's own connection, as the data module's auxiliary one.
    TFDConnection &Liberacao()
    {
        // Opened on first use and kept until TearDown. Being a separate session, it can commit a
        // renewed password even when the save on the other connection is rolled back.
        if (!fLiberacao) {
            fLiberacao = std::make_unique<TFDConnection>();
            FillParams(*fLiberacao);
            fLiberacao->Open();
        }
        return *fLiberacao;
    }
    // Connects the boxes but does not start the save, so a test can still change PV or set
    // Pagamento on the returned object.
    TSalvarVenda Salvar(TVenda &venda, TFDConnection &conexao)
    {
        TSalvarVenda s(venda, conexao, Liberacao(), TControleCaixa::GetInstance(&conexao));
        s.Caption = Caption;
        s.Focar = [this](TCampoVenda campo) { fFocos << campo; };
        // The boxes as the order form sets them.
        s.Avisar = MostrarAviso;
        s.PerguntarConclusao = PerguntarOpcoes;
        s.EscolherTipo = EscolherBotao;
        s.DigitarLiberacao = DigitarSenha;
        return s;
    }
    // Builds a new save object on each call, so between two saves state is carried by the sale,
    // the database and the shared register control.
    TDesfechoSalvar Salvar() { return Salvar(*fVenda, Conexao()).Salvar(); }

    // "tipo|status|cliente" of every stored order, by key.
    QString Pedidos() { return Db().Value("SELECT GROUP_CONCAT(CONCAT(tipo, '|', status, '|', idCliente) ORDER BY idVenda) FROM vendas"); }
    // The count comes back as text, which is why the tests compare it with "0" or "2".
    QString Contar(const char *tabela) { return Db().Value(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)); }
    // The error log of the day.
    QString Log()
    {
        const QStringList arquivos = QDir(fHome.filePath(QStringLiteral("Log"))).entryList({QStringLiteral("Erros*.txt")});
        if (arquivos.isEmpty()) return QString();
        QFile f(fHome.filePath(QStringLiteral("Log/") + arquivos.first()));
        if (!f.open(QIODevice::ReadOnly)) return QString();
        // Read in binary mode and as Latin-1: the \r\n pairs survive, and each byte becomes one
        // character, so a test can spell accented letters as \xE7 or \xE3.
        return QString::fromLatin1(f.readAll());
    }
    // Counts exact matches among the messages still in the list, so a test that wants only the
    // latest save clears the list first.
    int Perguntas(const QString &texto)
    {
        int n = 0;
        for (const MessageRequest &m : fDialogos.shownMessages) n += m.text == texto;
        return n;
    }

    QTemporaryDir fHome;
    TDialogos fDialogos;
    std::unique_ptr<TVenda> fVenda;
    std::unique_ptr<TFDConnection> fOutra;
    std::unique_ptr<TFDConnection> fLiberacao;
    QList<TCampoVenda> fFocos;
};

TEST_F(SalvarVendaTest, TheChecksRefuseInTheirOrderWithMessageAndFocus)
{
    struct Caso {
        const char *nome;
        std::function<void()> montar;
        TCampoVenda campo;
        const char *mensagem;
    };
    // Each case meets the checks that come before the one it names. Freight gives a total above
    // zero without any line, which is how the seller and item checks can be reached.
    const QList<Caso> casos = {
        {"nothing: the total comes first", [&] { fVenda->NewVenda(); }, TCampoVenda::Total,
         "Valor total da venda não pode ser igual a zero."},
        {"freight, no seller", [&] { fVenda->NewVenda(); Dados().Frete = Moeda("10"); }, TCampoVenda::Vendedor,
         "Selecione o vendedor."},
        {"freight and seller, no line", [&] { fVenda->NewVenda(); Dados().Frete = Moeda("10"); fVenda->SetVendedor(10); },
         TCampoVenda::Itens, "Adicione pelo menos um item."},
        {"freight and every line cancelled: none counts",
         [&] {
             Pedido(2, 1, {"20"});
             // The freight keeps the total above zero once the only line is cancelled; without it
             // the total check would refuse first.
             fVenda->InformarFrete(Moeda("50"));
             auto cancelado = TReturnBoolean::Falha(QString());
             fVenda->CancelItem(Dados().Itens[0], cancelado);
         },
         TCampoVenda::Itens, "Adicione pelo menos um item."},
        {"no customer", [&] { Pedido(0, 1, {"20"}); }, TCampoVenda::Cliente, "Selecione um Cliente."},
        {"no plan", [&] { Pedido(2, 0, {"20"}); }, TCampoVenda::Plano, "Selecione um plano de venda."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.montar();
        fFocos.clear();
        fDialogos.shownMessages.clear();
        EXPECT_EQ(Salvar(), TDesfechoSalvar::Recusado);
        // Exactly one message: the first failed check ends the save, and the type question is not
        // reached.
        ASSERT_EQ(fDialogos.shownMessages.size(), 1);
        EXPECT_EQ(fDialogos.shownMessages[0].text, QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(fDialogos.shownMessages[0].caption.startsWith(Caption));
        EXPECT_EQ(fFocos, QList<TCampoVenda>{c.campo});
    }
    EXPECT_EQ(Contar("vendas"), "0");
}

TEST_F(SalvarVendaTest, TheTypeQuestionOfANewOrder)
{
    struct Caso {
        const char *nome;
        int resposta;
        TDesfechoSalvar desfecho;
        const char *gravado;
    };
    // mrYes stands for "Orçamento" and mrNo for "Voltar". Closing the window by its frame is not a
    // refusal: the order is stored with the type it already had, NOR.
    const QList<Caso> casos = {
        {"Voltar stores nothing", mrNo, TDesfechoSalvar::Recusado, ""},
        {"Esc is Voltar", ScriptedDialogs::PressEscape, TDesfechoSalvar::Recusado, ""},
        {"the title bar keeps the type", ScriptedDialogs::CloseFrame, TDesfechoSalvar::Salvo, "NOR|A|2"},
        {"Orçamento", mrYes, TDesfechoSalvar::Salvo, "NOR|A|2"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts without stored orders, so Pedidos() shows the result of that case
        // alone.
        Db().Exec("DELETE FROM itens_vendas");
        Db().Exec("DELETE FROM vendas");
        Pedido(2, 1, {"20", "30"});
        fDialogos.shownMessages.clear();
        fDialogos.QueueAnswer(c.resposta);
        EXPECT_EQ(Salvar(), c.desfecho);
        ASSERT_FALSE(fDialogos.shownMessages.isEmpty());
        const MessageRequest &pergunta = fDialogos.shownMessages[0];
        EXPECT_EQ(pergunta.text, Pergunta);
        EXPECT_EQ(pergunta.kind, DialogKind::Confirmation);
        EXPECT_EQ(pergunta.buttonTexts, (QStringList{"Orçamento", "Voltar", "Pré-Venda"}));
        EXPECT_EQ(Pedidos(), QString::fromUtf8(c.gravado));
        // Only a completed save clears the new-order flag; after a refusal the next attempt still
        // has to insert.
        EXPECT_EQ(Dados().NewVenda, c.desfecho != TDesfechoSalvar::Salvo);
    }
    EXPECT_EQ(Db().Value("SELECT COUNT(*) FROM itens_vendas"), "2");
    // A quote produces no delivery, even though two of the cases stored one.
    EXPECT_EQ(Contar("entrega"), "0");
    EXPECT_FALSE(fVenda->RegistroAlterado());
}

TEST_F(SalvarVendaTest, APreSaleStoresOneDeliveryWithALinePerOrderLine)
{
    Pedido(2, 1, {"20", "30"});
    // mrOk is the answer for "Pré-Venda", the third button.
    fDialogos.QueueAnswer(mrOk);
    EXPECT_EQ(Salvar(), TDesfechoSalvar::Salvo);
    EXPECT_EQ(Pedidos(), "PRE|A|2");
    // The tables entrega and vendas are joined without a condition, and the comparison of their
    // idVenda is printed instead. A leading 1 therefore says that the delivery belongs to the
    // order; item, product and quantity follow.
    EXPECT_EQ(Db().Value("SELECT GROUP_CONCAT(CONCAT(e.idVenda = v.idVenda, ':', ei.idItem, ':', ei.idProduto, ':', ei.qtde)"
                         " ORDER BY ei.idItem) FROM entrega e JOIN entrega_itens ei ON ei.idEntrega = e.idEntrega, vendas v"),
              "1:1:1:1.0000,1:2:2:1.0000");
    EXPECT_EQ(Contar("entrega"), "1");

    // Saved again, it is not asked, keeps its type and makes no second delivery.
    fDialogos.shownMessages.clear();
    Dados().Obs = QStringLiteral("Entregar à tarde");
    // No answer is queued, because a stored order is saved without the type question.
    EXPECT_EQ(Salvar(), TDesfechoSalvar::Salvo);
    EXPECT_EQ(Perguntas(Pergunta), 0);
    EXPECT_EQ(Pedidos(), "PRE|A|2");
    EXPECT_EQ(Db().Value("SELECT obs FROM vendas"), "Entregar à tarde");
    EXPECT_EQ(Contar("entrega"), "1");
}

TEST_F(SalvarVendaTest, AClosedCashRegisterStoresNoPreSale)
{
    // Turns the register control on while no opening has been recorded, so register 1 counts as
    // closed.
    SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ControleDoCaixa"), QStringLiteral("True"), true, Conexao());
    Pedido(2, 1, {"20"});
    fDialogos.QueueAnswer(mrOk);
    EXPECT_EQ(Salvar(), TDesfechoSalvar::Recusado);
    const QStringList textos = fDialogos.Textos();
    // The first text is the type question and the second the refusal, so the register is checked
    // only after "Pré-Venda" was chosen.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[1].contains(QStringLiteral("fechado"))) << textos[1].toStdString();
    EXPECT_EQ(Contar("vendas"), "0");
    // The choice of a pre-sale is not kept after the refusal: the order is still new and still
    // NOR.
    EXPECT_EQ(Dados().Tipo, "NOR");
    EXPECT_TRUE(Dados().NewVenda);
}

TEST_F(SalvarVendaTest, ACustomerInDebtNeedsTheCustomerRelease)
{
    GravarSenhaLiberacao(Conexao(), TTipoSenha::Cliente, QStringLiteral("1357"), true);
    // Customer 4 has an overdue account, and plan 3 has no entry written off at once, so the
    // credit check applies.
    Pedido(4, 3, {"100"});
    fDialogos.QueueAnswer(mrOk);
    fDialogos.QueueInput(QStringLiteral("0000"));
    EXPECT_EQ(Salvar(), TDesfechoSalvar::Recusado);
    ASSERT_EQ(fDialogos.shownInputs.size(), 1);
    EXPECT_EQ(fDialogos.shownInputs[0].prompt, QStringLiteral("O cliente está em débito. Por favor informe a senha para liberar a venda."));
    EXPECT_TRUE(fDialogos.shownInputs[0].caption.startsWith(Caption));
    // Copied rather than referenced, as the list grows with the second save.
    const MessageRequest recusa = fDialogos.shownMessages.last();
    EXPECT_EQ(recusa.text, QStringLiteral("Senha errada."));
    EXPECT_EQ(recusa.kind, DialogKind::Error);
    EXPECT_EQ(Contar("vendas"), "0");

    // Released, it is stored and the release password is renewed with it.
    fDialogos.QueueAnswer(mrOk);
    fDialogos.QueueInput(QStringLiteral("1357"));
    // The same sale object is saved again without being rebuilt, so the refusal left the order
    // complete.
    EXPECT_EQ(Salvar(), TDesfechoSalvar::Salvo);
    EXPECT_EQ(Pedidos(), "PRE|A|4");
    const QString guardada = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("SenhaCliente"), QString(), Conexao()).toString();
    // The password just used no longer matches the stored one, so it releases only one sale.
    EXPECT_NE(Descriptografar(guardada, GetChaveConfig(), acGeral), QStringLiteral("1357"));

    // Without BloquearClienteDebito a debt asks nothing (the customer has no limit).
    SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("BloquearClienteDebito"), QStringLiteral("False"), true, Conexao());
    Pedido(4, 3, {"100"});
    fDialogos.shownInputs.clear();
    fDialogos.QueueAnswer(mrOk);
    EXPECT_EQ(Salvar(), TDesfechoSalvar::Salvo);
    EXPECT_TRUE(fDialogos.shownInputs.isEmpty());
}

TEST_F(SalvarVendaTest, TheExcessOverTheCreditLimitIsShownInReais)
{
    GravarSenhaLiberacao(Conexao(), TTipoSenha::Cliente, QStringLiteral("1357"), true);
    // The open 900,00 plus this order's 150,00 make 1.050,00, which is 50,00 over the limit of
    // 1.000,00.
    Pedido(2, 3, {"150"});
    fDialogos.QueueAnswer(mrOk);
    // The box is answered without any password, and this counts as a refusal.
    fDialogos.QueueInput(std::nullopt);
    EXPECT_EQ(Salvar(), TDesfechoSalvar::Recusado);
    ASSERT_EQ(fDialogos.shownInputs.size(), 1);
    EXPECT_EQ(fDialogos.shownInputs[0].prompt,
              QStringLiteral("O limite do cliente foi ultrapassado em 50,00 Reais. Por favor informe a senha para liberar a venda."));
    EXPECT_EQ(Contar("vendas"), "0");

    // Within the limit nothing is asked.
    Pedido(2, 3, {"100"});
    fDialogos.shownInputs.clear();
    fDialogos.QueueAnswer(mrOk);
    // 900,00 + 100,00 reaches the limit exactly, and that is still allowed.
    EXPECT_EQ(Salvar(), TDesfechoSalvar::Salvo);
    EXPECT_TRUE(fDialogos.shownInputs.isEmpty());
}

TEST_F(SalvarVendaTest, OneCustomerReleaseCoversTheDebtAndTheLimitAndIsSpentWhateverBecomesOfTheSave)
{
    // Customer 5: 50,00 overdue and a limit of 100,00, so an order of 150,00 needs the release for
    // the debt and for the limit.
    Db().Exec("INSERT INTO pessoas (idPessoa, tipo, razaoSocial, limiteCredito, tpCliente, tpVendedor) VALUES"
              " (5, 'F', 'Ana Devedora', 100, 'S', 'N')");
    Db().Exec("INSERT INTO contas (idConta, tipo, status, idPessoa, dtVencimento, valor) VALUES (3, 'C', 'A', 5, '2024-04-30', 50)");
    // Reads through Db(), a session apart from both the save and the release, so the new password
    // is seen only once it is committed.
    const auto guardada = [this] {
        return Descriptografar(Db().Value("SELECT valor FROM configuracoes WHERE grupo = 'INFOGERAL' AND chave = 'SENHACLIENTE'"),
                               GetChaveConfig(), acGeral);
    };
    struct Caso {
        const char *regra;
        bool falhaAoGravar;
        const char *senha;
        TDesfechoSalvar desfecho;
        const char *pedidos;
        bool renovada;
    };
    // Only the last case stores an order, so the expected list of orders is not mixed with rows of
    // an earlier case.
    for (const Caso &c : {Caso{"refused at the debt: the limit is not asked", false, "0000", TDesfechoSalvar::Recusado, "", false},
                          Caso{"released, the save rolled back: spent all the same", true, "1357", TDesfechoSalvar::Falhou, "", true},
                          Caso{"one password covers the debt and the limit", false, "1357", TDesfechoSalvar::Salvo, "PRE|A|5", true}}) {
        SCOPED_TRACE(c.regra);
        // Removes the trigger of the previous case; otherwise the last save would fail too.
        Db().Exec("DROP TRIGGER IF EXISTS falha");
        if (c.falhaAoGravar)
            Db().Exec("CREATE TRIGGER falha BEFORE INSERT ON itens_vendas FOR EACH ROW"
                      " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'itens recusados'");
        // Sets the known password again for each case, so that any other value afterwards means it
        // was renewed.
        GravarSenhaLiberacao(Conexao(), TTipoSenha::Cliente, QStringLiteral("1357"), true);
        Pedido(5, 3, {"150"});
        fDialogos.shownInputs.clear();
        fDialogos.QueueAnswer(mrOk);
        fDialogos.QueueInput(QString::fromLatin1(c.senha));
        EXPECT_EQ(Salvar(), c.desfecho);
        // One prompt for two reasons: the debt, and 50,00 + 150,00 = 200,00 against a limit of
        // 100,00. Only one input is queued, and the prompt names the debt.
        ASSERT_EQ(fDialogos.shownInputs.size(), 1);
        EXPECT_EQ(fDialogos.shownInputs[0].prompt, QStringLiteral("O cliente está em débito. Por favor informe a senha para liberar a venda."));
        EXPECT_EQ(Db().Value("SELECT IFNULL(GROUP_CONCAT(CONCAT(tipo, '|', status, '|', idCliente)), '') FROM vendas"),
                  QString::fromLatin1(c.pedidos));
        // Renewed once and committed, seen by every other session.
        const QString nova = guardada();
        EXPECT_EQ(nova != QStringLiteral("1357"), c.renovada);
        EXPECT_EQ(nova.size(), 4);
        // The release ends its own transaction, also when the save itself fails.
        EXPECT_FALSE(Liberacao().InTransaction());
    }
}

TEST_F(SalvarVendaTest, APlanPaidAtOnceNeedsNoCreditCheck)
{
    // A release password exists, so a credit check would have opened the password box. Plan 1
    // writes its entry off at once and skips that check.
    GravarSenhaLiberacao(Conexao(), TTipoSenha::Cliente, QStringLiteral("1357"), true);
    Pedido(4, 1, {"5000"});  // in debt, and far above any limit
    fDialogos.QueueAnswer(mrOk);
    EXPECT_EQ(Salvar(), TDesfechoSalvar::Salvo);
    EXPECT_TRUE(fDialogos.shownInputs.isEmpty());
    EXPECT_EQ(Pedidos(), "PRE|A|4");
}

TEST_F(SalvarVendaTest, AFailedSaveStoresNothingAndARetryAsksAndInsertsAgain)
{
    // The lines are written after the order row, so this failure shows that a row already inserted
    // is undone as well.
    Db().Exec("CREATE TRIGGER falha BEFORE INSERT ON itens_vendas FOR EACH ROW"
              " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'itens recusados'");
    Pedido(2, 1, {"20", "30"});
    fDialogos.QueueAnswer(mrOk);
    EXPECT_EQ(Salvar(), TDesfechoSalvar::Falhou);
    EXPECT_EQ(Contar("vendas"), "0");
    EXPECT_EQ(Contar("entrega"), "0");
    const MessageRequest aviso = fDialogos.shownMessages.last();
    EXPECT_EQ(aviso.kind, DialogKind::Warning);
    EXPECT_TRUE(aviso.text.contains(QStringLiteral("itens recusados"))) << aviso.text.toStdString();
    // The fixed clock makes this the log of 15 May. In the last log check the literal is split
    // after \xE7, because the following "a" would be read as another hex digit of the escape.
    const QString log = Log();
    EXPECT_TRUE(log.contains(QStringLiteral("TfmdVendas.Salvo: "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("itens recusados")));
    // The log breaks the line where the text has its carriage return.
    EXPECT_TRUE(log.contains(QString::fromLatin1("recusados (1644)\r\nOpera\xE7\xE3o cancelada por motivos de seguran\xE7" "a\r\n")))
        << log.toStdString();
    // The failed save puts the flag, key and type back as they were. If the key or the type
    // stayed, the retry would not start as a new order.
    EXPECT_TRUE(Dados().NewVenda);
    EXPECT_EQ(Dados().IdVenda, 0);
    EXPECT_EQ(Dados().Tipo, "NOR");
    EXPECT_TRUE(fVenda->RegistroAlterado()) << "the form asks before it drops the order";

    Db().Exec("DROP TRIGGER falha");
    fDialogos.shownMessages.clear();
    fDialogos.QueueAnswer(mrOk);
    EXPECT_EQ(Salvar(), TDesfechoSalvar::Salvo);
    // The type was reset by the failure, so the question comes once more.
    EXPECT_EQ(Perguntas(Pergunta), 1);
    EXPECT_EQ(Pedidos(), "PRE|A|2");
    EXPECT_EQ(Contar("itens_vendas"), "2");
    EXPECT_EQ(Contar("entrega_itens"), "2");
}

// The station's session ends while a write of the save waits on a table the test holds locked:
// first among the order's lines, then among the delivery rows, after the order itself is written.
TEST_F(SalvarVendaTest, ALostConnectionFailsTheWholeSaveAndTheNextOneReconnects)
{
    // Holds the key of the order stored in the previous round, to prove that the next round
    // inserts a new one.
    qint64 anterior = 0;
    for (const char *tabela : {"itens_vendas", "entrega_itens"}) {
        SCOPED_TRACE(tabela);
        Pedido(2, 1, {"20", "30"});
        // Asked in each round, because the save after a killed session runs on a new one with
        // another id.
        const QString sessao = Conexao().ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
        // Ends the transaction left open by the reads so far; a table still in use by it would
        // keep LOCK TABLES waiting.
        Conexao().Rollback();
        Db().Exec(QStringLiteral("LOCK TABLES %1 WRITE").arg(QString::fromLatin1(tabela)));
        bool esperava = false;
        // Salvar blocks the main thread while it waits for the locked table, so the kill has to
        // come from another thread.
        std::thread matador([&] { esperava = Db().KillWhenWaiting(sessao); });
        fDialogos.shownMessages.clear();
        fDialogos.QueueAnswer(mrOk);
        const TDesfechoSalvar desfecho = Salvar();
        // Joined before esperava is read and Db() is used again, since the thread works with both.
        matador.join();
        // A session holding LOCK TABLES can reach only the tables it locked, so the counts below
        // need the unlock first.
        Db().Exec("UNLOCK TABLES");
        // Proves that the session was killed during a waiting write, and that the save did not
        // fail for some other reason.
        EXPECT_TRUE(esperava);
        EXPECT_EQ(desfecho, TDesfechoSalvar::Falhou);
        EXPECT_EQ(fDialogos.shownMessages.last().kind, DialogKind::Warning);
        EXPECT_EQ(Contar("vendas"), "0");
        EXPECT_EQ(Contar("entrega"), "0");
        EXPECT_TRUE(Dados().NewVenda);

        fDialogos.QueueAnswer(mrOk);
        // Saved on the same connection object, without the test opening it again.
        EXPECT_EQ(Salvar(), TDesfechoSalvar::Salvo);
        EXPECT_EQ(Pedidos(), "PRE|A|2");
        EXPECT_EQ(Contar("entrega_itens"), "2");
        // In the first round this only says the key is not 0; in the second it must differ from
        // the first order's key.
        EXPECT_NE(Dados().IdVenda, anterior);
        anterior = Dados().IdVenda;
        Db().Exec("DELETE FROM entrega_itens");
        Db().Exec("DELETE FROM entrega");
        Db().Exec("DELETE FROM itens_vendas");
        Db().Exec("DELETE FROM vendas");
    }
}

TEST_F(SalvarVendaTest, AFailedDeliveryKeepsThePreSaleWithoutHalfADelivery)
{
    // Rejects the delivery's lines only, after the order and its own lines have gone through.
    Db().Exec("CREATE TRIGGER falha BEFORE INSERT ON entrega_itens FOR EACH ROW"
              " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'entrega recusada'");
    Pedido(2, 1, {"20", "30"});
    fDialogos.QueueAnswer(mrOk);
    // A delivery refused by the database does not fail the save, unlike the lost connection of the
    // test before: the pre-sale stays and the operator gets a notice.
    EXPECT_EQ(Salvar(), TDesfechoSalvar::Salvo);
    EXPECT_EQ(Pedidos(), "PRE|A|2");
    EXPECT_EQ(Contar("itens_vendas"), "2");
    // The delivery header goes together with its rejected lines, so no empty delivery is left
    // behind.
    EXPECT_EQ(Contar("entrega"), "0");
    EXPECT_EQ(Contar("entrega_itens"), "0");
    const QString texto = fDialogos.shownMessages.last().text;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível gerar a entrega.\r"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("entrega recusada")));
}

TEST_F(SalvarVendaTest, TwoStationsOnOneQuoteTheSecondIsRefused)
{
    Pedido(2, 1, {"20", "30"});
    fDialogos.QueueAnswer(mrYes);
    ASSERT_EQ(Salvar(), TDesfechoSalvar::Salvo);
    const qint64 id = Dados().IdVenda;

    // The second station needs its own connection, because both would otherwise share one
    // transaction.
    fOutra = std::make_unique<TFDConnection>();
    FillParams(*fOutra);
    fOutra->Open();
    TVenda b(fOutra.get(), fSessao, TModoVenda::Pedidos);
    // Both stations load the quote before either saves, so they start from the same version of it.
    ASSERT_TRUE(b.SelectVenda(id, false));
    ASSERT_TRUE(fVenda->SelectVenda(id, false));
    // Ends the transactions opened by reading, so neither station holds a snapshot or lock when
    // the saves begin.
    fOutra->Rollback();
    Conexao().Rollback();

    fVenda->SetPerDesconto(Moeda("5"), true);
    EXPECT_EQ(Salvar(), TDesfechoSalvar::Salvo);
    // Station b changes another field than the first one did. The save is refused all the same,
    // because the check concerns the whole sale and not single fields.
    Arranjo(b).Frete = Moeda("12");
    fDialogos.shownMessages.clear();
    EXPECT_EQ(Salvar(b, *fOutra).Salvar(), TDesfechoSalvar::Alterada);
    EXPECT_EQ(fDialogos.Textos(), QStringList{"Esta venda foi alterada em outro computador, portanto, operação será cancelada."});
    // The first station's discount of 5 is stored, and the freight of 12 is not.
    EXPECT_EQ(Db().Value("SELECT CONCAT(pDesconto, '|', frete) FROM vendas"), "5.0000|0.0000");
    EXPECT_FALSE(fOutra->InTransaction());

    // The version taken after A's save serves its next one.
    Dados().Obs = QStringLiteral("segunda");
    // The first station saves again without loading the sale anew, so its own earlier save must
    // not look like a change from outside.
    EXPECT_EQ(Salvar(), TDesfechoSalvar::Salvo);
    EXPECT_EQ(Db().Value("SELECT obs FROM vendas"), "segunda");
}

}  // namespace

namespace {

// A form opened to finalise (no screen of the station opens it so) asks first (the finalisation
// itself runs on the demo shop, fmdVendasFinalizarTest).
TEST_F(SalvarVendaTest, OutsideOrderModeTheOperatorIsAskedWhetherToFinalise)
{
    Pedido(2, 1, {"20"});
    // One save object serves all the steps below, so settings made on it, such as PV and
    // Pagamento, stay in force.
    TSalvarVenda s = Salvar(*fVenda, Conexao());
    s.PV = false;
    fDialogos.QueueAnswer(mrCancel);
    EXPECT_FALSE(s.Salvo());
    EXPECT_EQ(fDialogos.shownMessages.last().text, QStringLiteral("Deseja concluir a venda?"));
    // Yes: the plan writes the entry off at once, so the entry is paid first; not paid, nothing.
    QList<Currency> devidos;
    // Receives the amount due and answers whether it was paid. Returning false stops the
    // finalisation.
    s.Pagamento = [&](Currency devido) {
        devidos << devido;
        return false;
    };
    Dados().Frete = Moeda("2.50");
    fDialogos.QueueAnswer(mrYes);
    EXPECT_EQ(s.Salvar(), TDesfechoSalvar::Recusado);
    // The amount asked for includes the freight: 20,00 + 2,50 = 22,50.
    EXPECT_EQ(devidos, QList<Currency>{Moeda("22.50")});
    EXPECT_EQ(Contar("vendas"), "0");
    Dados().Frete = Currency();
    fDialogos.QueueAnswer(mrNo);   // stored as an open order
    fDialogos.QueueAnswer(mrYes);  // "Orçamento"
    // Two questions are answered in turn: no to finalising, then the type. The order is stored as
    // an open quote.
    EXPECT_TRUE(s.Salvo());
    EXPECT_EQ(Pedidos(), "NOR|A|2");

    SetConfig(QStringLiteral("vendas"), QStringLiteral("BloquearFinalizacaoPedidos"), QStringLiteral("True"), true, Conexao());
    fDialogos.shownMessages.clear();
    // With this setting the question about finalising is left out. The order is already stored, so
    // its type is not asked either and the save runs silently.
    EXPECT_TRUE(s.Salvo());
    EXPECT_TRUE(fDialogos.shownMessages.isEmpty());
}

}  // namespace

namespace {

// Without the screen's boxes a save takes the cautious answer of every question and shows nothing:
// a new order is not typed, a form opened to finalise neither finalises nor stores, a release
// without its password box releases nothing.
TEST_F(SalvarVendaTest, WithoutTheScreensBoxesNothingIsStoredAndNothingShows)
{
    // A password is set, so the third case is refused for want of its box and not for want of a
    // password.
    GravarSenhaLiberacao(Conexao(), TTipoSenha::Cliente, QStringLiteral("1357"), true);
    struct Caso {
        const char *regra;
        qint32 cliente;
        bool pv;
        int tipo;  // the answer to the type question when it has its box; mrNone: unset
    };
    for (const Caso &c : {
             Caso{"a new order is not typed", 2, true, mrNone},
             Caso{"a form opened to finalise is not asked", 2, false, mrNone},
             Caso{"an overdue customer is not released", 4, true, mrOk},
         }) {
        SCOPED_TRACE(c.regra);
        // Plan 3 has no entry written off at once, so the credit check applies to the overdue
        // customer 4.
        Pedido(c.cliente, 3, {"20"});
        // Built directly, because the Salvar helper would connect all the boxes.
        TSalvarVenda s(*fVenda, Conexao(), Liberacao(), TControleCaixa::GetInstance(&Conexao()));
        s.Caption = Caption;
        s.PV = c.pv;
        // The third case needs this answer to get past the type question and reach the release.
        // The lambda refers to c, which outlives s within the loop.
        if (c.tipo != mrNone) s.EscolherTipo = [&](const TPerguntaBotoes &) { return c.tipo; };
        fDialogos.shownMessages.clear();
        fDialogos.shownInputs.clear();
        EXPECT_EQ(s.Salvar(), TDesfechoSalvar::Recusado);
        // A refusal without boxes leaves no message, so the caller learns of it only from the
        // returned outcome.
        EXPECT_TRUE(fDialogos.shownMessages.isEmpty());
        EXPECT_TRUE(fDialogos.shownInputs.isEmpty());
        EXPECT_EQ(Contar("vendas"), "0");
    }
}

}  // namespace
