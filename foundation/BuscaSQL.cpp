/*
 * Builds the SQL lines of a lookup search from a template and the operator's text. Padroes derives
 * the full and the prefix pattern and chooses the columns searched, PadraoDe decides per line
 * whether the text or the no-match text applies, and TrocarMarcadores writes the quoted result.
 * The public functions share that path, so a pattern asked for singly equals the one placed in the
 * template.
 */
#include "foundation/BuscaSQL.h"

#include "foundation/SqlQuote.h"

#include <algorithm>

QString TextoBusca(const QString &texto)
{
    QString padrao = texto;
    // LIKE takes a backslash as its escape character, so a\b becomes a\\b here; quoting the
    // literal is a separate step left to QuotedSQL.
    padrao.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return padrao;
}

QString TrocarMarcadores(const QString &linha, const QList<TTrocaMarcador> &trocas)
{
    QString resultado;
    qsizetype i = 0;
    while (i < linha.size()) {
        bool trocou = false;
        const QChar aspa = linha.at(i);
        if (aspa == QLatin1Char('"') || aspa == QLatin1Char('\'')) {
            for (const TTrocaMarcador &t : trocas) {
                // The closing quote is part of the match, so the marker must fill the whole
                // literal: "%%" is replaced, but "%%x" is copied as it stands.
                const QString marcado = aspa + t.Marcador + aspa;
                if (QStringView(linha).mid(i).startsWith(marcado)) {
                    resultado += QuotedSQL(t.Padrao);
                    i += marcado.size();
                    trocou = true;
                    break;
                }
            }
        }
        if (!trocou)
            resultado += linha.at(i++);
    }
    return resultado;
}

namespace {

bool SoDigitos(const QString &texto)
{
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    // An empty text does not count as digits.
    return !texto.isEmpty();
}

bool NomeiaColuna(const QString &linha, const QStringList &colunas)
{
    return std::any_of(colunas.begin(), colunas.end(),
                       [&](const QString &c) { return linha.contains(c, Qt::CaseInsensitive); });
}

}  // namespace

// Holds neither "%" nor "_", so LIKE compares it literally.
QString SemResultadoBusca() { return QStringLiteral("#N0-M@TCH!#"); }

namespace {

// The two patterns of a search and the columns it is restricted to (none: every column).
struct TPadroesBusca {
    QString Completo, Inicio;
    const QStringList *Colunas = nullptr;
};

// The result points at a column list inside pedido, so it must not outlive the request.
TPadroesBusca Padroes(const TPedidoBusca &pedido)
{
    const QString semResultado = SemResultadoBusca();
    const QString &consulta = pedido.Texto;
    QString texto, prefixo;
    TPadroesBusca p;
    // With EmBranco set, three characters are the least that searches; otherwise one is enough.
    if (consulta.size() > (pedido.EmBranco ? 2 : 0)) {
        if (pedido.PorNomeF3) {
            if (!pedido.CamposNome.isEmpty()) p.Colunas = &pedido.CamposNome;
        } else if (SoDigitos(consulta) && !pedido.CamposID.isEmpty()) {
            p.Colunas = &pedido.CamposID;
        } else if (!pedido.CamposNome.isEmpty()) {
            p.Colunas = &pedido.CamposNome;
        }
        texto = TextoBusca(consulta);
        prefixo = texto;
        // The prefix was copied before this, so it keeps its blanks: "ana paula" gives
        // "%ana%paula%" as the full pattern and "ana paula%" as the prefix.
        if (!(pedido.PorNomeF3 && p.Colunas)) texto.replace(QLatin1Char(' '), QLatin1Char('%'));
    } else if (pedido.EmBranco && !pedido.Limitado) {
        // The prefix too: "%%" there would list everything.
        texto = semResultado;
        prefixo = semResultado;
    }
    // A short text with Limitado set arrives here with both parts empty, which makes both patterns
    // "%%".
    p.Completo = QLatin1Char('%') + texto + QLatin1Char('%');
    p.Inicio = prefixo.isEmpty() ? QStringLiteral("%%") : prefixo + QLatin1Char('%');
    return p;
}

// The conditions on the other columns match nothing.
QString PadraoDe(const TPadroesBusca &p, const QString &linha)
{
    return !p.Colunas || NomeiaColuna(linha, *p.Colunas) ? p.Completo : SemResultadoBusca();
}

}  // namespace

QStringList PreencherBusca(const TPedidoBusca &pedido)
{
    const TPadroesBusca p = Padroes(pedido);
    QStringList linhas;
    linhas.reserve(pedido.Modelo.size());
    for (const QString &linha : pedido.Modelo)
        linhas << TrocarMarcadores(linha, {{QStringLiteral("%%"), PadraoDe(p, linha)}, {QStringLiteral("%*%"), p.Inicio}});
    return linhas;
}

QString PadraoDaLinha(const TPedidoBusca &pedido, const QString &linha) { return PadraoDe(Padroes(pedido), linha); }

QString PadraoInicio(const TPedidoBusca &pedido) { return Padroes(pedido).Inicio; }

QString PadraoPalavras(const QString &busca)
{
    // Trimmed first, so that outer blanks do not turn into extra wildcards.
    QString texto = TextoBusca(busca.trimmed());
    texto.replace(QLatin1Char(' '), QLatin1Char('%'));
    return QLatin1Char('%') + texto + QLatin1Char('%');
}

QStringList PrimeiraListagem(QStringList linhas)
{
    // Joined and upper-cased so that a limit is found on any line and in any letter case.
    if (!linhas.join(QLatin1Char('\n')).toUpper().contains(QLatin1String("LIMIT"))) linhas << QStringLiteral("LIMIT 10");
    return linhas;
}
