#pragma once

#include "platform/escpos/CodePage.h"
#include "platform/escpos/EscPosDialect.h"

#include <QString>

#include <functional>
#include <memory>

class EscPosEncoder;
class PrinterPort;

// The ESC/POS printer device of the ESC/POS models: set up by the model's constructor, then
// activated, which opens the port; text in the tag language goes out translated to the
// dialect's commands and code page. Settings changed after Ativar apply at the next Ativar.
class TPosPrinterDevice {
public:
    struct TConfigLogo {
        int KeyCode1 = 32;
        int KeyCode2 = 32;
    };

    TEscPosModelo Modelo = TEscPosModelo::ppEscPosEpson;
    // The port (PrinterPort's forms: "COM1", "/dev/...", "host:port", "RAW:printer", a file).
    QString Porta;
    // Serial parameters, "BAUD=38400 HANDSHAKE=DTR/DSR".
    QString ParamsString;
    TPaginaDeCodigo PaginaDeCodigo = TPaginaDeCodigo::pc850;
    TConfigLogo ConfigLogo;
    // Line spacing in dots; 0: the printer's own.
    int EspacoEntreLinhas = 0;
    // The device behind a local port name where it is not the usual one (empty: the usual one).
    std::function<QString(const QString &)> Dispositivo;

    TPosPrinterDevice();
    ~TPosPrinterDevice();
    TPosPrinterDevice(const TPosPrinterDevice &) = delete;
    TPosPrinterDevice &operator=(const TPosPrinterDevice &) = delete;

    // Opens the port; throws with the reason when it cannot. Opening is the printer check: a
    // port that does not open never reports a print.
    void Ativar();
    // Sends what is pending and closes the port.
    void Desativar();
    bool Ativo() const { return fPorta != nullptr; }

    // A block of tagged text, sent once, without a line feed of its own.
    void Imprimir(const QString &texto);
    // One tagged line, followed by a line feed.
    void ImprimirLinha(const QString &linha);
    // Cuts the paper; the end of a print, so a spooler port sends its job here.
    void CortarPapel(bool Parcial);
    // Pulses drawer 1 or 2 at once.
    void AbrirGaveta(int Gaveta);

private:
    EscPosEncoder &Encoder();
    void Enviar(const QByteArray &bytes, bool fimDoTrabalho);

    std::unique_ptr<PrinterPort> fPorta;
    std::unique_ptr<EscPosEncoder> fEncoder;
};
