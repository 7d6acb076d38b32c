#include "sales/BuscaVendas.h"

#include "foundation/BuscaSQL.h"
#include "foundation/SqlQuote.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <map>

namespace {

// The order's own columns the lookup compares.
const char *const kColunasVenda[] = {"idVenda", "dtVenda", "hrVenda", "status", "tipo", "subtotal",
                                     "vDesconto", "vEntrada", "qtdeParcelas", "vParcela", "vTotal"};

// A character every collation compares as itself (printable ASCII).
bool Firme(QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; }

bool Digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The characters a pattern asks for, without its wildcards.
struct TLiterais {
    QString firmes;     // the printable ASCII ones, an escaped one as itself
    int outros = 0;     // the others
    int quaisquer = 0;  // the '_' (any one character)
    int digitos = 0;    // the most digits it asks for in a row, nothing between them
};
TLiterais Literais(const QString &padrao)
{
    TLiterais l;
    int seguidos = 0;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        QChar c = padrao.at(i);
        if (c == QLatin1Char('%') || c == QLatin1Char('_')) {
            if (c == QLatin1Char('_')) ++l.quaisquer;
            seguidos = 0;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < padrao.size()) c = padrao.at(++i);
        seguidos = Digito(c) ? seguidos + 1 : 0;
        l.digitos = std::max(l.digitos, seguidos);
        if (Firme(c))
            l.firmes += c;
        else
            ++l.outros;
    }
    return l;
}

// The columns' texts by the table's definition (lower-case names).
std::map<QString, TTextoColuna> TextosColunasVendas(TFDConnection &conexao)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT LOWER(COLUMN_NAME) AS nome, LOWER(DATA_TYPE) AS tipo, NUMERIC_SCALE AS escala,"));
    q.SQL.Add(QStringLiteral("  CHARACTER_MAXIMUM_LENGTH AS tamanho, DATETIME_PRECISION AS precisao"));
    q.SQL.Add(QStringLiteral("FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'vendas'"));
    std::map<QString, TTextoColuna> textos;
    for (q.Open(); !q.Eof(); q.Next()) {
        const QString tipo = q.FieldByName(QStringLiteral("tipo")).GetAsString();
        const auto numero = [&q](const char *campo) {
            const TField &f = q.FieldByName(QLatin1String(campo));
            return f.IsNull() ? -1 : int(f.GetAsInt64());
        };
        TTextoColuna t;
        if (QStringList{QStringLiteral("tinyint"), QStringLiteral("smallint"), QStringLiteral("mediumint"), QStringLiteral("int"),
                        QStringLiteral("bigint")}
                .contains(tipo))
            t.Forma = TTextoColuna::Inteiro;
        else if (tipo == QLatin1String("decimal") && numero("escala") >= 0)
            t = {TTextoColuna::Decimal, numero("escala")};
        else if (tipo == QLatin1String("date"))
            t.Forma = TTextoColuna::Data;
        else if (tipo == QLatin1String("time") && numero("precisao") == 0)
            t.Forma = TTextoColuna::Hora;
        else if ((tipo == QLatin1String("char") || tipo == QLatin1String("varchar")) && numero("tamanho") >= 0)
            t = {TTextoColuna::Letras, numero("tamanho")};
        textos[q.FieldByName(QStringLiteral("nome")).GetAsString()] = t;
    }
    return textos;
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

bool PadraoPodeCasar(const QString &Padrao, const TTextoColuna &Coluna)
{
    const TLiterais l = Literais(Padrao);
    const auto todos = [&](auto aceito) { return std::all_of(l.firmes.begin(), l.firmes.end(), aceito); };
    const auto quantos = [&](char c) { return l.firmes.count(QLatin1Char(c)); };
    switch (Coluna.Forma) {
    case TTextoColuna::Inteiro:
        return quantos('-') <= 1 && todos([](QChar c) { return Digito(c) || c == QLatin1Char('-'); });
    case TTextoColuna::Decimal:
        return quantos('-') <= 1 && quantos('.') <= 1 &&
               todos([](QChar c) { return Digito(c) || c == QLatin1Char('-') || c == QLatin1Char('.'); });
    case TTextoColuna::Data:  // yyyy-mm-dd
        return l.digitos <= 4 && quantos('-') <= 2 && todos([](QChar c) { return Digito(c) || c == QLatin1Char('-'); });
    case TTextoColuna::Hora:  // [-]hhh:mm:ss
        return l.digitos <= 3 && quantos('-') <= 1 && quantos(':') <= 2 &&
               todos([](QChar c) { return Digito(c) || c == QLatin1Char('-') || c == QLatin1Char(':'); });
    case TTextoColuna::Letras:
        return int(l.firmes.size()) + l.quaisquer <= Coluna.Casas;  // the fewest characters a match holds
    case TTextoColuna::Outra:
        break;
    }
    return true;
}

QString CondicaoColuna(const QString &Coluna, const TTextoColuna &Texto, const QString &Padrao)
{
    if (!PadraoPodeCasar(Padrao, Texto)) return QString();
    const QString like = Coluna + QStringLiteral(" LIKE ") + QuotedSQL(Padrao);
    const int digitos = Literais(Padrao).digitos;
    const bool numero = Texto.Forma == TTextoColuna::Inteiro || Texto.Forma == TTextoColuna::Decimal;
    // More digits in a row than the places after the point: they stand before it, in a number of
    // at least that many digits.
    if (!numero || digitos < 2 || digitos <= Texto.Casas) return like;
    return QStringLiteral("(ABS(") + Coluna + QStringLiteral(") >= 1") + QString(digitos - 1, QLatin1Char('0')) + QStringLiteral(" AND ") +
           like + QLatin1Char(')');
}

// The orders the indexes find at once for the pattern, and what the read of the period's own
// columns still has to compare.
struct TPelosIndices {
    std::vector<qint64> Ids;  // may repeat
    QString Onde;             // "FROM vendas AS v WHERE" the lookup's conditions
    QStringList Proprias;     // the own columns' conditions; none: no own column can match
};

namespace {

std::optional<TPelosIndices> PelosIndices(TFDConnection &conexao, const QStringList &condicoes, const TPedidoBusca &pedido)
{
    // One pattern for every searched column, as the lookup fills it when no columns are named.
    std::optional<QString> padrao;
    for (const QString &linha : pedido.Modelo) {
        if (!linha.contains(QLatin1String("\"%%\""))) continue;
        const QString p = PadraoDaLinha(pedido, linha);
        if (padrao && *padrao != p) return std::nullopt;
        padrao = p;
    }
    if (!padrao) return std::nullopt;
    const TLiterais literais = Literais(*padrao);
    if (literais.firmes.isEmpty() && literais.outros == 0) return std::nullopt;  // it matches every value
    const QString literal = QuotedSQL(*padrao);
    TPelosIndices achados;
    achados.Onde = QStringLiteral("FROM vendas AS v WHERE ") + condicoes.join(QLatin1Char('\n'));

    std::vector<qint64> pessoas, planos;
    if (!Ler(conexao, QStringLiteral("SELECT p.idPessoa FROM pessoas AS p WHERE p.razaoSocial LIKE ") + literal, pessoas)) return std::nullopt;
    if (!Ler(conexao, QStringLiteral("SELECT pv.idPlanoVenda FROM plano_vendas AS pv WHERE pv.nome LIKE ") + literal, planos))
        return std::nullopt;
    // The customer's and the seller's names are the people's; the plan's, the plans'.
    const std::pair<const char *, const std::vector<qint64> *> porChave[] = {
        {"v.idCliente", &pessoas}, {"v.idVendedor", &pessoas}, {"v.idPlanoVenda", &planos}};
    for (const auto &[coluna, chaves] : porChave) {
        if (chaves->empty()) continue;
        const QString sql = QStringLiteral("SELECT v.idVenda ") + achados.Onde + QStringLiteral("\n  AND ") + QLatin1String(coluna) +
                            QStringLiteral(" IN (") + Lista(*chaves) + QLatin1Char(')');
        if (!Ler(conexao, sql, achados.Ids)) return std::nullopt;
    }
    // A number alone is most often the order's own: its row through the primary key (the
    // statement still compares it).
    const bool numero = literais.outros == 0 && literais.quaisquer == 0 && literais.digitos == int(literais.firmes.size()) &&
                        literais.digitos <= 18 && *padrao == QLatin1Char('%') + literais.firmes + QLatin1Char('%');
    if (numero && !Ler(conexao, QStringLiteral("SELECT v.idVenda ") + achados.Onde + QStringLiteral("\n  AND v.idVenda = ") + literais.firmes,
                       achados.Ids))
        return std::nullopt;
    const std::map<QString, TTextoColuna> textos = TextosColunasVendas(conexao);
    for (const char *nome : kColunasVenda) {
        const auto texto = textos.find(QString::fromLatin1(nome).toLower());
        const QString condicao = CondicaoColuna(QStringLiteral("v.") + QLatin1String(nome),
                                                texto == textos.end() ? TTextoColuna() : texto->second, *padrao);
        if (!condicao.isEmpty()) achados.Proprias << condicao;
    }
    return achados;
}

// Sorted, once each; nullopt past the limit.
std::optional<std::vector<qint64>> Ordenados(std::vector<qint64> ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (ids.size() > kLimiteIdsBuscaVendas) return std::nullopt;
    return ids;
}

// Every order the search can find: those found at once and those of the read of the period's
// own columns.
std::optional<std::vector<qint64>> Todos(TFDConnection &conexao, TPelosIndices achados)
{
    if (!achados.Proprias.isEmpty() &&
        !Ler(conexao,
             QStringLiteral("SELECT v.idVenda ") + achados.Onde + QStringLiteral("\n  AND (") + achados.Proprias.join(QStringLiteral(" OR ")) +
                 QLatin1Char(')'),
             achados.Ids))
        return std::nullopt;
    return Ordenados(std::move(achados.Ids));
}

// The filled lines kept to those orders (none: no row), before their order: the last line.
std::optional<QStringList> Mantidas(QStringList linhas, const std::vector<qint64> &ids)
{
    const auto ordem = std::find_if(linhas.rbegin(), linhas.rend(), [](const QString &l) { return l.startsWith(QLatin1String("ORDER BY")); });
    if (ordem == linhas.rend()) return std::nullopt;
    linhas.insert(linhas.size() - 1 - (ordem - linhas.rbegin()),
                  ids.empty() ? QStringLiteral("  AND FALSE") : QStringLiteral("  AND v.idVenda IN (") + Lista(ids) + QLatin1Char(')'));
    return linhas;
}

}  // namespace

std::optional<std::vector<qint64>> IdsBuscaVendas(TFDConnection &Conexao, const QStringList &Condicoes, const TPedidoBusca &Pedido)
{
    std::optional<TPelosIndices> achados = PelosIndices(Conexao, Condicoes, Pedido);
    if (!achados) return std::nullopt;
    return Todos(Conexao, std::move(*achados));
}

std::optional<QStringList> RestringirBuscaVendas(TFDConnection &Conexao, const QStringList &Condicoes, const TPedidoBusca &Pedido,
                                                 QStringList Linhas)
{
    const std::optional<std::vector<qint64>> ids = IdsBuscaVendas(Conexao, Condicoes, Pedido);
    if (!ids) return std::nullopt;
    return Mantidas(std::move(Linhas), *ids);
}

TBuscaVendasEmEtapas::TBuscaVendasEmEtapas(QStringList Condicoes) : fCondicoes(std::move(Condicoes)) {}

TBuscaVendasEmEtapas::~TBuscaVendasEmEtapas() = default;

std::optional<QStringList> TBuscaVendasEmEtapas::Primeiras(TFDConnection &Conexao, const TPedidoBusca &Pedido, const QStringList &Linhas)
{
    fAchados.reset();
    fLinhas = Linhas;
    std::optional<TPelosIndices> achados = PelosIndices(Conexao, fCondicoes, Pedido);
    if (!achados) return std::nullopt;
    fAchados = std::make_unique<TPelosIndices>(std::move(*achados));
    if (fAchados->Proprias.isEmpty()) return std::nullopt;  // nothing more to read: the whole comes as soon
    const std::optional<std::vector<qint64>> ids = Ordenados(fAchados->Ids);
    return ids ? Mantidas(Linhas, *ids) : std::nullopt;
}

std::optional<QStringList> TBuscaVendasEmEtapas::Restringir(TFDConnection &Conexao, const TPedidoBusca &Pedido, QStringList Linhas)
{
    std::unique_ptr<TPelosIndices> achados = std::move(fAchados);
    if (!achados || Linhas != fLinhas) return RestringirBuscaVendas(Conexao, fCondicoes, Pedido, std::move(Linhas));
    const std::optional<std::vector<qint64>> ids = Todos(Conexao, std::move(*achados));
    if (!ids) return std::nullopt;
    return Mantidas(std::move(Linhas), *ids);
}
