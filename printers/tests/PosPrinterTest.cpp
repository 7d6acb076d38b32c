/*
 * Compares, byte for byte, what the POS models send with command sequences written out by hand for
 * each dialect. PreencherCupom buffers one receipt through the common interface, BytesCupom
 * composes the bytes it must become, and the tests send it to a file, a spooler printer, a print
 * server, a pseudo-terminal and a socket. The remaining tests cover how lines are grouped into
 * blocks with pauses, the errors of ports, and the tagged text kept in the buffer before
 * translation. The pauses are seen through the fixture, which notes each one and the size of the
 * port's file at that moment.
 */
#include "PrintersTesting.h"

#include "platform/print/Spooler.h"
#include "printers/MiniImpressoraFactory.h"
#include "printers/PosPrinter.h"
#include "printers/PosPrinterDevice.h"

#include "PortTesting.h"
#include "PrintServer.h"

#include <QFile>

namespace {
// Builds a byte array from numbers. Commands contain zero bytes, which would end a C string early,
// and values above 127 such as 0x81, which the cast brings into a char.
QByteArray b(std::initializer_list<int> v)
{
    QByteArray r;
    for (int x : v) r.append(char(x));
    return r;
}

// 21 bytes in UTF-8, a number that shows up in the length fields of the QR commands below.
const QString qrTexto = QStringLiteral("https://nfce.br/q?p=1");
// 13 digits, the length the EAN-13 commands below state as a number; another code here would need
// that number changed too.
const QByteArray ean = "7891234567895";

// The commands of one dialect, as the printer's manual gives them.
struct Comandos {
    // The dialect functions fill these by position, so the order here and in their lists must stay
    // the same. A swap still compiles, all fields being byte arrays, and shows only as a wrong
    // expectation.
    QByteArray inicio, centro, esquerda, logo, negrito, semNegrito, expandido, semExpandido, alto, semAlto,
        barras, qrcode, corte, gaveta;
};

// The line spacing and the two logo key codes are what differs among the models of this dialect. A
// first key code of 32 or more selects the logo with "GS ( L", as 48 and 48 do; a smaller one, as
// 1 and 0, uses the older "FS p".
Comandos epson(int espaco, int kc1, int kc2)
{
    const QByteArray q = qrTexto.toUtf8();
    // A spacing of 0 gives "ESC 2", the printer's default, and any other value "ESC 3" with that
    // number of dots. In the QR command the length counts three bytes besides the text: 21 + 3 =
    // 24. Its high byte is fixed at 0, so this holds for texts of up to 252 bytes.
    return {b({0x1B, '@', 0x1C, '.', 0x1B, 't', 2}) + (espaco ? b({0x1B, '3', espaco}) : b({0x1B, '2'})),
            b({0x1B, 'a', 1}),
            b({0x1B, 'a', 0}),
            kc1 >= 32 ? b({0x1D, '(', 'L', 6, 0, '0', 'E', kc1, kc2, 1, 1}) : b({0x1C, 'p', kc1, kc2}),
            b({0x1B, 'E', 1}), b({0x1B, 'E', 0}),
            b({0x1D, '!', 0x10}), b({0x1D, '!', 0}),
            b({0x1D, '!', 0x01}), b({0x1D, '!', 0}),
            b({0x1D, 'H', 2, 0x1D, 'h', 80, 0x1D, 'w', 2, 0x1D, 'k', 67, 13}) + ean,
            b({0x1D, '(', 'k', 4, 0, 49, 65, 50, 0, 0x1D, '(', 'k', 3, 0, 49, 67, 8, 0x1D, '(', 'k', 3, 0, 49, 69, 48,
               0x1D, '(', 'k', int(q.size()) + 3, 0, 49, 80, '0'}) + q + b({0x1D, '(', 'k', 3, 0, 49, 81, '0'}),
            b({0x1D, 'V', 65, 0}),
            b({0x1B, 'p', 0, 50, 250})};
}

Comandos bematech()
{
    const QByteArray q = qrTexto.toUtf8();
    // Bold has separate commands for on and off here, "ESC E" and "ESC F", where the Epson dialect
    // has one with a parameter. The QR length is that of the text alone, 21, with a high byte
    // fixed at 0.
    return {b({0x1B, '@', 0x1B, 't', 2, 0x1B, '2'}),
            b({0x1B, 'a', 1}), b({0x1B, 'a', 0}),
            b({0x1D, '(', 'L', 6, 0, '0', 'E', 32, 32, 1, 1}),
            b({0x1B, 'E'}), b({0x1B, 'F'}),
            b({0x1B, 'W', 1}), b({0x1B, 'W', 0}),
            b({0x1B, 'd', 1}), b({0x1B, 'd', 0}),
            b({0x1D, 'H', 2, 0x1D, 'h', 80, 0x1D, 'w', 2, 0x1D, 'k', 67, 13}) + ean,
            b({0x1D, 'k', 'Q', 0, 8, 0, 0, 1, int(q.size()), 0}) + q,
            b({0x1B, 'w'}),
            b({0x1B, 'v', 200})};
}

Comandos daruma()
{
    const QByteArray q = qrTexto.toUtf8();
    // No code page is selected at the start, unlike in the other two dialects. The bar code ends
    // with a zero byte where the others state its length, and the QR length counts two bytes more
    // than the text: 21 + 2 = 23.
    return {b({0x1B, '@', 0x1B, '3', 50}),
            b({0x1B, 'j', 1}), b({0x1B, 'j', 0}),
            b({0x1C, 'p', 1, 0}),
            b({0x1B, 'E'}), b({0x1B, 'F'}),
            b({0x1B, 'W', 1}), b({0x1B, 'W', 0}),
            b({0x1B, 'w', 1}), b({0x1B, 'w', 0}),
            b({0x1B, 'b', 1, 2, 80, 1}) + ean + b({0}),
            b({0x1B, 0x81, int(q.size()) + 2, 0, 7, 'L'}) + q,
            b({0x1B, 'm'}),
            b({0x1B, 'p'})};
}

// The receipt every model prints: logo, a bold expanded centred title, a plain line, a double
// height total, a bar code, a QR code; then the drawer.
void PreencherCupom(AMiniImpressora &p)
{
    // No cut is buffered in this receipt: the feed and the cut in the expected bytes are added by
    // Imprimir.
    const TFonteMiniImpressora titulo = FonteTitulo();
    TFonteMiniImpressora grande;
    grande.DuplaAltura = true;
    p.AddImagem();
    p.AddTexto(QStringLiteral("NERP"), &titulo);
    p.AddTexto(QStringLiteral("Pão 1 x 10,00"));
    p.AddTexto(QStringLiteral("TOTAL"), &grande);
    p.AddCodigoBarras(QString::fromLatin1(ean), TCodigoBarras::ean13);
    p.AddCodigoBarras(qrTexto, TCodigoBarras::qrCode);
}

// What reaches the port for that receipt, with the five blank lines of the paper feed or not.
QByteArray BytesCupom(const Comandos &c, bool pularLinha, bool cp1252 = false)
{
    // The letter "ã" is one byte in both code pages, C6 in 850 and E3 in 1252, so a model using
    // the wrong page fails on this line.
    const QByteArray pao = cp1252 ? QByteArray("P\xE3o 1 x 10,00") : QByteArray("P\xC6o 1 x 10,00");
    // The setup commands come once, ahead of the first line, even though the receipt goes out in
    // several blocks.
    QByteArray r = c.inicio;
    r += c.centro + c.logo + c.esquerda + "\n";
    // The attributes close in the reverse of the order in which they opened. The alignment has no
    // closing command: the next line that needs another one sets it.
    r += c.expandido + c.negrito + c.centro + "NERP" + c.semNegrito + c.semExpandido + "\n";
    // The title left the printer centred, so this line goes back to the left. The total after it
    // sends no alignment, being on the left already.
    r += c.esquerda + pao + "\n";
    r += c.alto + "TOTAL" + c.semAlto + "\n";
    r += c.centro + "\n";                               // the bar-code settings line feeds nothing
    r += c.negrito + c.barras + c.semNegrito + "\n";
    r += "\n";                                          // "</ce>" before the QR code; centred already
    r += c.qrcode + "\n";
    if (pularLinha) r += QByteArray(" \n").repeated(5);
    // The drawer command is the last part, so a test that wants the receipt alone cuts that many
    // bytes from the end.
    return r + c.corte + c.gaveta;
}

// One row of the table: the label for failure messages, the model number for the factory, the
// expected commands, and whether text goes out in code page 1252 instead of 850.
struct Modelo {
    const char *nome;
    int numero;
    Comandos comandos;
    bool cp1252 = false;
};

std::vector<Modelo> modelosPos()
{
    // Models 4, 7, 8 and 9 share a dialect and differ in the logo codes alone; 4 and 9 send the
    // same bytes. Model 8, with 1 and 0, is the one that takes the "FS p" form.
    return {{"1 Bematech POS", 1, bematech()},
            {"4 Epson POS", 4, epson(50, 32, 32)},
            {"5 Daruma POS", 5, daruma(), true},
            {"7 Elgin POS", 7, epson(50, 48, 48)},
            {"8 Tanca POS", 8, epson(50, 1, 0)},
            {"9 Print ID POS", 9, epson(50, 32, 32)}};
}
}

class PosPrinterTest : public PrinterTest {};

TEST_F(PosPrinterTest, EveryModelSendsTheReceiptInItsDialectToAFilePort)
{
    for (const Modelo &m : modelosPos()) {
        SCOPED_TRACE(m.nome);
        const QString porta = Caminho(QStringLiteral("modelo%1.prn").arg(m.numero));
        auto p = TMiniImpressoraFactory::GetAMiniImpressora(Config(), m.numero, QString(), porta);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->Spooler());
        PreencherCupom(*p);
        EXPECT_TRUE(p->Imprimir(true));
        EXPECT_TRUE(p->Texto().isEmpty());
        p->AbrirGaveta();
        // The printer is destroyed first, which closes the port, so that the file is complete when
        // it is read.
        p.reset();
        // In hexadecimal a mismatch can be read in the failure message; the raw bytes are mostly
        // control characters.
        EXPECT_EQ(LerArquivo(porta).toHex(' '), BytesCupom(m.comandos, true, m.cp1252).toHex(' '));
    }
}

TEST_F(PosPrinterTest, SpoolerModelSendsRawJobsToTheNamedPrinter)
{
    const QString arquivo = Caminho(QStringLiteral("raw.prn"));
    RegisterFilePrinter(QStringLiteral("Cupom ACBr"), arquivo);
    auto p = TMiniImpressoraFactory::GetAMiniImpressora(Config(), 10, QStringLiteral("Cupom ACBr"), QString());
    ASSERT_NE(p, nullptr);
    PreencherCupom(*p);
    EXPECT_TRUE(p->Imprimir(true));
    // The print is one job, sent at its end.
    EXPECT_EQ(LerArquivo(arquivo).toHex(' '), BytesCupom(epson(50, 48, 48), true).chopped(5).toHex(' '));
    p->AbrirGaveta();
    p.reset();
    // The drawer's job is added after the receipt in the same file, so together they give the
    // whole sequence.
    EXPECT_EQ(LerArquivo(arquivo).toHex(' '), BytesCupom(epson(50, 48, 48), true).toHex(' '));

    // Configured, the line spacing is the printer's own; a name already with "RAW:" stays as it is.
    Config().Fabricante = 10;
    Config().Impressora = QStringLiteral("RAW:Cupom ACBr");
    auto configurada = TMiniImpressoraFactory::GetAMiniImpressora(Config(), -1, QString(), QString());
    EXPECT_EQ(configurada->GetACBrPosPrinter()->Porta, QStringLiteral("RAW:Cupom ACBr"));
    // 0, where the same model asked for by its number above got a spacing of 50.
    EXPECT_EQ(configurada->GetACBrPosPrinter()->EspacoEntreLinhas, 0);
    UnregisterFilePrinter(QStringLiteral("Cupom ACBr"));

    // The printer is looked up when the object is created, so a name that has gone fails here and
    // not at the first print.
    EXPECT_EQ(ErroDe([this] { TMiniImpressoraFactory::GetAMiniImpressora(Config(), 10, QStringLiteral("Cupom ACBr"), QString()); }),
              QStringLiteral("TMiniImpressoraFactory.GetAMiniImpressora: Impressora \"Cupom ACBr\" não encontrada."));
}

TEST_F(PosPrinterTest, SpoolerModelsRawJobsReachAPrintServersQueueByteForByte)
{
    if (!PrintServer::Available()) GTEST_SKIP() << "cupsd is not installed";
    PrintServer servidor(QStringLiteral("127.0.0.1"), {{QStringLiteral("CupomACBr")}});
    // Comes before the factory call, which looks the printer name up at once.
    servidor.UseAsDefault();
    auto p = TMiniImpressoraFactory::GetAMiniImpressora(Config(), 10, QStringLiteral("CupomACBr"), QString());
    ASSERT_NE(p, nullptr);
    PreencherCupom(*p);
    EXPECT_TRUE(p->Imprimir(true));
    p->AbrirGaveta();
    p.reset();
    // The receipt is one job; the drawer, opened after it, another.
    const QByteArray cupom = BytesCupom(epson(50, 48, 48), true);
    // Jobs are taken in the order they were sent; the two cuts of the expected bytes, all but the
    // last five and the last five, meet without a gap.
    EXPECT_EQ(servidor.NextJob(QStringLiteral("CupomACBr")).toHex(' '), cupom.chopped(5).toHex(' '));
    EXPECT_EQ(servidor.NextJob(QStringLiteral("CupomACBr")).toHex(' '), cupom.right(5).toHex(' '));

    servidor.Stop();
    EXPECT_EQ(ErroDe([this] { TMiniImpressoraFactory::GetAMiniImpressora(Config(), 10, QStringLiteral("CupomACBr"), QString()); }),
              QStringLiteral("TMiniImpressoraFactory.GetAMiniImpressora: Impressora \"CupomACBr\" não encontrada."));
}

TEST_F(PosPrinterTest, ConfiguredModelReadsPortSpeedAndLogoFromTheSettings)
{
    PseudoTerminal pty;
    Config().Fabricante = 1;
    Config().Porta = QStringLiteral("COM2");
    Config().BaudRate = 19200;
    // The machine's COM2 is the pseudo-terminal.
    Config().Portas.insert(QStringLiteral("COM2"), pty.Path());
    {
        auto p = TMiniImpressoraFactory::GetAMiniImpressora(Config(), -1, QString(), QString());
        ASSERT_NE(p, nullptr);
        // The speed of the settings becomes the device's serial parameter in the form "BAUD=n".
        EXPECT_EQ(p->GetACBrPosPrinter()->ParamsString, QStringLiteral("BAUD=19200"));
        PreencherCupom(*p);
        EXPECT_TRUE(p->Imprimir(true));
        p->AbrirGaveta();
    }
    // Read after the block above has destroyed the printer, so everything it sent is already in
    // the terminal.
    EXPECT_EQ(pty.Read().toHex(' '), BytesCupom(bematech(), true).toHex(' '));

    // Logo key codes from the settings replace the model's for every model.
    Config().KeyCode1 = 5;
    Config().KeyCode2 = 6;
    for (const Modelo &m : modelosPos()) {
        SCOPED_TRACE(m.nome);
        // The model is given by its number here, and the key codes of the settings must still win.
        auto p = TMiniImpressoraFactory::GetAMiniImpressora(Config(), m.numero, QString(), Caminho(QStringLiteral("k.prn")));
        EXPECT_EQ(p->GetACBrPosPrinter()->ConfigLogo.KeyCode1, 5);
        EXPECT_EQ(p->GetACBrPosPrinter()->ConfigLogo.KeyCode2, 6);
    }
}

TEST_F(PosPrinterTest, NetworkPrinterThroughAListener)
{
    TcpListener impressora;
    {
        auto p = TMiniImpressoraFactory::GetAMiniImpressora(Config(), 7, QString(), QStringLiteral("127.0.0.1:%1").arg(impressora.Port()));
        PreencherCupom(*p);
        EXPECT_TRUE(p->Imprimir(true));
        p->AbrirGaveta();
    }
    // The printer is gone by now and its connection closed, so the listener can take all that
    // arrived.
    EXPECT_EQ(impressora.Received().toHex(' '), BytesCupom(epson(50, 48, 48), true).toHex(' '));
}

TEST_F(PosPrinterTest, BlocksOfFifteenLinesWithAPauseBeforeEachInTheLoop)
{
    // One case: the model, the number of text lines, whether the printer has a cutter, and the
    // pauses expected, in milliseconds and in order.
    struct Caso { const char *regra; int modelo; int linhas; bool guilhotina; QList<int> pausas; };
    const QByteArray inicio = epson(50, 32, 32).inicio;
    const Caso casos[] = {
        {"one line, then the five feed lines together without a pause", 4, 1, false, {150}},
        {"sixteen lines: line 0, then lines 1 to 15, each after a pause", 9, 16, true, {150, 150}},
        {"Daruma pauses 0 ms; 11 lines and the feed make 16", 5, 11, false, {0, 0}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        Config().Guilhotina = c.guilhotina;
        // Tells the fixture which file to measure at each pause; the port must be this same file.
        fArquivoPausas = Caminho(QStringLiteral("blocos%1.prn").arg(c.modelo));
        fPausas.clear();
        fTamanhoNasPausas.clear();
        auto p = TMiniImpressoraFactory::GetAMiniImpressora(Config(), c.modelo, QString(), fArquivoPausas);
        for (int i = 0; i < c.linhas; ++i) p->AddTexto(QStringLiteral("L"));
        ASSERT_TRUE(p->Imprimir(false));
        EXPECT_EQ(fPausas, c.pausas);
        // The first pause comes before anything is sent; the second after line 0 alone.
        ASSERT_EQ(fTamanhoNasPausas.size(), c.pausas.size());
        EXPECT_EQ(fTamanhoNasPausas[0], 0);
        if (c.pausas.size() > 1) {
            // The setup commands plus "L" and its line feed. A left-aligned first line adds no
            // alignment command, or the size would be larger.
            const qint64 primeiraLinha = (c.modelo == 5 ? daruma().inicio : inicio).size() + 2;  // "L\n"
            EXPECT_EQ(fTamanhoNasPausas[1], primeiraLinha);
        }
        // The buffer stays for another copy.
        EXPECT_EQ(p->Texto().size(), c.linhas);
    }
    // A printer with a cutter gets no blank lines: its cut feeds the last line past the blade.
    EXPECT_TRUE(LerArquivo(Caminho(QStringLiteral("blocos9.prn"))).endsWith(QByteArray("L\n") + b({0x1D, 'V', 65, 0})));
}

TEST_F(PosPrinterTest, LineByLineSendsEachLineWithoutPauses)
{
    const QString porta = Caminho(QStringLiteral("linha.prn"));
    auto p = TMiniImpressoraFactory::GetAMiniImpressora(Config(), 4, QString(), porta);
    // Changes how the receipt is split and not what it says: the bytes at the end must equal those
    // of the print in blocks.
    p->SetLinhaALinha(true);
    PreencherCupom(*p);
    EXPECT_TRUE(p->Imprimir(true));
    p->AbrirGaveta();
    p.reset();
    EXPECT_TRUE(fPausas.isEmpty());
    EXPECT_EQ(LerArquivo(porta).toHex(' '), BytesCupom(epson(50, 32, 32), true).toHex(' '));
}

TEST_F(PosPrinterTest, EmptyBufferPrintsNothing)
{
    const QString porta = Caminho(QStringLiteral("vazio.prn"));
    auto p = TMiniImpressoraFactory::GetAMiniImpressora(Config(), 4, QString(), porta);
    EXPECT_FALSE(p->Imprimir(true));
    EXPECT_TRUE(fPausas.isEmpty());
    // Not even the setup commands go out for an empty buffer, though the port was opened at the
    // creation.
    EXPECT_EQ(LerArquivo(porta), QByteArray());
}

TEST_F(PosPrinterTest, PortsThatCannotBeOpenedOrWrittenAreReported)
{
    const QString prefixo = QStringLiteral("TMiniImpressoraFactory.GetAMiniImpressora: ");
    EXPECT_EQ(ErroDe([this] { TMiniImpressoraFactory::GetAMiniImpressora(Config(), 4, QString(), QStringLiteral("/nao/existe/cupom.prn")); }),
              prefixo + QStringLiteral("Não foi possível abrir a porta /nao/existe/cupom.prn: No such file or directory"));
    // The settings' default port "COM0" is no port of this machine.
    Config().Fabricante = 7;
    // No device is set for COM0, so the name itself is refused, with a reason of its own instead
    // of the system's.
    Config().Porta = QStringLiteral("COM0");
    EXPECT_EQ(ErroDe([this] { TMiniImpressoraFactory::GetAMiniImpressora(Config(), -1, QString(), QString()); }),
              prefixo + QStringLiteral("Não foi possível abrir a porta COM0: porta inexistente."));

    // A device that refuses the bytes: the error reaches the caller, nothing counts as printed,
    // and the buffer is cleared all the same.
    auto p = TMiniImpressoraFactory::GetAMiniImpressora(Config(), 4, QString(), QStringLiteral("/dev/full"));
    p->AddTexto(QStringLiteral("x"));
    EXPECT_EQ(ErroDe([&] { p->Imprimir(true); }),
              QStringLiteral("Erro ao enviar para a porta /dev/full: No space left on device"));
    EXPECT_TRUE(p->Texto().isEmpty());
    // The drawer's error carries a line naming the operation; that of Imprimir above arrives as
    // the port raised it.
    EXPECT_EQ(ErroDe([&] { p->AbrirGaveta(); }),
              QStringLiteral("PosPrinter: Erro em AbrirGaveta\rErro ao enviar para a porta /dev/full: No space left on device"));
}

TEST_F(PosPrinterTest, BufferHoldsTheTagLanguage)
{
    auto p = TMiniImpressoraFactory::GetAMiniImpressora(Config(), 4, QString(), Caminho(QStringLiteral("tags.prn")));
    // A font with nothing changed must give the same text as no font at all, "<ae>a</ae>".
    TFonteMiniImpressora padrao;
    TFonteMiniImpressora tudo;
    tudo.Negrito = tudo.Italico = tudo.Sublinhado = tudo.DuplaAltura = tudo.FonteElite = true;
    tudo.Alinhamento = TAlinhamento::ADireita;
    tudo.Densidade = TDensidade::Condensado;
    p->AddTexto(QStringLiteral("a"));
    p->AddTexto(QStringLiteral("a"), &padrao);
    p->AddTexto(QStringLiteral("b"), &tudo);
    // Even without data a bar code adds two lines, the centring and its empty tag, but not the
    // line of settings.
    p->AddCodigoBarras(QString(), TCodigoBarras::ean13);
    // With data there are three lines: the settings for showing the digits and for the height of
    // 80, the centring, then the code. The settings must come first to apply to this code.
    p->AddCodigoBarras(QStringLiteral("12"), TCodigoBarras::i2of5);
    p->AddCorte();
    // Nine lines in all: three of text, two for the empty bar code, three for the other and one
    // for the cut. The nesting of the third shows the order of the tags, from "<FA>" outside to
    // the alignment inside.
    EXPECT_EQ(p->Texto(), QStringList({QStringLiteral("<ae>a</ae>"), QStringLiteral("<ae>a</ae>"),
                                       QStringLiteral("<FA><a><c><s><i><n><ad>b</ad></n></i></s></c></a></FA>"),
                                       QStringLiteral("</ce>"), QStringLiteral("<n><ean13></ean13></n>"),
                                       QStringLiteral("<barra_mostrar>1</barra_mostrar><barra_altura>80</barra_altura>"),
                                       QStringLiteral("</ce>"), QStringLiteral("<n><inter>12</inter></n>"),
                                       QStringLiteral("</corte_total>")}));
    p->LimparBuf();
    EXPECT_TRUE(p->Texto().isEmpty());
}
