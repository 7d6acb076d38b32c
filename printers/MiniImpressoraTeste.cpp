/*
 * Replaces the real printers with one that records. GravarMiniImpressora installs a constructor in
 * the factory, and each printer built through it shares one record with the test. Lines gather in
 * the printer and reach the record only when Imprimir runs.
 */
#include "printers/MiniImpressoraTeste.h"

#include "printers/MiniImpressoraFactory.h"

TMiniImpressoraTeste::TMiniImpressoraTeste(std::shared_ptr<TGravacaoMiniImpressora> gravacao)
    : fGravacao(std::move(gravacao))
{
}

void TMiniImpressoraTeste::Acrescentar(TLinhaGravada linha)
{
    // Keeps the base class's Texto() in step with fLinhas, one entry per line. It must come before
    // the move, which may empty linha.Texto.
    lTexto << linha.Texto;
    fLinhas << std::move(linha);
}

void TMiniImpressoraTeste::VerificarRetorno(int16_t) {}

bool TMiniImpressoraTeste::Imprimir(bool LimparBuffer)
{
    const bool imprimiu = !fLinhas.isEmpty();
    // Stores a copy of the lines, so clearing the buffer later leaves the record intact; two calls
    // without clearing record two prints.
    if (imprimiu) fGravacao->Impressoes << fLinhas;
    if (LimparBuffer) LimparBuf();
    return imprimiu;
}

std::optional<TAviso> TMiniImpressoraTeste::CarregarImagem(const QString &Arquivo)
{
    fGravacao->Imagem = Arquivo;
    return std::nullopt;
}

void TMiniImpressoraTeste::AddTexto(const QString &Texto, const TFonteMiniImpressora *Fonte)
{
    // The font is copied because the record outlives the caller's pointer. The code128 is only a
    // filler for lines that are not bar codes.
    Acrescentar({TLinhaGravada::TTipo::Texto, Texto, Fonte ? *Fonte : TFonteMiniImpressora(), TCodigoBarras::code128});
}

void TMiniImpressoraTeste::AddCodigoBarras(const QString &CodigoBarras, TCodigoBarras Tipo)
{
    Acrescentar({TLinhaGravada::TTipo::CodigoBarras, CodigoBarras, TFonteMiniImpressora(), Tipo});
}

void TMiniImpressoraTeste::AddCorte() { Acrescentar({TLinhaGravada::TTipo::Corte, {}, {}, TCodigoBarras::code128}); }

void TMiniImpressoraTeste::AddImagem() { Acrescentar({TLinhaGravada::TTipo::Imagem, {}, {}, TCodigoBarras::code128}); }

void TMiniImpressoraTeste::LimparBuf()
{
    lTexto.clear();
    fLinhas.clear();
}

void TMiniImpressoraTeste::AbrirGaveta() { ++fGravacao->Gavetas; }

std::shared_ptr<TGravacaoMiniImpressora> GravarMiniImpressora()
{
    auto gravacao = std::make_shared<TGravacaoMiniImpressora>();
    // The lambda shares ownership of the record. A second printer overwrites the model, name and
    // port but adds to the same Impressoes.
    TMiniImpressoraFactory::SetConstrutorTeste([gravacao](int modelo, const QString &impressora, const QString &porta) {
        gravacao->Modelo = modelo;
        gravacao->Impressora = impressora;
        gravacao->Porta = porta;
        return std::make_unique<TMiniImpressoraTeste>(gravacao);
    });
    return gravacao;
}

void PararGravacaoMiniImpressora() { TMiniImpressoraFactory::SetConstrutorTeste({}); }
