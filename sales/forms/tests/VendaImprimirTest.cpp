/*
 * Prints a sale in its several forms (receipt, tickets, promissory note, exchange coupon and card
 * vouchers) and compares the recorded lines with the expected text. The fixture fixes what the
 * paper depends on: the clock, the session, the company, the printer model and a sale with a set
 * number and date. Message boxes take their answers from a queue, while the reprint prompts are
 * real dialogs pressed by a timer, so both must be prepared before the call that raises them. Much
 * of this is shared by the whole process, and TearDown puts it back.
 */
#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "foundation/ConfigIni.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/Clock.h"
#include "platform/os/Pause.h"
#include "platform/print/Spooler.h"
#include "platform/values/Exception.h"
#include "printers/MiniImpressoraTeste.h"
#include "sales/Tef.h"
#include "sales/Venda.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/Sucesso.h"
#include "test_support/TestDatabase.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

// Presses, on each reprint prompt that comes up in turn, the next of the buttons named.
void Responder(QStringList botoes)
{
    // The timer fires inside the event loop of the modal prompt, while the printing call is still
    // waiting for it. It has no parent and deletes itself after the last button.
    auto *timer = new QTimer;
    timer->setInterval(5);
    // The lambda is mutable because it uses up its own copy of the button list, one name for each
    // prompt.
    QObject::connect(timer, &QTimer::timeout, [timer, botoes]() mutable {
        QWidget *modal = QApplication::activeModalWidget();
        // A prompt answered already may still be closing; a new one has no mark.
        if (!modal || !modal->isVisible() || modal->property("respondido").toBool()) return;
        // Marked before the click, so that a tick arriving while the click is being handled does
        // not press the same prompt twice.
        modal->setProperty("respondido", true);
        modal->findChild<QPushButton *>(botoes.takeFirst())->click();
        if (botoes.isEmpty()) {
            timer->stop();
            // Deleted later and not at once, since this code runs inside the timer's own signal.
            timer->deleteLater();
        }
    });
    timer->start();
}

// The text must be a valid number with a point for decimals, such as "2.50", because the parse
// result is dereferenced unchecked.
Currency Money(const char *t) { return *Currency::parse(QString::fromLatin1(t), QLatin1Char('.')); }

// A card-payment provider whose vouchers fail as often as asked.
class TTefTeste : public TTef {
public:
    QStringList Comprovante(const QString &NumeroControle) override
    {
        // Noted before the failure is thrown, so Pedidos counts failed requests as well.
        Pedidos << NumeroControle;
        if (Falhas > 0) {
            // Counts down to success: with Falhas at 2, the first two requests throw and the third
            // returns the voucher.
            --Falhas;
            throw Exception(QStringLiteral("impressora desligada"));
        }
        return {QStringLiteral("COMPROVANTE"), QString(), QStringLiteral("VISA 1234")};
    }
    bool PodeReimprimir() override { return Reimprimir; }
    bool PodeCancelar(int) override { return Cancelar; }
    void FinalizarOperacao() override { ++Finalizadas; }
    int Falhas = 0;
    bool Reimprimir = true;
    bool Cancelar = true;
    int Finalizadas = 0;
    QStringList Pedidos;
};

// Sale 77 of 15/05/2024 10:31 by seller 10 to customer 2 on register 1, operator 7 "Ana"; the
// receipt printer an ESC/POS one (model 1) that records.
class VendaImprimirTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so it has to be asked about
        // here before the database is used.
        if (HasFatalFailure()) return;
        // The home is changed before the old settings object is dropped; Modelo then makes
        // GetInstance build a new one with the temporary folder in place.
        setenv("NERP_HOME", QFile::encodeName(fHome.path()).constData(), 1);
        TConfigIni::DeleteInstance();
        Modelo(1);
        fGravacao = GravarMiniImpressora();
        SetDialogService(&fDialogos);
        // The hook captures this fixture and would outlive it, hence the empty hook set in
        // TearDown.
        Pause::SetHook([this](int ms) { fPausas << ms; });
        // Seconds are included because the receipt and the tickets print 10:31:07.
        Clock::SetFixed(QDateTime(QDate(2024, 5, 15), QTime(10, 31, 7)));
        SessaoPrograma().IdCaixa = 1;
        SessaoPrograma().IdOperador = 7;
        SessaoPrograma().NomeOperador = QStringLiteral("Ana");
        TEmpresa &empresa = SessaoPrograma().Empresa;
        // Starts from a blank company, so nothing set elsewhere in the process can show up on the
        // paper.
        empresa = TEmpresa();
        empresa.RazaoSocial = QStringLiteral("Casa Nuvora Materiais Ltda");
        empresa.CNPJ = QStringLiteral("11.222.333/0001-81");
        empresa.Tel = QStringLiteral("1133224455");
        empresa.Cidade = QStringLiteral("São Paulo");
        empresa.UF = QStringLiteral("SP");
        Db().Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, cel, tel, logradouro, numero, bairro, "
                                 "complemento, codCidade, cep) VALUES "
                                 "(2, '%1', '52998224725', '19991234567', '1932514477', 'Rua Coronel Quirino', '455', 'Cambuí', "
                                 "'ap 3', '3509502', '13015000'), (10, 'Carlos Vendedor', '', '', '', '', '', '', '', NULL, '')")
                      .arg(QStringLiteral("Marina Aparecida de Souza Albuquerque Vasconcelos Figueiredo")));
        Db().Exec(QStringLiteral("INSERT INTO cidades (codCidade, cidade, uf) VALUES ('3509502', 'Campinas', 'SP')"));
        // Created after the rows and the session are ready, since the customer and the seller set
        // next refer to those rows.
        fVenda = std::make_unique<TVenda>(&Conexao(), SessaoPrograma(), TModoVenda::VendaBalcao);
        fVenda->NewVenda();
        fVenda->SetCliente(2);
        fVenda->SetVendedor(10);
        fVenda->SetTEF(&fTef);
        // Number, date and time are written straight into the sale's data, so it can be printed as
        // number 77 without being saved first.
        TVendaDto &d = Arranjo(*fVenda);
        d.IdVenda = 77;
        d.DtVenda = TDateTime::fromDate(QDate(2024, 5, 15));
        d.HrVenda = TDateTime::fromTime(QTime(10, 31, 7));
    }
    void TearDown() override
    {
        // The sale goes first because it holds a pointer to fTef and was built on the connection
        // and the session.
        fVenda.reset();
        PararGravacaoMiniImpressora();
        Pause::SetHook({});
        SetDialogService(nullptr);
        Clock::Reset();
        SessaoPrograma().IdCaixa = 0;
        SessaoPrograma().IdOperador = 0;
        SessaoPrograma().NomeOperador.clear();
        SessaoPrograma().Empresa = TEmpresa();
        // Drops the settings with this test's printer model, so the next user of the singleton
        // builds its own.
        TConfigIni::DeleteInstance();
        unsetenv("NERP_HOME");
        DbTest::TearDown();
    }

    static void Modelo(int modelo) { TConfigIni::GetInstance().MiniImpressora().SetFabricante(modelo); }
    // Adds an item whose id follows from the items already there: the first is 1000, the second
    // 1001, which is why the receipt shows "1000-". The ASSERT needs a function that returns void,
    // and its failure leaves this helper, not the test.
    void Linha(const QString &nome, const char *valUn, const char *qtde, const char *cancelado = "N")
    {
        auto item = std::make_unique<TItemVendaDto>();
        item->IdProduto = 1000 + fVenda->GetDados()->Itens.Count();
        item->Nome = nome;
        item->ValUn = Money(valUn);
        item->Qtde = Money(qtde);
        item->Cancelado = QLatin1String(cancelado);
        ASSERT_TRUE(Sucesso(fVenda->AddItem(std::move(item))));
    }
    // The fixture owns the payment and returns a reference to it. The reference stays good when
    // more are added, because the vector moves the pointers and not the objects. The due date is
    // 15/06/2024 unless the test changes it.
    TFormaPgtoDto &Pagamento(TTipoFormaPgto tipo, TTipoNFCe meio, const char *descricao, const char *valor)
    {
        auto p = std::make_unique<TFormaPgtoDto>();
        p->Tipo = tipo;
        p->fTipoNFCe = meio;
        p->Descricao = QString::fromUtf8(descricao);
        p->Valor = Money(valor);
        p->SetVencimento(TDateTime::fromDate(QDate(2024, 6, 15)));
        fPagamentos.push_back(std::move(p));
        return *fPagamentos.back();
    }
    // Passes on pointers to the fixture's payments, so a test can look at the same objects after
    // the sale has worked with them.
    void Pagar(std::initializer_list<TFormaPgtoDto *> pagamentos)
    {
        TListaFormaPgto lista;
        for (TFormaPgtoDto *p : pagamentos) lista.Add(p);
        fVenda->SetPagamento(&lista);
    }
    // Gives the texts of print number i, or an empty list if there was no such print, so a missing
    // print fails a comparison and does not index out of range.
    QStringList Impresso(int i = 0) const
    {
        QStringList textos;
        if (i < fGravacao->Impressoes.size())
            for (const TLinhaGravada &l : fGravacao->Impressoes[i]) textos << l.Texto;
        return textos;
    }

    QTemporaryDir fHome;
    std::shared_ptr<TGravacaoMiniImpressora> fGravacao;
    ScriptedDialogs fDialogos;
    QList<int> fPausas;
    TTefTeste fTef;
    std::vector<std::unique_ptr<TFormaPgtoDto>> fPagamentos;
    // Declared last and so destroyed first, before the payments and the card provider it points
    // to.
    std::unique_ptr<TVenda> fVenda;
};

TEST_F(VendaImprimirTest, TheReceiptWrapsLongTextsAndPrintsTheSameTwiceLeavingThePayments)
{
    const QString item = QStringLiteral("Parafuso sextavado inox com porca e arruela lisa M8 x 40 mm.");
    Linha(item, "2.50", "4");
    // A cancelled item of 1,00 must leave no trace: the expected receipt has one item and a total
    // of 10,00.
    Linha(QStringLiteral("Cancelado"), "1", "1", "S");
    TFormaPgtoDto &dinheiro = Pagamento(TTipoFormaPgto::Entrada, TTipoNFCe::Dinheiro, "Dinheiro", "20");
    Pagar({&dinheiro});
    // Four at 2,50 make 10,00, so 20,00 in cash leaves 10,00 of change.
    ASSERT_EQ(fVenda->GetTroco(), Money("10"));
    fVenda->Imprimir();
    fVenda->Imprimir();
    ASSERT_EQ(fGravacao->Impressoes.size(), 2);
    EXPECT_EQ(Impresso(0), Impresso(1));
    // The payment holds 10, the 20 handed over less the change, although the receipt shows 20,00.
    // Printing must leave it so, or the second copy would differ from the first.
    EXPECT_EQ(dinheiro.Valor, Money("10"));
    // The paper is 48 columns wide, which sets the length of the rules and the point where long
    // texts break.
    const QStringList esperado = {
        QString(),  // the logo
        QStringLiteral("Casa Nuvora Materiais Ltda"),
        QStringLiteral("CNPJ: 11222333000181            FONE: 1133224455"),
        QStringLiteral(" ") + QString(48, QLatin1Char('#')),
        QStringLiteral("PEDIDO"),
        QString(48, QLatin1Char('#')),
        QStringLiteral("venda: 0000077               15/05/2024 10:31:07"),
        QStringLiteral("Não é Válido como cupom fiscal"),
        QString(),
        QStringLiteral("VENDEDOR: Carlos Vendedor"),
        QStringLiteral(" "),
        // 60 characters: broken at the blank before the word that does not fit, then 10 blanks.
        QStringLiteral("CLIENTE:  Marina Aparecida de Souza Albuquerque"),
        QStringLiteral("          Vasconcelos Figueiredo"),
        QStringLiteral("CPF:      52998224725"),
        QStringLiteral("FONES:    19991234567 / 1932514477"),
        QStringLiteral("RUA: Rua Coronel Quirino, 455, Cambuí, ap 3,"),
        QStringLiteral("          Campinas-SP CEP: 13015000"),
        QString(),
        QStringLiteral("ITENS"),
        QStringLiteral("ITEM PRODUTO"),
        QStringLiteral("        QTDE   VAL.UN    ACRE.   DESC.  SUBTOTAL"),
        QString(48, QLatin1Char('=')),
        // 70 characters: no word cut, the rest after 5 blanks.
        QStringLiteral("0001 1000-Parafuso sextavado inox com porca e"),
        QStringLiteral("     arruela lisa M8 x 40 mm."),
        QStringLiteral("       4,00     2,500     0,00    0,00     10,00"),
        QString(48, QLatin1Char('-')),
        QStringLiteral("                        +ACRESCIMO:      R$ 0,00"),
        QStringLiteral("                        -DESCONTO:       R$ 0,00"),
        QStringLiteral("                        =TOTAL:         R$ 10,00"),
        QStringLiteral("                          Dinheiro:     R$ 20,00"),
        QStringLiteral("                        TROCO:          R$ 10,00"),
        QString(48, QLatin1Char('#')),
        QStringLiteral("Caixa: 1"),
        QStringLiteral("Operador: 7 Ana"),
        QString(),
        QStringLiteral("Não é Válido como cupom fiscal"),
        QStringLiteral("Volte Sempre!!!"),
    };
    // Joined into one text so that a failure shows the two receipts whole, with the differing
    // lines in context.
    EXPECT_EQ(Impresso(0).join(QLatin1Char('\n')).toStdString(), esperado.join(QLatin1Char('\n')).toStdString());
}

TEST_F(VendaImprimirTest, TicketsPerWholeUnitAndAReceiptWithoutPaymentsIsRefused)
{
    // A quantity of 2.5 gives two tickets and the 0.5 below gives none, so two equal prints for
    // the water are expected.
    Linha(QStringLiteral("Água"), "3", "2.5");
    Linha(QStringLiteral("Gelo"), "3", "0.5");
    // This OK is used up by the error message of the Imprimir further down; the tickets raise no
    // message, as the count of one at the end shows.
    fDialogos.QueueAnswer(mrOk);
    fVenda->ImprimirPreVenda();
    ASSERT_EQ(fGravacao->Impressoes.size(), 2);
    EXPECT_EQ(Impresso(0), Impresso(1));
    EXPECT_EQ(Impresso(0),
              (QStringList{QStringLiteral("VALE"), QStringLiteral("                             15/05/2024 10:31:07"),
                           QString(48, QLatin1Char('#')), QStringLiteral("1000-Água")}));

    fVenda->Imprimir();  // no payment held, loaded or in a plan
    EXPECT_EQ(fGravacao->Impressoes.size(), 2);
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    EXPECT_EQ(fDialogos.shownMessages[0].text, QStringLiteral("Erro ao imprimir venda, por favor verifique a impressora"));
}

TEST_F(VendaImprimirTest, ThePromissoryNoteTakesTheInstalmentsInCashStoreCreditOrOther)
{
    // The 300 are covered by 50 down, 150 in store credit and 100 by card. Of these the note takes
    // just the 150: the first is no instalment and the last is a card.
    Linha(QStringLiteral("Geladeira"), "300", "1");
    TFormaPgtoDto &entrada = Pagamento(TTipoFormaPgto::Entrada, TTipoNFCe::Dinheiro, "Dinheiro", "50");
    TFormaPgtoDto &loja = Pagamento(TTipoFormaPgto::Parcela, TTipoNFCe::CreditoLoja, "Crediário", "150");
    TFormaPgtoDto &cartao = Pagamento(TTipoFormaPgto::Parcela, TTipoNFCe::CartaoCredito, "Cartão", "100");
    // Replaces the default due date, so that the note's 20 de Julho can only come from this
    // instalment.
    loja.SetVencimento(TDateTime::fromDate(QDate(2024, 7, 20)));
    Pagar({&entrada, &loja, &cartao});
    fDialogos.QueueAnswer(mrOk);
    fVenda->ImprimirPromissoria();
    ASSERT_EQ(fGravacao->Impressoes.size(), 1);
    const QStringList linhas = Impresso();
    EXPECT_EQ(linhas[2], QStringLiteral("NOTA PROMISSORIA"));
    EXPECT_EQ(linhas[5], QStringLiteral("N: 0000077        VENCIMENTO 20 de Julho de 2024"));
    EXPECT_EQ(linhas[6], QStringLiteral("                                    VALOR 150,00"));
    EXPECT_TRUE(linhas.join(QLatin1Char(' ')).contains(QStringLiteral("Cento e Cinquenta Reais")));
    // The company's CNPJ without its mask.
    EXPECT_TRUE(linhas.join(QLatin1Char(' ')).contains(QStringLiteral("CPF/CNPJ: 11222333000181 OU A SUA ORDEM"))) << linhas.join('\n').toStdString();
    // The place for the signature carries the day of the sale, in words, and not the due date.
    EXPECT_TRUE(linhas.contains(QStringLiteral("     15 de Maio de 2024 ________________________")));

    // Card instalments only: no note.
    TVenda cartoes(&Conexao(), SessaoPrograma(), TModoVenda::VendaBalcao);
    cartoes.NewVenda();
    cartoes.SetCliente(2);
    auto item = std::make_unique<TItemVendaDto>();
    item->ValUn = Money("100");
    item->Qtde = Money("1");
    ASSERT_TRUE(Sucesso(cartoes.AddItem(std::move(item))));
    TListaFormaPgto soCartao;
    // The card payment has already been through the first sale, so its value is set again to match
    // the 100 of this one.
    cartao.Valor = Money("100");
    soCartao.Add(&cartao);
    cartoes.SetPagamento(&soCartao);
    cartoes.ImprimirPromissoria();
    // Still the one note from before: a sale paid by card alone adds no print.
    EXPECT_EQ(fGravacao->Impressoes.size(), 1);
}

TEST_F(VendaImprimirTest, TheExchangeCouponByModel)
{
    // Thirty days from 15/05/2024 is 14/06/2024, as May has 31 days; that is the deadline expected
    // on the coupon.
    Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('TROCA', 'QTDEDIAS', '30')"));
    fVenda->ImprimirTroca();
    ASSERT_EQ(fGravacao->Impressoes.size(), 1);
    // Refers into the recording itself, so it is read before anything else is printed, which could
    // move the lists.
    const QList<TLinhaGravada> &linhas = fGravacao->Impressoes[0];
    QStringList textos;
    for (const TLinhaGravada &l : linhas) textos << l.Texto;
    EXPECT_EQ(textos[5], QStringLiteral("CUPOM DE TROCA"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Venda: 0000077                        15/05/2024")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Prazo máximo para a troca:            14/06/2024")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Caixa: 1                         Operador: 7 Ana")));
    // Starts false so that a coupon with no barcode line fails. The code must carry the bare
    // number 77, without the zeros of the printed "0000077".
    bool barras = false;
    for (const TLinhaGravada &l : linhas)
        if (l.Tipo == TLinhaGravada::TTipo::CodigoBarras) barras = l.Texto == QStringLiteral("77") && l.CodigoBarras == TCodigoBarras::code128;
    EXPECT_TRUE(barras);

    // With these models the coupon is not recorded at all, and the count stays at the one print
    // made with model 1.
    for (const int modelo : {0, 3, 9, 10}) {
        Modelo(modelo);
        fVenda->ImprimirTroca();
    }
    EXPECT_EQ(fGravacao->Impressoes.size(), 1);

    Modelo(2);
    const QString pdf = fHome.filePath(QStringLiteral("troca.pdf"));
    // Model 2 prints through a named printer, here one that writes to a file. The name must match
    // the one put in the settings below, and it is withdrawn as soon as the coupon is out.
    RegisterFilePrinter(QStringLiteral("PDF Troca"), pdf);
    TConfigIni::GetInstance().MiniImpressora().SetImpressora(QStringLiteral("PDF Troca"));
    fVenda->ImprimirTroca();
    UnregisterFilePrinter(QStringLiteral("PDF Troca"));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(fDialogos.shownMessages.size(), 0);
}

TEST_F(VendaImprimirTest, TheCardVouchers)
{
    TReturnBoolean r = fVenda->ImprimirTEF(QStringLiteral("123"));
    EXPECT_TRUE(r.Value);
    EXPECT_FALSE(r.HasError);
    // The empty line of the voucher reaches the printer as a single blank, so it still takes up a
    // line.
    EXPECT_EQ(Impresso(), (QStringList{QStringLiteral("COMPROVANTE"), QStringLiteral(" "), QStringLiteral("VISA 1234")}));
    EXPECT_EQ(fTef.Pedidos, QStringList{QStringLiteral("123")});

    // A voucher that fails asks once; No goes on as printed, Yes leaves the failure.
    for (const bool sim : {false, true}) {
        fTef.Falhas = 1;
        fDialogos.QueueAnswer(mrOk);  // "Erro de Conexão com a Impressora."
        // Set up before ImprimirTEF, which waits in the prompt. No ends with Value true and no
        // error, Yes with Value false and HasError set.
        Responder({sim ? QStringLiteral("btnSim") : QStringLiteral("btnNao")});
        r = fVenda->ImprimirTEF(QStringLiteral("124"));
        EXPECT_EQ(r.Value, !sim);
        EXPECT_EQ(r.HasError, sim);
    }
    EXPECT_EQ(fDialogos.shownMessages.last().text, QStringLiteral("Erro de Conexão com a Impressora."));
    EXPECT_EQ(fDialogos.shownMessages.last().caption.left(3), QStringLiteral("TEF"));

    // Reprint: Yes prints again until it works.
    fTef.Falhas = 2;
    // Two failures mean two messages to confirm and two prompts answered Yes; the third request
    // works, so exactly one more print is recorded.
    fDialogos.QueueAnswer(mrOk);
    fDialogos.QueueAnswer(mrOk);
    const int impressoes = fGravacao->Impressoes.size();
    Responder({QStringLiteral("btnSim"), QStringLiteral("btnSim")});
    fVenda->ReimprimirTEF();
    EXPECT_EQ(fGravacao->Impressoes.size(), impressoes + 1);
    EXPECT_EQ(fTef.Falhas, 0);

    // Cancel: a failed voucher, No, and the operation is finished.
    fTef.Falhas = 1;
    fDialogos.QueueAnswer(mrOk);
    Responder({QStringLiteral("btnNao")});
    fVenda->CancelarTEF();
    EXPECT_EQ(fTef.Finalizadas, 1);
    // When the provider does not allow a cancellation, FinalizarOperacao is not reached and the
    // count stays at 1.
    fTef.Cancelar = false;
    fVenda->CancelarTEF();
    EXPECT_EQ(fTef.Finalizadas, 1);
}

TEST_F(VendaImprimirTest, NoReceiptPrinterPrintsAndShowsNothing)
{
    Modelo(3);
    Linha(QStringLiteral("Água"), "3", "2");
    TFormaPgtoDto &p = Pagamento(TTipoFormaPgto::Parcela, TTipoNFCe::Dinheiro, "Dinheiro", "6");
    Pagar({&p});
    // Any voucher request would now throw and bring up a message. The empty Pedidos at the end
    // shows that the provider is not even asked.
    fTef.Falhas = 5;
    fVenda->Imprimir();
    fVenda->ImprimirPreVenda();
    fVenda->ImprimirPromissoria();
    fVenda->ImprimirTroca();
    const TReturnBoolean r = fVenda->ImprimirTEF(QString());
    // Without a receipt printer the voucher call still reports success, so the caller does not see
    // a missing printer as a failure.
    EXPECT_TRUE(r.Value);
    EXPECT_FALSE(r.HasError);
    fVenda->ReimprimirTEF();
    EXPECT_EQ(fGravacao->Impressoes.size(), 0);
    EXPECT_EQ(fDialogos.shownMessages.size(), 0);
    EXPECT_EQ(fTef.Pedidos.size(), 0);
}

}  // namespace
