/*
 * Drives a receipt printer through the vendor's shared library, loaded at run time. The Add
 * methods queue tagged lines in lTexto; Imprimir copies the queue, adds blank lines and a cut, and
 * passes it in blocks to Enviar, which encodes and sends them. Loading an image and opening the
 * drawer call the library at once, outside the queue. VerificarRetorno turns the library's known
 * error codes into exceptions.
 */
#include "printers/DarumaDLL.h"

#include "platform/escpos/CodePage.h"
#include "platform/os/AppPaths.h"
#include "platform/values/Exception.h"
#include "printers/ConfigMiniImpressora.h"

#include <QDomDocument>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>

#include <dlfcn.h>

namespace {
using FuncaoSemArgumentos = int (*)();
using FuncaoTexto = int (*)(const char *texto, int tamanho);
using FuncaoArquivo = int (*)(const char *arquivo);

// A caller's text as the library is to print it. The library reads tags of its own in whatever it
// is given and has no form for a "<" that prints, so a text that spells a tag ("<", a name or "/"
// and a name, ">") keeps its letters in square brackets instead: the only change, which a name
// from the registers cannot get past to cut the paper or start a code. Control characters are
// dropped, as the ESC/POS models drop them: no text carries commands of its own to the printer.
QString textoLiteral(const QString &texto)
{
    // Turns "<b>" into "[b]" and "</b>" into "[/b]". Since the name may hold no blank, "1 < 2 > 0"
    // stays as it is.
    static const QRegularExpression tag(QStringLiteral("<([^<>\\s]*)>"));
    QString limpo;
    limpo.reserve(texto.size());
    // Must come before the replacement: "<", a tab and "b>" does not match the pattern, but would
    // become a tag once the tab is dropped. Line breaks go too, so a text stays on one queued
    // line.
    for (QChar c : texto)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F) limpo.append(c);
    return limpo.replace(tag, QStringLiteral("[\\1]"));
}
}

// The binding of one printer object: dlopen counts its loads, so each object loads the library
// once and unloads it once, and the last one out takes it from the process.
struct TDarumaDLL::Biblioteca {
    // Full path, kept for the error messages.
    QString caminho;
    void *modulo = nullptr;
    // This pointer and the three below are null when the library has no such function, so call
    // them through exigir.
    FuncaoSemArgumentos eBuscarPortaVelocidade = nullptr;
    FuncaoTexto iImprimirTexto = nullptr;
    FuncaoArquivo iEnviarBMP = nullptr;
    FuncaoSemArgumentos iAcionarGaveta = nullptr;

    explicit Biblioteca(const QString &arquivo) : caminho(AppPath(arquivo))
    {
        // RTLD_NOW resolves the library's symbols here, so a missing dependency fails at load and
        // not in the middle of a receipt. RTLD_LOCAL keeps its names from serving libraries loaded
        // later.
        modulo = dlopen(QFile::encodeName(caminho).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!modulo) throw Exception(QStringLiteral("Não foi possível carregar a biblioteca %1.").arg(caminho));
        // The fiscal family's X reading is never called: its presence tells the vendor's library
        // from some other file of the same name.
        if (!dlsym(modulo, "iLeituraX_ECF_Daruma")) {
            // The destructor does not run for an object whose constructor throws, so the handle is
            // closed by hand.
            dlclose(modulo);
            throw Exception(QStringLiteral("Não foi possível carregar as funções da biblioteca %1.").arg(caminho));
        }
        eBuscarPortaVelocidade = funcao<FuncaoSemArgumentos>("eBuscarPortaVelocidade_DUAL_DarumaFramework");
        iImprimirTexto = funcao<FuncaoTexto>("iImprimirTexto_DUAL_DarumaFramework");
        iEnviarBMP = funcao<FuncaoArquivo>("iEnviarBMP_DUAL_DarumaFramework");
        iAcionarGaveta = funcao<FuncaoSemArgumentos>("iAcionarGaveta_DUAL_DarumaFramework");
    }
    ~Biblioteca() { dlclose(modulo); }

    // The symbol carries no type, so F must match the library's real signature; neither compiler
    // nor loader checks it.
    template <typename F>
    F funcao(const char *nome)
    {
        return reinterpret_cast<F>(dlsym(modulo, nome));
    }

    // A function the library lacks is an error when it is needed, never a jump to nowhere.
    template <typename F>
    F exigir(F f, const char *nome) const
    {
        if (!f) throw Exception(QStringLiteral("A biblioteca %1 não tem a função %2.").arg(caminho, QLatin1String(nome)));
        return f;
    }
};

// Loads the library and then has it search for the port and speed. If the search reports a known
// error the constructor throws, and fBiblioteca, already built, unloads the library again.
TDarumaDLL::TDarumaDLL(const TConfigMiniImpressora &config) : fBiblioteca(std::make_unique<Biblioteca>(config.Biblioteca))
{
    VerificarRetorno(int16_t(fBiblioteca->exigir(fBiblioteca->eBuscarPortaVelocidade,
                                                 "eBuscarPortaVelocidade_DUAL_DarumaFramework")()));
}

// Defined here, where Biblioteca is a complete type, as its unique_ptr needs in order to delete
// it.
TDarumaDLL::~TDarumaDLL() { lTexto.clear(); }

QString TDarumaDLL::ArquivoConfiguracao() { return AppPath(QStringLiteral("DarumaFrameWork.xml")); }

// Writes the address into DUAL/PortaComunicacao of the library's XML file, keeping the other
// elements. The file and that element must already exist; neither is created.
void TDarumaDLL::SetIp(const QString &ip)
{
    const QString caminho = ArquivoConfiguracao();
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    QDomDocument documento;
    const auto lido = documento.setContent(&arquivo);
    arquivo.close();
    if (!lido) throw Exception(QStringLiteral("O arquivo %1 não é um XML válido.").arg(caminho));
    // firstChildElement on a null element gives null again, so the one test below covers a missing
    // DUAL as well as a missing PortaComunicacao.
    QDomElement porta = documento.documentElement().firstChildElement(QStringLiteral("DUAL"))
                            .firstChildElement(QStringLiteral("PortaComunicacao"));
    if (porta.isNull())
        throw Exception(QStringLiteral("O arquivo %1 não tem o elemento DUAL/PortaComunicacao.").arg(caminho));
    while (!porta.firstChild().isNull()) porta.removeChild(porta.firstChild());
    // A text node is escaped on writing, so the content cannot break the XML.
    porta.appendChild(documento.createTextNode(ip));
    // QSaveFile writes to a temporary file and replaces the old one at commit, so a failed write
    // leaves the previous settings whole.
    QSaveFile saida(caminho);
    if (!saida.open(QIODevice::WriteOnly) || saida.write(documento.toByteArray(4)) < 0 || !saida.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, saida.errorString()));
}

// Throws for the codes listed and returns for the rest, 1 among them. Zero is an error here, not
// success.
void TDarumaDLL::VerificarRetorno(int16_t Retorno)
{
    const char *mensagem = nullptr;
    switch (Retorno) {
    case 0: mensagem = "Erro de comunicação, não foi possível enviar o método."; break;
    case -1: mensagem = "Erro de atualização de Chave."; break;
    case -2: mensagem = "Linhas e Colunas inválidas."; break;
    case -3: mensagem = "BMP não é monocromatico."; break;
    case -4: mensagem = "A chave ou Valor no Arquivo do Registro(Registry) não foi encontada."; break;
    case -8: mensagem = "Não foi possível localizar o arquivo."; break;
    case -9: mensagem = "Não foi possível criar arquivo temporário"; break;
    case -10: mensagem = "Impressora não possui modo gráfico, não permite este tipo de impressão"; break;
    case -11: mensagem = "Impressora matricial, não permite este tipo de impressão"; break;
    case -27: mensagem = "Erro Genérico."; break;
    case -50: mensagem = "Impressora OFF-LINE."; break;
    case -51: mensagem = "Impressora sem papel."; break;
    case -52: mensagem = "Impressora inicializando."; break;
    case -99: mensagem = "Método não executado, parâmetro inválido."; break;
    default: return;
    }
    throw Exception(QStringLiteral("Mini-impressora Daruma:\r") + QString::fromUtf8(mensagem));
}

// Sends the lines as one text, each ended by CR LF, and throws on a listed error code. Tags must
// already be in the lines.
void TDarumaDLL::Enviar(const QStringList &bloco)
{
    // The library takes 8-bit text in the Windows ANSI code page of Brazil.
    static CodePageConverter ansi(TPaginaDeCodigo::pc1252);
    QString texto;
    for (const QString &linha : bloco) texto += linha + QStringLiteral("\r\n");
    // Held in a variable so that the pointer passed below stays valid during the call.
    const QByteArray bytes = ansi.Converter(texto);
    VerificarRetorno(int16_t(fBiblioteca->exigir(fBiblioteca->iImprimirTexto, "iImprimirTexto_DUAL_DarumaFramework")(
        bytes.constData(), 0)));
}

// Returns false with nothing sent when the queue is empty, true once all blocks went out. An error
// in a later block throws after the earlier ones were already handed over.
bool TDarumaDLL::Imprimir(bool LimparBuffer)
{
    // Runs on each way out, exceptions included: with LimparBuffer set, a failed print also
    // empties the queue, and a retry must add the texts again.
    const auto limpar = qScopeGuard([&] {
        if (LimparBuffer) lTexto.clear();
    });
    if (lTexto.isEmpty()) return false;
    // A copy, so that the blank lines and the cut do not pile up in lTexto when the queue is kept
    // for another print.
    QStringList linhas = lTexto;
    for (int i = 0; i < 4; ++i) linhas << QStringLiteral(" ");
    linhas << QStringLiteral("<gui></gui>");
    QStringList bloco;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        bloco << linhas[i];
        if (i % 15 == 0) {
            Enviar(bloco);
            bloco.clear();
        }
    }
    if (!bloco.isEmpty()) Enviar(bloco);
    return true;
}

std::optional<TAviso> TDarumaDLL::CarregarImagem(const QString &Arquivo)
{
    // Asks the reader for the size without decoding the picture; an invalid size means the file is
    // missing, unreadable or of an unsupported kind.
    const QSize tamanho = QImageReader(Arquivo).size();
    if (!tamanho.isValid()) throw Exception(QStringLiteral("Não foi possível abrir a imagem %1.").arg(Arquivo));
    if (tamanho.width() > 200 && tamanho != QSize(576, 200))
        throw Exception(QStringLiteral("A imagem deve ter tamanho igual a 200x200 ou 576x200 pixels."));
    const int retorno =
        fBiblioteca->exigir(fBiblioteca->iEnviarBMP, "iEnviarBMP_DUAL_DarumaFramework")(QFile::encodeName(Arquivo).constData());
    // One is the success value. For another, VerificarRetorno throws if it knows the code;
    // otherwise the caller gets no notice at all.
    if (retorno != 1) {
        VerificarRetorno(int16_t(retorno));
        return std::nullopt;
    }
    return TAviso{QStringLiteral("Logomarca adicionada com sucesso."), QStringLiteral("LOGOTIPO (.BIN, .BMP)"),
                  mbIconInformation};
}

// Queues one line, wrapped in a tag for each attribute set. Without a font it goes in with no
// tags. Wrapping runs from the inside out: bold centred text gets "b" first and "ce" around it.
void TDarumaDLL::AddTexto(const QString &Texto, const TFonteMiniImpressora *Fonte)
{
    // Done before the wrapping, or the method's own tags would be turned into brackets too.
    QString linha = textoLiteral(Texto);
    if (!Fonte) {
        lTexto << linha;
        return;
    }
    if (Fonte->Negrito) linha = Envolver(QStringLiteral("b"), linha);
    if (Fonte->Italico) linha = Envolver(QStringLiteral("i"), linha);
    if (Fonte->Sublinhado) linha = Envolver(QStringLiteral("s"), linha);
    if (Fonte->Alinhamento == TAlinhamento::Centralizado) linha = Envolver(QStringLiteral("ce"), linha);
    if (Fonte->Alinhamento == TAlinhamento::ADireita) linha = Envolver(QStringLiteral("ad"), linha);
    if (Fonte->Densidade == TDensidade::Condensado) linha = Envolver(QStringLiteral("c"), linha);
    if (Fonte->Densidade == TDensidade::Expandido) linha = Envolver(QStringLiteral("e"), linha);
    if (Fonte->DuplaAltura) linha = Envolver(QStringLiteral("da"), linha);
    if (Fonte->FonteElite) linha = Envolver(QStringLiteral("fe"), linha);
    lTexto << linha;
}

void TDarumaDLL::AddCodigoBarras(const QString &CodigoBarras, TCodigoBarras Tipo)
{
    // Indexed by the numeric value of TCodigoBarras, so the order here must follow the enum.
    static const char *const tags[] = {"ean13", "ean8", "upc-a", "code93", "code39", "codabar", "msi",
                                       "code11", "pdf", "code128", "i2of5", "s2of5"};
    // QR codes have no entry in the table, so this must return before the lookup; nothing is
    // queued for them.
    if (Tipo == TCodigoBarras::qrCode) return;
    // From the inside out: the code, "h80", "txt", then the tag of the type and "n" around it all.
    const QString codigo = Envolver(QStringLiteral("txt"), Envolver(QStringLiteral("h80"), textoLiteral(CodigoBarras)));
    lTexto << Envolver(QStringLiteral("n"), Envolver(QLatin1String(tags[int(Tipo)]), codigo));
}

// Queued directly, since textoLiteral would turn the mark into brackets. The cut falls where this
// call stands among the other Add calls.
void TDarumaDLL::AddCorte() { lTexto << QStringLiteral("<gui></gui>"); }

void TDarumaDLL::AddImagem() { lTexto << QStringLiteral("<bmp></bmp>"); }

void TDarumaDLL::LimparBuf() { lTexto.clear(); }

// Acts at once, whatever is queued. The catch puts the operation's name before the message, as
// when exigir finds that the library has no drawer function.
void TDarumaDLL::AbrirGaveta()
{
    try {
        fBiblioteca->exigir(fBiblioteca->iAcionarGaveta, "iAcionarGaveta_DUAL_DarumaFramework")();
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Daruma: Erro em AbrirGaveta\r") + e.Message());
    }
}
