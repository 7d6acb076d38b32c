/*
 * Covers what the factory and the settings screen's lists decide from a model number: the texts
 * offered for models, ports and printers, the kind of each model with the fields it opens, and
 * which requests give a printer, a null pointer or an error. The last test puts a recorder in
 * place of the real back-ends, the means by which tests of calling code see what was printed
 * without any port.
 */
#include "PrintersTesting.h"

#include "platform/print/Spooler.h"
#include "printers/MiniImpressoraFactory.h"
#include "printers/MiniImpressoraTeste.h"

class MiniImpressoraFactoryTest : public PrinterTest {};

TEST_F(MiniImpressoraFactoryTest, PickerLists)
{
    // The number in brackets is the model's number and not its place in the list: "[3] Nenhuma"
    // comes first.
    const QStringList modelos = AMiniImpressora::GetModeloImpressoras();
    EXPECT_EQ(modelos, QStringList({QStringLiteral("[3] Nenhuma"), QStringLiteral("[0] Daruma DLL"),
                                    QStringLiteral("[1] Bematech POS"), QStringLiteral("[2] Spooler Padrão"),
                                    QStringLiteral("[4] Epson POS"), QStringLiteral("[5] Daruma POS"),
                                    QStringLiteral("[6] Elgin Spooler"), QStringLiteral("[7] Elgin POS"),
                                    QStringLiteral("[8] Tanca POS"), QStringLiteral("[9] Print ID POS"),
                                    QStringLiteral("[10] Spooler ACBr")}));
    const QStringList seriais = AMiniImpressora::GetPortas(true);
    ASSERT_EQ(seriais.size(), 10);
    EXPECT_EQ(seriais.first(), QStringLiteral("COM1"));
    EXPECT_EQ(seriais.last(), QStringLiteral("COM10"));
    EXPECT_EQ(AMiniImpressora::GetPortas(false), seriais + QStringList({QStringLiteral("USB"), QStringLiteral("LPT1"),
                                                                       QStringLiteral("LPT2"), QStringLiteral("LPT3")}));

    RegisterFilePrinter(QStringLiteral("PDF Cupom"), Caminho(QStringLiteral("x.pdf")));
    // Model 1 prints through a port and has no printers to offer; the three spooler models list
    // those of the spooler, the one registered here among them.
    EXPECT_TRUE(AMiniImpressora::GetImpressoras(1).isEmpty());
    for (int modelo : {2, 6, 10}) EXPECT_TRUE(AMiniImpressora::GetImpressoras(modelo).contains(QStringLiteral("PDF Cupom")));
    // The registration outlives the test unless it is undone, and other tests would find the
    // printer in the list.
    UnregisterFilePrinter(QStringLiteral("PDF Cupom"));
}

TEST_F(MiniImpressoraFactoryTest, KindOfEachModel)
{
    using T = TTipoMiniImpressora;
    // The index is the model number, so the order of this table matters: entry 3 is the model
    // without a printer, entries 2, 6 and 10 are the spooler ones.
    const T tipos[] = {T::tmiDLL, T::tmiPOS, T::tmiSpooler, T::tmiNenhum, T::tmiPOS, T::tmiPOS,
                       T::tmiSpooler, T::tmiPOS, T::tmiPOS, T::tmiPOS, T::tmiSpooler};
    for (int modelo = 0; modelo <= 10; ++modelo) {
        SCOPED_TRACE(modelo);
        EXPECT_EQ(ATipoMiniImpressora::TipoImpressora(modelo), tipos[modelo]);
        // The port field is open for the library model and the POS models; model 10, a spooler
        // one, names a printer instead.
        EXPECT_EQ(ATipoMiniImpressora::LiberarPorta(modelo), tipos[modelo] == T::tmiDLL || tipos[modelo] == T::tmiPOS);
        EXPECT_EQ(ATipoMiniImpressora::LiberarBaudRate(modelo), modelo == 1 || modelo == 5);
    }
    // Numbers outside 0 to 10 count as no printer here, without an error.
    for (int modelo : {11, 200, -1}) EXPECT_EQ(ATipoMiniImpressora::TipoImpressora(modelo), T::tmiNenhum);
}

TEST_F(MiniImpressoraFactoryTest, InvalidRequestsAndNoPrinter)
{
    const QString prefixo = QStringLiteral("TMiniImpressoraFactory.GetAMiniImpressora: ");
    EXPECT_EQ(ErroDe([this] { TMiniImpressoraFactory::GetAMiniImpressora(Config(), 11, QStringLiteral("x"), QStringLiteral("COM1")); }),
              prefixo + QStringLiteral("Modelo de Impressora Inválida."));
    // A printer name of blanks alone counts as empty, and with no port either there is nothing to
    // connect to.
    EXPECT_EQ(ErroDe([this] { TMiniImpressoraFactory::GetAMiniImpressora(Config(), 4, QStringLiteral("   "), QString()); }),
              prefixo + QStringLiteral("Informações de conexão da Impressora Inválido."));
    // Model 3 gives null even with a printer name; callers must check the pointer before using it.
    EXPECT_EQ(TMiniImpressoraFactory::GetAMiniImpressora(Config(), 3, QStringLiteral("Qualquer"), QString()), nullptr);

    // The configured model: 3 (the default) and anything outside 0 to 10 mean no printer, without an error.
    EXPECT_EQ(TMiniImpressoraFactory::GetAMiniImpressora(Config(), -1, QString(), QString()), nullptr);
    // The same number is treated in two ways: 12 in the settings gives null, while 11 asked for
    // directly above is an error.
    for (int modelo : {3, 12, -2}) {
        SCOPED_TRACE(modelo);
        Config().Fabricante = modelo;
        EXPECT_EQ(TMiniImpressoraFactory::GetAMiniImpressora(Config(), -1, QString(), QString()), nullptr);
    }
}

TEST_F(MiniImpressoraFactoryTest, CallersTestsGetARecordingPrinter)
{
    // From here on the factory gives recording printers. The recording is held apart from them, so
    // it can be read after the printer is gone.
    auto gravacao = GravarMiniImpressora();
    Config().Fabricante = 4;
    Config().Porta = QStringLiteral("COM2");
    {
        auto p = TMiniImpressoraFactory::GetAMiniImpressora(Config(), -1, QString(), QString());
        ASSERT_NE(p, nullptr);
        TFonteMiniImpressora negrito;
        negrito.Negrito = true;
        p->AddTexto(QStringLiteral("Total"), &negrito);
        p->AddCodigoBarras(QStringLiteral("123"), TCodigoBarras::code128);
        // The first print keeps the buffer and the second prints the same two lines and clears it.
        // The third finds nothing and gives False, which is why two prints are recorded and not
        // three.
        EXPECT_TRUE(p->Imprimir(false));
        EXPECT_TRUE(p->Imprimir(true));
        EXPECT_FALSE(p->Imprimir(true));
        p->AbrirGaveta();
    }
    EXPECT_EQ(gravacao->Modelo, 4);
    EXPECT_EQ(gravacao->Porta, QStringLiteral("COM2"));
    ASSERT_EQ(gravacao->Impressoes.size(), 2);
    ASSERT_EQ(gravacao->Impressoes[0].size(), 2);
    EXPECT_EQ(gravacao->Impressoes[0][0].Texto, QStringLiteral("Total"));
    EXPECT_TRUE(gravacao->Impressoes[0][0].Fonte.Negrito);
    EXPECT_EQ(gravacao->Impressoes[0][1].Tipo, TLinhaGravada::TTipo::CodigoBarras);
    EXPECT_EQ(gravacao->Gavetas, 1);
    // Model 3 still means no printer.
    EXPECT_EQ(TMiniImpressoraFactory::GetAMiniImpressora(Config(), 3, QStringLiteral("x"), QString()), nullptr);
    // Without this the factory would go on giving recorders to the tests that run later in the
    // process.
    PararGravacaoMiniImpressora();
}
