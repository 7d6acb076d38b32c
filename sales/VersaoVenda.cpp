#include "sales/VersaoVenda.h"

#include "data/Guarda.h"
#include "platform/db/Query.h"

#include <optional>

namespace {

// The rows a query holds, their first colunas columns.
TLinhasGravadas Linhas(const TDataSet &q, int colunas)
{
    TLinhasGravadas lido;
    for (int c = 0; c < colunas; ++c) lido.Colunas << q.Fields()[c].FieldName();
    const TField *idItem = q.FindField(QStringLiteral("idItem"));
    for (int r = 0; r < q.RecordCount(); ++r) {
        std::vector<Variant> valores;
        valores.reserve(size_t(colunas));
        for (int c = 0; c < colunas; ++c) valores.push_back(q.RowValue(r, c));
        lido.Linhas.emplace(idItem ? qint32(q.RowValue(r, idItem->Index()).toInt64()) : 0, std::move(valores));
    }
    return lido;
}

// The rows of the query, every column, read to the end.
TLinhasGravadas LerLinhas(TFDQuery &q)
{
    q.Open();
    q.FetchAll();
    TLinhasGravadas lido = Linhas(q, q.FieldCount());
    q.Close();
    return lido;
}

// The header row as it is now; nothing when the sale has no vendas row.
std::optional<TLinhasGravadas> LerCabecalho(TFDQuery &q, const QString &id, const QString &bloqueio)
{
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("SELECT * FROM vendas WHERE idVenda = ") + id + bloqueio);
    TLinhasGravadas cabecalho = LerLinhas(q);
    if (cabecalho.Linhas.empty()) return std::nullopt;
    return cabecalho;
}

const TLinhasGravadas Nenhuma;

}  // namespace

const TLinhasGravadas &TVersaoVenda::Cabecalho() const { return fCabecalho ? *fCabecalho : Nenhuma; }

const TLinhasGravadas &TVersaoVenda::Itens() const { return fItens ? *fItens : Nenhuma; }

bool operator==(const TVersaoVenda &a, const TVersaoVenda &b)
{
    const auto iguais = [](const std::shared_ptr<TLinhasGravadas> &x, const std::shared_ptr<TLinhasGravadas> &y) {
        return x == y || (x && y && *x == *y);
    };
    return iguais(a.fCabecalho, b.fCabecalho) && iguais(a.fItens, b.fItens);
}

TVersaoVenda TVersaoVenda::Ler(TFDConnection &conexao, qint64 idVenda, bool Bloquear)
{
    // The id is a number, written into the text: the reads then take one round trip each.
    const QString id = QString::number(idVenda);
    const QString bloqueio = Bloquear ? QStringLiteral(" FOR UPDATE") : QString();
    TFDQuery q(&conexao);
    // The header first: its lock is what two stations saving the same sale queue on.
    std::optional<TLinhasGravadas> cabecalho = LerCabecalho(q, id, bloqueio);
    if (!cabecalho) return TVersaoVenda();
    // A save may write only lines another station's save leaves alone: on a cluster, whose locks
    // hold on their own node, both would commit, each over a version without the other's change.
    // Both write the sale's guard row, so the second is refused.
    if (Bloquear) TomarGuarda(conexao, QStringLiteral("vendas"), idVenda);
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("SELECT * FROM itens_vendas WHERE idVenda = ") + id + QStringLiteral(" ORDER BY idItem, idVendaItem") + bloqueio);
    TVersaoVenda versao;
    versao.fCabecalho = std::make_shared<TLinhasGravadas>(std::move(*cabecalho));
    versao.fItens = std::make_shared<TLinhasGravadas>(LerLinhas(q));
    return versao;
}

TVersaoVenda TVersaoVenda::DasLinhas(const TDataSet &Cabecalho, const TDataSet &Itens, int ColunasItens)
{
    if (Cabecalho.IsEmpty()) return TVersaoVenda();
    TVersaoVenda versao;
    versao.fCabecalho = std::make_shared<TLinhasGravadas>(Linhas(Cabecalho, Cabecalho.FieldCount()));
    versao.fItens = std::make_shared<TLinhasGravadas>(Linhas(Itens, ColunasItens));
    return versao;
}

TVersaoVenda TVersaoVenda::Depois(TFDConnection &conexao, qint64 idVenda, TVersaoVenda Lida, const std::set<qint32> &Escritas,
                                  bool CabecalhoEscrito)
{
    if (Lida.Vazia()) return Ler(conexao, idVenda, false);
    const QString id = QString::number(idVenda);
    TFDQuery q(&conexao);
    if (CabecalhoEscrito) {
        std::optional<TLinhasGravadas> cabecalho = LerCabecalho(q, id, QString());
        if (!cabecalho) return TVersaoVenda();
        Lida.fCabecalho = std::make_shared<TLinhasGravadas>(std::move(*cabecalho));
    }
    if (Escritas.empty()) return Lida;
    QStringList numeros;
    for (const qint32 idItem : Escritas) numeros << QString::number(idItem);
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("SELECT * FROM itens_vendas WHERE idVenda = ") + id + QStringLiteral(" AND idItem IN (") +
              numeros.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY idItem, idVendaItem"));
    TLinhasGravadas escritas = LerLinhas(q);
    // Read within the same unit as the others: the same columns.
    if (escritas.Colunas != Lida.Itens().Colunas) return Ler(conexao, idVenda, false);
    // The lines read under lock are copied only when another version shares them.
    if (Lida.fItens.use_count() > 1) Lida.fItens = std::make_shared<TLinhasGravadas>(*Lida.fItens);
    for (const qint32 idItem : Escritas) Lida.fItens->Linhas.erase(idItem);
    for (auto &linha : escritas.Linhas) Lida.fItens->Linhas.insert(std::move(linha));
    return Lida;
}

QString MensagemVendaAlterada()
{
    return QStringLiteral("Esta venda foi alterada em outro computador, portanto, operação será cancelada.");
}

QString MensagemGravacaoDesfeita()
{
    return QStringLiteral("A última gravação desta venda não ficou no banco de dados: a conexão caiu ou a operação foi "
                          "desfeita antes de ser confirmada. Confira a venda gravada antes de repetir a operação.");
}
