/*
 * Drives the promissory note dialog through its own controls and checks where each print type ends
 * up: a page preview, a dot-matrix destination or the receipt printer. The fixture fills one note,
 * hands it to the dialog and looks up the controls; a test then picks a type and a port, clicks
 * print and inspects the previews, messages, files or recorded receipt lines. An answer has to be
 * queued before the click that raises a message box. Reading Mensagens() also empties it, so each
 * check sees only the messages since the last one.
 */
#include "foundation/tests/QtPrinters.h"

#include "RelatorioFixture.h"

#include "foundation/ConfigIni.h"
#include "foundation/DM1.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/EditEx.h"
#include "platform/os/CodePage.h"
#include "platform/os/IniFile.h"
#include "platform/values/Exception.h"
#include "printers/MiniImpressoraFactory.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/OrdemTab.h"
#include "printers/MiniImpressoraTeste.h"
#include "reports/forms/rptNotaPromissoria.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// The dialog as the operator sees it: its controls, found by their names.
struct TTelaNota {
    explicit TTelaNota(TrptNotaPromissoria &tela) : Tela(tela) {}
    // Must stay the first member: members are initialised in declaration order, and the lookups
    // below already search in Tela.
    TrptNotaPromissoria &Tela;
    TComboBoxEx2 *cbTipoImpressora = Controle<TComboBoxEx2>(&Tela, "cbTipoImpressora");
    QLabel *lblPorta = Controle<QLabel>(&Tela, "lblPorta");
    TEditEx *edtPorta = Controle<TEditEx>(&Tela, "edtPorta");
    QPushButton *BtnPrint = Controle<QPushButton>(&Tela, "BtnPrint");
    // The operator's choice of a print type and the destination typed.
    void Escolher(int tipo, const QString &porta)
    {
        // The type is the position in the combo box: 0 is A4, 1 is A5, 2 continuous forms, 3 the
        // roll and 4 the receipt printer.
        cbTipoImpressora->setCurrentIndex(tipo);
        edtPorta->setText(porta);
    }
};

class rptNotaPromissoriaTest : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        // A fatal failure in the base SetUp() only leaves that function, so without this check the
        // dialog would be built on a half-prepared environment.
        if (HasFatalFailure()) return;
        TNotaPromissoria &n = fNota;
        n.Nota.Numero = 261;
        n.Nota.Emissao = TDateTime::fromDate(QDate(2024, 2, 14));
        n.Nota.Vencimento = TDateTime::fromDate(QDate(2024, 3, 15));
        // The raw part counts ten-thousandths: 163 plus 5000 / 10000 gives 163.50, which the page
        // must show as "163,50".
        n.Nota.Valor = Currency::fromInt(163) + Currency::fromRaw(5000);
        n.Emitente = {"2 - Maria Aparecida Souza", "52998224725", "PR", "Toledo", "Centro", "Rua XV", "10"};
        n.Credor = {"Casa Nuvora Materiais", "11222333000181", "PR", "Toledo", "Jardim Gisela", "Av. Maripá", "20"};
        fForm = std::make_unique<TrptNotaPromissoria>();
        fForm->UsarNota(fNota);
        fTela = std::make_unique<TTelaNota>(*fForm);
    }
    void Escolher(int tipo, const QString &porta) { fTela->Escolher(tipo, porta); }
    // The default "-" keeps a key that was never written apart from one that was written empty.
    QString Cfg(const QString &chave) { return IniFile::ReadString(TBaseConfig::CaminhoConfig(), "ImpressaoMatricial", chave, "-"); }
    TNotaPromissoria fNota;
    std::unique_ptr<TrptNotaPromissoria> fForm;
    // Holds references into *fForm. Declared after it, so it is destroyed first.
    std::unique_ptr<TTelaNota> fTela;
};
}  // namespace

TEST_F(rptNotaPromissoriaTest, PagesOnA4AndA5AndTheKeptChoice)
{
    EXPECT_EQ(fForm->windowTitle(), "Nota Promissoria");
    EXPECT_EQ(fForm->size(), QSize(320, 190));
    // The roll shows the port field, so the tab order is checked with it included; type 0 is
    // chosen again before the A4 print.
    Escolher(3, "");
    EXPECT_EQ(OrdemDoTab(fForm.get()), (std::vector<std::string>{"cbTipoImpressora", "edtPorta", "BtnPrint", "BtnCancel"}));
    EXPECT_EQ(fTela->lblPorta->buddy(), fTela->edtPorta);
    Escolher(0, "");
    EXPECT_EQ(fTela->cbTipoImpressora->Items(),
              QStringList({"A4", "A5", "Matricial (Contínuo)", "Matricial (Bobina)", "MiniImpressora"}));
    fTela->BtnPrint->click();
    ASSERT_EQ(fPreviews.size(), 1);
    // Page sizes are in points, 1/72 inch: the 297 mm of A4 are 297 / 25.4 * 72 = 841.9, hence the
    // tolerance of 1.
    EXPECT_NEAR(fUltimo.pageLayout.fullRectPoints().height(), 842, 1);
    EXPECT_TRUE(Textos().contains("15 de Março de 2024"));
    EXPECT_TRUE(Textos().contains("163,50"));
    Escolher(1, "PASTA");
    fTela->BtnPrint->click();
    ASSERT_EQ(fPreviews.size(), 2);
    // A5 lies on its side: 210 mm wide gives 595 points and 148 mm high gives 420.
    EXPECT_NEAR(fUltimo.pageLayout.fullRectPoints().width(), 595, 1);
    EXPECT_NEAR(fUltimo.pageLayout.fullRectPoints().height(), 420, 1);
    EXPECT_EQ(Cfg("usar"), "1");
    // The port is kept even though an A5 print does not use it.
    EXPECT_EQ(Cfg("porta"), "PASTA");

    // The next dialog starts from what was kept; the port shows for the dot-matrix choices only.
    TrptNotaPromissoria dialogo;
    dialogo.show();
    TTelaNota outro(dialogo);
    EXPECT_EQ(outro.cbTipoImpressora->ItemIndex(), 1);
    EXPECT_EQ(outro.edtPorta->text(), "PASTA");
    EXPECT_TRUE(outro.edtPorta->isHidden());
    outro.cbTipoImpressora->setCurrentIndex(3);
    EXPECT_FALSE(outro.edtPorta->isHidden());
    EXPECT_FALSE(outro.lblPorta->isHidden());
}

TEST_F(rptNotaPromissoriaTest, DotMatrixRollGoesOnlyToADestination)
{
    fDialogos.QueueAnswer(mrOk);
    // Two blanks count as no port at all.
    Escolher(3, "  ");
    fTela->BtnPrint->click();
    EXPECT_EQ(Mensagens(), QStringList({"Nota Promissoria - NERP: Informa a porta da impressora."}));

    // A path is not a destination: refused, nothing created.
    const QString arquivo = fHome.filePath("nota.txt");
    fDialogos.QueueAnswer(mrOk);
    Escolher(3, arquivo);
    fTela->BtnPrint->click();
    const QStringList m = Mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Nota Promissoria - NERP: Destino da impressora matricial não aceito")) << m[0].toStdString();
    EXPECT_FALSE(QFile::exists(arquivo));

    // The spool folder gets the golden bytes.
    TConfigIni::GetInstance().ImpressoraMatricial().SetPastaSpool("Spool");
    QDir().mkpath(fHome.filePath("Spool"));
    // The word for the spool folder is accepted in lower case too.
    Escolher(3, "pasta");
    fTela->BtnPrint->click();
    EXPECT_TRUE(Mensagens().isEmpty());
    const QStringList arquivos = QDir(fHome.filePath("Spool")).entryList(QDir::Files);
    ASSERT_EQ(arquivos.size(), 1);
    QFile f(fHome.filePath("Spool/" + arquivos[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), EncodeCodePage(fNota.TextoMatricialBobina(), "CP1252"));

    // Continuous forms are not available.
    fDialogos.QueueAnswer(mrOk);
    Escolher(2, "pasta");
    fTela->BtnPrint->click();
    EXPECT_EQ(Mensagens(), QStringList({"Nota Promissoria - NERP: Tipo de impressão não disponível."}));
    // Still the one file of the roll print: the refused print added none.
    EXPECT_EQ(QDir(fHome.filePath("Spool")).entryList(QDir::Files).size(), 1);
}

TEST_F(rptNotaPromissoriaTest, ThePortIsKeptAsTyped)
{
    Escolher(3, "");
    // Real key events are needed here, because setText() would bypass whatever the field does to
    // typed characters.
    QTest::keyClicks(fTela->edtPorta, "/dev/ttyUSB0");
    EXPECT_EQ(fTela->edtPorta->text(), "/dev/ttyUSB0");  // a device path in capitals names no device
}

TEST_F(rptNotaPromissoriaTest, ReceiptPrinter)
{
    Escolher(4, "");
    fTela->BtnPrint->click();  // model 3: no receipt printer, nothing happens
    EXPECT_TRUE(Mensagens().isEmpty());

    TConfigIni::GetInstance().MiniImpressora().SetFabricante(4);
    TConfigIni::GetInstance().MiniImpressora().SetPorta("COM1");
    auto gravacao = GravarMiniImpressora();
    fTela->BtnPrint->click();
    EXPECT_TRUE(Mensagens().isEmpty());
    ASSERT_EQ(gravacao->Impressoes.size(), 1);
    // value(2) yields a default line when fewer than three were printed, so a short print fails
    // the comparison instead of reading out of range.
    EXPECT_EQ(gravacao->Impressoes[0].value(2).Texto, "NOTA PROMISSORIA");

    // Makes every attempt to create the printer throw. The operator must get the general "not
    // connected" message, not the text of the exception.
    TMiniImpressoraFactory::SetConstrutorTeste([](int, const QString &, const QString &) -> std::unique_ptr<AMiniImpressora> {
        throw Exception("TMiniImpressoraFactory.GetAMiniImpressora: porta fechada");
    });
    fDialogos.QueueAnswer(mrOk);
    fTela->BtnPrint->click();
    EXPECT_EQ(Mensagens(), QStringList({"Nota Promissoria - NERP: Mini-Impressora Não CONECTADA"}));
    // The hook is static and would outlive this test, so an empty one is put back for the tests
    // that follow.
    TMiniImpressoraFactory::SetConstrutorTeste({});
}
