/*
 * Builds report text line by line and sends it to the receipt printer. The free functions pad, cut
 * and format single terms; TLinhasRelatorio joins them into lines for its width W and keeps each
 * with a style. Textos hands out the bare text, while ImprimirNaMiniImpressora walks the same
 * lines in the order they were added and turns each style into a printer font.
 */
#include "finance/LinhasRelatorio.h"

#include "foundation/Helpers.h"
#include "foundation/TextUtils.h"
#include "printers/ConfigMiniImpressora.h"
#include "printers/MiniImpressoraFactory.h"
#include "platform/values/FormatBR.h"

QString ADireita(const QString &texto, int n) { return PreencherEsquerda(texto, QStringLiteral(" "), n); }

QString AEsquerda(const QString &texto, int n) { return PreencherDireita(texto, QStringLiteral(" "), n); }

// Cuts before padding, so with n = 5 "abcdefg" gives "abcde", and "ab" gives "ab" with three
// blanks.
QString Coluna(const QString &texto, int n) { return AEsquerda(Esquerda(texto, n), n); }

QString ComZeros(const QString &texto, int n) { return PreencherEsquerda(texto, QStringLiteral("0"), n); }

QString Centrado(const QString &texto, int largura) { return Centralizar(texto, QStringLiteral(" "), largura, false); }

QString Numero(Currency valor) { return FormatFloat(QStringLiteral("#,##0.00"), valor); }

QString Numero3(Currency valor) { return FormatFloat(QStringLiteral("#,##0.000"), valor); }

QString Moeda(Currency valor) { return TCurrencyHelperEx::ToStrF(valor, TFloatFormat::ffCurrency, 2); }

QString DataHora(TDateTime valor)
{
    // The zero value has an empty time part too, so it is excluded here and takes the full format.
    if (!valor.IsZero() && valor.TimePart().IsZero()) return TDateHelperEx::ToStr(valor);
    return TDateTimeHelperEx::ToStr(valor);
}

void TLinhasRelatorio::Add(const QString &texto, TEstiloLinha estilo) { fLinhas.push_back({texto, estilo}); }

void TLinhasRelatorio::Regua(QChar caractere) { Add(QString(W, caractere)); }

void TLinhasRelatorio::EmPedacos(const QString &texto)
{
    // W has to be above 2, or the loop below would not move forward. With W = 48 a text of 100
    // characters gives pieces of 46, 46 and 8.
    const int n = W - 2;
    if (texto.isEmpty()) Add(QStringLiteral("  "));
    for (int i = 0; i < texto.size(); i += n) Add(QStringLiteral("  ") + texto.mid(i, n));
}

void TLinhasRelatorio::Total(const QString &rotulo, Currency valor, TEstiloLinha estilo)
{
    // With W = 48 the label gets 34 columns. ADireita does not cut, so a longer label widens the
    // line.
    Add(ADireita(rotulo, W - 14) + ADireita(Moeda(valor), 14), estilo);
}

QStringList TLinhasRelatorio::Textos() const
{
    QStringList textos;
    textos.reserve(int(fLinhas.size()));
    for (const TLinhaRelatorio &l : fLinhas) textos << l.Texto;
    return textos;
}

void ImprimirNaMiniImpressora(const TConfigMiniImpressora &config, const TLinhasRelatorio &linhas)
{
    if (config.SemImpressora()) return;
    const std::unique_ptr<AMiniImpressora> impressora = TMiniImpressoraFactory::GetAMiniImpressora(config, -1, QString(), QString());
    if (!impressora) return;
    TFonteMiniImpressora titulo;
    titulo.Alinhamento = TAlinhamento::Centralizado;
    titulo.Densidade = TDensidade::Expandido;
    titulo.Negrito = true;
    TFonteMiniImpressora secao;
    secao.Alinhamento = TAlinhamento::Centralizado;
    secao.Negrito = true;
    TFonteMiniImpressora negrito;
    negrito.Negrito = true;
    for (const TLinhaRelatorio &l : linhas.Linhas()) {
        switch (l.Estilo) {
        case TEstiloLinha::Normal: impressora->AddTexto(l.Texto); break;
        case TEstiloLinha::Titulo: impressora->AddTexto(l.Texto, &titulo); break;
        case TEstiloLinha::Secao: impressora->AddTexto(l.Texto, &secao); break;
        case TEstiloLinha::Negrito: impressora->AddTexto(l.Texto, &negrito); break;
        }
    }
    impressora->Imprimir(true);
}
