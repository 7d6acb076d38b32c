#pragma once

#include "printers/MiniImpressora.h"

#include <QFont>

class QPainter;

// The back-end of the spooler models 2 and 6: any printer of the spooler, the text drawn by the
// station itself in a fixed-pitch font. Each buffered line carries a short tag with its
// attributes: "<Texto><N,N,N,N,2,E>" (bold, italic, underline, elite: S or N; width 1
// condensed, 2 normal, 3 expanded; alignment E, C or D) and the text. Bar codes and the logo
// are kept as lines of their own but draw nothing; cuts and the drawer do nothing.
class TSpoolerPadrao : public AMiniImpressora {
public:
    // The printer given (the factory passes the setting "impressora" for the configured one). A
    // name that no printer has (letter case counts) is an error: a receipt never goes to some
    // other printer.
    explicit TSpoolerPadrao(const QString &Impressora);
    ~TSpoolerPadrao() override;

    const QString &NomeImpressora() const { return fImpressora; }

    void VerificarRetorno(int16_t Retorno) override;
    // One print job on the named printer. An empty buffer prints nothing and gives False.
    bool Imprimir(bool LimparBuffer) override;
    std::optional<TAviso> CarregarImagem(const QString &Arquivo) override;
    void AddTexto(const QString &Texto, const TFonteMiniImpressora *Fonte = nullptr) override;
    void AddCodigoBarras(const QString &CodigoBarras, TCodigoBarras Tipo) override;
    void AddCorte() override;
    void AddImagem() override;
    void LimparBuf() override;
    void AbrirGaveta() override;

private:
    void ImprimirTexto(QPainter &painter, const QString &linha);

    int Y = 0;
    QString sImagem;
    QFont Fonte;
    QString fImpressora;
};

class TElginSpooler : public TSpoolerPadrao {
public:
    using TSpoolerPadrao::TSpoolerPadrao;
};
