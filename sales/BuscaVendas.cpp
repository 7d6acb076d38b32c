#include "sales/BuscaVendas.h"

#include "foundation/BuscaSQL.h"
#include "foundation/SqlQuote.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace {

// The order's own columns the lookup compares, with the form of their text.
struct TColunaVenda {
    const char *nome;
    TFormaColuna forma;
};
const TColunaVenda kColunasVenda[] = {
    {"v.idVenda", TFormaColuna::Inteiro},      {"v.dtVenda", TFormaColuna::Data},        {"v.hrVenda", TFormaColuna::Hora},
    {"v.status", TFormaColuna::Letras1},       {"v.tipo", TFormaColuna::Letras3},        {"v.subtotal", TFormaColuna::Decimal},
    {"v.vDesconto", TFormaColuna::Decimal},    {"v.vEntrada", TFormaColuna::Decimal},    {"v.qtdeParcelas", TFormaColuna::Inteiro},
    {"v.vParcela", TFormaColuna::Decimal},     {"v.vTotal", TFormaColuna::Decimal},
};

// A character every collation compares as itself (printable ASCII).
bool Firme(QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; }

bool Digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The characters a pattern asks for, in order, without its wildcards; '_' is kept as itself
// (any one character), an escaped character as the character.
struct TLiterais {
    QString firmes;     // the printable ASCII ones
    int outros = 0;     // the others
    int quaisquer = 0;  // the '_'
};
TLiterais Literais(const QString &padrao)
{
    TLiterais l;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        QChar c = padrao.at(i);
        if (c == QLatin1Char('%')) continue;
        if (c == QLatin1Char('_')) {
            ++l.quaisquer;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < padrao.size()) c = padrao.at(++i);
        if (Firme(c))
            l.firmes += c;
        else
            ++l.outros;
    }
    return l;
}

// Up to the limit's next row of the statement's first column; false past the limit.
bool Ler(TFDConnection &conexao, const QString &sql, std::vector<qint64> &ids)
{
    TFDQuery q(&conexao);
    q.SQL.Add(sql);
    q.SQL.Add(QStringLiteral("LIMIT ") + QString::number(kLimiteIdsBuscaVendas + 1));
    q.Open();
    std::size_t lidos = 0;
    for (; !q.Eof(); q.Next(), ++lidos) ids.push_back(q.Fields()[0].GetAsInt64());
    q.Close();
    return lidos <= kLimiteIdsBuscaVendas;
}

QString Lista(const std::vector<qint64> &ids)
{
    QStringList texto;
    texto.reserve(qsizetype(ids.size()));
    for (qint64 id : ids) texto << QString::number(id);
    return texto.join(QLatin1Char(','));
}

}  // namespace

bool PadraoPodeCasar(const QString &Padrao, TFormaColuna Forma)
{
    const TLiterais l = Literais(Padrao);
    const auto todos = [&](auto aceito) { return std::all_of(l.firmes.begin(), l.firmes.end(), aceito); };
    const auto quantos = [&](char c) { return l.firmes.count(QLatin1Char(c)); };
    const int menor = int(l.firmes.size()) + l.quaisquer;  // the fewest characters a match holds
    switch (Forma) {
    case TFormaColuna::Inteiro:
        return quantos('-') <= 1 && todos([](QChar c) { return Digito(c) || c == QLatin1Char('-'); });
    case TFormaColuna::Decimal:
        return quantos('-') <= 1 && quantos('.') <= 1 &&
               todos([](QChar c) { return Digito(c) || c == QLatin1Char('-') || c == QLatin1Char('.'); });
    case TFormaColuna::Data:
        return quantos('-') <= 2 && todos([](QChar c) { return Digito(c) || c == QLatin1Char('-'); });
    case TFormaColuna::Hora:
        return quantos('-') <= 1 && quantos(':') <= 2 &&
               todos([](QChar c) { return Digito(c) || c == QLatin1Char('-') || c == QLatin1Char(':'); });
    case TFormaColuna::Letras1:
        return menor <= 1;
    case TFormaColuna::Letras3:
        return menor <= 3;
    }
    return true;
}

std::optional<std::vector<qint64>> IdsBuscaVendas(TFDConnection &Conexao, const QStringList &Condicoes, const TPedidoBusca &Pedido)
{
    // One pattern for every searched column, as the lookup fills it when no columns are named.
    std::optional<QString> padrao;
    for (const QString &linha : Pedido.Modelo) {
        if (!linha.contains(QLatin1String("\"%%\""))) continue;
        const QString p = PadraoDaLinha(Pedido, linha);
        if (padrao && *padrao != p) return std::nullopt;
        padrao = p;
    }
    if (!padrao) return std::nullopt;
    const TLiterais literais = Literais(*padrao);
    if (literais.firmes.isEmpty() && literais.outros == 0) return std::nullopt;  // it matches every value
    const QString literal = QuotedSQL(*padrao);
    const QString onde = QStringLiteral("FROM vendas AS v WHERE ") + Condicoes.join(QLatin1Char('\n'));

    std::vector<qint64> pessoas, planos, ids;
    if (!Ler(Conexao, QStringLiteral("SELECT p.idPessoa FROM pessoas AS p WHERE p.razaoSocial LIKE ") + literal, pessoas)) return std::nullopt;
    if (!Ler(Conexao, QStringLiteral("SELECT pv.idPlanoVenda FROM plano_vendas AS pv WHERE pv.nome LIKE ") + literal, planos))
        return std::nullopt;
    // The customer's and the seller's names are the people's; the plan's, the plans'.
    const std::pair<const char *, const std::vector<qint64> *> porChave[] = {
        {"v.idCliente", &pessoas}, {"v.idVendedor", &pessoas}, {"v.idPlanoVenda", &planos}};
    for (const auto &[coluna, chaves] : porChave) {
        if (chaves->empty()) continue;
        const QString sql = QStringLiteral("SELECT v.idVenda ") + onde + QStringLiteral("\n  AND ") + QLatin1String(coluna) +
                            QStringLiteral(" IN (") + Lista(*chaves) + QLatin1Char(')');
        if (!Ler(Conexao, sql, ids)) return std::nullopt;
    }
    QStringList proprias;
    for (const TColunaVenda &c : kColunasVenda)
        if (PadraoPodeCasar(*padrao, c.forma)) proprias << QLatin1String(c.nome) + QStringLiteral(" LIKE ") + literal;
    if (!proprias.isEmpty() &&
        !Ler(Conexao, QStringLiteral("SELECT v.idVenda ") + onde + QStringLiteral("\n  AND (") + proprias.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
             ids))
        return std::nullopt;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (ids.size() > kLimiteIdsBuscaVendas) return std::nullopt;
    return ids;
}

std::optional<QStringList> RestringirBuscaVendas(TFDConnection &Conexao, const QStringList &Condicoes, const TPedidoBusca &Pedido,
                                                 QStringList Linhas)
{
    const std::optional<std::vector<qint64>> ids = IdsBuscaVendas(Conexao, Condicoes, Pedido);
    if (!ids) return std::nullopt;
    // Before the order: the last line.
    const auto ordem = std::find_if(Linhas.rbegin(), Linhas.rend(), [](const QString &l) { return l.startsWith(QLatin1String("ORDER BY")); });
    if (ordem == Linhas.rend()) return std::nullopt;
    Linhas.insert(Linhas.size() - 1 - (ordem - Linhas.rbegin()),
                  ids->empty() ? QStringLiteral("  AND FALSE") : QStringLiteral("  AND v.idVenda IN (") + Lista(*ids) + QLatin1Char(')'));
    return Linhas;
}
