#pragma once

#include "printers/MiniImpressora.h"

#include <memory>

struct TConfigMiniImpressora;

// The back-end of model 0: the printer maker's library, loaded at run time from the executable's
// folder by its full path (file name: the settings record's Biblioteca, setting
// "MiniImpressora"/"biblioteca"). The buffer holds lines in the library's own tag language; the
// library keeps its communication settings in DarumaFrameWork.xml beside the executable.
class TDarumaDLL : public AMiniImpressora {
public:
    // Loads the library the record names and lets it find the printer's port and speed.
    explicit TDarumaDLL(const TConfigMiniImpressora &config);
    // Clears the buffer and unloads the library.
    ~TDarumaDLL() override;

    // Writes the printer's address into DUAL/PortaComunicacao of the library's settings file.
    static void SetIp(const QString &ip);
    // The library's settings file.
    static QString ArquivoConfiguracao();

    void VerificarRetorno(int16_t Retorno) override;
    bool Imprimir(bool LimparBuffer) override;
    // Stores a picture of at most 200 pixels wide, or exactly 576 by 200, as the printer's logo.
    std::optional<TAviso> CarregarImagem(const QString &Arquivo) override;
    void AddTexto(const QString &Texto, const TFonteMiniImpressora *Fonte = nullptr) override;
    void AddCodigoBarras(const QString &CodigoBarras, TCodigoBarras Tipo) override;
    void AddCorte() override;
    void AddImagem() override;
    void LimparBuf() override;
    void AbrirGaveta() override;

private:
    struct Biblioteca;
    void Enviar(const QStringList &bloco);

    std::unique_ptr<Biblioteca> fBiblioteca;
};
