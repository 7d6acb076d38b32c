/*
 * Answers whether a product has a promotion price at one fixed instant, asking the database at
 * most once per product while that instant stands. GetPromocao sets the instant and connection
 * first; PrecoSQL and Vincular then build and bind the lookup, and Conhecer stores its answer for
 * VerificarPromocao.
 */
#include "sales/Promocao.h"

#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"

void TPromocao::GetPromocao(TFDConnection &fConector) { GetPromocao(fConector, Clock::Now()); }

void TPromocao::GetPromocao(TFDConnection &fConector, const QDateTime &momento)
{
    this->fConector = &fConector;
    // Whole seconds: a window that ends at 12:00:00 holds for all of that second.
    fMomento = QDateTime(momento.date(), QTime(momento.time().hour(), momento.time().minute(), momento.time().second()));
    // The remembered answers belong to the previous instant and would give outdated prices.
    fConhecidos.clear();
}

QString TPromocao::PrecoSQL(const QString &IdProduto) const
{
    // The weekday column of the instant: QDate counts Monday as 1 and Sunday as 7.
    static const char *const dias[] = {"segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo"};
    // A Wednesday gives 3, so dias[2], "quarta". Monday stands in while no instant is set, which
    // keeps the index within the array.
    const int dia = fMomento.isValid() ? fMomento.date().dayOfWeek() : 1;
    // LIMIT 1 keeps this a single value, as a sub-select used as a column requires.
    return QStringLiteral("(SELECT pi.valVenda FROM promocao_itens AS pi JOIN promocao AS pr ON (pr.idPromocao = pi.idPromocao)"
                          " WHERE pi.idProduto = %1 AND :promocaoDia BETWEEN pr.dtInicio AND pr.dtFIm"
                          " AND :promocaoHora BETWEEN pr.hrInicio AND pr.hrFim AND pr.%2 = \"S\""
                          " ORDER BY pr.idPromocao LIMIT 1)")
        .arg(IdProduto, QLatin1String(dias[dia - 1]));
}

void TPromocao::Vincular(TFDQuery &query) const
{
    query.ParamByName(QStringLiteral("promocaoDia")).AsDate = TDateTime::fromDate(fMomento.date());
    query.ParamByName(QStringLiteral("promocaoHora")).AsTime = TDateTime::fromTime(fMomento.time());
}

void TPromocao::Conhecer(qint64 IdProduto, const Variant &Preco)
{
    // An empty optional records that no promotion holds, so that answer is remembered too and not
    // queried again.
    fConhecidos.insert(IdProduto, Preco.isNull() ? std::nullopt : std::optional<Currency>(Preco.toCurrency()));
}

bool TPromocao::VerificarPromocao(qint64 IdProduto)
{
    // The connection stays null until GetPromocao has run.
    if (!fConector) throw Exception(QStringLiteral("TPromocao.VerificarPromocao: as promoções não foram carregadas"));
    if (!fConhecidos.contains(IdProduto)) {
        TFDQuery query(fConector);
        query.SQL.Add(QStringLiteral("SELECT ") + PrecoSQL(QStringLiteral(":idProduto")) + QStringLiteral(" AS preco"));
        query.ParamByName(QStringLiteral("idProduto")).AsInt64 = IdProduto;
        Vincular(query);
        query.Open();
        Conhecer(IdProduto, query.FieldByName(QStringLiteral("preco")).AsVariant());
    }
    // The key is present by now, so an empty value means no promotion, not an unknown product.
    const std::optional<Currency> preco = fConhecidos.value(IdProduto);
    if (!preco) return false;
    fValor = *preco;
    return true;
}
