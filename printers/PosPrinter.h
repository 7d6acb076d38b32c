#pragma once

#include "platform/escpos/CodePage.h"
#include "platform/escpos/EscPosDialect.h"
#include "printers/MiniImpressora.h"

#include <optional>

// The back-end of the receipt printers that speak ESC/POS (models 1, 4, 5, 7, 8, 9 and 10).
// The buffer holds lines in the ESC/POS tag language (EscPosEncoder); Imprimir sends them in
// blocks of at most 15 lines (the first block one line), pausing TimeSleep ms before each block
// sent inside the loop, then cuts the paper.
class TPosPrinter : public AMiniImpressora {
public:
    // Pause before each block sent, in milliseconds.
    int TimeSleep = 50;
    // Five blank lines at the end of every print: paper feed before the cut.
    bool PularLinha = false;

    TPosPrinter();
    ~TPosPrinter() override;

    void VerificarRetorno(int16_t Retorno) override;
    bool Imprimir(bool LimparBuffer) override;
    std::optional<TAviso> CarregarImagem(const QString &Arquivo) override;
    void AddTexto(const QString &Texto, const TFonteMiniImpressora *Fonte = nullptr) override;
    void AddCodigoBarras(const QString &CodigoBarras, TCodigoBarras Tipo) override;
    void AddCorte() override;
    void AddImagem() override;
    void LimparBuf() override;
    void AbrirGaveta() override;

protected:
    // What a model sets on the device.
    struct TModeloPos {
        TEscPosModelo Modelo;
        int TimeSleep;
        bool PularLinha;
        QString ParamsString;
        int KeyCode1;  // the model's logo key codes, unless the settings give "keyCode1" 0 or more
        int KeyCode2;
        int EspacoEntreLinhas;
        std::optional<TPaginaDeCodigo> PaginaDeCodigo;  // empty: the device's default
    };
    // Sets the device up for the model and the port, then opens the port (throws when it cannot).
    void Configurar(const TModeloPos &modelo, const QString &porta);
};

// Each model reads the port from the settings when built without one; models 1 and 5 also
// take the serial speed from the settings.
class TBematechPos : public TPosPrinter {
public:
    TBematechPos();
    explicit TBematechPos(const QString &Porta);
};

class TEpsonPos : public TPosPrinter {
public:
    TEpsonPos();
    explicit TEpsonPos(const QString &Porta);
};

class TDarumaPos : public TPosPrinter {
public:
    TDarumaPos();
    explicit TDarumaPos(const QString &Porta);
};

class TElginPos : public TPosPrinter {
public:
    TElginPos();
    explicit TElginPos(const QString &Porta);
};

class TTancaPos : public TPosPrinter {
public:
    TTancaPos();
    explicit TTancaPos(const QString &Porta);
};

// Without a cutter ("guilhotina" False) the paper is fed before the cut.
class TPrintIDPos : public TPosPrinter {
public:
    TPrintIDPos();
    explicit TPrintIDPos(const QString &Porta);
};

// An ESC/POS printer reached through the spooler: the bytes go to the named printer as raw jobs.
class TSpoolerACBr : public TPosPrinter {
public:
    TSpoolerACBr();
    explicit TSpoolerACBr(const QString &Impressora);
};
