#pragma once

#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QString>
#include <QStringList>
#include <vector>

struct TConfigMiniImpressora;

// The cash-register vouchers and shift reports as lines of fixed-pitch text, each with the style
// the receipt printer gives it; the lists of the reports are the same lines without the styles.

// Plain text; the title (centred, expanded, bold); a section's title (centred, bold); bold.
enum class TEstiloLinha { Normal, Titulo, Secao, Negrito };

struct TLinhaRelatorio {
    QString Texto;
    TEstiloLinha Estilo = TEstiloLinha::Normal;
};

// The terms the lines are made of. Widths count characters ("ç" is one); only Esquerda and
// Coluna cut.
// Right-aligned in n (blanks in front); a longer text stays whole.
QString ADireita(const QString &texto, int n);
// Left-aligned in n (blanks after); a longer text stays whole.
QString AEsquerda(const QString &texto, int n);
// A column of exactly n: the text cut to n, or left-aligned in n.
QString Coluna(const QString &texto, int n);
// "0" in front up to n characters.
QString ComZeros(const QString &texto, int n);
// Trunc((largura - length) / 2) blanks in front and none after; a text as wide or wider stays.
QString Centrado(const QString &texto, int largura);
// Thousands points and two decimals, no symbol ("1.234,50"); Numero3 with three decimals.
QString Numero(Currency valor);
QString Numero3(Currency valor);
// The currency format: "R$ 1.234,50".
QString Moeda(Currency valor);
// Day/month/year and hours:minutes:seconds; the date alone at exactly midnight.
QString DataHora(TDateTime valor);

class TLinhasRelatorio {
public:
    explicit TLinhasRelatorio(int largura) : W(largura) {}

    const int W;

    void Add(const QString &texto, TEstiloLinha estilo = TEstiloLinha::Normal);
    // W copies of the character.
    void Regua(QChar caractere);
    // The text in pieces of W - 2 characters, each after two blanks; an empty text gives one
    // line of two blanks.
    void EmPedacos(const QString &texto);
    // The label right-aligned in W - 14, then the amount in the currency format right-aligned in 14.
    void Total(const QString &rotulo, Currency valor, TEstiloLinha estilo = TEstiloLinha::Normal);

    const std::vector<TLinhaRelatorio> &Linhas() const { return fLinhas; }
    QStringList Textos() const;

private:
    std::vector<TLinhaRelatorio> fLinhas;
};

// Prints the lines on the receipt printer the settings record configures, each style in its
// font, and empties the printer's buffer. Nothing happens with the model "Nenhuma" (3) or a
// model the factory does not know; the factory's and the printer's errors propagate.
void ImprimirNaMiniImpressora(const TConfigMiniImpressora &config, const TLinhasRelatorio &linhas);
