/*
 * Runs the sale print dialog end to end and compares what comes out on every route: page preview,
 * spool folder, serial or parallel port, spooler queue, receipt printer and PDF. Abrir() gives a
 * dialog the test sale, shows it and keeps it in the fixture, while TTelaRptVenda exposes its
 * controls for choosing and clicking. Settings come from two places, the configuracoes table and
 * NERP.cfg, and those that decide how the dialog opens must be in place before Abrir(). Message
 * answers are queued before the click that needs them, and Mensagens() empties the list it
 * returns.
 */
#include "PdfTesting.h"
#include "PortTesting.h"
#include "PrintServer.h"
#include "RelatorioFixture.h"
#include "VendaTeste.h"

#include "foundation/ConfigIni.h"
#include "foundation/DM1.h"
#include "foundation/MsgBox.h"
#include "foundation/forms/CheckBoxEx.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/SpinEditEx.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/Clock.h"
#include "platform/os/IniFile.h"
#include "platform/print/ReportOutput.h"
#include "platform/print/Spooler.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/OrdemTab.h"
#include "printers/MiniImpressoraTeste.h"
#include "reports/forms/rptVenda.h"
#include "test_support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Returns empty bytes when the file cannot be opened, so a missing file and an empty one look
// alike; callers therefore check for expected content.
QByteArray Ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The print dialog on the order of VendaTeste.h with its 3 x 295,49, printed by the company of
// VendaTeste.h at its print moment.
// The dialog as the operator sees it: its controls, found by their names.
struct TTelaRptVenda {
    explicit TTelaRptVenda(TrptVenda &tela) : Tela(tela) {}
    // Comes first because the control lookups below use it while the struct is being initialised.
    TrptVenda &Tela;
    TComboBoxEx2 *cbTipoImpressora = Controle<TComboBoxEx2>(&Tela, "cbTipoImpressora");
    TComboBoxEx2 *cbImpressoraMatricial = Controle<TComboBoxEx2>(&Tela, "cbImpressoraMatricial");
    TSpinEditEx *SpinEdit1 = Controle<TSpinEditEx>(&Tela, "SpinEdit1");
    TCheckBoxEx *cbVersaoReduzida = Controle<TCheckBoxEx>(&Tela, "cbVersaoReduzida");
    QPushButton *BtnPrint = Controle<QPushButton>(&Tela, "BtnPrint");
};

// Fixes the company and the clock so that the printed texts are the same on each run. It owns one
// dialog at a time; the wrappers only refer to it.
class rptVendaTest : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        if (HasFatalFailure()) return;
        UsarEmpresaTeste();
        Clock::SetFixed(MomentoTeste());  // the print time of the documents
    }
    void TearDown() override
    {
        // As a member the dialog would otherwise outlive the base TearDown(), so it is destroyed
        // here while the environment it was opened in still stands.
        fForm.reset();
        Clock::Reset();
        RelatorioTest::TearDown();
    }
    // Opens a dialog of type T on the test sale. A second call destroys the dialog of the first,
    // so a TTelaRptVenda made on the earlier one must not be used afterwards.
    template <class T = TrptVenda>
    T &Abrir()
    {
        auto form = std::make_unique<T>();
        // Three equal amounts go in; the delivery receipt shows them as the single text "03 X
        // 295,49".
        form->UsarVenda(fVenda.Venda, std::vector<Currency>(3, C("295,49")));
        form->show();
        form->activateWindow();
        // The focus and key tests need an active window. This is an EXPECT because the ASSERT
        // macros return without a value and cannot be used in a function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        fForm = std::move(form);
        // The cast holds because the object just stored was created as a T.
        return static_cast<T &>(*fForm);
    }
    QString Cfg(const QString &secao, const QString &chave) { return IniFile::ReadString(TBaseConfig::CaminhoConfig(), secao, chave, "-"); }

    TVendaTeste fVenda;
    std::unique_ptr<TrptVenda> fForm;
};
}  // namespace

TEST_F(rptVendaTest, PageOutputsGoToThePreviewAndKeepTheChoices)
{
    Db().Exec("INSERT INTO configuracoes VALUES ('VENDAS', 'IMPRESSAOREDUZIDA', 'False')");
    TTelaRptVenda f(Abrir());
    EXPECT_EQ(f.Tela.windowTitle(), "Orçamento de Venda");
    EXPECT_EQ(f.Tela.size(), QSize(320, 230));
    // The dot-matrix type brings in the printer list, so the tab order can be checked with it
    // present; with A4 the list is hidden again.
    f.cbTipoImpressora->setCurrentIndex(2);
    EXPECT_EQ(OrdemDoTab(&f.Tela),
              (std::vector<std::string>{"cbTipoImpressora", "cbImpressoraMatricial", "SpinEdit1", "cbVersaoReduzida", "BtnPrint", "BtnCancel"}));
    f.cbTipoImpressora->setCurrentIndex(0);
    EXPECT_EQ(f.cbTipoImpressora->Items(),
              QStringList({"A4", "A5", "Matricial (Contínuo)", "Matricial (Bobina)", "MiniImpressora"}));
    EXPECT_EQ(f.cbTipoImpressora->ItemIndex(), 0);
    EXPECT_FALSE(f.cbImpressoraMatricial->isVisible());

    // Copies typed as 0 become 1 when the field is left.
    f.SpinEdit1->setFocus();
    f.SpinEdit1->SetValue(0);
    // Moving the focus is what triggers the correction. click() alone does not take the focus from
    // the field, so the 0 would not be replaced that way.
    f.BtnPrint->setFocus();
    EXPECT_EQ(f.SpinEdit1->Value(), 1);
    f.SpinEdit1->SetValue(2);

    f.BtnPrint->click();
    // Two copies are one preview that carries the count, not two previews.
    EXPECT_EQ(fPreviews, QStringList({"Orçamento de Venda x2"}));
    EXPECT_NEAR(fUltimo.pageLayout.fullRectPoints().width(), 595, 1);
    EXPECT_TRUE(Textos().contains("Dt. Impressão: 16/03/2024 08:00:05"));
    EXPECT_EQ(Cfg("ImpressaoMatricial", "usar"), "0");
    EXPECT_EQ(Db().Value("SELECT valor FROM configuracoes WHERE grupo = 'VENDAS' AND chave = 'IMPRESSAOREDUZIDA'"), "False");

    // A5 reduced: the state is committed for every station and the reduced document prints.
    f.cbTipoImpressora->SetItemIndex(1);
    f.cbVersaoReduzida->setChecked(true);
    f.BtnPrint->click();
    EXPECT_EQ(fPreviews.size(), 2);
    EXPECT_NEAR(fUltimo.pageLayout.fullRectPoints().width(), 595, 1);
    // The width of 595 points is the same for upright A4 and for A5 on its side; only the height,
    // 420 instead of 842, tells them apart.
    EXPECT_NEAR(fUltimo.pageLayout.fullRectPoints().height(), 420, 1);
    EXPECT_TRUE(Textos().contains("Construtora Horizonte Ltda - (45)"));
    EXPECT_EQ(Cfg("ImpressaoMatricial", "usar"), "1");
    EXPECT_EQ(Db().Value("SELECT valor FROM configuracoes WHERE grupo = 'VENDAS' AND chave = 'IMPRESSAOREDUZIDA'"), "True");
    EXPECT_TRUE(Mensagens().isEmpty());

    // The next dialog starts from what was kept.
    const TTelaRptVenda outra(Abrir());
    // This destroys the dialog behind f, so from here on only outra may be used.
    EXPECT_EQ(outra.cbTipoImpressora->ItemIndex(), 1);
    EXPECT_TRUE(outra.cbVersaoReduzida->isChecked());
}

TEST_F(rptVendaTest, DotMatrixNeedsAPrinterAndWritesCp1252ToItsDestination)
{
    const QString arquivo = fHome.filePath("matricial.txt");  // a file of this machine, never a destination
    // One name for each kind of destination: the folder, a file path, a port with blanks around
    // it, a device that does not exist and a spooler printer. The list shows them in this order,
    // so positions 0 to 4 below pick them.
    Db().Exec("INSERT INTO configuracoes VALUES ('IMPRESSORAMATRICIAL', 'BALCAO', 'PASTA'), ('IMPRESSORAMATRICIAL', 'DEPOSITO', '" + arquivo +
              "'), ('IMPRESSORAMATRICIAL', 'ESCRITORIO', ' LPT1 '), ('IMPRESSORAMATRICIAL', 'EXPEDICAO', '/dev/ttyUSB97'),"
              " ('IMPRESSORAMATRICIAL', 'FISCAL', 'RAW:Matricial Fiscal')");
    // Set before Abrir(), because the dialog takes its starting type from here.
    TConfigIni::GetInstance().ImpressoraMatricial().SetTipo(2);
    TConfigIni::GetInstance().ImpressoraMatricial().SetPastaSpool("Spool");
    ASSERT_TRUE(QDir(fHome.path()).mkpath("Spool"));
    TTelaRptVenda f(Abrir());
    EXPECT_EQ(f.cbTipoImpressora->ItemIndex(), 2);
    EXPECT_TRUE(f.cbImpressoraMatricial->isVisible());
    EXPECT_EQ(f.cbImpressoraMatricial->Items(), QStringList({"BALCAO", "DEPOSITO", "ESCRITORIO", "EXPEDICAO", "FISCAL"}));
    // No printer is preselected, which is why the first print is turned down for lack of a port.
    EXPECT_EQ(f.cbImpressoraMatricial->ItemIndex(), -1);

    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    f.BtnPrint->click();
    EXPECT_EQ(Mensagens(), QStringList({"Orçamento de Venda - NERP: Informa a porta da impressora."}));
    // Mensagens() has already taken the message out of this list.
    EXPECT_EQ(fDialogos.shownMessages.size(), 0);
    EXPECT_TRUE(QDir(fHome.filePath("Spool")).isEmpty());

    // "PASTA": a new file in the folder of NERP.cfg, in the Windows code page.
    f.cbImpressoraMatricial->SetItemIndex(0);
    f.SpinEdit1->SetValue(2);
    f.BtnPrint->click();
    const QStringList arquivos = QDir(fHome.filePath("Spool")).entryList(QDir::Files);
    ASSERT_EQ(arquivos.size(), 1);
    const QByteArray bytes = Ler(fHome.filePath("Spool/" + arquivos[0]));
    // In CP1252 \xc7 is Ç, \xc3 is à and \xe2 is â. A hex escape swallows every hex digit after
    // it, so in these literals each one is followed by a character that is not a hex digit, such
    // as a blank, "O" or "m".
    EXPECT_TRUE(bytes.contains("\x1bG" + QByteArray(22, ' ') + "O R \xc7 A M E N T O   D E   V E N D A"));
    EXPECT_TRUE(bytes.contains("SITUA\xc7\xc3O: ABERTO"));
    // Both copies are in the single file found above, so the observation appears twice in it.
    EXPECT_EQ(bytes.count("Piso cer\xe2mico 60x60 - 5 X 2,5 X 1"), 2);  // once in each copy's observation
    // The continuous form ends with a form feed, which moves the paper to the next sheet.
    EXPECT_TRUE(bytes.endsWith("\r\n\x0c"));

    // A text that names a file is refused, naming it, and nothing is written.
    f.cbImpressoraMatricial->SetItemIndex(1);
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    f.BtnPrint->click();
    const QStringList recusa = Mensagens();
    ASSERT_EQ(recusa.size(), 1);
    EXPECT_TRUE(recusa[0].contains(arquivo)) << recusa[0].toStdString();
    EXPECT_FALSE(QFile::exists(arquivo));

    // A port name goes to the device NERP.cfg maps it to: a pseudo-terminal in place of LPT1.
    PseudoTerminal lpt1;
    // Written while the dialog is already open, so the mapping has to be looked up at print time.
    // The stored value is " LPT1 ", and its blanks must not prevent the match.
    IniFile::WriteString(TBaseConfig::CaminhoConfig(), "Portas", "LPT1", lpt1.Path());
    f.cbTipoImpressora->SetItemIndex(3);
    f.cbImpressoraMatricial->SetItemIndex(2);
    // Back to one copy, so the start and the end checked below belong to the same document.
    f.SpinEdit1->SetValue(1);
    f.BtnPrint->click();
    const QByteArray bobina = lpt1.Read();
    EXPECT_TRUE(bobina.startsWith("\x1bM\x0f\r\nCasa Nuvora Materiais Ltda\r\n")) << bobina.left(60).toStdString();
    // The roll has no sheets: it ends with four blank lines where the continuous form has a form
    // feed.
    EXPECT_TRUE(bobina.endsWith(" \r\n \r\n \r\n \r\n"));
    EXPECT_TRUE(Mensagens().isEmpty());

    // A spooler printer takes the print as one raw job.
    const QString fila = fHome.filePath("fila.prn");
    // The name is what follows "RAW:" in the setting. Whatever is sent to this printer lands in
    // the file, where the test can read it.
    RegisterFilePrinter("Matricial Fiscal", fila);
    f.cbImpressoraMatricial->SetItemIndex(4);
    f.BtnPrint->click();
    // The printer was registered by hand, so it is also removed by hand; the fixture does not do
    // it.
    UnregisterFilePrinter("Matricial Fiscal");
    EXPECT_TRUE(Ler(fila).startsWith("\x1bM\x0f\r\nCasa Nuvora Materiais Ltda\r\n"));
    EXPECT_TRUE(Mensagens().isEmpty());

    // A device that is not there: its error, with the information icon.
    f.cbImpressoraMatricial->SetItemIndex(3);
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    f.BtnPrint->click();
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    EXPECT_EQ(fDialogos.shownMessages[0].kind, DialogKind::Information);
    EXPECT_TRUE(fDialogos.shownMessages[0].text.contains("/dev/ttyUSB97")) << fDialogos.shownMessages[0].text.toStdString();
}

TEST_F(rptVendaTest, OnAPrintServerTheTextsReachTheQueuesAndAStoppedServerIsReported)
{
    if (!PrintServer::Available()) GTEST_SKIP() << "cupsd is not installed";
    // Two queues: one for the dot-matrix texts and one for the receipts, so that a job sent to the
    // wrong one is noticed.
    PrintServer servidor("127.0.0.1", {{"Matricial"}, {"Cupom"}});
    servidor.UseAsDefault();
    Db().Exec("INSERT INTO configuracoes VALUES ('IMPRESSORAMATRICIAL', 'BALCAO', 'PASTA'),"
              " ('IMPRESSORAMATRICIAL', 'FISCAL', 'RAW:Matricial')");
    TConfigIni::GetInstance().ImpressoraMatricial().SetTipo(2);
    TConfigIni::GetInstance().ImpressoraMatricial().SetPastaSpool("Spool");
    ASSERT_TRUE(QDir(fHome.path()).mkpath("Spool"));
    TTelaRptVenda f(Abrir());

    // The queue's printer gets the very bytes the same print leaves in the folder.
    for (int tipo : {2, 3}) {
        SCOPED_TRACE(tipo);
        f.cbTipoImpressora->SetItemIndex(tipo);
        f.cbImpressoraMatricial->SetItemIndex(0);
        f.BtnPrint->click();
        f.cbImpressoraMatricial->SetItemIndex(1);
        f.BtnPrint->click();
        EXPECT_TRUE(Mensagens().isEmpty());
        QDir spool(fHome.filePath("Spool"));
        const QStringList arquivos = spool.entryList(QDir::Files);
        ASSERT_EQ(arquivos.size(), 1);
        const QByteArray pasta = Ler(spool.filePath(arquivos[0]));
        // Without this check two empty results would count as equal, since Ler() also returns
        // empty bytes on failure.
        ASSERT_FALSE(pasta.isEmpty());
        EXPECT_EQ(servidor.NextJob("Matricial"), pasta);
        // Removed so that the next type again finds exactly one file in the folder.
        spool.remove(arquivos[0]);
    }

    // The receipt printer of the spooler's ESC/POS model on a queue.
    TConfigIni::GetInstance().MiniImpressora().SetFabricante(10);
    // Model 10 is addressed by the name of its queue, where the model 4 tests set a port.
    TConfigIni::GetInstance().MiniImpressora().SetImpressora("Cupom");
    f.cbTipoImpressora->SetItemIndex(4);
    f.BtnPrint->click();
    EXPECT_TRUE(Mensagens().isEmpty());
    const QByteArray cupom = servidor.NextJob("Cupom");
    // ESC @ is the ESC/POS command that initialises the printer, so it must come before any text.
    EXPECT_TRUE(cupom.startsWith("\x1b@")) << cupom.left(20).toHex(' ').toStdString();
    EXPECT_TRUE(cupom.contains("QTDE ITENS: 003"));

    // The server stopped: the receipt printer is not connected, the dot-matrix print says why.
    servidor.Stop();
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    f.BtnPrint->click();
    EXPECT_EQ(Mensagens(), QStringList({"Orçamento de Venda - NERP: Mini-Impressora Não CONECTADA"}));
    f.cbTipoImpressora->SetItemIndex(2);
    // With only two names stored here, position 1 is the queue; in the dot-matrix test above the
    // same position is a file path.
    f.cbImpressoraMatricial->SetItemIndex(1);
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    f.BtnPrint->click();
    EXPECT_EQ(Mensagens(), QStringList({"Orçamento de Venda - NERP: Impressora \"Matricial\" não encontrada."}));
}

TEST_F(rptVendaTest, ReceiptPrinterPrintsOneBufferPerCopy)
{
    // In place before the first print, so the documents are recorded instead of going to the port
    // set below.
    auto gravacao = GravarMiniImpressora();
    TConfigIni::GetInstance().ImpressoraMatricial().SetTipo(4);
    TConfigIni::GetInstance().MiniImpressora().SetFabricante(4);
    TConfigIni::GetInstance().MiniImpressora().SetPorta("COM1");
    TTelaRptVenda f(Abrir());
    f.SpinEdit1->SetValue(2);
    f.BtnPrint->click();
    // Each copy is a print of its own on the receipt printer, unlike the dot-matrix text, which
    // holds all copies in one file.
    ASSERT_EQ(gravacao->Impressoes.size(), 2);
    EXPECT_EQ(gravacao->Modelo, 4);  // the model of NERP.cfg
    // Reduces the recorded lines to their text, so the copies can be compared and searched as
    // string lists.
    const auto texto = [](const QList<TLinhaGravada> &linhas) {
        QStringList t;
        for (const TLinhaGravada &l : linhas) t << l.Texto;
        return t;
    };
    EXPECT_EQ(texto(gravacao->Impressoes[0]), texto(gravacao->Impressoes[1]));
    EXPECT_EQ(texto(gravacao->Impressoes[0]).filter("Piso cerâmico 60x60 - 5 X 2,5 X 1").size(), 1);
    EXPECT_TRUE(texto(gravacao->Impressoes[0]).contains("Volte Sempre!!!"));

    // Model 3: no receipt printer, nothing printed and nothing said.
    TConfigIni::GetInstance().MiniImpressora().SetFabricante(3);
    f.BtnPrint->click();
    // Still the two copies from before: the click added nothing.
    EXPECT_EQ(gravacao->Impressoes.size(), 2);
    EXPECT_TRUE(Mensagens().isEmpty());

    // Without the recording printer: a port that does not open says the printer is not connected.
    PararGravacaoMiniImpressora();
    TConfigIni::GetInstance().MiniImpressora().SetFabricante(4);
    // The folder does not exist, so the port cannot be created as a file either.
    TConfigIni::GetInstance().MiniImpressora().SetPorta("/nao/existe/cupom.prn");
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    f.BtnPrint->click();
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    // A receipt printer that fails shows the error icon, while a missing dot-matrix device shows
    // the information icon.
    EXPECT_EQ(fDialogos.shownMessages[0].kind, DialogKind::Error);
    EXPECT_EQ(Mensagens(), QStringList({"Orçamento de Venda - NERP: Mini-Impressora Não CONECTADA"}));

    // Model 4 on a file port: the ESC/POS bytes of the document.
    const QString porta = fHome.filePath("cupom.prn");
    // The model is still 4 from above and only the port changes. The open dialog must pick it up
    // with the next click.
    TConfigIni::GetInstance().MiniImpressora().SetPorta(porta);
    f.SpinEdit1->SetValue(1);
    f.BtnPrint->click();
    EXPECT_TRUE(Mensagens().isEmpty());
    const QByteArray cupom = Ler(porta);
    EXPECT_TRUE(cupom.contains("Casa Nuvora Materiais Ltda"));
    EXPECT_TRUE(cupom.contains("QTDE ITENS: 003"));
    EXPECT_TRUE(cupom.contains("\x1b@"));  // the printer's reset
}

TEST_F(rptVendaTest, FinalisedOrderOnTheReceiptPrinterReadsItsInstalmentsAndFees)
{
    auto gravacao = GravarMiniImpressora();
    // Rates are stored as text with a decimal comma and must reach the receipt in that form, as
    // "2,50%" and "0,33%".
    Db().Exec("INSERT INTO configuracoes VALUES ('CONTAS', 'MULTA', '2,50'), ('CONTAS', 'JUROS', '0,33')");
    Db().Exec("INSERT INTO tipo_pg (idTipoPg, codTipoPg, descricao) VALUES (2, '15', 'Crediário')");
    // Links the instalment to the sale: sale 123 has movement 70, the account row refers to it by
    // 'MOV' and 70, and its payment code '15' leads to the description "Crediário". If one link is
    // missing, the expected line cannot be put together.
    Db().Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov) VALUES (70, 123, 'A')");
    Db().Exec("INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, parcela, qtdeParcelas, dtVencimento, valor, codTipoPg)"
              " VALUES (1, 'MOV', 70, 'C', 'A', 1, 1, '2024-04-15', 911.47, '15')");
    TConfigIni::GetInstance().ImpressoraMatricial().SetTipo(4);
    TConfigIni::GetInstance().MiniImpressora().SetFabricante(4);
    TConfigIni::GetInstance().MiniImpressora().SetPorta("COM1");
    // Set before Abrir(), which hands the sale over to the dialog.
    fVenda.Venda.Status = svFinalizada;
    // The wrapper is a temporary, but the dialog itself lives on in fForm until TearDown().
    TTelaRptVenda(Abrir()).BtnPrint->click();
    ASSERT_EQ(gravacao->Impressoes.size(), 1);
    QStringList t;
    for (const TLinhaGravada &l : gravacao->Impressoes[0]) t << l.Texto;
    // Instalment 1 of 1, due on 2024-04-15, over 911.47: number and count take two digits, the
    // date a two-digit year and the amount a decimal comma.
    EXPECT_TRUE(t.contains("01/01 15/04/24            Crediário       911,47")) << t.join('\n').toStdString();
    // Longer than the paper: broken at a blank.
    EXPECT_TRUE(t.contains("O não pagamento no prazo acarreta multa de 2,50%")) << t.join('\n').toStdString();
    // The rest of the sentence, moved whole to the next line.
    EXPECT_TRUE(t.contains("e juros ao dia de 0,33%."));
}

TEST_F(rptVendaTest, KeysAndAStoppedDatabase)
{
    TTelaRptVenda f(Abrir());
    f.SpinEdit1->setFocus();
    // Return in the copies field prints just as the button does.
    QTest::keyClick(f.SpinEdit1, Qt::Key_Return);
    EXPECT_EQ(fPreviews.size(), 1);
    f.cbTipoImpressora->setFocus();
    // Escape closes the dialog, even with the focus in a combo box.
    QTest::keyClick(f.cbTipoImpressora, Qt::Key_Escape);
    EXPECT_FALSE(f.Tela.isVisible());

    // A stopped database: the dialog opens and says so; a page print stops at the settings
    // write with its error, the receipt printer reports itself not connected.
    fDM->FDConnection.Close();
    // Closing alone would allow a new connection; with a port where no database answers,
    // reconnecting fails as well.
    fDM->FDConnection.Params().SetValue("Port", "1");
    // Queued before Abrir(), because opening the dialog already raises the first message.
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    TTelaRptVenda g(Abrir());
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    EXPECT_EQ(fDialogos.shownMessages[0].kind, DialogKind::Error);
    // Called only to empty the list, so that the count after the print covers that print alone.
    Mensagens();
    g.Tela.UsarConexoes(nullptr, &fDM->FDConnection);
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    g.BtnPrint->click();
    // Still the one preview from the Return key: the failed settings write comes before the page
    // output and stops it.
    EXPECT_EQ(fPreviews.size(), 1);
    const QStringList erro = Mensagens();
    ASSERT_EQ(erro.size(), 1);
    EXPECT_TRUE(erro[0].contains("Erro SetConfig.")) << erro[0].toStdString();

    // The recording printer would accept a print, so the message below comes from the stopped
    // database and not from the printer.
    auto gravacao = GravarMiniImpressora();
    TConfigIni::GetInstance().MiniImpressora().SetFabricante(4);
    TConfigIni::GetInstance().MiniImpressora().SetPorta("COM1");
    g.cbTipoImpressora->SetItemIndex(4);
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    g.BtnPrint->click();
    EXPECT_EQ(Mensagens(), QStringList({"Orçamento de Venda - NERP: Mini-Impressora Não CONECTADA"}));
    EXPECT_TRUE(gravacao->Impressoes.isEmpty());
}

TEST_F(rptVendaTest, SalvarPdfWithoutANameWritesTempPropostaBesideTheProgram)
{
    TrptVenda form;
    // A PDF needs neither a visible dialog nor the list of amounts.
    form.UsarVenda(fVenda.Venda, {});
    QString arquivo;
    // The name is passed by reference: when none is given, SalvarPDF() puts the path it chose into
    // the variable.
    ASSERT_TRUE(form.SalvarPDF(arquivo));
    EXPECT_EQ(arquivo, QDir(fHome.path()).filePath("Temp/Proposta.pdf"));
    ASSERT_TRUE(HavePoppler());
    EXPECT_EQ(PdfPageCount(arquivo), 1);
    const auto palavras = PdfWords(arquivo);
    EXPECT_NE(FindPdfWord(palavras, "000123"), nullptr);
    EXPECT_NE(FindPdfWord(palavras, "Orçamento"), nullptr);

    // A name given is written as it is, replacing what was there.
    QString outro = fHome.filePath("proposta_123.pdf");
    QFile velho(outro);
    // Leaves other content in the file first. The "%PDF" at the start then proves that it was
    // replaced and not appended to.
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("velho");
    velho.close();
    ASSERT_TRUE(form.SalvarPDF(outro));
    EXPECT_EQ(outro, fHome.filePath("proposta_123.pdf"));
    EXPECT_TRUE(Ler(outro).startsWith("%PDF"));

    // A variable rather than a literal, since the parameter is a reference that can be written to.
    QString invalido = "/nao/existe/x.pdf";
    try {
        form.SalvarPDF(invalido);
        // Reached only if no exception came; without it a silent failure would pass the test.
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith("TrptVenda.SalvarPDF: ")) << e.Message().toStdString();
    }
}

TEST_F(rptVendaTest, ThePdfIsTheDocumentTheDialogPrintsOnA4)
{
    ASSERT_TRUE(HavePoppler());
    // The reduced version is switched on deliberately: the PDF must still be the full document.
    Db().Exec("INSERT INTO configuracoes VALUES ('VENDAS', 'OBSADICIONAL', 'Validade da proposta: 10 dias'),"
              " ('VENDAS', 'HABILITARDADOSVEICULO', 'True'), ('VENDAS', 'IMPRESSAOREDUZIDA', 'True')");
    // This type changes the title of the document to "Pré-Venda".
    fVenda.Venda.Tipo = QStringLiteral("PRE");
    TrptVenda form;
    form.UsarVenda(fVenda.Venda, {});
    QString arquivo = fHome.filePath("proposta_123.pdf");
    ASSERT_TRUE(form.SalvarPDF(arquivo));
    // The PDF is read back as single words. They are joined with blanks to find a whole sentence,
    // while the list itself is used for exact matches of one word.
    QStringList palavras;
    for (const PdfWord &w : PdfWords(arquivo)) palavras << w.text;
    const QString texto = palavras.join(' ');
    EXPECT_TRUE(texto.contains("Validade da proposta: 10 dias")) << texto.toStdString();
    // The title of the order, the vehicle lines, and the full document, not the reduced one.
    for (const char *palavra : {"Pré-Venda", "Placa:", "ABC1D23", "9BWZZZ377VT004251", "Apelido:"})
        EXPECT_TRUE(palavras.contains(QString::fromUtf8(palavra))) << palavra;
}

TEST_F(rptVendaTest, DeliveryReceiptHasNoReducedVersion)
{
    // The vehicle data is switched on with 'S' here and with 'True' in the PDF test; both
    // spellings have to work.
    Db().Exec("INSERT INTO configuracoes VALUES ('VENDAS', 'IMPRESSAOREDUZIDA', 'True'), ('VENDAS', 'HABILITARDADOSVEICULO', 'S')");
    // The delivery receipt dialog is handled through the same wrapper, since it can be used as a
    // TrptVenda and has the same control names.
    TTelaRptVenda f(Abrir<TrptComprovanteEntrega>());
    EXPECT_EQ(f.Tela.windowTitle(), "Comprovante de Entrega");
    EXPECT_FALSE(f.cbVersaoReduzida->isVisible());
    // The stored setting is 'True', yet the hidden box stays unchecked, so it cannot reduce this
    // document unnoticed.
    EXPECT_FALSE(f.cbVersaoReduzida->isChecked());
    f.BtnPrint->click();
    EXPECT_EQ(fPreviews, QStringList({"Comprovante de Entrega x1"}));
    const QStringList t = Textos();
    EXPECT_TRUE(t.contains("Comprovante de Entrega"));
    EXPECT_TRUE(t.contains("Declaro ter recebido os itens acima em perfeito estado e conforme foi solicitado."));
    EXPECT_TRUE(t.contains("ABC1D23"));
    EXPECT_TRUE(t.contains("03 X 295,49"));
    // The reduced state of the order document is left as it was.
    EXPECT_EQ(Db().Value("SELECT valor FROM configuracoes WHERE chave = 'IMPRESSAOREDUZIDA'"), "True");
}
