/*
 * Creates one delivery for a sale: a header row plus an item row for each line to deliver. The two
 * GerarParaEntrega overloads take the quantities from different places, the sale's own tables or a
 * data set the caller filled, and both pass a list of TLinha to Gerar, which does the writing.
 * IdVenda must be set first. The results are cleared at the start and filled only at the very end,
 * so after an error they report no delivery.
 */
#include "sales/Entrega.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/values/Convert.h"
#include "sales/InsercaoMultipla.h"
#include "sales/Tentativas.h"

// qtde is the quantity this delivery will take, not the quantity sold.
struct TEntrega::TLinha {
    qint32 idItem;
    qint64 idProduto;
    QString nome;
    QString un;
    Currency qtde;
};

namespace {

const QString Esgotado = QStringLiteral("Tabela em Processamento, tente novamente");

}  // namespace

void TEntrega::GerarParaEntrega(bool Commit)
{
    try {
        fGerados = 0;
        FIdEntrega.clear();
        // Cancelled lines are not delivered: they are no longer part of the sale.
        TFDQuery q(fConector);
        // What was delivered of each line: the items of this sale's deliveries with its number,
        // less what came back.
        q.SQL.Add(QStringLiteral("SELECT i.idItem, i.idProduto, i.nome, i.un, i.qtde AS qtdeVendida,"));
        // The LEFT JOINs keep lines that were never delivered: their SUM is NULL and COALESCE
        // makes it 0. With 10 sold, 6 delivered and 2 returned, 4 count as delivered and 6 are
        // still due. A line with 4 sold and 4 delivered is dropped by HAVING.
        q.SQL.Add(QStringLiteral("  COALESCE(SUM(ei.qtde - ei.qtdeDevolvida), 0) AS qtdeEntregue"));
        q.SQL.Add(QStringLiteral("FROM itens_vendas AS i"));
        q.SQL.Add(QStringLiteral("  LEFT JOIN entrega AS e ON (e.idVenda = i.idVenda)"));
        q.SQL.Add(QStringLiteral("  LEFT JOIN entrega_itens AS ei ON (ei.idEntrega = e.idEntrega AND ei.idItem = i.idItem)"));
        // The id is a number: written into the text, the read takes one round trip.
        q.SQL.Add(QStringLiteral("WHERE i.idVenda = %1 AND i.cancelado = 'N'").arg(StrToInt64(IdVenda)));
        q.SQL.Add(QStringLiteral("GROUP BY i.idVendaItem"));
        q.SQL.Add(QStringLiteral("HAVING qtdeVendida > qtdeEntregue"));
        q.SQL.Add(QStringLiteral("ORDER BY i.idItem"));
        std::vector<TLinha> linhas;
        for (q.Open(); !q.Eof(); q.Next())
            linhas.push_back({q.FieldByName(QStringLiteral("idItem")).AsInteger(), q.FieldByName(QStringLiteral("idProduto")).AsInt64(),
                              q.FieldByName(QStringLiteral("nome")).AsString(), q.FieldByName(QStringLiteral("un")).AsString(),
                              q.FieldByName(QStringLiteral("qtdeVendida")).AsCurrency() -
                                  q.FieldByName(QStringLiteral("qtdeEntregue")).AsCurrency()});
        Gerar(linhas, Commit);
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("TEntrega.GerarParaEntrega\r"), e);
    }
}

void TEntrega::GerarParaEntrega(TDataSet &Dados, bool Commit)
{
    try {
        fGerados = 0;
        FIdEntrega.clear();
        std::vector<TLinha> linhas;
        // Rewinds the caller's data set and leaves it at its end; the position it had is not
        // restored.
        for (Dados.First(); !Dados.Eof(); Dados.Next()) {
            const Currency qtde = Dados.FieldByName(QStringLiteral("Qtde")).AsCurrency();
            if (qtde <= Currency()) continue;
            linhas.push_back({Dados.FieldByName(QStringLiteral("idItem")).AsInteger(), Dados.FieldByName(QStringLiteral("idProduto")).AsInt64(),
                              Dados.FieldByName(QStringLiteral("nome")).AsString(), Dados.FieldByName(QStringLiteral("un")).AsString(), qtde});
        }
        if (linhas.empty()) return;
        Gerar(linhas, Commit);
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("TEntrega.GerarParaEntrega\r"), e);
    }
}

void TEntrega::Gerar(const std::vector<TLinha> &linhas, bool Commit)
{
    if (linhas.empty()) {
        // Reached only from the overload that reads the sale, which therefore commits even with
        // nothing to deliver; the data set overload returns earlier.
        if (Commit) fConector->Commit();
        return;
    }
    const qint64 idVenda = StrToInt64(IdVenda);
    // The header's key and the items' in one round trip.
    std::vector<qint64> chaves =
        NovasChaves(*fConector, {{QStringLiteral("entrega"), 1}, {QStringLiteral("entrega_itens"), int(linhas.size())}});
    // The header's table is asked for first, so its key comes first. Three lines ask for 1 + 3
    // keys, and after the erase the 3 left go with the lines.
    qint64 idEntrega = chaves.front();
    chaves.erase(chaves.begin());
    TFDQuery cabecalho(fConector);
    // Every other column takes the server's default.
    cabecalho.SQL.Add(QStringLiteral("INSERT INTO entrega (idEntrega, idVenda) VALUES (:idEntrega, :idVenda)"));
    cabecalho.ParamByName(QStringLiteral("idEntrega")).AsInt64 = idEntrega;
    cabecalho.ParamByName(QStringLiteral("idVenda")).AsInt64 = idVenda;
    ExecutarComTentativas(
        cabecalho, OutraChave(cabecalho, QStringLiteral("entrega"), QStringLiteral("idEntrega"), idEntrega), Esgotado);

    // Built after the header insert, because idEntrega was handed to OutraChave and the items must
    // carry the value it holds once that insert is done.
    std::vector<std::vector<TValorSql>> itens;
    for (const TLinha &l : linhas)
        // The delivery keeps 60 characters of the name and 3 of the unit.
        itens.push_back({{ftLargeint, Variant(idEntrega)},
                         {ftInteger, Variant(l.idItem)},
                         {ftLargeint, Variant(l.idProduto)},
                         {ftString, Variant(l.nome.left(60))},
                         {ftString, Variant(l.un.left(3))},
                         {ftCurrency, Variant(l.qtde)}});
    // The values of each row above follow the order of these column names; idEntregaItem is not
    // among them, as its values come from chaves.
    InserirLinhas(*fConector, QStringLiteral("entrega_itens"), QStringLiteral("idEntregaItem"),
                  {QStringLiteral("idEntrega"), QStringLiteral("idItem"), QStringLiteral("idProduto"), QStringLiteral("nome"),
                   QStringLiteral("un"), QStringLiteral("qtde")},
                  itens, Esgotado, chaves);

    // Header and items are committed together, and the results are set afterwards, so a failed
    // commit leaves them cleared.
    if (Commit) fConector->Commit();
    fGerados = 1;
    FIdEntrega = QString::number(idEntrega);
}
