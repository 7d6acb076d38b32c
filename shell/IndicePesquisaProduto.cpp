/*
 * Keeps the texts of the product search's columns in memory and answers LIKE patterns over them as
 * the server would. Carregar reads the rows in blocks, has the server weigh each distinct
 * character, and replaces characters of equal weight by one representative, so that matching
 * becomes plain comparison. Patterns go through the same folding in Compilar; Ids and IdsEstoque
 * then look for a pattern's rarest run of letters with the trigram filter and check the candidates
 * with Casa. A mark of the tables taken at loading is compared later by Atual and EstoqueAtual to
 * tell whether the copy still holds. Compiling a pattern may weigh new characters and so changes
 * the object: searches need a connection and must not run at the same time on one index.
 */
#include "shell/IndicePesquisaProduto.h"

#include "foundation/SqlQuote.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/PesquisaProduto.h"

#include "platform/db/Field.h"

#include <QRegularExpression>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <algorithm>

namespace {

// Rows asked for at a time, by id. A block that comes back shorter ends the reading, and
// cancelling is looked at between blocks.
constexpr int kBlocoLeitura = 10000;
// Characters weighed by one statement, each a column of its single row; 1000 new characters take
// three statements.
constexpr int kPesosPorConsulta = 400;

// Appends the character as UTF-8, the inverse of Decodificar: U+00E9 is below 0x800 and becomes
// the bytes C3 A9.
void Codificar(char32_t c, std::string &s)
{
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
}

// The next character of valid UTF-8 (the server's and QString's output).
char32_t Decodificar(std::string_view s, std::size_t &i)
{
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    // The lead byte tells how many bytes follow, and the mask drops its length bits: for C3 A9 one
    // follows, C3 & 1F gives 3, and 3 shifted by six with 29 added gives E9.
    int resto = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    char32_t c = b & (0x3F >> resto);
    while (resto-- > 0 && i < s.size()) c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return c;
}

// Whole code points rather than UTF-16 units, so that a character stored as a surrogate pair
// counts as one for "_" and for weighing.
std::vector<char32_t> Caracteres(const QString &texto)
{
    std::vector<char32_t> cs;
    for (char32_t c : texto.toUcs4()) cs.push_back(c);
    return cs;
}

// The tables whose change makes the texts stale.
const char *const kTabelas = "'grupo_produtos', 'marcas', 'produtos'";
// The stock, which every sale changes, is held apart: while it is changing it is read on the server.
const char *const kTabelaEstoque = "'produtos_estoque'";

// What the server says of a group of tables at one moment, times in seconds. Texto is compared
// whole for equality; UltimaMudanca is empty when none of the tables reports a change time.
struct TMarca {
    qint64 Agora = 0;
    qint64 InicioServidor = 0;
    std::optional<qint64> UltimaMudanca;
    QString Texto;
};

QString Banco(TFDConnection &conexao) { return conexao.ExecSQLScalar(QStringLiteral("SELECT DATABASE()")).toString(); }

// Joins name, change time, creation time and engine of each table in name order, so an unchanged
// group gives the same text again. A missing time is written as "-", because a NULL would make
// CONCAT drop that table from the mark.
TMarca LerMarca(TFDConnection &conexao, const QString &banco, const char *tabelas = kTabelas)
{
    TFDQuery q(&conexao);
    q.SQL.SetText(QStringLiteral(
        "SELECT CAST(UNIX_TIMESTAMP() AS CHAR) AS agora,"
        " (SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME = 'UPTIME') AS ativo,"
        " CAST(MAX(UNIX_TIMESTAMP(t.UPDATE_TIME)) AS CHAR) AS ultima,"
        " GROUP_CONCAT(CONCAT(t.TABLE_NAME, '=', COALESCE(UNIX_TIMESTAMP(t.UPDATE_TIME), '-'), '/',"
        " COALESCE(t.CREATE_TIME, '-'), '/', t.ENGINE) ORDER BY t.TABLE_NAME SEPARATOR ';') AS marca"
        " FROM information_schema.TABLES AS t WHERE t.TABLE_SCHEMA = %1 AND t.TABLE_NAME IN (%2)")
                      .arg(QuotedSQL(banco), QLatin1String(tabelas)));
    q.Open();
    TMarca m;
    m.Agora = q.FieldByName(QStringLiteral("agora")).AsString().toLongLong();
    // The start is kept instead of the uptime because it stays put between readings: 400 seconds
    // up at 1000 gives 600, and so does 460 at 1060.
    m.InicioServidor = m.Agora - q.FieldByName(QStringLiteral("ativo")).AsString().toLongLong();
    if (!q.FieldByName(QStringLiteral("ultima")).IsNull()) m.UltimaMudanca = q.FieldByName(QStringLiteral("ultima")).AsString().toLongLong();
    m.Texto = q.FieldByName(QStringLiteral("marca")).AsString();
    return m;
}

// The server tracks the tables' change times (InnoDB keeps them from MariaDB 10.2 on).
bool AcompanhaMudancas(TFDConnection &conexao)
{
    const QString versao = conexao.ExecSQLScalar(QStringLiteral("SELECT VERSION()")).toString();
    if (!versao.contains(QLatin1String("MariaDB"), Qt::CaseInsensitive)) return false;
    // What comes before the first dash is split at the dots: 10.1 is refused, 10.2 and any greater
    // major number pass. A part that is not a number reads as 0.
    const QStringList partes = versao.section(QLatin1Char('-'), 0, 0).split(QLatin1Char('.'));
    if (partes.size() < 2) return false;
    const int maior = partes.at(0).toInt(), menor = partes.at(1).toInt();
    return maior > 10 || (maior == 10 && menor >= 2);
}

// The same value the filter's search ends with, so it can never be mistaken for a position to go
// on from.
constexpr std::size_t kParar = std::string_view::npos;

// Each occurrence of chave in texto that lies whole within one of its texts (inicio: where each
// starts, and the end), in increasing order: seguir(t, em) is given the text and the occurrence's
// start and tells where to look on from, kParar to stop.
template <class Seguir>
void Ocorrencias(std::string_view texto, const std::vector<quint32> &inicio, const TFiltroTrigramas &filtro, std::string_view chave,
                 Seguir seguir)
{
    const TFiltroTrigramas::TChave procurada = filtro.Chave(chave);
    for (std::size_t em = filtro.Proxima(texto, procurada, 0); em != std::string_view::npos;) {
        // The last text that starts at or before em. Empty texts share their start with the next
        // one and are passed over: with starts 0, 3, 3, 8 an occurrence at 3 belongs to text 2,
        // not to the empty text 1.
        const std::size_t t = std::size_t(std::upper_bound(inicio.begin(), inicio.end(), quint32(em)) - inicio.begin()) - 1;
        // The texts lie end to end with no separator, so an occurrence may straddle two of them.
        // With starts 0, 3, 8, two bytes found at 2 end at 4, past 3: no text holds them, and the
        // search moves on one byte.
        const std::size_t seguinte = em + chave.size() <= inicio[t + 1] ? seguir(t, em) : em + 1;
        if (seguinte == kParar) return;
        em = filtro.Proxima(texto, procurada, seguinte);
    }
}

// A collation's name goes unquoted into the statement Pesar builds, so it is held to letters,
// digits and underscores first; an empty name fails as well.
bool NomeSeguro(const QString &nome)
{
    static const QRegularExpression seguro(QStringLiteral("^[A-Za-z0-9_]+$"));
    return seguro.match(nome).hasMatch();
}

}  // namespace

// Seconds until Carregar, with the same settling time, would accept the tables' last change: a
// change made this very second gives kAssentamentoS + 1. Zero when no change time is known or it
// is old enough.
int TIndicePesquisaProduto::EsperaAntesDeCarregar(TFDConnection &conexao)
{
    const TMarca m = LerMarca(conexao, Banco(conexao));
    if (!m.UltimaMudanca) return 0;
    const qint64 falta = *m.UltimaMudanca + kAssentamentoS + 1 - m.Agora;
    return falta > 0 ? int(falta) : 0;
}

// The position of that collation in fColacoes, added when new. Entries are only appended here, so
// positions handed out earlier, as in fColacaoDaColuna, stay right. The character set counts only
// when the name is first seen.
int TIndicePesquisaProduto::Colacao(const QString &nome, bool utf8mb3)
{
    for (std::size_t i = 0; i < fColacoes.size(); ++i)
        if (fColacoes[i].Nome == nome) return int(i);
    TColacao c;
    c.Nome = nome;
    c.Utf8mb3 = utf8mb3;
    fColacoes.push_back(std::move(c));
    return int(fColacoes.size() - 1);
}

// Each character followed by "a", so that a collation that ignores trailing blanks still weighs
// a blank; two characters are equal in a LIKE when their weights are.
void TIndicePesquisaProduto::Pesar(int colacao, const std::vector<char32_t> &caracteres, TFDConnection &conexao)
{
    TColacao &col = fColacoes[std::size_t(colacao)];
    std::vector<char32_t> novos;
    // Characters weighed before are left out, so a pattern made of known letters costs no
    // statement at all.
    for (char32_t c : caracteres)
        if (!col.Dobra.contains(c) && std::find(novos.begin(), novos.end(), c) == novos.end()) novos.push_back(c);
    // COLLATE accepts only a collation of the text's own character set, so the character is
    // converted to the collation's set first.
    const QString conjunto = col.Utf8mb3 ? QStringLiteral("utf8mb3") : QStringLiteral("utf8mb4");
    for (std::size_t i = 0; i < novos.size(); i += kPesosPorConsulta) {
        const std::size_t fim = std::min(novos.size(), i + kPesosPorConsulta);
        QStringList colunas;
        for (std::size_t j = i; j < fim; ++j)
            colunas << QStringLiteral("HEX(WEIGHT_STRING(CONCAT(CONVERT(_utf32 X'%1' USING %2), 'a') COLLATE %3)) AS w%4")
                           .arg(QString::number(quint32(novos[j]), 16).rightJustified(8, QLatin1Char('0')), conjunto, col.Nome)
                           .arg(j - i);
        TFDQuery q(&conexao);
        q.SQL.SetText(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")));
        q.Open();
        for (std::size_t j = i; j < fim; ++j) {
            const QByteArray peso = q.FieldByName(QStringLiteral("w%1").arg(j - i)).AsString().toLatin1();
            const auto achado = col.PorPeso.constFind(peso);
            // The first character seen with a weight stands for all that share it. If "a" came
            // from the texts and a pattern later brings "A" in a collation that ignores case, "A"
            // folds to "a"; keeping PorPeso between calls is what makes texts and later patterns
            // agree.
            const char32_t rep = achado == col.PorPeso.constEnd() ? novos[j] : *achado;
            if (achado == col.PorPeso.constEnd()) col.PorPeso.insert(peso, rep);
            col.Dobra.insert(novos[j], rep);
        }
    }
}

// Reads everything the index holds, or gives nullptr when the server, its character sets, a recent
// change, the size or a cancellation rule it out. The order matters: mark, collations, rows,
// weights, folding, and the stock last.
std::unique_ptr<TIndicePesquisaProduto> TIndicePesquisaProduto::Carregar(TFDConnection &conexao, const std::atomic<bool> &cancelar,
                                                                         int assentamentoS)
{
    if (!AcompanhaMudancas(conexao)) return nullptr;
    std::unique_ptr<TIndicePesquisaProduto> ind(new TIndicePesquisaProduto);
    ind->fBanco = Banco(conexao);
    // Taken before the rows are read: a change made during the reading then leaves the kept mark
    // behind the tables, and Atual reports the texts as stale.
    const TMarca marca = LerMarca(conexao, ind->fBanco);
    ind->fMarca = marca.Texto;
    ind->fInicioServidor = marca.InicioServidor;
    // A change this recent may belong to a unit still open that would go unseen.
    if (marca.UltimaMudanca && *marca.UltimaMudanca + assentamentoS > marca.Agora) return nullptr;

    const QString conexaoColacao = conexao.ExecSQLScalar(QStringLiteral("SELECT @@collation_connection")).toString();
    const QString conexaoConjunto = conexao.ExecSQLScalar(QStringLiteral("SELECT @@character_set_connection")).toString();
    // The connection's collation is registered as a utf8mb4 one, and Pesar converts its characters
    // accordingly, so another connection character set is refused.
    if (!NomeSeguro(conexaoColacao) || conexaoConjunto != QLatin1String("utf8mb4")) return nullptr;
    ind->fColacaoConexao = ind->Colacao(conexaoColacao, false);

    // The collation of every text column; a number compares as text in the connection's.
    QHash<QString, std::pair<QString, QString>> colacoes;
    {
        TFDQuery q(&conexao);
        q.SQL.SetText(QStringLiteral("SELECT CONCAT(CASE TABLE_NAME WHEN 'produtos' THEN 'p.' WHEN 'grupo_produtos' THEN 'g.'"
                                     " ELSE 'm.' END, COLUMN_NAME) AS coluna, CHARACTER_SET_NAME AS conjunto, COLLATION_NAME AS colacao"
                                     " FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN (%1)")
                          .arg(QLatin1String(kTabelas)));
        q.Open();
        for (; !q.Eof(); q.Next())
            if (!q.FieldByName(QStringLiteral("colacao")).IsNull())
                colacoes.insert(q.FieldByName(QStringLiteral("coluna")).AsString().toLower(),
                                {q.FieldByName(QStringLiteral("conjunto")).AsString(), q.FieldByName(QStringLiteral("colacao")).AsString()});
    }
    QStringList selecao;
    for (const QString &coluna : ColunasPesquisaProduto(false)) {
        if (coluna == QLatin1String("pe.estoque")) continue;
        const auto c = colacoes.constFind(coluna.toLower());
        // A column without a collation is not text: it is read as CHAR and folded in the
        // connection's collation. Text columns keep their own, provided they are in one of the two
        // UTF-8 sets.
        if (c == colacoes.constEnd()) {
            selecao << QStringLiteral("CAST(%1 AS CHAR)").arg(coluna);
            ind->fColacaoDaColuna.push_back(ind->fColacaoConexao);
        } else {
            const bool mb3 = c->first == QLatin1String("utf8mb3") || c->first == QLatin1String("utf8");
            if ((!mb3 && c->first != QLatin1String("utf8mb4")) || !NomeSeguro(c->second)) return nullptr;
            selecao << coluna;
            ind->fColacaoDaColuna.push_back(ind->Colacao(c->second, mb3));
        }
        ind->fColunas << coluna;
    }
    const std::size_t nColunas = std::size_t(ind->fColunas.size());
    QStringList campos;
    for (std::size_t i = 0; i < nColunas; ++i) campos << selecao.at(qsizetype(i)) + QStringLiteral(" AS c%1").arg(i);

    // The texts as read, then folded once every character is weighed.
    std::string bruto;
    // Text number t is column t % nColunas of row t / nColunas, and it starts at inicio[t]. Every
    // row must therefore add exactly nColunas entries.
    std::vector<quint32> inicio;
    // Sized after all the columns' collations are registered. ASCII characters are ticked in a
    // table, as they are the bulk; the others are gathered with repeats and thinned out later.
    std::vector<std::vector<char32_t>> vistos(ind->fColacoes.size());
    std::vector<std::array<bool, 128>> ascii(ind->fColacoes.size());
    for (auto &a : ascii) a.fill(false);
    // The characters of a number are weighed even if no text holds them, since the stock folded
    // further down and PodeCasarNumero look them up without weighing them.
    for (char c : std::string("0123456789.-")) ascii[std::size_t(ind->fColacaoConexao)][std::size_t(c)] = true;
    // Each block starts after the last id read, so no rows are skipped over by counting; the
    // lowest value lets the first block begin at the smallest id.
    qint64 ultimo = std::numeric_limits<qint64>::min();
    for (;;) {
        if (cancelar.load()) return nullptr;
        TFDQuery q(&conexao);
        q.SQL.SetText(QStringLiteral("SELECT p.idProduto AS id_, ") + campos.join(QStringLiteral(", ")) + QLatin1Char(' ') +
                      OrigemPesquisaProduto().mid(0, 3).join(QLatin1Char(' ')) + QStringLiteral(" WHERE ") + FiltroPesquisaProduto() +
                      QStringLiteral(" AND p.idProduto > :ultimo ORDER BY p.idProduto LIMIT %1").arg(kBlocoLeitura));
        q.ParamByName(QStringLiteral("ultimo")).AsInt64 = ultimo;
        q.Open();
        std::vector<TField *> fs;
        for (std::size_t i = 0; i < nColunas; ++i) fs.push_back(&q.FieldByName(QStringLiteral("c%1").arg(i)));
        TField &id = q.FieldByName(QStringLiteral("id_"));
        int lidas = 0;
        for (; !q.Eof(); q.Next(), ++lidas) {
            ultimo = id.AsInt64();
            // The query's order keeps fIds ascending, which the binary searches by id and the
            // order of the results rely on.
            ind->fIds.push_back(ultimo);
            for (std::size_t i = 0; i < nColunas; ++i) {
                inicio.push_back(quint32(bruto.size()));
                // A NULL still takes its place as an empty text, or the column arithmetic would
                // slip. The flag tells it from a real empty text, which "%" matches.
                if (fs[i]->IsNull()) {
                    ind->fNulo.push_back(true);
                    continue;
                }
                ind->fNulo.push_back(false);
                const QByteArray texto = fs[i]->AsString().toUtf8();
                const std::size_t col = std::size_t(ind->fColacaoDaColuna[i]);
                for (qsizetype k = 0; k < texto.size();) {
                    const auto b = static_cast<unsigned char>(texto[k]);
                    if (b < 0x80) {
                        ascii[col][b] = true;
                        ++k;
                        continue;
                    }
                    std::size_t pos = std::size_t(k);
                    const char32_t c = Decodificar(std::string_view(texto.constData(), std::size_t(texto.size())), pos);
                    vistos[col].push_back(c);
                    k = qsizetype(pos);
                }
                bruto.append(texto.constData(), std::size_t(texto.size()));
            }
        }
        // With exactly 20000 products the second block is full, so a third, empty one is read
        // before the loop ends.
        if (lidas < kBlocoLeitura) break;
        // Positions are kept in 32 bits. Loading gives up past 2147483647 bytes, half their range,
        // when there may be more blocks to come.
        if (bruto.size() > std::numeric_limits<quint32>::max() / 2) return nullptr;
    }
    // One more entry for the end, so that the last text too spans inicio[t] to inicio[t + 1].
    inicio.push_back(quint32(bruto.size()));

    std::vector<std::array<char32_t, 128>> dobraAscii(ind->fColacoes.size());
    for (std::size_t col = 0; col < ind->fColacoes.size(); ++col) {
        std::vector<char32_t> todos;
        for (char32_t c = 0; c < 128; ++c)
            if (ascii[col][c]) todos.push_back(c);
        std::sort(vistos[col].begin(), vistos[col].end());
        vistos[col].erase(std::unique(vistos[col].begin(), vistos[col].end()), vistos[col].end());
        // ASCII goes first, so an ASCII character becomes the representative of its weight
        // whenever the texts have one: "é" folds to the single byte "e" where accents are ignored.
        todos.insert(todos.end(), vistos[col].begin(), vistos[col].end());
        ind->Pesar(int(col), todos, conexao);
        for (char32_t c = 0; c < 128; ++c) dobraAscii[col][c] = ind->fColacoes[col].Dobra.value(c, c);
    }
    ind->fTexto.reserve(bruto.size());
    ind->fInicio.reserve(inicio.size());
    for (std::size_t t = 0; t + 1 < inicio.size(); ++t) {
        // A representative may take fewer or more bytes than the character it replaces, so the
        // starts are counted anew on the folded text.
        ind->fInicio.push_back(quint32(ind->fTexto.size()));
        const std::size_t col = std::size_t(ind->fColacaoDaColuna[t % nColunas]);
        const TColacao &colacao = ind->fColacoes[col];
        const std::string_view texto(bruto.data() + inicio[t], inicio[t + 1] - inicio[t]);
        for (std::size_t k = 0; k < texto.size();) {
            const char32_t c = Decodificar(texto, k);
            Codificar(c < 128 ? dobraAscii[col][c] : colacao.Dobra.value(c, c), ind->fTexto);
        }
    }
    ind->fInicio.push_back(quint32(ind->fTexto.size()));
    ind->fFiltro = TFiltroTrigramas(ind->fTexto);

    const TMarca estoque = LerMarca(conexao, ind->fBanco, kTabelaEstoque);
    // A stock changed too recently does not spoil the rest: the texts are returned without it,
    // before fTemEstoque is set.
    if (estoque.UltimaMudanca && *estoque.UltimaMudanca + assentamentoS > estoque.Agora) return ind;
    ind->fMarcaEstoque = estoque.Texto;
    const TColacao &numeros = ind->fColacoes[std::size_t(ind->fColacaoConexao)];
    std::vector<std::string> textos(ind->fIds.size());
    std::vector<bool> com(ind->fIds.size(), false);
    ultimo = std::numeric_limits<qint64>::min();
    for (;;) {
        if (cancelar.load()) return nullptr;
        TFDQuery q(&conexao);
        q.SQL.SetText(QStringLiteral("SELECT pe.idProduto, CAST(pe.estoque AS CHAR) AS e FROM produtos_estoque AS pe"
                                     " WHERE pe.idProduto > :ultimo ORDER BY pe.idProduto LIMIT %1").arg(kBlocoLeitura));
        q.ParamByName(QStringLiteral("ultimo")).AsInt64 = ultimo;
        q.Open();
        TField &id = q.FieldByName(QStringLiteral("idProduto"));
        TField &e = q.FieldByName(QStringLiteral("e"));
        int lidas = 0;
        for (; !q.Eof(); q.Next(), ++lidas) {
            ultimo = id.AsInt64();
            const auto r = std::lower_bound(ind->fIds.begin(), ind->fIds.end(), ultimo);
            // Stock rows of products outside the search's filter are passed over. A product with
            // no row, or a NULL stock, keeps com false and ends up marked as null.
            if (r == ind->fIds.end() || *r != ultimo || e.IsNull()) continue;
            const std::size_t linha = std::size_t(r - ind->fIds.begin());
            com[linha] = true;
            for (QChar c : e.AsString()) Codificar(numeros.Dobra.value(char32_t(c.unicode()), char32_t(c.unicode())), textos[linha]);
        }
        if (lidas < kBlocoLeitura) break;
    }
    for (std::size_t r = 0; r < textos.size(); ++r) {
        ind->fEstoqueInicio.push_back(quint32(ind->fEstoqueTexto.size()));
        ind->fEstoqueNulo.push_back(!com[r]);
        ind->fEstoqueTexto += textos[r];
    }
    ind->fEstoqueInicio.push_back(quint32(ind->fEstoqueTexto.size()));
    ind->fEstoqueFiltro = TFiltroTrigramas(ind->fEstoqueTexto);
    // Set only once texts, starts and filter are complete, as EstoqueAtual answers by it.
    ind->fTemEstoque = true;
    return ind;
}

bool TIndicePesquisaProduto::EstoqueAtual(TFDConnection &conexao) const
{
    return fTemEstoque && LerMarca(conexao, fBanco, kTabelaEstoque).Texto == fMarcaEstoque;
}

// The products, in id order and up to ate inclusive, whose stock as text matches the pattern. It
// looks only at what was loaded, so the caller has to ask EstoqueAtual first.
std::vector<qint64> TIndicePesquisaProduto::IdsEstoque(const QString &padrao, TFDConnection &conexao, std::optional<qint64> ate)
{
    const TPadrao p = Compilar(padrao, fColacaoConexao, conexao);
    std::vector<qint64> ids;
    // The row after the last id allowed: for ids 3, 5, 9 and ate 5 it is 2, and rows 0 and 1 are
    // searched.
    const std::size_t fim = ate ? std::size_t(std::upper_bound(fIds.begin(), fIds.end(), *ate) - fIds.begin()) : fIds.size();
    if (!p.chave.empty()) {
        Ocorrencias(fEstoqueTexto, fEstoqueInicio, fEstoqueFiltro, p.chave, [&](std::size_t r, std::size_t em) {
            if (r >= fim) return kParar;
            // Holding the key is not yet matching the whole pattern. NULLs need no test here:
            // their text is empty and cannot hold a key.
            if (!Casa(p, std::string_view(fEstoqueTexto.data() + fEstoqueInicio[r], fEstoqueInicio[r + 1] - fEstoqueInicio[r]))) return em + 1;
            ids.push_back(fIds[r]);
            // On to the next product's text, so that a key occurring twice in one stock does not
            // list the product twice.
            return std::size_t(fEstoqueInicio[r + 1]);
        });
        return ids;
    }
    for (std::size_t r = 0; r < fim; ++r)
        if (!fEstoqueNulo[r] &&
            Casa(p, std::string_view(fEstoqueTexto.data() + fEstoqueInicio[r], fEstoqueInicio[r + 1] - fEstoqueInicio[r])))
            ids.push_back(fIds[r]);
    return ids;
}

bool TIndicePesquisaProduto::Atual(TFDConnection &conexao) const
{
    const TMarca m = LerMarca(conexao, fBanco);
    // Now and uptime are both whole seconds and may tick apart, so the computed start can differ
    // slightly between readings; more than two seconds means the server was restarted.
    return m.Texto == fMarca && std::abs(m.InicioServidor - fInicioServidor) <= 2;
}

// Turns a LIKE pattern into the forms Casa and the key search use, all folded. For "ab%c_d" the
// runs are "ab", "c" and "d", while the segments, split only at "%", are "ab" and "cd"; as a
// segment loses its "_", Casa uses segments only when comUm is false.
TIndicePesquisaProduto::TPadrao TIndicePesquisaProduto::Compilar(const QString &padrao, int colacao, TFDConnection &conexao)
{
    const std::vector<char32_t> cs = Caracteres(padrao);
    TPadrao p;
    std::vector<char32_t> letras;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        // The server's escape: the next character as written; a lone one at the end stands for itself.
        if (cs[i] == U'\\' && i + 1 < cs.size()) {
            p.tokens.push_back({TToken::Letra, cs[++i]});
        } else if (cs[i] == U'%') {
            p.tokens.push_back({TToken::Varios, 0});
        } else if (cs[i] == U'_') {
            p.tokens.push_back({TToken::Um, 0});
            p.comUm = true;
        } else {
            p.tokens.push_back({TToken::Letra, cs[i]});
        }
        if (p.tokens.back().tipo == TToken::Letra) {
            // A utf8mb3 column cannot hold characters above FFFF, so the pattern is marked and Ids
            // leaves the question unanswered.
            if (fColacoes[std::size_t(colacao)].Utf8mb3 && p.tokens.back().c > 0xFFFF) p.valido = false;
            letras.push_back(p.tokens.back().c);
        }
    }
    // Before any folding: a letter found in no text has no representative yet, and may share its
    // weight with one that has.
    Pesar(colacao, letras, conexao);
    const TColacao &col = fColacoes[std::size_t(colacao)];
    // There is always one segment more than there are "%": "%" alone gives two empty ones, and an
    // empty pattern gives one, which matches only the empty text.
    p.segmentos.emplace_back();
    std::string corrida;
    for (TToken &t : p.tokens) {
        if (t.tipo == TToken::Letra) {
            t.c = col.Dobra.value(t.c, t.c);
            Codificar(t.c, p.segmentos.back());
            Codificar(t.c, corrida);
        } else {
            if (!corrida.empty()) p.corridas.push_back(corrida);
            corrida.clear();
            if (t.tipo == TToken::Varios) p.segmentos.emplace_back();
        }
    }
    if (!corrida.empty()) p.corridas.push_back(corrida);
    p.chave = Chave(p.corridas);
    return p;
}

// A text that matches must hold every run, so any of them can serve as the key. The one seen least
// in the first 256 KiB of texts leaves the fewest candidates; on a tie the longer wins. Without
// runs, as for "%_%", the key is empty and callers go through all rows.
std::string TIndicePesquisaProduto::Chave(const std::vector<std::string> &corridas) const
{
    const std::string_view amostra(fTexto.data(), std::min<std::size_t>(fTexto.size(), 256 * 1024));
    std::string chave;
    std::size_t menos = std::numeric_limits<std::size_t>::max();
    for (const std::string &c : corridas) {
        std::size_t vezes = 0;
        for (std::size_t pos = amostra.find(c); pos != std::string_view::npos; pos = amostra.find(c, pos + 1)) ++vezes;
        if (vezes < menos || (vezes == menos && c.size() > chave.size())) {
            menos = vezes;
            chave = c;
        }
    }
    return chave;
}

bool TIndicePesquisaProduto::Casa(const TPadrao &p, std::string_view texto)
{
    if (!p.comUm) {
        const std::vector<std::string> &s = p.segmentos;
        if (s.size() == 1) return texto == s.front();
        // Beginning and end may not share characters: "ab%ba" does not match "aba", whose 3 bytes
        // are fewer than 2 + 2.
        if (texto.size() < s.front().size() + s.back().size()) return false;
        if (texto.substr(0, s.front().size()) != s.front()) return false;
        if (texto.substr(texto.size() - s.back().size()) != s.back()) return false;
        std::size_t pos = s.front().size();
        const std::size_t fim = texto.size() - s.back().size();
        for (std::size_t i = 1; i + 1 < s.size(); ++i) {
            if (s[i].empty()) continue;
            // The earliest place for each middle segment is enough, as it leaves the most room for
            // those after it. The search stops at fim, where the closing segment begins.
            const std::size_t achado = texto.substr(0, fim).find(s[i], pos);
            if (achado == std::string_view::npos) return false;
            pos = achado + s[i].size();
        }
        return true;
    }
    // "_" stands for one character, not one byte, so the text is decoded before the walk.
    std::vector<char32_t> t;
    for (std::size_t k = 0; k < texto.size();) t.push_back(Decodificar(texto, k));
    std::size_t i = 0, j = 0, marca = 0;
    std::optional<std::size_t> estrela;
    const std::vector<TToken> &tk = p.tokens;
    while (i < t.size()) {
        if (j < tk.size() && (tk[j].tipo == TToken::Um || (tk[j].tipo == TToken::Letra && tk[j].c == t[i]))) {
            ++i;
            ++j;
        } else if (j < tk.size() && tk[j].tipo == TToken::Varios) {
            // "%" first takes nothing; its place and the text's are remembered for a later retry.
            estrela = j++;
            marca = i;
        } else if (estrela) {
            // On a mismatch the last "%" takes one character more and the walk resumes after it.
            // For "a%_c" on "abbc", "_" takes the first b, c fails on the second, "%" takes the
            // first b, and then "_" and c fit.
            j = *estrela + 1;
            i = ++marca;
        } else {
            return false;
        }
    }
    while (j < tk.size() && tk[j].tipo == TToken::Varios) ++j;
    return j == tk.size();
}

// The products matching at least one of the conditions, in id order. At most limite + 1 are
// returned, the extra one telling the caller there are more. No answer when a pattern is not valid
// for its column's collation.
std::optional<std::vector<qint64>> TIndicePesquisaProduto::Ids(const std::vector<TCondicao> &condicoes, std::size_t limite,
                                                               TFDConnection &conexao)
{
    struct TBusca {
        std::size_t coluna;
        TPadrao padrao;
    };
    std::vector<TBusca> buscas;
    // The columns share their pattern: compiled once per collation.
    std::map<std::pair<QString, int>, TPadrao> compilados;
    for (const TCondicao &c : condicoes) {
        const qsizetype coluna = fColunas.indexOf(c.Coluna);
        // A column not held here, such as pe.estoque, adds nothing to the result; the caller has
        // to deal with that condition itself.
        if (coluna < 0) continue;
        const std::pair<QString, int> chave{c.Padrao, fColacaoDaColuna[std::size_t(coluna)]};
        auto p = compilados.find(chave);
        if (p == compilados.end()) p = compilados.emplace(chave, Compilar(c.Padrao, chave.second, conexao)).first;
        if (!p->second.valido) return std::nullopt;
        buscas.push_back({std::size_t(coluna), p->second});
    }
    const std::size_t nColunas = std::size_t(fColunas.size());
    std::vector<qint64> ids;
    // One pattern without a key could match any row, so the key search would not spare the full
    // walk, and all the conditions are tested row by row.
    const bool semChave = std::any_of(buscas.begin(), buscas.end(), [](const TBusca &b) { return b.padrao.chave.empty(); });
    if (semChave) {
        for (std::size_t r = 0; r < fIds.size() && ids.size() <= limite; ++r) {
            for (const TBusca &b : buscas) {
                const std::size_t t = r * nColunas + b.coluna;
                if (fNulo[t]) continue;
                if (Casa(b.padrao, std::string_view(fTexto.data() + fInicio[t], fInicio[t + 1] - fInicio[t]))) {
                    ids.push_back(fIds[r]);
                    break;
                }
            }
        }
        return ids;
    }
    // Every pattern holds a run of letters: the texts are searched for it, through the blocks that
    // can hold it, and only the texts holding it are matched.
    std::vector<std::size_t> linhas;
    std::vector<bool> feita(buscas.size(), false);
    for (std::size_t i = 0; i < buscas.size(); ++i) {
        if (feita[i]) continue;
        const std::string &chave = buscas[i].padrao.chave;
        // Conditions that share a key are answered in one pass over the texts; the table tells
        // which pattern applies to the column an occurrence falls in.
        std::vector<const TBusca *> daColuna(nColunas, nullptr);
        for (std::size_t k = i; k < buscas.size(); ++k)
            if (buscas[k].padrao.chave == chave) {
                daColuna[buscas[k].coluna] = &buscas[k];
                feita[k] = true;
            }
        std::size_t achadas = 0;
        Ocorrencias(fTexto, fInicio, fFiltro, chave, [&](std::size_t t, std::size_t em) {
            const TBusca *b = daColuna[t % nColunas];
            if (!b || !Casa(b->padrao, std::string_view(fTexto.data() + fInicio[t], fInicio[t + 1] - fInicio[t]))) return em + 1;
            linhas.push_back(t / nColunas);
            // Occurrences come in row order, so each key yields its lowest limite + 1 rows, and
            // the lowest limite + 1 of all keys together are surely among them.
            if (++achadas > limite) return kParar;
            // One match settles the product, so the search jumps to the next row's first text:
            // with 3 columns, a match in text 4 is in row 1 and goes on from text 6.
            return std::size_t(fInicio[(t / nColunas + 1) * nColunas]);
        });
    }
    // Different keys may find the same row, and each starts again from the top, so the rows are
    // ordered and made unique before the ids are taken.
    std::sort(linhas.begin(), linhas.end());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    for (std::size_t r : linhas) {
        if (ids.size() > limite) break;
        ids.push_back(fIds[r]);
    }
    return ids;
}

// Tells whether every letter of the pattern can occur in a number written as text: "%12%" can,
// "%ab%" cannot. Wildcards are no obstacle, and true is no promise of a match: "1-2" passes too.
bool TIndicePesquisaProduto::PodeCasarNumero(const QString &padrao, TFDConnection &conexao)
{
    const TPadrao p = Compilar(padrao, fColacaoConexao, conexao);
    const TColacao &col = fColacoes[std::size_t(fColacaoConexao)];
    for (const TToken &t : p.tokens) {
        if (t.tipo != TToken::Letra) continue;
        bool numero = false;
        // Both sides are compared folded, so a character the collation weighs the same as a digit
        // counts as that digit.
        for (char c : std::string("0123456789.-")) numero = numero || col.Dobra.value(char32_t(c), char32_t(c)) == t.c;
        if (!numero) return false;
    }
    return true;
}
