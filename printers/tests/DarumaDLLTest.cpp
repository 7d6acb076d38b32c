/*
 * Drives the Daruma back-end against a fake of the maker's library that logs each call to a file.
 * The fixture copies the fake into the test's own folder under the expected name and passes it the
 * log's path through the environment; Criar then has the factory load it, and the tests read from
 * the log what the back-end sent. Reading the log also empties it, so each reading covers the
 * calls since the one before. Return codes are forced through environment variables that TearDown
 * removes again.
 */
#include "PrintersTesting.h"

#include "platform/dialogs/DialogService.h"
#include "printers/DarumaDLL.h"
#include "printers/MiniImpressoraFactory.h"

#include <QFile>
#include <QImage>

#include <cstdlib>
#include <dlfcn.h>

namespace {
// One logged call: the function's name and its text argument, turned back from hexadecimal to the
// very bytes sent, so that line ends and code page can be compared.
struct Chamada {
    QString funcao;
    QByteArray argumento;
};

const QString prefixo = QStringLiteral("TMiniImpressoraFactory.GetAMiniImpressora: ");
// A settings file with both a port and a speed, so that a test can see the port replaced while the
// speed stays.
const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DARUMAFRAMEWORK>\n"
                       "<DUAL><PortaComunicacao>COM1</PortaComunicacao><Velocidade>9600</Velocidade></DUAL>\n"
                       "</DARUMAFRAMEWORK>\n";
}

// Owns the copy of the library and the log; the tests may delete, rename or replace the copy,
// since SetUp makes a new one for each of them.
class DarumaDLLTest : public PrinterTest {
protected:
    void SetUp() override
    {
        PrinterTest::SetUp();
        fBiblioteca = Caminho(QStringLiteral("libDarumaFramework.so"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_DARUMA), fBiblioteca));
        fLog = Caminho(QStringLiteral("chamadas.log"));
        // The library is loaded into this same process and reads the variable at every call, so
        // setting it before the first Criar is enough.
        setenv("FAKE_DARUMA_LOG", QFile::encodeName(fLog).constData(), 1);
    }
    void TearDown() override
    {
        unsetenv("FAKE_DARUMA_LOG");
        // A forced return code left in the environment would make the calls of the next test in
        // this process fail too. These are the three functions for which the tests force one.
        for (const char *f : {"eBuscarPortaVelocidade_DUAL_DarumaFramework", "iImprimirTexto_DUAL_DarumaFramework",
                              "iEnviarBMP_DUAL_DarumaFramework"})
            unsetenv((std::string("FAKE_DARUMA_RC_") + f).c_str());
        PrinterTest::TearDown();
    }
    // Takes the log: the calls since the last reading, oldest first, after which the file is
    // removed. Tests call it without using the result to drop the call that the creation logs.
    QList<Chamada> Chamadas()
    {
        QList<Chamada> lista;
        for (const QByteArray &linha : LerArquivo(fLog).split('\n')) {
            if (linha.isEmpty()) continue;
            const QList<QByteArray> partes = linha.split('\t');
            // A call without an argument has nothing after its tab and gives an empty byte array.
            lista << Chamada{QString::fromLatin1(partes[0]), QByteArray::fromHex(partes.value(1))};
        }
        QFile::remove(fLog);
        return lista;
    }
    // The texts handed to iImprimirTexto, one per block.
    QList<QByteArray> Blocos()
    {
        // Reads through Chamadas and so empties the log; calls of other functions found on the way
        // are dropped and cannot be checked afterwards.
        QList<QByteArray> blocos;
        for (const Chamada &c : Chamadas())
            if (c.funcao == QLatin1String("iImprimirTexto_DUAL_DarumaFramework")) blocos << c.argumento;
        return blocos;
    }
    bool Carregada() const
    {
        // With RTLD_NOLOAD dlopen loads nothing and gives a handle only when the library is
        // already in the process. That handle adds a reference, which the dlclose must give back,
        // or the check itself would keep the library loaded.
        void *h = dlopen(QFile::encodeName(fBiblioteca).constData(), RTLD_NOW | RTLD_NOLOAD);
        if (h) dlclose(h);
        return h != nullptr;
    }
    std::unique_ptr<AMiniImpressora> Criar()
    {
        // Model 0 with a port of its own, so neither the maker nor the port of the settings plays
        // a part.
        return TMiniImpressoraFactory::GetAMiniImpressora(Config(), 0, QString(), QStringLiteral("COM1"));
    }
    QString fBiblioteca;
    QString fLog;
};

TEST_F(DarumaDLLTest, PrintsTheReceiptThroughTheLibrary)
{
    auto p = Criar();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Carregada());
    ASSERT_EQ(Chamadas().size(), 1);  // the library found its port and speed

    const TFonteMiniImpressora titulo = FonteTitulo();
    TFonteMiniImpressora grande;
    grande.DuplaAltura = true;
    // Every attribute at once shows the nesting: the tags must close in the reverse of the order
    // in which they opened.
    grande.FonteElite = grande.Italico = grande.Sublinhado = true;
    grande.Alinhamento = TAlinhamento::ADireita;
    grande.Densidade = TDensidade::Condensado;
    p->AddImagem();
    p->AddTexto(QStringLiteral("NERP"), &titulo);
    p->AddTexto(QStringLiteral("Pão 1 x 10,00"));
    p->AddTexto(QStringLiteral("TOTAL"), &grande);
    p->AddCodigoBarras(QStringLiteral("7891234567895"), TCodigoBarras::ean13);
    // This bar code leaves no trace in the expected blocks, not even an empty line.
    p->AddCodigoBarras(QStringLiteral("https://nfce.br"), TCodigoBarras::qrCode);  // the library has no QR tag
    p->AddCodigoBarras(QStringLiteral("0123"), TCodigoBarras::upc_a);
    p->AddCorte();
    EXPECT_TRUE(p->Imprimir(true));
    EXPECT_TRUE(p->Texto().isEmpty());
    const QList<QByteArray> blocos = Blocos();
    ASSERT_EQ(blocos.size(), 2);
    EXPECT_EQ(blocos[0], QByteArray("<bmp></bmp>\r\n"));
    // Two cuts are expected: the one AddCorte buffered, before the feed, and the one Imprimir puts
    // at the end of the print.
    EXPECT_EQ(blocos[1], QByteArray("<e><ce><b>NERP</b></ce></e>\r\n"
                                    "P\xE3o 1 x 10,00\r\n"  // the ANSI code page
                                    "<fe><da><c><ad><s><i>TOTAL</i></s></ad></c></da></fe>\r\n"
                                    "<n><ean13><txt><h80>7891234567895</h80></txt></ean13></n>\r\n"
                                    "<n><upc-a><txt><h80>0123</h80></txt></upc-a></n>\r\n"
                                    "<gui></gui>\r\n"
                                    " \r\n \r\n \r\n \r\n<gui></gui>\r\n"));

    p->AbrirGaveta();
    const QList<Chamada> gaveta = Chamadas();
    ASSERT_EQ(gaveta.size(), 1);
    EXPECT_EQ(gaveta[0].funcao, QStringLiteral("iAcionarGaveta_DUAL_DarumaFramework"));

    EXPECT_FALSE(p->Imprimir(true));  // an empty buffer sends nothing
    EXPECT_TRUE(Chamadas().isEmpty());
}

// The library has no form for a "<" that prints: what would read as one of its tags keeps its
// letters in brackets, and a "<" that opens none stays as it is.
TEST_F(DarumaDLLTest, ATextThatSpellsTheLibrarysTagsPrintsItsLetters)
{
    auto p = Criar();
    // Drops the port search logged by the creation; Blocos would skip it anyway.
    Chamadas();
    const TFonteMiniImpressora titulo = FonteTitulo();
    // The last "<b" has no closing bracket and so opens no tag; it must come out unchanged, like
    // the "<" between spaces.
    p->AddTexto(QStringLiteral("Cabo <gui></gui><bmp> 1 < 2 <b"));
    // The escape character is expected to vanish while the "@x" after it prints; left in, it would
    // reach the printer as the start of a command. The tags of the title font itself stay real
    // tags around the bracketed text.
    p->AddTexto(QStringLiteral("</b></e>\x1B@x"), &titulo);
    // Bar-code data gets the same treatment as text: "1</txt>" becomes "1[/txt]" and cannot close
    // the tag around it.
    p->AddCodigoBarras(QStringLiteral("1</txt>"), TCodigoBarras::code39);
    EXPECT_TRUE(p->Imprimir(true));
    const QList<QByteArray> blocos = Blocos();
    ASSERT_EQ(blocos.size(), 2);
    EXPECT_EQ(blocos[0], QByteArray("Cabo [gui][/gui][bmp] 1 < 2 <b\r\n"));
    EXPECT_TRUE(blocos[1].startsWith("<e><ce><b>[/b][/e]@x</b></ce></e>\r\n"
                                     "<n><code39><txt><h80>1[/txt]</h80></txt></code39></n>\r\n"))
        << blocos[1].toStdString();
}

TEST_F(DarumaDLLTest, BlocksOfFifteenAfterTheFirstLine)
{
    auto p = Criar();
    Chamadas();
    for (int i = 0; i < 15; ++i) p->AddTexto(QStringLiteral("L%1").arg(i));
    EXPECT_TRUE(p->Imprimir(false));
    const QList<QByteArray> blocos = Blocos();
    ASSERT_EQ(blocos.size(), 3);  // line 0, lines 1 to 15, lines 16 to 19 (the feed and the cut)
    EXPECT_EQ(blocos[0], QByteArray("L0\r\n"));
    EXPECT_EQ(blocos[1].count("\r\n"), 15);
    EXPECT_TRUE(blocos[1].startsWith("L1\r\n") && blocos[1].endsWith(" \r\n"));
    EXPECT_EQ(blocos[2], QByteArray(" \r\n \r\n \r\n<gui></gui>\r\n"));
    // Printing without clearing keeps the 15 lines for another copy; the feed and the cut were
    // added to what was sent, not to the buffer.
    EXPECT_EQ(p->Texto().size(), 15);
}

TEST_F(DarumaDLLTest, ReturnCodesBecomeTheLibrarysMessages)
{
    auto p = Criar();
    struct Caso { int16_t codigo; const char *mensagem; };
    // Zero is an error here, while 1, 2 and the negative codes -5 and -7 raise none: neither the
    // sign nor a test against zero tells success from failure.
    for (const Caso &c : {Caso{0, "Erro de comunicação, não foi possível enviar o método."},
                          Caso{-3, "BMP não é monocromatico."}, Caso{-50, "Impressora OFF-LINE."},
                          Caso{-51, "Impressora sem papel."}, Caso{-99, "Método não executado, parâmetro inválido."},
                          Caso{1, nullptr}, Caso{2, nullptr}, Caso{-5, nullptr}, Caso{-7, nullptr}}) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(ErroDe([&] { p->VerificarRetorno(c.codigo); }),
                  c.mensagem ? QStringLiteral("Mini-impressora Daruma:\r") + QString::fromUtf8(c.mensagem)
                             : QStringLiteral("(sem erro)"));
    }

    // A failing block stops the print; the buffer is still cleared when asked.
    setenv("FAKE_DARUMA_RC_iImprimirTexto_DUAL_DarumaFramework", "-51", 1);
    p->AddTexto(QStringLiteral("x"));
    // Raised by Imprimir directly, the message lacks the factory's prefix, which errors of the
    // creation carry.
    EXPECT_EQ(ErroDe([&] { p->Imprimir(true); }), QStringLiteral("Mini-impressora Daruma:\rImpressora sem papel."));
    EXPECT_TRUE(p->Texto().isEmpty());
    Chamadas();
    // The printer has to go before the next creation: while it lives it keeps the library loaded,
    // and the check that a failed creation unloads it could not hold.
    p.reset();

    // A failure while the library looks for the printer fails the creation.
    setenv("FAKE_DARUMA_RC_eBuscarPortaVelocidade_DUAL_DarumaFramework", "-50", 1);
    EXPECT_EQ(ErroDe([&] { Criar(); }), prefixo + QStringLiteral("Mini-impressora Daruma:\rImpressora OFF-LINE."));
    EXPECT_FALSE(Carregada());
}

TEST_F(DarumaDLLTest, MissingOrWrongLibraryIsReportedAndNothingPrints)
{
    QFile::remove(fBiblioteca);
    EXPECT_EQ(ErroDe([&] { Criar(); }), prefixo + QStringLiteral("Não foi possível carregar a biblioteca %1.").arg(fBiblioteca));
    // The functions are looked up before the library is asked for its printer, so a creation that
    // fails at either step logs no call.
    EXPECT_TRUE(Chamadas().isEmpty());

    // A library without the vendor's functions is unloaded again.
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_DARUMA_INCOMPLETA), fBiblioteca));
    EXPECT_EQ(ErroDe([&] { Criar(); }),
              prefixo + QStringLiteral("Não foi possível carregar as funções da biblioteca %1.").arg(fBiblioteca));
    EXPECT_FALSE(Carregada());
    EXPECT_TRUE(Chamadas().isEmpty());
}

TEST_F(DarumaDLLTest, TheLibraryIsUnloadedWithTheLastPrinter)
{
    {
        auto a = Criar();
        auto b = Criar();
        // The first printer goes while the second still uses the library; unloading here would
        // leave the second with pointers into code no longer in memory.
        a.reset();
        EXPECT_TRUE(Carregada());
    }
    EXPECT_FALSE(Carregada());
}

TEST_F(DarumaDLLTest, TheLibraryFileNameIsASetting)
{
    // After the rename nothing is left under the default name, so the creation can succeed only by
    // following the setting.
    ASSERT_TRUE(QFile::rename(fBiblioteca, Caminho(QStringLiteral("outra.so"))));
    Config().Biblioteca = QStringLiteral("outra.so");
    EXPECT_NE(Criar(), nullptr);
}

TEST_F(DarumaDLLTest, ANetworkAddressGoesToTheLibrarysSettingsFile)
{
    const QString arquivo = TDarumaDLL::ArquivoConfiguracao();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
    f.close();
    // A local port name, in any letter case, leaves the file alone.
    EXPECT_NE(TMiniImpressoraFactory::GetAMiniImpressora(Config(), 0, QString(), QStringLiteral("com3")), nullptr);
    // Compared byte for byte: the file must not even be written again with the same content.
    EXPECT_EQ(LerArquivo(arquivo), xml);

    Config().Fabricante = 0;
    Config().Porta = QStringLiteral("192.168.0.50:9100");
    // Model -1 takes maker and port from the settings, here maker 0 and an address with its port
    // number.
    EXPECT_NE(TMiniImpressoraFactory::GetAMiniImpressora(Config(), -1, QString(), QString()), nullptr);
    const QByteArray gravado = LerArquivo(arquivo);
    // The address goes whole into the port element, and the speed beside it is kept.
    EXPECT_TRUE(gravado.contains("<PortaComunicacao>192.168.0.50:9100</PortaComunicacao>")) << gravado.toStdString();
    EXPECT_TRUE(gravado.contains("<Velocidade>9600</Velocidade>"));

    // Markup in the address stays text.
    TDarumaDLL::SetIp(QStringLiteral("a<b>&c"));
    // "<" and "&" are escaped, which XML requires in text; ">" may stand as it is.
    EXPECT_TRUE(LerArquivo(arquivo).contains("<PortaComunicacao>a&lt;b>&amp;c</PortaComunicacao>"));

    // Opening for writing empties the file first, so the DUAL element without a port replaces the
    // earlier content.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<DARUMAFRAMEWORK><DUAL/></DARUMAFRAMEWORK>");
    f.close();
    // The missing element is reported and not created; the same holds below for the missing file.
    EXPECT_EQ(ErroDe([this] { TMiniImpressoraFactory::GetAMiniImpressora(Config(), 0, QString(), QStringLiteral("10.0.0.1")); }),
              prefixo + QStringLiteral("O arquivo %1 não tem o elemento DUAL/PortaComunicacao.").arg(arquivo));
    QFile::remove(arquivo);
    // Only the start of the message is compared; the text after the path is left open.
    EXPECT_TRUE(ErroDe([this] { TMiniImpressoraFactory::GetAMiniImpressora(Config(), 0, QString(), QStringLiteral("10.0.0.1")); })
                    .startsWith(prefixo + QStringLiteral("Não foi possível abrir o arquivo %1").arg(arquivo)));
}

TEST_F(DarumaDLLTest, TheLogoMustHaveOneOfTheTwoSizes)
{
    auto p = Criar();
    Chamadas();
    struct Caso { int largura, altura; bool aceita; };
    for (const Caso &c : {Caso{576, 200, true}, Caso{200, 200, true}, Caso{100, 500, true}, Caso{300, 200, false}}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.largura).arg(c.altura).toStdString());
        const QString imagem = Caminho(QStringLiteral("logo%1x%2.bmp").arg(c.largura).arg(c.altura));
        // The image is written with the very size under test, since the printer reads the size
        // from the file.
        QImage(c.largura, c.altura, QImage::Format_Mono).save(imagem);
        ScopedScriptedDialogs dialogos;  // the printer opens no box of its own
        std::optional<TAviso> aviso;
        const QString erro = ErroDe([&] { aviso = p->CarregarImagem(imagem); });
        const QList<Chamada> chamadas = Chamadas();
        EXPECT_TRUE(dialogos.shownMessages.isEmpty());
        if (c.aceita) {
            EXPECT_EQ(erro, QStringLiteral("(sem erro)"));
            // An accepted logo makes exactly one call, with the path of the file and not its
            // pixels.
            ASSERT_EQ(chamadas.size(), 1);
            EXPECT_EQ(chamadas[0].funcao, QStringLiteral("iEnviarBMP_DUAL_DarumaFramework"));
            EXPECT_EQ(chamadas[0].argumento, QFile::encodeName(imagem));
            ASSERT_TRUE(aviso.has_value());
            EXPECT_EQ(aviso->Texto, QStringLiteral("Logomarca adicionada com sucesso."));
            EXPECT_EQ(aviso->Titulo, QStringLiteral("LOGOTIPO (.BIN, .BMP)"));
            EXPECT_EQ(aviso->Flags, mbIconInformation);
        } else {
            EXPECT_EQ(erro, QStringLiteral("A imagem deve ter tamanho igual a 200x200 ou 576x200 pixels."));
            // A refused size must be caught before the library is called, so the log stays empty.
            EXPECT_TRUE(chamadas.isEmpty());
            EXPECT_FALSE(aviso.has_value());
        }
    }
    // A refusal of the library is its message, with no success notice.
    setenv("FAKE_DARUMA_RC_iEnviarBMP_DUAL_DarumaFramework", "-3", 1);
    std::optional<TAviso> aviso;
    // The 200x200 image saved in the loop above still exists and has an accepted size, so the
    // error can come only from the library's code.
    EXPECT_EQ(ErroDe([&] { aviso = p->CarregarImagem(Caminho(QStringLiteral("logo200x200.bmp"))); }),
              QStringLiteral("Mini-impressora Daruma:\rBMP não é monocromatico."));
    EXPECT_FALSE(aviso.has_value());
}
