/*
 * Joins an ESC/POS encoder to an open printer port. Ativar creates both from the public settings,
 * the print calls encode their text and write it, and Desativar flushes and releases the port.
 * Printing while inactive throws.
 */
#include "printers/PosPrinterDevice.h"

#include "platform/escpos/EscPosEncoder.h"
#include "platform/print/PrinterPort.h"
#include "platform/values/Exception.h"

TPosPrinterDevice::TPosPrinterDevice() = default;

TPosPrinterDevice::~TPosPrinterDevice()
{
    try {
        Desativar();
    } catch (const Exception &) {
        // Destroying a printer cannot report; a print that mattered was reported by its own call.
    }
}

void TPosPrinterDevice::Ativar()
{
    if (Ativo()) return;
    const PortParams params = PortParams::FromString(ParamsString);
    // Built in a local first: if the encoder or the port fails, neither member is set and the
    // device stays inactive.
    auto encoder = std::make_unique<EscPosEncoder>(Modelo, PaginaDeCodigo, EspacoEntreLinhas, ConfigLogo.KeyCode1,
                                                   ConfigLogo.KeyCode2);
    fPorta = OpenPrinterPort(Porta, params, Dispositivo);
    fEncoder = std::move(encoder);
}

void TPosPrinterDevice::Desativar()
{
    if (!Ativo()) return;
    // Taking the port out first leaves the device inactive, and the port released, even when Flush
    // throws.
    auto porta = std::move(fPorta);
    fEncoder.reset();
    porta->Flush();
}

EscPosEncoder &TPosPrinterDevice::Encoder()
{
    if (!Ativo()) throw Exception(QStringLiteral("Impressora não está ativa."));
    return *fEncoder;
}

// Callers obtain the bytes through Encoder(), whose check guarantees that fPorta is open here.
void TPosPrinterDevice::Enviar(const QByteArray &bytes, bool fimDoTrabalho)
{
    fPorta->Write(bytes);
    if (fimDoTrabalho) fPorta->Flush();
}

void TPosPrinterDevice::Imprimir(const QString &texto)
{
    Enviar(Encoder().Codificar(texto), false);
}

void TPosPrinterDevice::ImprimirLinha(const QString &linha) { Imprimir(linha + QLatin1Char('\n')); }

void TPosPrinterDevice::CortarPapel(bool Parcial)
{
    Enviar(Encoder().Corte(Parcial), true);
}

void TPosPrinterDevice::AbrirGaveta(int Gaveta)
{
    Enviar(Encoder().Gaveta(Gaveta), true);
}
