#include "sales/BuscaVendas.h"

#include "foundation/BuscaSQL.h"
#include "foundation/SqlQuote.h"
#include "platform/db/Query.h"

#include <QRegularExpression>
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
    bool Muitos = false;      // more people or orders than the limit hold the text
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
    const auto ler = [&](const QString &sql, std::vector<qint64> &ids) {
        achados.Muitos = !Ler(conexao, sql, ids);
        return !achados.Muitos;
    };

    std::vector<qint64> pessoas, planos;
    if (!ler(QStringLiteral("SELECT p.idPessoa FROM pessoas AS p WHERE p.razaoSocial LIKE ") + literal, pessoas) ||
        !ler(QStringLiteral("SELECT pv.idPlanoVenda FROM plano_vendas AS pv WHERE pv.nome LIKE ") + literal, planos))
        return achados;
    // The customer's and the seller's names are the people's; the plan's, the plans'.
    const std::pair<const char *, const std::vector<qint64> *> porChave[] = {
        {"v.idCliente", &pessoas}, {"v.idVendedor", &pessoas}, {"v.idPlanoVenda", &planos}};
    for (const auto &[coluna, chaves] : porChave) {
        if (chaves->empty()) continue;
        const QString sql = QStringLiteral("SELECT v.idVenda ") + achados.Onde + QStringLiteral("\n  AND ") + QLatin1String(coluna) +
                            QStringLiteral(" IN (") + Lista(*chaves) + QLatin1Char(')');
        if (!ler(sql, achados.Ids)) return achados;
    }
    // A number alone is most often the order's own: its row through the primary key (the
    // statement still compares it).
    const bool numero = literais.outros == 0 && literais.quaisquer == 0 && literais.digitos == int(literais.firmes.size()) &&
                        literais.digitos <= 18 && *padrao == QLatin1Char('%') + literais.firmes + QLatin1Char('%');
    if (numero && !ler(QStringLiteral("SELECT v.idVenda ") + achados.Onde + QStringLiteral("\n  AND v.idVenda = ") + literais.firmes,
                       achados.Ids))
        return achados;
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
// own columns; nullopt past the limit.
std::optional<std::vector<qint64>> Todos(TFDConnection &conexao, TPelosIndices achados)
{
    std::optional<std::vector<qint64>> ids = achados.Muitos ? std::nullopt : Ordenados(std::move(achados.Ids));
    if (!ids || achados.Proprias.isEmpty()) return ids;
    if (!Ler(conexao,
             QStringLiteral("SELECT v.idVenda ") + achados.Onde + QStringLiteral("\n  AND (") + achados.Proprias.join(QStringLiteral(" OR ")) +
                 QLatin1Char(')'),
             *ids))
        return std::nullopt;
    return Ordenados(std::move(*ids));
}

// The filled lines with one more condition before their order, the last line (nullopt without
// one: the lines are not the lookup's).
std::optional<QStringList> ComCondicao(QStringList linhas, const QString &condicao)
{
    const auto ordem = std::find_if(linhas.rbegin(), linhas.rend(), [](const QString &l) { return l.startsWith(QLatin1String("ORDER BY")); });
    if (ordem == linhas.rend()) return std::nullopt;
    linhas.insert(linhas.size() - 1 - (ordem - linhas.rbegin()), condicao);
    return linhas;
}

// The filled lines kept to those orders (none: no row).
std::optional<QStringList> Mantidas(QStringList linhas, const std::vector<qint64> &ids)
{
    return ComCondicao(std::move(linhas),
                       ids.empty() ? QStringLiteral("  AND FALSE") : QStringLiteral("  AND v.idVenda IN (") + Lista(ids) + QLatin1Char(')'));
}

// The period's days, the lookup's first condition line, where every other line only narrows
// the rows further (so every row of the statement is an order of those days).
struct TDias {
    QString Condicao;
    QString Primeiro, Ultimo;  // quoted
};
std::optional<TDias> DiasDoPeriodo(const QStringList &condicoes)
{
    static const QRegularExpression dias(QStringLiteral("^\\s*v\\.dtVenda BETWEEN ('\\d{4}-\\d{2}-\\d{2}') AND ('\\d{4}-\\d{2}-\\d{2}')\\s*$"));
    static const QRegularExpression ou(QStringLiteral("\\bOR\\b"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch periodo = dias.match(condicoes.value(0));
    if (!periodo.hasMatch()) return std::nullopt;
    for (qsizetype i = 1; i < condicoes.size(); ++i)
        if (!condicoes.at(i).trimmed().startsWith(QLatin1String("AND ")) || ou.match(condicoes.at(i)).hasMatch()) return std::nullopt;
    return TDias{condicoes.first().trimmed(), periodo.captured(1), periodo.captured(2)};
}

// The least and the most id of the period's orders (or ids around them); nullopt: none. Where
// every order is of the period's days (a shop younger than the period), the table's, through the
// keys; otherwise the least and the most of each of the period's days (two reads of the date
// index a day).
std::optional<std::pair<qint64, qint64>> IdsDoPeriodo(TFDConnection &conexao, const TDias &dias)
{
    {
        TFDQuery q(&conexao);
        q.SQL.Add(QStringLiteral("SELECT MIN(v.idVenda) AS de, MAX(v.idVenda) AS ate, MIN(v.dtVenda) >= %1 AND MAX(v.dtVenda) <= %2 AS todos"
                                 " FROM vendas AS v")
                      .arg(dias.Primeiro, dias.Ultimo));
        q.Open();
        if (q.FieldByName(QStringLiteral("de")).IsNull()) return std::nullopt;
        if (q.FieldByName(QStringLiteral("todos")).GetAsInt64() == 1)
            return std::pair(q.FieldByName(QStringLiteral("de")).GetAsInt64(), q.FieldByName(QStringLiteral("ate")).GetAsInt64());
    }
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT MIN(v.idVenda) AS de, MAX(v.idVenda) AS ate FROM vendas AS v WHERE ") + dias.Condicao +
              QStringLiteral(" GROUP BY v.dtVenda"));
    std::optional<std::pair<qint64, qint64>> ids;
    for (q.Open(); !q.Eof(); q.Next()) {
        const qint64 de = q.FieldByName(QStringLiteral("de")).GetAsInt64(), ate = q.FieldByName(QStringLiteral("ate")).GetAsInt64();
        ids = ids ? std::pair(std::min(ids->first, de), std::max(ids->second, ate)) : std::pair(de, ate);
    }
    return ids;
}

// The period's orders a part at a time in the lookup's order: the ids between the least and the
// most of the period's are read in parts that grow, the first few, so that its rows come at once
// however long the period. Orders are numbered as they are made: a part the period's days fill
// is read through the primary key; one of few of them (an order dated again, or brought from
// elsewhere, far from the rest) the server reads through the date index instead.
std::optional<std::vector<QStringList>> PartesDoPeriodo(TFDConnection &conexao, const QStringList &condicoes, const QStringList &linhas)
{
    const std::optional<TDias> dias = DiasDoPeriodo(condicoes);
    if (!dias || linhas.isEmpty() || linhas.last() != QLatin1String("ORDER BY v.idVenda")) return std::nullopt;
    const std::optional<std::pair<qint64, qint64>> ids = IdsDoPeriodo(conexao, *dias);
    if (!ids) return std::vector<QStringList>{*Mantidas(linhas, {})};
    std::vector<QStringList> partes;
    qint64 tamanho = kPrimeiraParteBuscaVendas;
    for (qint64 inicio = ids->first;;) {
        const qint64 fim = ids->second - inicio < tamanho ? ids->second : inicio + tamanho - 1;
        partes.push_back(*ComCondicao(linhas, QStringLiteral("  AND v.idVenda BETWEEN %1 AND %2").arg(inicio).arg(fim)));
        if (fim == ids->second) return partes;
        inicio = fim + 1;
        tamanho *= 2;
    }
}

// The statements for what was found: the lines kept to those orders, or the period a part at a
// time.
std::optional<std::vector<QStringList>> Buscas(TFDConnection &conexao, const QStringList &condicoes, QStringList linhas,
                                               const std::optional<std::vector<qint64>> &ids)
{
    if (!ids) return PartesDoPeriodo(conexao, condicoes, linhas);
    std::optional<QStringList> mantidas = Mantidas(std::move(linhas), *ids);
    if (!mantidas) return std::nullopt;
    return std::vector<QStringList>{std::move(*mantidas)};
}

}  // namespace

std::optional<std::vector<QStringList>> RestringirBuscaVendas(TFDConnection &Conexao, const QStringList &Condicoes, const TPedidoBusca &Pedido,
                                                              QStringList Linhas)
{
    std::optional<TPelosIndices> achados = PelosIndices(Conexao, Condicoes, Pedido);
    if (!achados) return std::nullopt;
    return Buscas(Conexao, Condicoes, std::move(Linhas), Todos(Conexao, std::move(*achados)));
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
    // Nothing more to read (the whole comes as soon), or many: the period's first part at once.
    if (fAchados->Muitos || fAchados->Proprias.isEmpty()) return std::nullopt;
    const std::optional<std::vector<qint64>> ids = Ordenados(fAchados->Ids);
    return ids ? Mantidas(Linhas, *ids) : std::nullopt;
}

std::optional<std::vector<QStringList>> TBuscaVendasEmEtapas::Restringir(TFDConnection &Conexao, const TPedidoBusca &Pedido, QStringList Linhas)
{
    std::unique_ptr<TPelosIndices> achados = std::move(fAchados);
    if (!achados || Linhas != fLinhas) return RestringirBuscaVendas(Conexao, fCondicoes, Pedido, std::move(Linhas));
    return Buscas(Conexao, fCondicoes, std::move(Linhas), Todos(Conexao, std::move(*achados)));
}
