#pragma once

#include "platform/escpos/CodePage.h"
#include "platform/escpos/EscPosDialect.h"
#include "printers/MiniImpressora.h"

#include <optional>

struct TConfigMiniImpressora;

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

    // The port names of the settings record lead to the devices it sets for them.
    explicit TPosPrinter(const TConfigMiniImpressora &config);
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
    // The settings record's logo keys, when set, win over the model's.
    void Configurar(const TConfigMiniImpressora &config, const TModeloPos &modelo, const QString &porta);
};

// Each model takes the port from the settings record when built without one; models 1 and 5
// also take the serial speed from it.
class TBematechPos : public TPosPrinter {
public:
    explicit TBematechPos(const TConfigMiniImpressora &config);
    TBematechPos(const TConfigMiniImpressora &config, const QString &Porta);
};

class TEpsonPos : public TPosPrinter {
public:
    explicit TEpsonPos(const TConfigMiniImpressora &config);
    TEpsonPos(const TConfigMiniImpressora &config, const QString &Porta);
};

class TDarumaPos : public TPosPrinter {
public:
    explicit TDarumaPos(const TConfigMiniImpressora &config);
    TDarumaPos(const TConfigMiniImpressora &config, const QString &Porta);
};

class TElginPos : public TPosPrinter {
public:
    explicit TElginPos(const TConfigMiniImpressora &config);
    TElginPos(const TConfigMiniImpressora &config, const QString &Porta);
};

class TTancaPos : public TPosPrinter {
public:
    explicit TTancaPos(const TConfigMiniImpressora &config);
    TTancaPos(const TConfigMiniImpressora &config, const QString &Porta);
};

// Without a cutter ("guilhotina" False) the paper is fed before the cut.
class TPrintIDPos : public TPosPrinter {
public:
    explicit TPrintIDPos(const TConfigMiniImpressora &config);
    TPrintIDPos(const TConfigMiniImpressora &config, const QString &Porta);
};

// An ESC/POS printer reached through the spooler: the bytes go to the named printer as raw jobs.
class TSpoolerACBr : public TPosPrinter {
public:
    explicit TSpoolerACBr(const TConfigMiniImpressora &config);
    TSpoolerACBr(const TConfigMiniImpressora &config, const QString &Impressora);
};
