/*
 * Runs the sale's print functions on a test database and checks what the user would see. Functions
 * that open a modal dialog don't return until it closes, so the tests queue a zero-delay timer
 * first and inspect the dialog from there. Reports are read through a preview handler that
 * collects the texts of the prepared pages. The fixture holds one sale object on its own data
 * module's connection, while the tests insert rows through Db(). Substitutes and preview handlers
 * are set through free functions that TearDown doesn't touch, so each test puts back what it
 * replaced.
 */
#include "data/VendaDto.h"
#include "foundation/ConfigIni.h"
#include "foundation/DM1.h"
#include "foundation/Sessao.h"
#include "platform/dialogs/DialogService.h"
#include "platform/print/ReportPreview.h"
#include "platform/ui/tests/Controle.h"
#include "reports/forms/rptGanhoPorVenda.h"
#include "reports/forms/rptNotaPromissoria.h"
#include "reports/forms/rptVenda.h"
#include "sale_screens/ImpressaoVenda.h"
#include "sales/Venda.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/TestDatabase.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// The seam without a substitute opens the real dialogs over the owner on the sale object's
// order, and frees them when they close.
class ImpressaoVendaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in DbTest::SetUp only returns from that function, so it has to be asked
        // for here before going on.
        if (HasFatalFailure()) return;
        // The environment is set before the old configuration instance is dropped, so whatever
        // creates the next one already runs with the temporary home.
        qputenv("NERP_HOME", fHome.path().toUtf8());
        TConfigIni::DeleteInstance();
        fDM = std::make_unique<TDM1>();
        FillParams(fDM->FDConnection);
        fDM->FDConnection.Open();
        fVenda = std::make_unique<TVenda>(&fDM->FDConnection, SessaoPrograma(), TModoVenda::Pedidos);
        // The id and type are set straight in the sale's data, without a row in vendas. The first
        // test expects the title "Pré-Venda" for type PRE.
        Arranjo(*fVenda).IdVenda = 77;
        Arranjo(*fVenda).Tipo = QStringLiteral("PRE");
    }
    void TearDown() override
    {
        // The sale was given a pointer to fDM's connection, so it must go before the data module
        // does.
        fVenda.reset();
        fDM.reset();
        TConfigIni::DeleteInstance();
        qunsetenv("NERP_HOME");
        DbTest::TearDown();
    }
    // Notes taken while the dialog is open, since it no longer exists when Abrir returns. The
    // defaults stay when no dialog was found, and the caller's comparisons then fail.
    struct TVisto {
        QString classe, titulo;
        const TVendaDto *venda = nullptr;
        QWidget *dono = nullptr;
    };
    // Opens one of the seam's dialogs, notes what is shown and closes it with "Cancelar".
    TVisto Abrir(void (*imprimir)(TVenda &, QWidget *))
    {
        TVisto visto;
        // QPointer turns null when the dialog is destroyed, which is how the release is checked
        // after the call. It is also null if no dialog was ever found, and then the empty class
        // name gives that away.
        QPointer<TrptVenda> dialogo;
        // The timer fires in the dialog's own event loop, inside imprimir below, so the locals
        // captured by reference are still alive.
        QTimer::singleShot(0, [&] {
            // The delivery receipt passes this cast too because it derives from TrptVenda; the
            // class name noted below comes from the meta object and tells the two apart.
            dialogo = qobject_cast<TrptVenda *>(QApplication::activeModalWidget());
            if (!dialogo) return;
            visto = {QString::fromLatin1(dialogo->metaObject()->className()), dialogo->windowTitle(), &dialogo->Venda(),
                     dialogo->parentWidget()};
            Controle<QPushButton>(dialogo, "BtnCancel")->click();
        });
        imprimir(*fVenda, &fDono);
        EXPECT_TRUE(dialogo.isNull()) << "the dialog is freed when it closes";
        return visto;
    }

    QTemporaryDir fHome;
    std::unique_ptr<TDM1> fDM;
    std::unique_ptr<TVenda> fVenda;
    QWidget fDono;
};
}  // namespace

TEST_F(ImpressaoVendaTest, OpensTheOrdersPrintDialogAndItsDeliveryReceipt)
{
    const TVisto venda = Abrir(ImprimirVenda);
    EXPECT_EQ(venda.classe, "TrptVenda");
    EXPECT_EQ(venda.titulo, "Pré-Venda");
    // Addresses are compared: the dialog must work on the sale's own data object, not on a copy
    // with equal values.
    EXPECT_EQ(venda.venda, fVenda->GetDados());
    EXPECT_EQ(venda.dono, &fDono);

    const TVisto entrega = Abrir(ImprimirComprovanteEntrega);
    EXPECT_EQ(entrega.classe, "TrptComprovanteEntrega");
    EXPECT_EQ(entrega.titulo, "Comprovante de Entrega");
    EXPECT_EQ(entrega.venda, fVenda->GetDados());

    // A substitute stands in for its own dialog only.
    QList<qint64> impressoes;
    // The lambda refers to the local list, so the substitute has to be removed before the test
    // ends.
    SubstituirComprovanteEntrega([&](TVenda &v, QWidget *) { impressoes << v.GetDados()->IdVenda; });
    ImprimirComprovanteEntrega(*fVenda, &fDono);
    EXPECT_EQ(impressoes, QList<qint64>({77}));
    EXPECT_EQ(Abrir(ImprimirVenda).classe, "TrptVenda");
    SubstituirComprovanteEntrega({});
}

TEST_F(ImpressaoVendaTest, MCPreviewsTheOrdersProfitAndReleasesTheReport)
{
    // Order 77: one line of 2 x 50,00 that cost 60,00, tax 10 %.
    Db().Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpVendedor) VALUES (10, 'Ana Vendas', 'S')");
    Db().Exec("INSERT INTO produtos (idProduto, nome, pImpVenda) VALUES (1, 'Martelo', 10)");
    Db().Exec("INSERT INTO vendas (idVenda, dtVenda, hrVenda, status, idVendedor, vTotal, comissao) VALUES"
              " (77, '2024-03-10', '09:00:00', 'A', 10, 100, 0)");
    // vAquisicao is per unit: 2 x 30 gives the cost of 60,00, and the product's pImpVenda of 10
    // takes 10,00 from the total of 100,00.
    Db().Exec("INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, qtde, valUn, vAcrescimo, vDesconto, vAquisicao,"
              " vComissao3, vTotal, pComissaoGrupoProdutos, pComissaoTabelaPreco, cancelado, tipo) VALUES"
              " (1, 77, 1, 1, 2, 50, 0, 0, 30, 0, 100, 0, 0, 'N', '')");
    // Looks through every widget of the application, so the report form is found whether or not it
    // is visible or has a parent.
    const auto aberto = [] {
        for (QWidget *w : QApplication::allWidgets())
            if (qobject_cast<TrptGanhoPorVenda *>(w)) return true;
        return false;
    };
    QStringList textos;
    bool abertoNaPrevia = false;
    // The previous handler is kept to be restored later. The new one also notes whether the report
    // form still exists at the moment of the preview, as it must until the pages are handed over.
    const PreviewHandler anterior = SetPreviewHandler([&](const PreparedReport &r, int) {
        for (const PreparedPage &p : r.pages) textos << p.Texts();
        abertoNaPrevia = aberto();
    });
    ScopedScriptedDialogs dialogos;
    DetalharVenda(77, &fDono);
    EXPECT_TRUE(abertoNaPrevia);
    EXPECT_TRUE(textos.contains("Venda: 0000000077"));
    EXPECT_TRUE(textos.contains("0000000001 - Martelo"));
    EXPECT_TRUE(textos.contains("30,00$"));  // MC: 100,00 - 60,00 - 10,00
    EXPECT_TRUE(dialogos.shownMessages.isEmpty());
    // Gives the form up to 20 waits of 5 ms, about 100 ms, to be freed, and stops as soon as it is
    // gone. qWait runs the event loop, so deferred deletions happen here.
    for (int i = 0; i < 20 && aberto(); ++i) QTest::qWait(5);
    EXPECT_FALSE(aberto());

    // An order without lines says so.
    dialogos.QueueAnswer(mrOk);
    DetalharVenda(78, &fDono);
    // Fatal on purpose, because the next line reads element 0.
    ASSERT_EQ(dialogos.shownMessages.size(), 1);
    EXPECT_EQ(dialogos.shownMessages[0].text, "Não existe dados para exibir.");
    SetPreviewHandler(anterior);

    // A substitute stands in for the report.
    QList<qint64> detalhes;
    // Order 79 has no rows, so the real report would have nothing to preview; the recorded id
    // shows that the call went to the substitute.
    SubstituirDetalheVenda([&](qint64 id, QWidget *dono) {
        detalhes << id;
        EXPECT_EQ(dono, &fDono);
    });
    DetalharVenda(79, &fDono);
    EXPECT_EQ(detalhes, QList<qint64>({79}));
    SubstituirDetalheVenda({});
}

TEST_F(ImpressaoVendaTest, TheBookletPreviewsTheOrdersInstalmentsAndTheNoteOpensFilled)
{
    // Order 77's movement 5 has two receivables, the later one cancelled; movement 6 of another
    // sale has a later one still.
    Db().Exec("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj) VALUES (2, 'Maria Cliente', '52998224725')");
    Db().Exec("INSERT INTO movimentacao (idMovimentacao, idVenda) VALUES (5, 77), (6, 90)");
    // Accounts 42 and 43 fall due after 41. If the cancelled one or the other sale's were taken by
    // mistake, the note's due date below would be 2024-07-15 or 2024-09-15 instead of 2024-06-15.
    Db().Exec("INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, idPessoa, parcela, qtdeParcelas, dtVencimento, valor)"
              " VALUES (41, 'MOV', 5, 'C', 'A', 2, 1, 2, '2024-06-15', 40), (42, 'MOV', 5, 'C', 'C', 2, 2, 2, '2024-07-15', 40),"
              " (43, 'MOV', 6, 'C', 'A', 2, 1, 1, '2024-09-15', 10)");
    // The customer and the date are set on the sale object, as no vendas row is inserted. The note
    // is expected to show them as "2 - Maria Cliente" and as its issue date.
    fVenda->SetCliente(2);
    Arranjo(*fVenda).DtVenda = TDateTime::fromDate(QDate(2024, 5, 15));
    QStringList textos;
    const PreviewHandler anterior = SetPreviewHandler([&](const PreparedReport &r, int) {
        for (const PreparedPage &p : r.pages) textos << p.Texts();
    });
    ScopedScriptedDialogs dialogos;
    ImprimirCarneBloqueto(*fVenda, fDM->FDConnection, &fDono);
    SetPreviewHandler(anterior);
    EXPECT_TRUE(dialogos.shownMessages.isEmpty());
    // contains() on the list matches a whole text, so the account number is looked for as printed,
    // padded to eight digits.
    EXPECT_TRUE(textos.contains("00000041"));
    EXPECT_FALSE(textos.contains("00000042"));
    EXPECT_FALSE(textos.contains("00000043"));

    QString visto;
    // As in Abrir, this runs while ImprimirNotaPromissoria is waiting on its dialog. If another
    // window or none is active, visto stays empty and the comparison at the end fails.
    QTimer::singleShot(0, [&] {
        auto *nota = qobject_cast<TrptNotaPromissoria *>(QApplication::activeModalWidget());
        if (!nota) return;
        const TNotaPromissoria &n = nota->Documento();
        visto = QStringLiteral("%1|%2|%3|%4").arg(n.Nota.Numero).arg(n.Nota.Emissao.toDate().toString(Qt::ISODate),
                                                   n.Nota.Vencimento.toDate().toString(Qt::ISODate), n.Emitente.Nome);
        Controle<QPushButton>(nota, "BtnCancel")->click();
    });
    ImprimirNotaPromissoria(*fVenda, fDM->FDConnection, &fDono);
    EXPECT_EQ(visto, "77|2024-05-15|2024-06-15|2 - Maria Cliente");
}
