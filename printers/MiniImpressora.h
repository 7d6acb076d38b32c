#pragma once

#include "foundation/Aviso.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class TPosPrinterDevice;

// The receipt-printer models offered by the settings (their numbers are stored there).
enum class TImpressoras : uint8_t {
    impDarumaDLL, impBematechPOS, impSpoolerPadrao, impNenhuma, impEpsonPOS, impDarumaPOS, impElginSpooler,
    impElginPOS, impTancaPOS, impPrintIDPOS, impSpoolerACBr
};
// The kind of back-end behind a model.
enum class TTipoMiniImpressora : uint8_t { tmiNenhum, tmiDLL, tmiPOS, tmiSpooler };
enum class TCodigoBarras : uint8_t { ean13, ean8, upc_a, code93, code39, codabar, msi, code11, pdf, code128, i2of5, s2of5, qrCode };
enum class TAlinhamento : uint8_t { AEsquerda, Centralizado, ADireita };
enum class TDensidade : uint8_t { Condensado, Normal, Expandido };

// The attributes of one receipt line; callers usually keep a few and pass them to many AddTexto calls.
class TFonteMiniImpressora {
public:
    bool Negrito = false;
    bool Italico = false;
    bool Sublinhado = false;
    TAlinhamento Alinhamento = TAlinhamento::AEsquerda;
    TDensidade Densidade = TDensidade::Normal;
    bool DuplaAltura = false;
    bool FonteElite = false;
};

// The abstract receipt printer. A printer object lives for one print job: the caller gets it from
// TMiniImpressoraFactory, fills the line buffer, calls Imprimir once per copy and destroys it.
class AMiniImpressora {
public:
    AMiniImpressora();
    // Clears the buffer and releases the device.
    virtual ~AMiniImpressora();
    AMiniImpressora(const AMiniImpressora &) = delete;
    AMiniImpressora &operator=(const AMiniImpressora &) = delete;

    // Turns a failure code of the device into an error.
    virtual void VerificarRetorno(int16_t Retorno) = 0;
    // Sends the buffer to the printer; True when the print was handed over. With LimparBuffer
    // the buffer is cleared afterwards, also when printing fails.
    virtual bool Imprimir(bool LimparBuffer) = 0;
    // Prepares the logo from a picture file; the notice the screen shows once it is loaded,
    // when the model has one.
    virtual std::optional<TAviso> CarregarImagem(const QString &Arquivo) = 0;
    // Appends one line; without Fonte, plain left-aligned text.
    virtual void AddTexto(const QString &Texto, const TFonteMiniImpressora *Fonte = nullptr) = 0;
    virtual void AddCodigoBarras(const QString &CodigoBarras, TCodigoBarras Tipo) = 0;
    virtual void AddCorte() = 0;
    // Appends the stored logo.
    virtual void AddImagem() = 0;
    virtual void LimparBuf() = 0;
    // Opens the cash drawer at once, not through the buffer.
    virtual void AbrirGaveta() = 0;

    // True: the ESC/POS back-end sends the buffer line by line instead of in blocks.
    bool LinhaALinha() const { return fLinhaALinha; }
    void SetLinhaALinha(bool valor) { fLinhaALinha = valor; }
    // True for the spooler back-end, which gives no device feedback: callers ask the operator.
    bool Spooler() const { return fSpooler; }
    // The line buffer, each line in the back-end's own markup.
    const QStringList &Texto() const { return lTexto; }
    // The ESC/POS device of the ESC/POS back-end; nullptr for the others.
    TPosPrinterDevice *GetACBrPosPrinter() const { return ACBrPosPrinter.get(); }

    // "[3] Nenhuma" first, then "[n] name" for the models 0 to 10 except 3.
    static QStringList GetModeloImpressoras();
    // "COM1" to "COM10"; without Serial also "USB", "LPT1", "LPT2", "LPT3".
    static QStringList GetPortas(bool Serial);
    // The installed printers for a spooler model; empty for the others.
    static QStringList GetImpressoras(int Modelo);
    static QStringList GetBaud();
    static QStringList GetData();

protected:
    // "<tag>" + texto + "</tag>": the markup of every back-end pairs its tags so.
    static QString Envolver(const QString &tag, const QString &texto);

    bool fLinhaALinha = false;
    QStringList lTexto;
    std::unique_ptr<TPosPrinterDevice> ACBrPosPrinter;
    bool fSpooler = false;
};

class ATipoMiniImpressora {
public:
    // The back-end kind of a model number; tmiNenhum for 3 and every number above 10.
    static TTipoMiniImpressora TipoImpressora(int Modelo);
    // The model takes a port (the settings screen enables its port picker).
    static bool LiberarPorta(int Modelo);
    // The model takes the serial speed from the settings (models 1 and 5).
    static bool LiberarBaudRate(int Modelo);
};
