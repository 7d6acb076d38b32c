/*
 * Builds receipts as tagged lines and sends them through the ESC/POS device. Each model's
 * constructor first creates the device in TPosPrinter, then calls Configurar with its own values,
 * which opens the port. The Add methods only append to lTexto; Imprimir passes those lines to the
 * device, which encodes and writes them, and ends with a cut. AbrirGaveta skips the buffer and
 * goes straight to the device.
 */
#include "printers/PosPrinter.h"

#include "platform/escpos/EscPosEncoder.h"
#include "platform/os/Pause.h"
#include "platform/values/Exception.h"
#include "printers/ConfigMiniImpressora.h"
#include "printers/PosPrinterDevice.h"

#include <QScopeGuard>

namespace {

// The tag names do not always match the enum names: upc_a, i2of5 and s2of5 become upca, inter and
// std.
QString tagCodigoBarras(TCodigoBarras tipo)
{
    switch (tipo) {
    case TCodigoBarras::ean13: return QStringLiteral("ean13");
    case TCodigoBarras::ean8: return QStringLiteral("ean8");
    case TCodigoBarras::upc_a: return QStringLiteral("upca");
    case TCodigoBarras::code93: return QStringLiteral("code93");
    case TCodigoBarras::code39: return QStringLiteral("code39");
    case TCodigoBarras::codabar: return QStringLiteral("codabar");
    case TCodigoBarras::msi: return QStringLiteral("msi");
    case TCodigoBarras::code11: return QStringLiteral("code11");
    case TCodigoBarras::pdf: return QStringLiteral("pdf");
    case TCodigoBarras::code128: return QStringLiteral("code128");
    case TCodigoBarras::i2of5: return QStringLiteral("inter");
    case TCodigoBarras::s2of5: return QStringLiteral("std");
    case TCodigoBarras::qrCode: break;
    }
    return QStringLiteral("qrcode");
}

QString serialConfigurada(const TConfigMiniImpressora &config) { return QStringLiteral("BAUD=%1").arg(config.BaudRate); }

const QString serialDtrDsr = QStringLiteral("BAUD=38400 HANDSHAKE=DTR/DSR");

// Accepts a name with or without the prefix, so it is never doubled: "Caixa" and "RAW:Caixa" both
// give "RAW:Caixa".
QString portaRaw(const QString &impressora)
{
    return impressora.startsWith(QLatin1String("RAW:")) ? impressora : QStringLiteral("RAW:") + impressora;
}
}

TPosPrinter::TPosPrinter(const TConfigMiniImpressora &config)
{
    ACBrPosPrinter = std::make_unique<TPosPrinterDevice>();
    // A copy: the device may outlive the record the caller handed in.
    ACBrPosPrinter->Dispositivo = [config](const QString &porta) { return config.DispositivoDaPorta(porta); };
}

// The port is released after this, when the base class destroys the device.
TPosPrinter::~TPosPrinter() { lTexto.clear(); }

// Call once, from the constructor of the model. All settings must be in place before Ativar, which
// builds the encoder and opens the port from them; a value changed afterwards has no effect while
// the device is active.
void TPosPrinter::Configurar(const TConfigMiniImpressora &config, const TModeloPos &modelo, const QString &porta)
{
    TimeSleep = modelo.TimeSleep;
    PularLinha = modelo.PularLinha;
    TPosPrinterDevice &d = *ACBrPosPrinter;
    d.Modelo = modelo.Modelo;
    d.Porta = porta;
    if (modelo.PaginaDeCodigo) d.PaginaDeCodigo = *modelo.PaginaDeCodigo;
    d.ParamsString = modelo.ParamsString;
    // KeyCode1 alone decides for the pair, so both codes come from the same source. The mask keeps
    // the low byte: a configured 300 becomes 44.
    const bool logoConfigurado = config.KeyCode1 >= 0;
    d.ConfigLogo.KeyCode1 = logoConfigurado ? config.KeyCode1 & 0xFF : modelo.KeyCode1;
    d.ConfigLogo.KeyCode2 = logoConfigurado ? config.KeyCode2 & 0xFF : modelo.KeyCode2;
    d.EspacoEntreLinhas = modelo.EspacoEntreLinhas;
    d.Ativar();
}

// Nothing to check: the device reports failures by throwing.
void TPosPrinter::VerificarRetorno(int16_t) {}

bool TPosPrinter::Imprimir(bool LimparBuffer)
{
    // The guard runs on every way out, including the empty-buffer return and an exception from the
    // device.
    const auto limpar = qScopeGuard([&] {
        if (LimparBuffer) lTexto.clear();
    });
    // Tested before the feed lines are added, so an empty buffer neither feeds nor cuts paper.
    if (lTexto.isEmpty()) return false;
    // The feed lines go into a copy; added to lTexto, they would pile up with each further copy
    // printed from the same buffer.
    QStringList linhas = lTexto;
    if (PularLinha)
        for (int i = 0; i < 5; ++i) linhas << QStringLiteral(" ");
    QString bloco;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (fLinhaALinha) {
            ACBrPosPrinter->ImprimirLinha(linhas[i]);
            continue;
        }
        bloco += linhas[i] + QStringLiteral("\r\n");
        if (i % 15 == 0) {
            Pause::Sleep(TimeSleep);
            ACBrPosPrinter->Imprimir(bloco);
            bloco.clear();
        }
    }
    // In line-by-line mode bloco is still empty here, so nothing is sent twice.
    if (!bloco.isEmpty()) ACBrPosPrinter->Imprimir(bloco);
    // This also ends the job: the device's text calls only write, and the cut flushes the port.
    ACBrPosPrinter->CortarPapel(false);
    return true;
}

// The ESC/POS models print the logo stored in the printer; there is nothing to prepare.
std::optional<TAviso> TPosPrinter::CarregarImagem(const QString &) { return std::nullopt; }

// The text is the caller's and prints as it is; only the tags put around it act.
void TPosPrinter::AddTexto(const QString &Texto, const TFonteMiniImpressora *Fonte)
{
    // Must run before any tag is added, otherwise the printer's own tags would be made literal
    // too.
    const QString texto = EscPosEncoder::Literal(Texto);
    if (!Fonte) {
        lTexto << Envolver(QStringLiteral("ae"), texto);
        return;
    }
    // Indexed by TAlinhamento, so the order must follow that enum.
    static const QString alinhamentos[] = {QStringLiteral("ae"), QStringLiteral("ce"), QStringLiteral("ad")};
    QString linha = Envolver(alinhamentos[int(Fonte->Alinhamento)], texto);
    // Each attribute wraps what is already there, leaving alignment innermost: centred bold
    // "Total" in double height becomes <a><n><ce>Total</ce></n></a>. Normal density adds no tag.
    if (Fonte->Negrito) linha = Envolver(QStringLiteral("n"), linha);
    if (Fonte->Italico) linha = Envolver(QStringLiteral("i"), linha);
    if (Fonte->Sublinhado) linha = Envolver(QStringLiteral("s"), linha);
    if (Fonte->Densidade == TDensidade::Condensado) linha = Envolver(QStringLiteral("c"), linha);
    if (Fonte->Densidade == TDensidade::Expandido) linha = Envolver(QStringLiteral("e"), linha);
    if (Fonte->DuplaAltura) linha = Envolver(QStringLiteral("a"), linha);
    if (Fonte->FonteElite) linha = Envolver(QStringLiteral("FA"), linha);
    lTexto << linha;
}

void TPosPrinter::AddCodigoBarras(const QString &CodigoBarras, TCodigoBarras Tipo)
{
    const QString codigo = EscPosEncoder::Literal(CodigoBarras);
    if (Tipo == TCodigoBarras::qrCode) {
        // The QR settings go ahead of the code they apply to. The five entries count as five lines
        // in the blocks of Imprimir.
        lTexto << QStringLiteral("</ce>") << QStringLiteral("<qrcode_tipo>2</qrcode_tipo>")
               << QStringLiteral("<qrcode_largura>8</qrcode_largura>") << QStringLiteral("<qrcode_error>0</qrcode_error>")
               << Envolver(QStringLiteral("qrcode"), codigo);
        return;
    }
    // An empty code drops the settings line, but the centring and the empty tag pair are still
    // added.
    if (!codigo.isEmpty())
        lTexto << QStringLiteral("<barra_mostrar>1</barra_mostrar><barra_altura>80</barra_altura>");
    lTexto << QStringLiteral("</ce>") << Envolver(QStringLiteral("n"), Envolver(tagCodigoBarras(Tipo), codigo));
}

// Cuts at this point of the receipt, in addition to the cut Imprimir makes at the end.
void TPosPrinter::AddCorte() { lTexto << QStringLiteral("</corte_total>"); }

// Ends with the left-alignment tag so that the centring does not carry on past the logo.
void TPosPrinter::AddImagem() { lTexto << QStringLiteral("</ce></logo></ae>"); }

void TPosPrinter::LimparBuf() { lTexto.clear(); }

// Acts at once and leaves lTexto alone, so a receipt in preparation is not disturbed. The device's
// message is kept behind the prefix.
void TPosPrinter::AbrirGaveta()
{
    try {
        ACBrPosPrinter->AbrirGaveta(1);
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("PosPrinter: Erro em AbrirGaveta\r") + e.Message());
    }
}

TBematechPos::TBematechPos(const TConfigMiniImpressora &config) : TBematechPos(config, config.Porta) {}
TBematechPos::TBematechPos(const TConfigMiniImpressora &config, const QString &Porta)
    : TPosPrinter(config)
{
    // The values are matched to TModeloPos by position; the two logo keys and the line spacing are
    // neighbouring ints, so a swap would still compile. A BaudRate of 9600 gives "BAUD=9600".
    Configurar(config, {TEscPosModelo::ppEscBematech, 50, true, serialConfigurada(config), 32, 32, 0, std::nullopt}, Porta);
}

TEpsonPos::TEpsonPos(const TConfigMiniImpressora &config) : TEpsonPos(config, config.Porta) {}
TEpsonPos::TEpsonPos(const TConfigMiniImpressora &config, const QString &Porta)
    : TPosPrinter(config)
{
    // The speed is fixed at 38400 with DTR/DSR, whatever BaudRate the record holds.
    Configurar(config, {TEscPosModelo::ppEscPosEpson, 150, true, serialDtrDsr, 32, 32, 50, std::nullopt}, Porta);
}

TDarumaPos::TDarumaPos(const TConfigMiniImpressora &config) : TDarumaPos(config, config.Porta) {}
TDarumaPos::TDarumaPos(const TConfigMiniImpressora &config, const QString &Porta)
    : TPosPrinter(config)
{
    // The only model here that sets a code page, and the only one that sends its blocks without a
    // pause.
    Configurar(config, {TEscPosModelo::ppEscDaruma, 0, true, serialConfigurada(config), 1, 0, 50, TPaginaDeCodigo::pc1252}, Porta);
}

TElginPos::TElginPos(const TConfigMiniImpressora &config) : TElginPos(config, config.Porta) {}
TElginPos::TElginPos(const TConfigMiniImpressora &config, const QString &Porta)
    : TPosPrinter(config)
{
    Configurar(config, {TEscPosModelo::ppEscPosEpson, 150, true, serialDtrDsr, 48, 48, 50, std::nullopt}, Porta);
}

TTancaPos::TTancaPos(const TConfigMiniImpressora &config) : TTancaPos(config, config.Porta) {}
TTancaPos::TTancaPos(const TConfigMiniImpressora &config, const QString &Porta)
    : TPosPrinter(config)
{
    Configurar(config, {TEscPosModelo::ppEscPosEpson, 150, true, QStringLiteral("BAUD=115200 HANDSHAKE=DTR/DSR"), 1, 0, 50,
                std::nullopt},
               Porta);
}

TPrintIDPos::TPrintIDPos(const TConfigMiniImpressora &config) : TPrintIDPos(config, config.Porta) {}
TPrintIDPos::TPrintIDPos(const TConfigMiniImpressora &config, const QString &Porta)
    : TPosPrinter(config)
{
    // Guilhotina decides only the feed lines; Imprimir sends the cut command in both cases.
    Configurar(config, {TEscPosModelo::ppEscPosEpson, 150, !config.Guilhotina, serialDtrDsr, 32, 32, 50,
                std::nullopt},
               Porta);
}

TSpoolerACBr::TSpoolerACBr(const TConfigMiniImpressora &config) : TPosPrinter(config)
{
    // The parameters are empty because a spooler queue has no serial speed or handshake to set.
    Configurar(config, {TEscPosModelo::ppEscPosEpson, 150, true, QString(), 48, 48, 0, std::nullopt},
               portaRaw(config.Impressora));
}

// Does not delegate like the other models: line spacing is 50 here and 0 when the printer name
// comes from the record.
TSpoolerACBr::TSpoolerACBr(const TConfigMiniImpressora &config, const QString &Impressora) : TPosPrinter(config)
{
    Configurar(config, {TEscPosModelo::ppEscPosEpson, 150, true, QString(), 48, 48, 50, std::nullopt}, portaRaw(Impressora));
}
