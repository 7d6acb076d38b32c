#include "sales/Promocao.h"

#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"

bool TProduto::ValeNoDia(const QDate &dia) const
{
    // QDate counts Monday as 1 and Sunday as 7.
    const QString *campos[] = {&Segunda, &Terca, &Quarta, &Quinta, &Sexta, &Sabado, &Domingo};
    return dia.isValid() && *campos[dia.dayOfWeek() - 1] == QLatin1String("S");
}

void TPromocao::GetPromocao(TFDConnection &fConector)
{
    this->fConector = &fConector;
    fMomento = Clock::Now();
    fProdutos.Clear();
}

bool TPromocao::VerificarPromocao(qint64 IdProduto)
{
    if (!fConector) throw Exception(QStringLiteral("TPromocao.VerificarPromocao: as promoções não foram carregadas"));
    fProdutos.Clear();
    TFDQuery query(fConector);
    for (const char *linha :
         {"SELECT", "  pi.idProduto", "  ,pi.valVenda", "  ,p.domingo", "  ,p.segunda", "  ,p.terca", "  ,p.quarta",
          "  ,p.quinta", "  ,p.sexta", "  ,p.sabado", "FROM promocao_itens AS pi",
          "  JOIN promocao AS p ON (p.idPromocao = pi.idPromocao)", "WHERE", "  pi.idProduto = :idProduto",
          "  AND :dia BETWEEN p.dtInicio AND p.dtFIm", "  AND :hora BETWEEN p.hrInicio AND p.hrFim",
          "ORDER BY p.idPromocao"})
        query.SQL.Add(QString::fromLatin1(linha));
    query.ParamByName(QStringLiteral("idProduto")).AsInt64 = IdProduto;
    query.ParamByName(QStringLiteral("dia")).AsDate = TDateTime::fromDate(fMomento.date());
    query.ParamByName(QStringLiteral("hora")).AsTime = TDateTime::fromTime(fMomento.time());
    query.Open();
    for (; !query.Eof(); query.Next()) {
        auto entrada = std::make_unique<TProduto>();
        const auto texto = [&](const char *nome) { return query.FieldByName(QLatin1String(nome)).AsString(); };
        entrada->IdProduto = query.FieldByName(QStringLiteral("idProduto")).AsInt64();
        entrada->ValVenda = query.FieldByName(QStringLiteral("valVenda")).AsCurrency();
        entrada->Domingo = texto("domingo");
        entrada->Segunda = texto("segunda");
        entrada->Terca = texto("terca");
        entrada->Quarta = texto("quarta");
        entrada->Quinta = texto("quinta");
        entrada->Sexta = texto("sexta");
        entrada->Sabado = texto("sabado");
        fProdutos.Add(std::move(entrada));
    }
    for (const TProduto *entrada : fProdutos) {
        if (entrada->ValeNoDia(fMomento.date())) {
            fValor = entrada->ValVenda;
            return true;
        }
    }
    return false;
}
