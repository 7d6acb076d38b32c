#include "shell/PesquisaProduto.h"

#include "foundation/BuscaSQL.h"
#include "foundation/Calculo.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "shell/IndicePesquisaProduto.h"

#include <QMap>
#include <algorithm>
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
    sql << (Alfabetica ? QStringLiteral("ORDER BY p.nome NOT LIKE \"%*%\", p.nome") : QStringLiteral("ORDER BY p.idProduto"));
    return sql;
}

QStringList LimitarPesquisaProduto(QStringList Linhas, const std::vector<qint64> &Ids)
{
    QStringList lista;
    lista.reserve(qsizetype(Ids.size()));
    for (qint64 id : Ids) lista << QString::number(id);
    Linhas.insert(Linhas.size() - 1, Ids.empty() ? QStringLiteral("  AND FALSE")
                                                 : QStringLiteral("  AND p.idProduto IN (") + lista.join(QLatin1Char(',')) + QLatin1Char(')'));
    return Linhas;
}

std::optional<std::vector<qint64>> IdsPesquisaProduto(TIndicePesquisaProduto &Indice, const TPedidoBusca &Pedido,
                                                      std::size_t Limite, TFDConnection &Conexao)
{
    const QString estoque = QStringLiteral("pe.estoque");
    std::vector<TIndicePesquisaProduto::TCondicao> condicoes;
    std::optional<QString> padraoEstoque;
    for (const QString &coluna : ColunasPesquisaProduto(false)) {
        const auto linha = std::find_if(Pedido.Modelo.begin(), Pedido.Modelo.end(),
                                        [&](const QString &l) { return l.contains(coluna + QStringLiteral(" LIKE \"%%\"")); });
        if (linha == Pedido.Modelo.end()) continue;
        const QString padrao = PadraoDaLinha(Pedido, *linha);
        if (coluna == estoque)
            padraoEstoque = padrao;
        else
            condicoes.push_back({coluna, padrao});
    }
    std::optional<std::vector<qint64>> ids = Indice.Ids(condicoes, Limite, Conexao);
    if (!ids || ids->size() > Limite) return std::nullopt;
    if (padraoEstoque && Indice.PodeCasarNumero(*padraoEstoque, Conexao)) {
        if (Indice.EstoqueAtual(Conexao)) {
            const std::vector<qint64> doEstoque = Indice.IdsEstoque(*padraoEstoque, Conexao);
            ids->insert(ids->end(), doEstoque.begin(), doEstoque.end());
        } else {
            TFDQuery q(&Conexao);
            q.SQL.SetText(QStringLiteral("SELECT pe.idProduto FROM produtos_estoque AS pe WHERE pe.estoque LIKE :padrao"
                                         " ORDER BY pe.idProduto LIMIT %1").arg(Limite + 1));
            q.ParamByName(QStringLiteral("padrao")).AsString = *padraoEstoque;
            q.Open();
            std::size_t lidas = 0;
            for (; !q.Eof(); q.Next(), ++lidas) {
                const qint64 id = q.FieldByName(QStringLiteral("idProduto")).AsInt64();
                if (Indice.Listado(id)) ids->push_back(id);
            }
            // Past the limit the stock alone may hide listed products beyond it.
            if (lidas > Limite) return std::nullopt;
        }
        std::sort(ids->begin(), ids->end());
        ids->erase(std::unique(ids->begin(), ids->end()), ids->end());
        if (ids->size() > Limite) return std::nullopt;
    }
    return ids;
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
