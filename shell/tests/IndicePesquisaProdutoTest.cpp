#include "foundation/BuscaSQL.h"
#include "foundation/ListaEmPartes.h"
#include "foundation/SqlQuote.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "sales/Estoque.h"
#include "shell/IndiceGuardado.h"
#include "shell/IndicePesquisaProduto.h"
#include "shell/PesquisaProduto.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <random>
#include <thread>

namespace {

// Texts a LIKE under a case- and accent-insensitive collation treats in its own way: expansions
// (ß, ligatures) that equal two letters in a comparison but not in a LIKE, combining marks, other
// scripts' digits, characters beyond the basic plane, trailing and inner blanks, the LIKE
// wildcards and escape written as data, quotes, empty texts and NULLs.
const char *const kTextos[] = {
    "Straße", "STRASSE", "strasse", "Æther", "AEther", "ﬁlet", "file", "Café", "CAFE", "cafe\xCC\x81", "Ñandú",
    "nandu", "trailing  ", "tab\there", "naïve", "İstanbul", "ı", "ǅ", "dž", "😀 emoji", "😁", "１２３", "١٢٣",
    "x%y", "a_b", "back\\slash", "quote\"d", "O'Brien", "", "ss", "sß", "Œuvre", "oe", "ǲ", "ŉ", "ﬀ",
};

// The search texts (the first as the operator types them; F3 and restriction below).
const char *const kBuscas[] = {
    "strasse", "straße", "ß", "ss", "ae", "æ", "fi", "ﬁ", "cafe", "CAFÉ", "é", "e\xCC\x81", "nandu", "ñ", "trailing",
    "g  ", "123", "１", "١", "😀", "😂", "%", "_", "a_b", "x%y", "\\", "\"", "'", "i", "İ", "ı", "ǆ", "dz", "", "e_u",
    "10", "5", "-1", "s s", "ab", "oe", "œ", "n", "f%t", "_ß", "ff", "Grupo", "Marca", "REF", "2", ".5",
};

// A search window's request for one row of the tables below.
TPedidoBusca PedidoDaJanela(const char *busca, bool alfabetica, bool restrito, bool f3, bool emBranco)
{
    TPedidoBusca pedido;
    pedido.Modelo = ModeloPesquisaProduto(0, restrito, alfabetica);
    pedido.Texto = QString::fromUtf8(busca).trimmed();
    pedido.PorNomeF3 = f3;
    pedido.EmBranco = emBranco;
    if (restrito) {
        pedido.CamposID = CamposIDPesquisaProduto();
        pedido.CamposNome = CamposNomePesquisaProduto();
    }
    return pedido;
}

class IndicePesquisaProdutoServer : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Db().Exec("INSERT INTO grupo_produtos (idGrupoProduto, descricao, tipo, SubTipo) VALUES"
                  " (1, 'Grupo Ærea', 'P', '00'), (2, 'Grupo fora', 'S', '05'), (3, NULL, NULL, '99 ')");
        Db().Exec("INSERT INTO marcas (idMarca, descricao) VALUES (1, 'Marca Straße'), (2, NULL)");
        int id = 0;
        for (const char *t : kTextos) {
            ++id;
            const QString texto = QString::fromUtf8(t);
            const QList<Variant> v{Variant(qint64(id)), Variant(texto), Variant(texto.right(3)), Variant(QStringLiteral("REF%1").arg(id))};
            // The text in each text column of some product; every third sells outside the
            // groups or is inactive.
            Conexao().ExecSQL(QStringLiteral("INSERT INTO produtos (idProduto, nome, un, status, referencia, descricao, localizacao,"
                                             " idGrupoProduto, idMarca, codBarras, valVenda) VALUES (:id, :nome, 'UN', :st, :ref, :des, :loc, :gr, :ma, :cb, :vv)"),
                              {v[0], v[1], Variant(id % 7 == 0 ? QStringLiteral("I") : QStringLiteral("a")), v[3],
                               Variant(id % 2 ? texto : QString()), id % 3 ? Variant(texto) : Variant(),
                               Variant(qint64(id % 5 == 0 ? 2 : id % 4 == 0 ? 3 : 1)), Variant(qint64(1 + id % 2)),
                               Variant(QStringLiteral("78900%1").arg(id)), Variant(QStringLiteral("%1.5").arg(id * 3))});
            if (id % 3) Conexao().ExecSQL(QStringLiteral("INSERT INTO produtos_estoque (idProduto, estoque) VALUES (:id, :e)"),
                                          {v[0], Variant(QStringLiteral("%1").arg(id % 4 == 0 ? -id : id * 10))});
        }
        Conexao().ExecSQL(QStringLiteral("INSERT INTO produtos (idProduto, status, idGrupoProduto) VALUES (900, 'A', 1)"));
        Conexao().Commit();
    }

    std::vector<qint64> PeloServidor(const TPedidoBusca &pedido)
    {
        TFDQuery q(&Conexao());
        q.SQL.Assign(PreencherBusca(pedido));
        q.Open();
        std::vector<qint64> ids;
        for (; !q.Eof(); q.Next()) ids.push_back(q.FieldByName(QStringLiteral("idProduto")).AsInt64());
        return ids;
    }

    // The server reads the products of the statement by that index, with no sort.
    void SemOrdenar(const QStringList &parte, const QString &indice)
    {
        TFDQuery q(&Conexao());
        q.SQL.SetText(QStringLiteral("EXPLAIN ") + parte.join(QLatin1Char('\n')));
        q.Open();
        for (; !q.Eof(); q.Next())
            if (q.FieldByName(QStringLiteral("table")).AsString() == QLatin1String("p")) {
                EXPECT_EQ(q.FieldByName(QStringLiteral("key")).AsString(), indice);
                EXPECT_FALSE(q.FieldByName(QStringLiteral("Extra")).AsString().contains(QLatin1String("filesort")))
                    << parte.join(QLatin1Char('\n')).toStdString();
            }
    }

    std::unique_ptr<TIndicePesquisaProduto> Indice()
    {
        const std::atomic<bool> nunca{false};
        auto indice = TIndicePesquisaProduto::Carregar(Conexao(), nunca, 0);
        EXPECT_TRUE(indice);
        return indice;
    }
};

}  // namespace

// Every search, as typed, by F3, restricted to codes and names and with short texts matching
// nothing, finds on the index and the stock the products the statement finds, under the schema's
// collation and under utf8mb4_unicode_ci.
TEST_F(IndicePesquisaProdutoServer, FindsWhatTheStatementFinds)
{
    for (const char *colacao : {"", "utf8mb4_unicode_ci"}) {
        SCOPED_TRACE(colacao);
        // The station's session holds the tables' metadata while its unit is open.
        Conexao().Rollback();
        if (*colacao)
            for (const char *tabela : {"produtos", "grupo_produtos", "marcas"})
                Db().Exec(QStringLiteral("ALTER TABLE %1 CONVERT TO CHARACTER SET utf8mb4 COLLATE %2")
                              .arg(QLatin1String(tabela), QLatin1String(colacao)));
        std::unique_ptr<TIndicePesquisaProduto> indice = Indice();
        ASSERT_TRUE(indice);
        for (const bool restrito : {false, true})
            for (const bool f3 : {false, true})
                for (const bool emBranco : {false, true})
                    for (const char *busca : kBuscas) {
                        const TPedidoBusca pedido = PedidoDaJanela(busca, false, restrito, f3, emBranco);
                        SCOPED_TRACE(QStringLiteral("%1 restrito=%2 f3=%3 emBranco=%4").arg(pedido.Texto).arg(restrito).arg(f3).arg(emBranco).toStdString());
                        const std::optional<std::vector<qint64>> ids = IdsPesquisaProduto(*indice, pedido, 10000, Conexao());
                        ASSERT_TRUE(ids);
                        EXPECT_EQ(*ids, PeloServidor(pedido));
                    }
    }
}

// Long texts, of many blocks of the filter the texts are searched through: random patterns give
// the ids the statement gives, the lowest (limite + 1) of them. Runs of letters taken from the
// texts, short and longer than a block's overlap, ending the last text, cut by "_" and "%", texts
// whole, of characters of several bytes that the collation takes as equal, and no match; the
// stock's numbers likewise, up to an id.
TEST_F(IndicePesquisaProdutoServer, FindsWhatTheStatementFindsInLongTexts)
{
    std::mt19937 sorte(20240611);
    static const char32_t kLetras[] = {U'a', U'b', U'c', U'd', U'e', U'o', U'r', U's', U't', U'A', U'E', U'R', U' ', U'0', U'7',
                                       U'é', U'É', U'ç', U'Ç', U'ã', U'€', U'😀', U'😁'};
    const auto aleatorio = [&](std::size_t maximo) {
        std::u32string t;
        for (std::size_t n = sorte() % (maximo + 1); t.size() < n;)
            t += sorte() % 3 ? kLetras[sorte() % std::size(kLetras)] : char32_t(U'a' + sorte() % 26);
        return t;
    };
    const auto texto = [](const std::u32string &t) { return QString::fromUcs4(t.data(), qsizetype(t.size())); };
    // Per product: nome, descricao, localizacao; the last is the last text the index holds.
    std::vector<std::array<std::u32string, 3>> textos;
    for (int bloco = 0; bloco < 10; ++bloco) {
        QStringList linhas, estoques;
        for (int i = 0; i < 250; ++i) {
            const qint64 id = 1000 + qint64(textos.size());
            textos.push_back({aleatorio(120), aleatorio(100), aleatorio(100)});
            // One in twenty sells outside the groups listed.
            linhas << QStringLiteral("(%1, %2, %3, %4, 'A', %5)")
                          .arg(id)
                          .arg(QuotedSQL(texto(textos.back()[0])), QuotedSQL(texto(textos.back()[1])), QuotedSQL(texto(textos.back()[2])))
                          .arg(sorte() % 20 ? 1 : 2);
            estoques << QStringLiteral("(%1, %2)").arg(id).arg(QString::number((double(sorte() % 2000000) - 500000) / 1000, 'f', 3));
        }
        Conexao().ExecSQL(QStringLiteral("INSERT INTO produtos (idProduto, nome, descricao, localizacao, status, idGrupoProduto) VALUES ") +
                          linhas.join(QLatin1Char(',')));
        Conexao().ExecSQL(QStringLiteral("INSERT INTO produtos_estoque (idProduto, estoque) VALUES ") + estoques.join(QLatin1Char(',')));
    }
    Conexao().Commit();
    std::unique_ptr<TIndicePesquisaProduto> indice = Indice();
    ASSERT_TRUE(indice);

    // The listed products where some column matches its pattern, by id, up to an id and a count.
    const auto peloServidor = [&](const std::vector<TIndicePesquisaProduto::TCondicao> &condicoes, qint64 ate, std::size_t quantos) {
        QStringList ou;
        for (std::size_t i = 0; i < condicoes.size(); ++i) ou << condicoes[i].Coluna + QStringLiteral(" LIKE :p%1").arg(i);
        TFDQuery q(&Conexao());
        q.SQL.SetText(QStringLiteral("SELECT p.idProduto ") + OrigemPesquisaProduto().join(QLatin1Char(' ')) + QStringLiteral(" WHERE ") +
                      FiltroPesquisaProduto() + QStringLiteral(" AND (") + ou.join(QStringLiteral(" OR ")) +
                      QStringLiteral(") AND p.idProduto <= %1 ORDER BY p.idProduto LIMIT %2").arg(ate).arg(quantos));
        for (std::size_t i = 0; i < condicoes.size(); ++i) q.ParamByName(QStringLiteral("p%1").arg(i)).AsString = condicoes[i].Padrao;
        q.Open();
        std::vector<qint64> ids;
        for (; !q.Eof(); q.Next()) ids.push_back(q.FieldByName(QStringLiteral("idProduto")).AsInt64());
        return ids;
    };
    for (int i = 0; i < 150; ++i) {
        // A run of some product's text: at the very end of the last one, whole, or anywhere.
        const bool noFim = i % 10 == 0;
        const std::u32string &de = textos[noFim ? textos.size() - 1 : sorte() % textos.size()][noFim ? 2 : sorte() % 3];
        const std::size_t n = std::min(de.size(), std::size_t(1 + sorte() % (i % 4 == 0 ? 90 : 12)));
        std::u32string corrida = de.substr(noFim ? de.size() - n : sorte() % (de.size() - n + 1), n);
        if (i % 6 == 1 && !corrida.empty()) corrida[sorte() % corrida.size()] = U'_';
        if (i % 6 == 2 && !corrida.empty()) corrida.insert(sorte() % corrida.size(), U"%");
        if (i % 11 == 3) corrida += U"qq";
        const QString padrao = noFim ? QLatin1Char('%') + texto(corrida)
                               : i % 9 == 4 ? texto(de)
                                            : QLatin1Char('%') + texto(corrida) + QLatin1Char('%');
        std::vector<TIndicePesquisaProduto::TCondicao> condicoes;
        for (const char *coluna : {"p.nome", "p.descricao", "p.localizacao"}) condicoes.push_back({QLatin1String(coluna), padrao});
        // Now and then one column searched for a word of its own.
        if (i % 5 == 3)
            condicoes.back().Padrao = QLatin1Char('%') + texto(textos[sorte() % textos.size()][2].substr(0, 4)) + QLatin1Char('%');
        SCOPED_TRACE((padrao + QStringLiteral(" / ") + condicoes.back().Padrao).toStdString());
        for (const std::size_t limite : {std::size_t(0), std::size_t(2), std::size_t(1000000)}) {
            SCOPED_TRACE(limite);
            const std::optional<std::vector<qint64>> ids = indice->Ids(condicoes, limite, Conexao());
            ASSERT_TRUE(ids);
            EXPECT_EQ(*ids, peloServidor(condicoes, std::numeric_limits<qint64>::max(), limite + 1));
        }
    }
    for (const char *padrao : {"%12%", "%1.5%", "%-3%", "%.000", "%0_1%", "%99.9%", "%7%", "-1%", "%5.123%"})
        for (const qint64 ate : {qint64(1100), qint64(2200), qint64(5000)}) {
            SCOPED_TRACE(QStringLiteral("%1 up to %2").arg(QLatin1String(padrao)).arg(ate).toStdString());
            EXPECT_EQ(indice->IdsEstoque(QLatin1String(padrao), Conexao(), ate),
                      peloServidor({{QStringLiteral("pe.estoque"), QLatin1String(padrao)}}, ate, 1000000));
        }
}

// More matches than asked for: the statement itself answers.
TEST_F(IndicePesquisaProdutoServer, LeavesManyMatchesToTheStatement)
{
    std::unique_ptr<TIndicePesquisaProduto> indice = Indice();
    ASSERT_TRUE(indice);
    TPedidoBusca pedido;
    pedido.Modelo = ModeloPesquisaProduto(0, false, false);
    pedido.Texto = QStringLiteral("REF");
    EXPECT_FALSE(IdsPesquisaProduto(*indice, pedido, 5, Conexao()));
    ASSERT_TRUE(IdsPesquisaProduto(*indice, pedido, 1000, Conexao()));
    EXPECT_EQ(*IdsPesquisaProduto(*indice, pedido, 1000, Conexao()), PeloServidor(pedido));
}

// The item form's product list, in id and in alphabetical order, lists what its statement lists,
// in the same order, read as the lookup reads several statements (a block of two, so every part
// boundary is crossed): kept to the ids the texts find, or in name order with more matches than
// the limit (0 and 3: always, for all but no match) read a part at a time through the name
// index, with the texts and before they are read; as typed, by F3, restricted to codes and names,
// short texts matching nothing.
TEST_F(IndicePesquisaProdutoServer, TheItemFormsListFindsWhatItsStatementFinds)
{
    Db().Exec("INSERT INTO produtos (idProduto, nome, status, idGrupoProduto) VALUES"
              " (50, 'cafe', 'A', 1), (40, 'STRASSE ', 'A', 1), (60, 'Café', 'A', 1), (901, NULL, 'A', 1),"
              " (70, '*Promo', 'A', 1), (71, 'cafe *', 'A', 1), (72, 'a*', 'A', 1)");
    const auto ids = [this](const std::vector<QStringList> &partes) {
        TListaEmPartes lista(&Conexao());
        lista.RowsetSize = 2;
        lista.SetPartes(partes);
        lista.Open();
        std::vector<qint64> lidos;
        for (; !lista.Eof(); lista.Next()) lidos.push_back(lista.FieldByName(QStringLiteral("Id. Produto")).AsInt64());
        return lidos;
    };
    const std::shared_ptr<TIndicePesquisaProduto> indice(Indice());
    ASSERT_TRUE(indice);
    TCargaIndice carga;
    for (const char *alfabetica : {"False", "True"})
        for (const char *restrito : {"False", "True"}) {
            Db().Exec(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'CONSULTAORDEMALFABETICA', '%1'),"
                                     " ('VENDAS', 'CONSULTAIDNOMEPRODUTOS', '%2')").arg(QLatin1String(alfabetica), QLatin1String(restrito)));
            const TConsultaProduto lista = TEstoque::GetInstance(nullptr, Conexao(), SessaoPrograma(), nullptr)->GetSQLSaida(1, 0, QString());
            const bool porNome = *alfabetica == 'T';
            EXPECT_EQ(ListaProdutosPorNome(lista.SQL), porNome);
            for (const bool f3 : {false, true})
                for (const bool emBranco : {false, true})
                    for (const char *busca : kBuscas) {
                        TPedidoBusca pedido;
                        pedido.Modelo = lista.SQL;
                        pedido.Texto = QString::fromUtf8(busca).trimmed();
                        pedido.PorNomeF3 = f3;
                        pedido.EmBranco = emBranco;
                        pedido.CamposID = lista.CamposID;
                        pedido.CamposNome = lista.CamposNome;
                        const QStringList escrita = PreencherBusca(pedido);
                        const std::vector<qint64> esperados = ids({escrita});
                        // Without the texts the limit plays no part.
                        const std::pair<std::size_t, bool> comos[] = {
                            {0, true}, {3, true}, {kLimiteIdsPesquisaProduto, true}, {kLimiteIdsPesquisaProduto, false}};
                        for (const auto &[limite, comTextos] : comos) {
                                SCOPED_TRACE(QStringLiteral("%1 alfabetica=%2 restrito=%3 f3=%4 emBranco=%5 limite=%6 textos=%7")
                                                 .arg(pedido.Texto, QLatin1String(alfabetica), QLatin1String(restrito)).arg(f3).arg(emBranco)
                                                 .arg(limite).arg(comTextos).toStdString());
                                IndiceGuardado() = comTextos ? TIndiceGuardado{BancoDoIndice(Conexao().Params()), indice} : TIndiceGuardado{};
                                // Without them the first call starts reading them (nothing here
                                // takes what it reads).
                                const std::optional<std::vector<QStringList>> partes =
                                    RestringirListaProdutos(pedido, escrita, Conexao(), carga, limite);
                                // By id a first block the statement's own scan finds as soon
                                // leaves the lines as filled.
                                if (comTextos) {
                                    ASSERT_TRUE(partes || !porNome);
                                    // Many matches in name order: the three parts.
                                    if (partes) EXPECT_EQ(partes->size(), porNome && esperados.size() > limite ? 3u : 1u);
                                }
                                if (partes) {
                                    EXPECT_NE(partes->front(), escrita);
                                    EXPECT_EQ(ids(*partes), esperados);
                                }
                            }
                    }
        }
    IndiceGuardado() = {};
    // A first listing of ten rows takes its lines as filled.
    TPedidoBusca limitada;
    limitada.Modelo = TEstoque::GetInstance(nullptr, Conexao(), SessaoPrograma(), nullptr)->GetSQLSaida(1, 0, QString()).SQL;
    limitada.Limitado = true;
    EXPECT_FALSE(RestringirListaProdutos(limitada, PreencherBusca(limitada), Conexao(), carga, 0));
    carga.Parar();
    IndiceGuardado() = {};
    // The entry view searches columns the texts do not hold: its statement as written.
    TPedidoBusca entrada;
    entrada.Modelo = TEstoque::GetInstance(nullptr, Conexao(), SessaoPrograma(), nullptr)->GetSQLEntrada(1, QString()).SQL;
    entrada.Texto = QStringLiteral("cafe");
    EXPECT_FALSE(RestringirListaProdutos(entrada, PreencherBusca(entrada), Conexao(), carga));
}

// The alphabetical order read a part at a time through the name index, each part kept to the
// ids of few products or not, lists the rows of the statement as written in its order: the
// products without a name first, the names that begin with the text, then the others, names the
// collation takes as equal (case, accents, expansions, trailing blanks) by id; by id, the first
// products the texts find and then the statement's own after them; as typed, by F3, restricted,
// short texts matching nothing, with the texts and without them.
TEST_F(IndicePesquisaProdutoServer, TheStatementsTheSearchReadsListTheStatementsRowsInItsOrder)
{
    // Names equal to others under the collation, added after them.
    Db().Exec("INSERT INTO produtos (idProduto, nome, status, idGrupoProduto) VALUES"
              " (50, 'cafe', 'A', 1), (40, 'STRASSE ', 'A', 1), (60, 'Café', 'A', 1), (901, NULL, 'A', 1)");
    std::unique_ptr<TIndicePesquisaProduto> indice = Indice();
    ASSERT_TRUE(indice);
    const QString nome = IndiceNomeProdutos(Conexao());
    ASSERT_EQ(nome, QStringLiteral("produtos_nome"));
    const auto pelasPartes = [this](const std::vector<QStringList> &partes) {
        TListaEmPartes lista(&Conexao());
        lista.RowsetSize = 2;
        lista.SetPartes(partes);
        lista.Open();
        std::vector<qint64> ids;
        for (; !lista.Eof(); lista.Next()) ids.push_back(lista.FieldByName(QStringLiteral("idProduto")).AsInt64());
        return ids;
    };
    for (const bool alfabetica : {true, false})
    for (const bool restrito : {false, true})
        for (const bool f3 : {false, true})
            for (const bool emBranco : {false, true})
                for (const char *busca : kBuscas) {
                    const TPedidoBusca pedido = PedidoDaJanela(busca, alfabetica, restrito, f3, emBranco);
                    SCOPED_TRACE(QStringLiteral("%1 alfabetica=%2 restrito=%3 f3=%4 emBranco=%5").arg(pedido.Texto).arg(alfabetica).arg(restrito).arg(f3).arg(emBranco).toStdString());
                    const std::vector<qint64> escrita = PeloServidor(pedido);
                    // 0: no part kept to ids; 3: the few kept, the many read by the index (by id:
                    // the first three, then the statement's scan after them); and without the
                    // texts.
                    for (const std::size_t limite : {std::size_t(0), std::size_t(3), std::size_t(10000)})
                        for (TIndicePesquisaProduto *texto : {indice.get(), static_cast<TIndicePesquisaProduto *>(nullptr)}) {
                            SCOPED_TRACE(QStringLiteral("limite=%1 textos=%2").arg(limite).arg(texto != nullptr).toStdString());
                            const TPlanoPesquisa plano = PlanoPesquisaProduto(pedido, texto, nome, limite, Conexao());
                            EXPECT_FALSE(plano.TextosVencidos);
                            EXPECT_EQ(pelasPartes(plano.Partes), escrita);
                        }
                }
    // Without the index the statement sorts, as written.
    TPedidoBusca vazio;
    vazio.Modelo = ModeloPesquisaProduto(0, false, true);
    EXPECT_EQ(PlanoPesquisaProduto(vazio, nullptr, QString(), 0, Conexao()).Partes, std::vector<QStringList>{PreencherBusca(vazio)});
}

// What the search reads needs no sort: in name order the parts through the name index (the
// opening screen, a text many names begin with and the names that do not begin with it); by id
// the first products the texts found and the scan after the last of them, through the key.
TEST_F(IndicePesquisaProdutoServer, WhatTheSearchReadsIsNotSorted)
{
    // Enough products for the server to weigh the indexes against a scan.
    Db().Exec("INSERT INTO produtos (idProduto, nome, status, idGrupoProduto)"
              " SELECT 1000 + seq, CONCAT('Produto ', seq), 'A', 1 + seq MOD 3 FROM seq_1_to_3000");
    Db().Exec("ANALYZE TABLE produtos");
    std::unique_ptr<TIndicePesquisaProduto> indice = Indice();
    ASSERT_TRUE(indice);
    for (const bool alfabetica : {true, false})
        for (const char *busca : {"", "Produto", "Produto 12"}) {
            SCOPED_TRACE(QStringLiteral("%1 alfabetica=%2").arg(QLatin1String(busca)).arg(alfabetica).toStdString());
            TPedidoBusca pedido;
            pedido.Modelo = ModeloPesquisaProduto(1, false, alfabetica);
            pedido.Texto = QString::fromLatin1(busca);
            const TPlanoPesquisa plano = PlanoPesquisaProduto(pedido, indice.get(), IndiceNomeProdutos(Conexao()), 0, Conexao());
            ASSERT_EQ(plano.Partes.size(), alfabetica ? (*busca ? 3u : 2u) : 1u);
            for (const QStringList &parte : plano.Partes)
                SemOrdenar(parte, alfabetica ? QStringLiteral("produtos_nome") : QStringLiteral("PRIMARY"));
        }
    // The item form's list in name order, with a price table: each of its parts too.
    Db().Exec("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'CONSULTAORDEMALFABETICA', 'True')");
    for (const char *busca : {"", "Produto"}) {
        SCOPED_TRACE(busca);
        TPedidoBusca pedido;
        pedido.Modelo = TEstoque::GetInstance(nullptr, Conexao(), SessaoPrograma(), nullptr)->GetSQLSaida(1, 1, QString()).SQL;
        pedido.Texto = QString::fromLatin1(busca);
        for (const QStringList &parte : PartesListaProdutosPorNome(pedido, IndiceNomeProdutos(Conexao())))
            SemOrdenar(parte, QStringLiteral("produtos_nome"));
    }
}

// By id, a text most listed products hold up to the first block's last (the empty text, a word
// the whole catalogue holds) is read as the statement stands, through the key and without a
// statement to plan it (no look at the tables' or the stock's change times): kept to the block it
// would only add work. A rarer text keeps to ids.
TEST_F(IndicePesquisaProdutoServer, ByIdATextEveryProductHoldsIsReadAsWritten)
{
    Db().Exec("INSERT INTO produtos (idProduto, nome, status, idGrupoProduto)"
              " SELECT 1000 + seq, CONCAT('Produto ', seq), 'A', 1 FROM seq_1_to_3000");
    Db().Exec("ANALYZE TABLE produtos");
    const std::shared_ptr<TIndicePesquisaProduto> indice(Indice());
    ASSERT_TRUE(indice);
    const TConsultaProduto lista = TEstoque::GetInstance(nullptr, Conexao(), SessaoPrograma(), nullptr)->GetSQLSaida(1, 0, QString());
    IndiceGuardado() = TIndiceGuardado{BancoDoIndice(Conexao().Params()), indice};
    TCargaIndice carga;
    // The statements the session has read with.
    const auto leituras = [this] {
        TFDQuery q(&Conexao());
        q.SQL.SetText(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_select'"));
        q.Open();
        return q.FieldByName(QStringLiteral("Value")).AsString().toLongLong();
    };
    const std::pair<const char *, bool> casos[] = {{"", true}, {"Produto", true}, {"Produto 12", false}, {"cafe", false}};
    for (const auto &[busca, comoEscrita] : casos) {
        SCOPED_TRACE(busca);
        TPedidoBusca janela;
        janela.Modelo = ModeloPesquisaProduto(1, false, false);
        janela.Texto = QString::fromUtf8(busca);
        const qint64 antes = leituras();
        const TPlanoPesquisa plano = PlanoPesquisaProduto(janela, indice.get(), QString(), kLimiteIdsPesquisaProduto, Conexao());
        EXPECT_EQ(leituras() == antes, comoEscrita);
        ASSERT_EQ(plano.Partes.size(), 1u);
        EXPECT_EQ(plano.Partes.front().join(QLatin1Char('\n')).contains(QLatin1String("p.idProduto IN (")), !comoEscrita);
        SemOrdenar(plano.Partes.front(), QStringLiteral("PRIMARY"));
        TFDQuery q(&Conexao());
        q.SQL.Assign(plano.Partes.front());
        q.Open();
        std::vector<qint64> lidos;
        for (; !q.Eof(); q.Next()) lidos.push_back(q.FieldByName(QStringLiteral("idProduto")).AsInt64());
        EXPECT_EQ(lidos, PeloServidor(janela));

        TPedidoBusca item;
        item.Modelo = lista.SQL;
        item.Texto = janela.Texto;
        EXPECT_EQ(RestringirListaProdutos(item, PreencherBusca(item), Conexao(), carga).has_value(), !comoEscrita);
    }
    carga.Parar();
    IndiceGuardado() = {};
}

// A product another program changes or adds, a group or a brand renamed: the index is no longer
// current once the change is committed, and a new one finds it.
TEST_F(IndicePesquisaProdutoServer, IsStaleOnceAnotherSessionCommitsAChange)
{
    const QStringList mudancas{
        QStringLiteral("UPDATE produtos SET nome = 'Zebra listrada' WHERE idProduto = 2"),
        QStringLiteral("INSERT INTO produtos (idProduto, nome, status, idGrupoProduto) VALUES (901, 'Zebra nova', 'A', 1)"),
        QStringLiteral("UPDATE marcas SET descricao = 'Zebras' WHERE idMarca = 2"),
        QStringLiteral("UPDATE grupo_produtos SET descricao = 'Zebrados' WHERE idGrupoProduto = 3"),
    };
    TPedidoBusca pedido;
    pedido.Modelo = ModeloPesquisaProduto(0, false, false);
    pedido.Texto = QStringLiteral("zebra");
    for (const QString &mudanca : mudancas) {
        SCOPED_TRACE(mudanca.toStdString());
        std::unique_ptr<TIndicePesquisaProduto> indice = Indice();
        ASSERT_TRUE(indice);
        EXPECT_TRUE(indice->Atual(Conexao()));
        // The server keeps change times in seconds: the change falls in a later one.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        TFDConnection outra;
        FillParams(outra);
        outra.Open();
        outra.ExecSQL(mudanca);
        EXPECT_TRUE(indice->Atual(Conexao())) << "a change not committed yet is not seen";
        outra.Commit();
        EXPECT_FALSE(indice->Atual(Conexao()));
        std::unique_ptr<TIndicePesquisaProduto> nova = Indice();
        ASSERT_TRUE(nova);
        EXPECT_EQ(*IdsPesquisaProduto(*nova, pedido, 1000, Conexao()), PeloServidor(pedido));
    }
    // The stock held apart: once it changes it is read on the server, the rest stays held.
    std::unique_ptr<TIndicePesquisaProduto> indice = Indice();
    EXPECT_TRUE(indice->EstoqueAtual(Conexao()));
    Db().Exec("UPDATE produtos_estoque SET estoque = 4711 WHERE idProduto = 1");
    EXPECT_FALSE(indice->EstoqueAtual(Conexao()));
    EXPECT_TRUE(indice->Atual(Conexao()));
    pedido.Texto = QStringLiteral("4711");
    EXPECT_EQ(*IdsPesquisaProduto(*indice, pedido, 1000, Conexao()), std::vector<qint64>{1});
}

// A change that recent could belong to a unit still open: no index until it has settled.
TEST_F(IndicePesquisaProdutoServer, WaitsForARecentChangeToSettle)
{
    const std::atomic<bool> nunca{false};
    EXPECT_FALSE(TIndicePesquisaProduto::Carregar(Conexao(), nunca));
    EXPECT_GT(TIndicePesquisaProduto::EsperaAntesDeCarregar(Conexao()), TIndicePesquisaProduto::kAssentamentoS - 5);
}
