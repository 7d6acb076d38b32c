#include "shell/PesquisaProduto.h"

#include "foundation/BuscaSQL.h"
#include "foundation/Calculo.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "shell/IndicePesquisaProduto.h"

#include <QMap>
#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

QStringList CamposIDPesquisaProduto() { return {QStringLiteral("idProduto")}; }

QStringList CamposNomePesquisaProduto()
{
    return {QStringLiteral("codBarras"), QStringLiteral("nome"), QStringLiteral("descricao"), QStringLiteral("referencia")};
}

QStringList ColunasPesquisaProduto(bool Restrito)
{
    QStringList colunas{QStringLiteral("p.idProduto"), QStringLiteral("g.tipo"), QStringLiteral("p.codBarras"),
                        QStringLiteral("p.nome"), QStringLiteral("p.un"), QStringLiteral("p.valVenda"),
                        QStringLiteral("pe.estoque"), QStringLiteral("p.referencia"), QStringLiteral("p.descricao")};
    if (!Restrito) colunas << QStringLiteral("m.descricao") << QStringLiteral("g.descricao");
    colunas << QStringLiteral("p.localizacao");
    return colunas;
}

QStringList OrigemPesquisaProduto()
{
    return {QStringLiteral("FROM produtos AS p"),
            QStringLiteral("  LEFT JOIN grupo_produtos AS g ON g.idGrupoProduto = p.idGrupoProduto"),
            QStringLiteral("  LEFT JOIN marcas AS m ON m.idMarca = p.idMarca"),
            QStringLiteral("  LEFT JOIN produtos_estoque AS pe ON pe.idProduto = p.idProduto")};
}

QString FiltroPesquisaProduto() { return QStringLiteral("p.status = 'A' AND g.SubTipo IN ('00', '04', '09', '99')"); }

namespace {

QString OrdemAlfabetica() { return QStringLiteral("ORDER BY p.nome NOT LIKE \"%*%\", p.nome, p.idProduto"); }

}  // namespace

QStringList ModeloPesquisaProduto(int idTabela, bool Restrito, bool Alfabetica)
{
    QStringList sql{
        QStringLiteral("SELECT p.idProduto, p.idProduto AS `Id. Produto`, CONCAT(p.idProduto, ' - ', p.nome) AS Produto,"
                       " p.nome AS Nome, p.un AS `Unid.`, pe.estoque,"),
        // The table's id is a number, written as one.
        QStringLiteral("  COALESCE((SELECT pr.valVenda FROM precos AS pr WHERE pr.idProduto = p.idProduto AND pr.idTabelaPreco = %1),"
                       " p.valVenda) AS `Preço`,").arg(idTabela),
        QStringLiteral("  p.referencia AS `Referência`, p.descricao AS `Descrição`, p.localizacao AS `Localização`,"
                       " g.descricao AS Grupo, g.tipo, p.tipoProd, p.codBarras AS `Cod. Barras`, p.valAquisicao AS Custo,"
                       " m.descricao AS Marca, p.cstICMS AS `CST ICMS`, p.pRedICMS AS `Red. ICMS %`, p.pICMS AS `ICMS %`,"
                       " p.pAgrICMSST AS `Agr. ICMS ST %`, p.pRedICMSST AS `Red. ICMS ST %`, p.pICMSST AS `ICMS ST %`,"
                       " p.cstPIS AS `CST PIS`, p.pPIS AS `PIS %`"),
    };
    sql << OrigemPesquisaProduto();
    sql << QStringLiteral("WHERE ") + FiltroPesquisaProduto() + QStringLiteral(" AND (");
    const QStringList colunas = ColunasPesquisaProduto(Restrito);
    for (qsizetype i = 0; i < colunas.size(); ++i)
        sql << QStringLiteral("  %1%2 LIKE \"%%\"%3")
                   .arg(i == 0 ? QString() : QStringLiteral("OR "), colunas.at(i), i + 1 == colunas.size() ? QStringLiteral(")") : QString());
    sql << (Alfabetica ? OrdemAlfabetica() : QStringLiteral("ORDER BY p.idProduto"));
    return sql;
}

QStringList LimitarPesquisaProduto(QStringList Linhas, const std::vector<qint64> &Ids, std::optional<qint64> Depois)
{
    QStringList lista;
    lista.reserve(qsizetype(Ids.size()));
    for (qint64 id : Ids) lista << QString::number(id);
    const QString nosIds = QStringLiteral("p.idProduto IN (") + lista.join(QLatin1Char(',')) + QLatin1Char(')');
    QString condicao;
    if (Depois)
        condicao = QStringLiteral("p.idProduto > ") + QString::number(*Depois);
    if (!Ids.empty()) condicao = condicao.isEmpty() ? nosIds : QLatin1Char('(') + nosIds + QStringLiteral(" OR ") + condicao + QLatin1Char(')');
    Linhas.insert(Linhas.size() - 1, QStringLiteral("  AND ") + (condicao.isEmpty() ? QStringLiteral("FALSE") : condicao));
    return Linhas;
}

namespace {

// The search's patterns on the held texts, and the stock's, read apart.
struct TCondicoesPesquisa {
    std::vector<TIndicePesquisaProduto::TCondicao> Textos;
    std::optional<QString> Estoque;
};

TCondicoesPesquisa CondicoesPesquisaProduto(const TPedidoBusca &Pedido)
{
    const QString estoque = QStringLiteral("pe.estoque");
    TCondicoesPesquisa condicoes;
    for (const QString &coluna : ColunasPesquisaProduto(false)) {
        const auto linha = std::find_if(Pedido.Modelo.begin(), Pedido.Modelo.end(),
                                        [&](const QString &l) { return l.contains(coluna + QStringLiteral(" LIKE \"%%\"")); });
        if (linha == Pedido.Modelo.end()) continue;
        const QString padrao = PadraoDaLinha(Pedido, *linha);
        if (coluna == estoque)
            condicoes.Estoque = padrao;
        else
            condicoes.Textos.push_back({coluna, padrao});
    }
    return condicoes;
}

// The texts' ids (at most Limite + 1, the lowest) with the stock's up to the last of them.
TPrimeirosIds ComEstoque(TIndicePesquisaProduto &Indice, const std::optional<QString> &PadraoEstoque, std::vector<qint64> Ids,
                         std::size_t Limite, TFDConnection &Conexao)
{
    TPrimeirosIds primeiros;
    // The texts give the lowest matches: past the limit, every one up to the last given.
    if (Ids.size() > Limite) primeiros.Ate = Ids.back();
    // When the texts give every listed product up to their last, the stock has none to add (an
    // empty text, a word every product holds): no look at the stock's change time.
    const bool todosAteUltimo = primeiros.Ate && Indice.Antes(*primeiros.Ate) + 1 == Ids.size();
    if (PadraoEstoque && !todosAteUltimo && Indice.PodeCasarNumero(*PadraoEstoque, Conexao)) {
        if (Indice.EstoqueAtual(Conexao)) {
            const std::vector<qint64> doEstoque = Indice.IdsEstoque(*PadraoEstoque, Conexao, primeiros.Ate);
            Ids.insert(Ids.end(), doEstoque.begin(), doEstoque.end());
        } else {
            TFDQuery q(&Conexao);
            q.SQL.SetText(QStringLiteral("SELECT pe.idProduto FROM produtos_estoque AS pe WHERE pe.estoque LIKE :padrao"
                                         " AND pe.idProduto <= :ate ORDER BY pe.idProduto LIMIT %1").arg(Limite + 1));
            q.ParamByName(QStringLiteral("padrao")).AsString = *PadraoEstoque;
            // Past the texts' last match nothing more is needed.
            q.ParamByName(QStringLiteral("ate")).AsInt64 = primeiros.Ate.value_or(std::numeric_limits<qint64>::max());
            q.Open();
            std::size_t lidas = 0;
            qint64 ultima = 0;
            for (; !q.Eof(); q.Next(), ++lidas) {
                ultima = q.FieldByName(QStringLiteral("idProduto")).AsInt64();
                if (Indice.Listado(ultima)) Ids.push_back(ultima);
            }
            // Past the limit the stock alone may hide products beyond the last it gave.
            if (lidas > Limite) primeiros.Ate = std::min(primeiros.Ate.value_or(ultima), ultima);
        }
        std::sort(Ids.begin(), Ids.end());
        Ids.erase(std::unique(Ids.begin(), Ids.end()), Ids.end());
        if (primeiros.Ate) Ids.erase(std::upper_bound(Ids.begin(), Ids.end(), *primeiros.Ate), Ids.end());
    }
    primeiros.Ids = std::move(Ids);
    return primeiros;
}

}  // namespace

std::optional<TPrimeirosIds> PrimeirosIdsPesquisaProduto(TIndicePesquisaProduto &Indice, const TPedidoBusca &Pedido,
                                                         std::size_t Limite, TFDConnection &Conexao)
{
    const TCondicoesPesquisa condicoes = CondicoesPesquisaProduto(Pedido);
    std::optional<std::vector<qint64>> ids = Indice.Ids(condicoes.Textos, Limite, Conexao);
    if (!ids) return std::nullopt;
    return ComEstoque(Indice, condicoes.Estoque, std::move(*ids), Limite, Conexao);
}

std::optional<TPrimeirosIds> PrimeirosPorIdPesquisaProduto(TIndicePesquisaProduto &Indice, const TPedidoBusca &Pedido,
                                                           std::size_t Limite, TFDConnection &Conexao)
{
    const TCondicoesPesquisa condicoes = CondicoesPesquisaProduto(Pedido);
    std::size_t limite = std::min(Limite, kBlocoPesquisaProduto);
    std::optional<std::vector<qint64>> ids = Indice.Ids(condicoes.Textos, limite, Conexao);
    // Fewer than one product in fifty: the server sends what the scan after them finds only
    // once its buffer fills, long after the first screen's last row. Told by the texts alone, so
    // that the stock is looked at once.
    if (ids && ids->size() > limite && Limite > limite && Indice.Antes(ids->back()) > 50 * (limite + 1)) {
        limite = Limite;
        ids = Indice.Ids(condicoes.Textos, limite, Conexao);
    }
    if (!ids) return std::nullopt;
    return ComEstoque(Indice, condicoes.Estoque, std::move(*ids), limite, Conexao);
}

bool ScanPorIdAcompanha(const TIndicePesquisaProduto &Indice, const TPrimeirosIds &Primeiros)
{
    // Up to the last of them the scan passes over at most one listed product it does not give
    // for each it gives (and over the products not listed, as it does after them all the same).
    return Primeiros.Ate && Indice.Antes(*Primeiros.Ate) + 1 <= 2 * Primeiros.Ids.size();
}

std::optional<std::vector<qint64>> IdsPesquisaProduto(TIndicePesquisaProduto &Indice, const TPedidoBusca &Pedido,
                                                      std::size_t Limite, TFDConnection &Conexao)
{
    std::optional<TPrimeirosIds> primeiros = PrimeirosIdsPesquisaProduto(Indice, Pedido, Limite, Conexao);
    if (!primeiros || primeiros->Ate || primeiros->Ids.size() > Limite) return std::nullopt;
    return std::move(primeiros->Ids);
}

QString IndiceNomeProdutos(TFDConnection &Conexao)
{
    // One column, the name, whole: a prefix of it, or a column before the id, would leave a sort.
    return Conexao
        .ExecSQLScalar(QStringLiteral("SELECT INDEX_NAME FROM information_schema.STATISTICS"
                                      " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'produtos'"
                                      " GROUP BY INDEX_NAME"
                                      " HAVING COUNT(*) = 1 AND MAX(COLUMN_NAME = 'nome' AND SUB_PART IS NULL) = 1"
                                      " ORDER BY INDEX_NAME LIMIT 1"))
        .toString();
}

namespace {

// The statement read through the index of produtos named, in its order. The hints change no row:
// the products first, by that index, and each joined table by its key, as a join buffer (which
// the server prefers for small tables) would give the rows out of the index's order and sort them
// all again.
QStringList PeloIndice(QStringList Linhas, const QString &Indice)
{
    if (!Linhas.isEmpty() && (Linhas.first() == QLatin1String("SELECT") || Linhas.first().startsWith(QLatin1String("SELECT "))))
        Linhas.first().insert(6, QStringLiteral(" STRAIGHT_JOIN"));
    const QString produtos = OrigemPesquisaProduto().first();
    for (QString &linha : Linhas) {
        if (linha == produtos)
            linha += QStringLiteral(" FORCE INDEX (`") + QString(Indice).replace(QLatin1Char('`'), QLatin1String("``")) +
                     QStringLiteral("`)");
        else if (linha.startsWith(QLatin1String("  LEFT JOIN ")))
            linha.replace(QStringLiteral(" ON "), QStringLiteral(" FORCE INDEX (PRIMARY) ON "));
    }
    return Linhas;
}

// A part of the alphabetical search: the template with one more condition and its own order,
// through the name index or, when it will be kept to a few ids, as the server likes.
QStringList ParteAlfabetica(const QStringList &Modelo, const QString &IndiceNome, const QString &Condicao,
                            const QString &Ordem, bool PeloNome)
{
    QStringList parte = PeloNome ? PeloIndice(Modelo, IndiceNome) : Modelo;
    parte.last() = Ordem;
    parte.insert(parte.size() - 1, QStringLiteral("  AND ") + Condicao);
    return parte;
}

QStringList Preenchida(const TPedidoBusca &Pedido, const QStringList &Modelo)
{
    TPedidoBusca pedido = Pedido;
    pedido.Modelo = Modelo;
    return PreencherBusca(pedido);
}

}  // namespace

TPlanoPesquisa PlanoPesquisaProduto(const TPedidoBusca &Pedido, TIndicePesquisaProduto *Indice, const QString &IndiceNome,
                                    std::size_t Limite, TFDConnection &Conexao)
{
    TPlanoPesquisa plano;
    const QStringList escrita = PreencherBusca(Pedido);
    plano.Partes = {escrita};
    const bool alfabetica = !Pedido.Modelo.isEmpty() && Pedido.Modelo.last() == OrdemAlfabetica();
    if (Indice && !alfabetica) {
        // By id the statement reads the products in the order it lists them: the first ones the
        // texts find (a block, more when they lie far apart), then, after the last of them, the
        // statement's own scan, which is what it costs as written; so few are looked for in the
        // texts.
        try {
            if (const std::optional<TPrimeirosIds> primeiros = PrimeirosPorIdPesquisaProduto(*Indice, Pedido, Limite, Conexao)) {
                // Read through the key whatever the texts say: no look at the server's change times.
                if (ScanPorIdAcompanha(*Indice, *primeiros)) {
                    plano.Partes = {PeloIndice(escrita, QStringLiteral("PRIMARY"))};
                    return plano;
                }
                if (Indice->Atual(Conexao)) {
                    plano.Partes = {PeloIndice(LimitarPesquisaProduto(escrita, primeiros->Ids, primeiros->Ate), QStringLiteral("PRIMARY"))};
                    return plano;
                }
                plano.TextosVencidos = true;
            }
        } catch (const std::exception &) {
            // The statement finds the same rows.
        }
        return plano;
    }
    if (Indice) {
        try {
            if (const std::optional<std::vector<qint64>> ids = IdsPesquisaProduto(*Indice, Pedido, Limite, Conexao)) {
                // Many matches leave the statement, which is right whatever changed: only a few need
                // the look at the server's change times.
                if (Indice->Atual(Conexao)) {
                    plano.Partes = {LimitarPesquisaProduto(escrita, *ids)};
                    return plano;
                }
                plano.TextosVencidos = true;
                Indice = nullptr;
            }
        } catch (const std::exception &) {
            // The statement finds the same rows.
            Indice = nullptr;
        }
    }
    if (IndiceNome.isEmpty() || !alfabetica) return plano;
    const QString inicio = PadraoInicio(Pedido);
    const bool todos = inicio.count(QLatin1Char('%')) == inicio.size();
    // Without the texts nothing tells how far into the index the other names lie.
    if (!todos && !Indice) return plano;

    const QString porNome = QStringLiteral("ORDER BY p.nome, p.idProduto");
    const QString comeca = QStringLiteral("p.nome IS NOT NULL AND p.nome LIKE \"%*%\"");
    const QString outros = QStringLiteral("p.nome IS NOT NULL AND p.nome NOT LIKE \"%*%\"");
    // NOT LIKE of no name is NULL, which the order puts first.
    std::vector<QStringList> partes{
        Preenchida(Pedido, ParteAlfabetica(Pedido.Modelo, IndiceNome, QStringLiteral("p.nome IS NULL"),
                                           QStringLiteral("ORDER BY p.idProduto"), true))};
    if (todos) {
        partes.push_back(Preenchida(Pedido, ParteAlfabetica(Pedido.Modelo, IndiceNome, comeca, porNome, true)));
        plano.Partes = std::move(partes);
        return plano;
    }
    try {
        const std::optional<std::vector<qint64>> doInicio = Indice->Ids({{QStringLiteral("p.nome"), inicio}}, Limite, Conexao);
        const bool poucosNoInicio = doInicio && doInicio->size() <= Limite;
        std::optional<std::vector<qint64>> dosOutros;
        if (poucosNoInicio) {
            // Few names begin with the text: the others come soon after the first rows, and may
            // lie anywhere in the index.
            if (const std::optional<std::vector<qint64>> todas = IdsPesquisaProduto(*Indice, Pedido, Limite * 10, Conexao)) {
                dosOutros.emplace();
                std::set_difference(todas->begin(), todas->end(), doInicio->begin(), doInicio->end(),
                                    std::back_inserter(*dosOutros));
            }
        }
        if ((poucosNoInicio || dosOutros) && !Indice->Atual(Conexao)) {
            plano.TextosVencidos = true;
            return plano;
        }
        partes.push_back(poucosNoInicio
                             ? LimitarPesquisaProduto(Preenchida(Pedido, ParteAlfabetica(Pedido.Modelo, IndiceNome, comeca, porNome, false)), *doInicio)
                             : Preenchida(Pedido, ParteAlfabetica(Pedido.Modelo, IndiceNome, comeca, porNome, true)));
        partes.push_back(dosOutros
                             ? LimitarPesquisaProduto(Preenchida(Pedido, ParteAlfabetica(Pedido.Modelo, IndiceNome, outros, porNome, false)), *dosOutros)
                             : Preenchida(Pedido, ParteAlfabetica(Pedido.Modelo, IndiceNome, outros, porNome, true)));
    } catch (const std::exception &) {
        return plano;
    }
    plano.Partes = std::move(partes);
    return plano;
}

bool ListaProdutosPorNome(const QStringList &Modelo)
{
    return !Modelo.isEmpty() && Modelo.last().trimmed() == QLatin1String("ORDER BY LOCATE(\"*\", p.nome) > 0, p.nome, p.idProduto") &&
           Modelo.contains(OrigemPesquisaProduto().first());
}

std::vector<QStringList> PartesListaProdutosPorNome(const TPedidoBusca &Pedido, const QString &IndiceNome)
{
    const QString porNome = QStringLiteral("ORDER BY p.nome, p.idProduto");
    // LOCATE of no name is NULL, which the order puts first; the same expression as the order's
    // parts the others. IS NOT NULL changes none of their rows: it makes them a range of the
    // index, which the server then reads in its order (a scan of the whole index it would sort).
    return {Preenchida(Pedido, ParteAlfabetica(Pedido.Modelo, IndiceNome, QStringLiteral("p.nome IS NULL"),
                                               QStringLiteral("ORDER BY p.idProduto"), true)),
            Preenchida(Pedido, ParteAlfabetica(Pedido.Modelo, IndiceNome, QStringLiteral("p.nome IS NOT NULL AND LOCATE(\"*\", p.nome) = 0"), porNome, true)),
            Preenchida(Pedido, ParteAlfabetica(Pedido.Modelo, IndiceNome, QStringLiteral("p.nome IS NOT NULL AND LOCATE(\"*\", p.nome) > 0"), porNome, true))};
}

QStringList PlanosPesquisaProduto(TFDConnection &Conexao)
{
    TFDQuery q(&Conexao);
    q.SQL.SetText(QStringLiteral("SELECT * FROM plano_vendas ORDER BY idPlanoVenda"));
    q.Open();
    QStringList planos;
    for (; !q.Eof(); q.Next())
        planos << QLatin1Char('[') + q.FieldByName(QStringLiteral("idPlanoVenda")).GetAsString() + QStringLiteral("] ") +
                      q.FieldByName(QStringLiteral("nome")).GetAsString();
    return planos;
}

QStringList TabelasPesquisaProduto(TFDConnection &Conexao)
{
    TFDQuery t(&Conexao);
    t.SQL.SetText(QStringLiteral("SELECT idTabelaPreco, nome FROM tabela_precos WHERE status = 'A' ORDER BY idTabelaPreco"));
    t.Open();
    QStringList tabelas{QStringLiteral("- Padrão")};
    for (; !t.Eof(); t.Next())
        tabelas << QLatin1Char('[') + t.FieldByName(QStringLiteral("idTabelaPreco")).GetAsString() + QStringLiteral("] ") +
                       t.FieldByName(QStringLiteral("nome")).GetAsString();
    return tabelas;
}

void SessaoSomenteLeitura(TFDConnection &Sessao)
{
    Sessao.ExecSQL(QStringLiteral("SET SESSION TRANSACTION READ ONLY"));
    // Not the end of a unit of work (a setting of the session changes no data, and the session never
    // writes): it only tells the connection that no unit is open, so that the reconnection this runs
    // inside does not count as one. A guard here would start a unit inside the connect.
    Sessao.Rollback();
}

bool MostrarEstoqueDetalhado(bool MultiEstoque, int TipoProd) { return MultiEstoque || TipoProd == 7; }

namespace {

struct TLinhaGrade {
    qint64 IdGrade;
    QString Nome;
};

// The product's variants in the order of their ids.
std::vector<TLinhaGrade> Grades(TFDConnection &conector, qint64 idProduto)
{
    TFDQuery q(&conector);
    q.SQL.SetText(QStringLiteral("SELECT g.idGrade, g.nome FROM grade AS g WHERE g.idProduto = :id ORDER BY g.idGrade"));
    q.ParamByName(QStringLiteral("id")).AsInt64 = idProduto;
    q.Open();
    std::vector<TLinhaGrade> grades;
    for (; !q.Eof(); q.Next())
        grades.push_back({q.FieldByName(QStringLiteral("idGrade")).AsInt64(), q.FieldByName(QStringLiteral("nome")).AsString()});
    return grades;
}

QString CampoGrade(qint64 idGrade) { return QStringLiteral("G") + QString::number(idGrade); }

void DefinirColunas(TFDMemTable &tabela, const QString &primeira, int tamanho, const std::vector<TLinhaGrade> &grades)
{
    tabela.FieldDefs().Add(primeira, ftString, tamanho);
    for (const TLinhaGrade &g : grades) tabela.FieldDefs().Add(CampoGrade(g.IdGrade), ftCurrency);
    tabela.CreateDataSet();
    for (const TLinhaGrade &g : grades) tabela.FieldByName(CampoGrade(g.IdGrade)).SetDisplayLabel(g.Nome);
}

}  // namespace

std::unique_ptr<TFDMemTable> CarregarEstoqueDetalhado(TFDConnection &Conector, qint64 IdProduto, bool MultiEstoque,
                                                      int TipoProd)
{
    if (!MostrarEstoqueDetalhado(MultiEstoque, TipoProd)) return nullptr;
    auto tabela = std::make_unique<TFDMemTable>();
    TFDMemTable &Tabela = *tabela;
    TFDQuery q(&Conector);
    if (TipoProd != 7) {
        q.SQL.SetText(QStringLiteral("SELECT e.descricao AS Estoque, em.estoque AS Quantidade FROM estoque_multiplo AS em"
                                     " LEFT JOIN estoque AS e ON em.idEstoque = e.idEstoque WHERE em.idProduto = :id"
                                     " ORDER BY em.idEstoque"));
        q.ParamByName(QStringLiteral("id")).AsInt64 = IdProduto;
        q.Open();
        Tabela.FieldDefs().Add(QStringLiteral("Estoque"), ftString, 30);
        Tabela.FieldDefs().Add(QStringLiteral("Quantidade"), ftCurrency);
        Tabela.CreateDataSet();
        for (; !q.Eof(); q.Next()) {
            Tabela.Append();
            Tabela.FieldByName(QStringLiteral("Estoque")).AsString = q.FieldByName(QStringLiteral("Estoque")).AsString();
            Tabela.FieldByName(QStringLiteral("Quantidade")).AsCurrency = q.FieldByName(QStringLiteral("Quantidade")).AsCurrency();
            Tabela.Post();
        }
        Tabela.First();
        return tabela;
    }
    const std::vector<TLinhaGrade> grades = Grades(Conector, IdProduto);
    if (!MultiEstoque) {
        q.SQL.SetText(QStringLiteral("SELECT eg.idGrade, eg.estoque AS Qtde FROM estoque_grade AS eg WHERE eg.idProduto = :id"));
        q.ParamByName(QStringLiteral("id")).AsInt64 = IdProduto;
        q.Open();
        DefinirColunas(Tabela, QStringLiteral("Grade"), 30, grades);
        Tabela.Append();
        Tabela.FieldByName(QStringLiteral("Grade")).AsString = QStringLiteral("Qtde");
        for (const TLinhaGrade &g : grades) Tabela.FieldByName(CampoGrade(g.IdGrade)).AsCurrency = Currency();
        for (; !q.Eof(); q.Next())
            if (TField *f = Tabela.FindField(CampoGrade(q.FieldByName(QStringLiteral("idGrade")).AsInt64())))
                f->AsCurrency = q.FieldByName(QStringLiteral("Qtde")).AsCurrency();
        Tabela.Post();
        Tabela.First();
        return tabela;
    }
    q.SQL.SetText(QStringLiteral("SELECT e.idEstoque, e.descricao AS Estoque, emg.idGrade, emg.estoque AS Qtde FROM estoque_multiplo_grade AS emg"
                                 " JOIN estoque AS e ON emg.idEstoque = e.idEstoque WHERE emg.idProduto = :id"
                                 " ORDER BY e.descricao, e.idEstoque"));
    q.ParamByName(QStringLiteral("id")).AsInt64 = IdProduto;
    q.Open();
    DefinirColunas(Tabela, QStringLiteral("Estoque/Grade"), 30, grades);
    Variant local;
    for (; !q.Eof(); q.Next()) {
        const Variant id = q.FieldByName(QStringLiteral("idEstoque")).AsVariant();
        if (id != local) {
            if (Tabela.State() == dsInsert) Tabela.Post();
            local = id;
            Tabela.Append();
            Tabela.FieldByName(QStringLiteral("Estoque/Grade")).AsString = q.FieldByName(QStringLiteral("Estoque")).AsString();
            for (const TLinhaGrade &g : grades) Tabela.FieldByName(CampoGrade(g.IdGrade)).AsCurrency = Currency();
        }
        if (TField *f = Tabela.FindField(CampoGrade(q.FieldByName(QStringLiteral("idGrade")).AsInt64())))
            f->AsCurrency = q.FieldByName(QStringLiteral("Qtde")).AsCurrency();
    }
    if (Tabela.State() == dsInsert) Tabela.Post();
    Tabela.First();
    return tabela;
}

std::optional<TSimulacaoVenda> CalcularSimulacao(const TEntradaSimulacao &e)
{
    TSimulacaoVenda s;
    s.Total = TCalculo::Produto(e.Preco, e.Qtde, 4);
    if (s.Total == Currency()) return std::nullopt;
    const Currency cem = Currency::fromInt(100);
    Currency pEntrada = TCalculo::Percentual(e.VEntrada, s.Total, 2);
    s.VDesconto = TCalculo::Proporcao(e.PDesconto, s.Total, cem, 2);
    s.VAcrescimo = TCalculo::Proporcao(e.PAcrescimo, s.Total, cem, 2);
    const Currency acrescimoMax = TCalculo::Proporcao(e.Plano.AcrescimoMax, s.Total, cem, 2);
    const Currency descontoMax = TCalculo::Proporcao(e.Plano.DescontoMax, s.Total, cem, 2);
    s.ValorTotal = s.Total + s.VAcrescimo - s.VDesconto;
    if (!e.EntradaMenor) pEntrada = e.Plano.EntradaMin;
    s.VEntrada = TCalculo::Proporcao(pEntrada, s.ValorTotal, cem, 4);
    s.QtdeParcelas = e.Plano.GetQtdeParcelas();
    if (s.QtdeParcelas > 0)
        s.VParcela = TCalculo::Proporcao(s.ValorTotal - s.VEntrada, Currency::fromInt(1), Currency::fromInt(s.QtdeParcelas), 2);
    s.PEntrada = TCalculo::Percentual(s.VEntrada, s.ValorTotal, 3);
    s.ValorMin = s.ValorTotal - descontoMax;
    s.ValorMax = s.ValorTotal + acrescimoMax;
    return s;
}
