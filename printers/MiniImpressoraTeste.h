#pragma once

#include "printers/MiniImpressora.h"

#include <QList>

#include <memory>

// A receipt printer for the tests of the code that prints: it keeps what it was given and what
// it printed in a record that outlives the printer object (the caller destroys the printer).
//   auto gravacao = GravarMiniImpressora();   // the factory now builds recording printers
//   ... the code under test prints ...
//   EXPECT_EQ(gravacao->Impressoes.size(), 1);
//   PararGravacaoMiniImpressora();
struct TLinhaGravada {
    enum class TTipo { Texto, CodigoBarras, Corte, Imagem };
    TTipo Tipo = TTipo::Texto;
    QString Texto;  // the text or the bar code
    TFonteMiniImpressora Fonte;
    TCodigoBarras CodigoBarras = TCodigoBarras::code128;
};

struct TGravacaoMiniImpressora {
    int Modelo = -1;  // the model the factory was asked for
    QString Impressora;
    QString Porta;
    QList<QList<TLinhaGravada>> Impressoes;  // one entry per Imprimir of a non-empty buffer
    int Gavetas = 0;                         // drawer openings
    QString Imagem;                          // the last CarregarImagem
};

class TMiniImpressoraTeste : public AMiniImpressora {
public:
    explicit TMiniImpressoraTeste(std::shared_ptr<TGravacaoMiniImpressora> gravacao);

    void VerificarRetorno(int16_t Retorno) override;
    bool Imprimir(bool LimparBuffer) override;
    std::optional<TAviso> CarregarImagem(const QString &Arquivo) override;
    void AddTexto(const QString &Texto, const TFonteMiniImpressora *Fonte = nullptr) override;
    void AddCodigoBarras(const QString &CodigoBarras, TCodigoBarras Tipo) override;
    void AddCorte() override;
    void AddImagem() override;
    void LimparBuf() override;
    void AbrirGaveta() override;

private:
    void Acrescentar(TLinhaGravada linha);

    std::shared_ptr<TGravacaoMiniImpressora> fGravacao;
    QList<TLinhaGravada> fLinhas;
};

// Makes the factory build recording printers for every model but 3, all into one new record.
std::shared_ptr<TGravacaoMiniImpressora> GravarMiniImpressora();
void PararGravacaoMiniImpressora();
