#include "foundation/BuscaSQL.h"

#include "foundation/SqlQuote.h"

#include <algorithm>

QString TextoBusca(const QString &texto)
{
    QString padrao = texto;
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
    return !texto.isEmpty();
}

bool NomeiaColuna(const QString &linha, const QStringList &colunas)
{
    return std::any_of(colunas.begin(), colunas.end(),
                       [&](const QString &c) { return linha.contains(c, Qt::CaseInsensitive); });
}

}  // namespace

QString SemResultadoBusca() { return QStringLiteral("#N0-M@TCH!#"); }

QStringList PreencherBusca(const TPedidoBusca &pedido)
{
    const QString semResultado = SemResultadoBusca();
    const QString &consulta = pedido.Texto;
    QString texto, prefixo;
    const QStringList *colunas = nullptr;
    if (consulta.size() > (pedido.EmBranco ? 2 : 0)) {
        if (pedido.PorNomeF3) {
            if (!pedido.CamposNome.isEmpty()) colunas = &pedido.CamposNome;
        } else if (SoDigitos(consulta) && !pedido.CamposID.isEmpty()) {
            colunas = &pedido.CamposID;
        } else if (!pedido.CamposNome.isEmpty()) {
            colunas = &pedido.CamposNome;
        }
        texto = TextoBusca(consulta);
        prefixo = texto;
        if (!(pedido.PorNomeF3 && colunas)) texto.replace(QLatin1Char(' '), QLatin1Char('%'));
    } else if (pedido.EmBranco && !pedido.Limitado) {
        // The prefix too: "%%" there would list everything.
        texto = semResultado;
        prefixo = semResultado;
    }
    const QString completo = QLatin1Char('%') + texto + QLatin1Char('%');
    const QString inicio = prefixo.isEmpty() ? QStringLiteral("%%") : prefixo + QLatin1Char('%');

    QStringList linhas;
    linhas.reserve(pedido.Modelo.size());
    for (const QString &linha : pedido.Modelo) {
        // The conditions on the other columns match nothing.
        const QString &padrao = !colunas || NomeiaColuna(linha, *colunas) ? completo : semResultado;
        linhas << TrocarMarcadores(linha, {{QStringLiteral("%%"), padrao}, {QStringLiteral("%*%"), inicio}});
    }
    return linhas;
}

QString PadraoPalavras(const QString &busca)
{
    QString texto = TextoBusca(busca.trimmed());
    texto.replace(QLatin1Char(' '), QLatin1Char('%'));
    return QLatin1Char('%') + texto + QLatin1Char('%');
}
