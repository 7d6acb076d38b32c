#include "reports/GanhoPorVenda.h"

#include "data/Percentual.h"
#include "foundation/Calculo.h"
#include "foundation/ItemCodigo.h"
#include "platform/db/Query.h"
#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"
#include "reports/TextoDocumento.h"
#include "reports/TextoInteiro.h"

namespace {
// The commission of item lines: their value with surcharge and discount times the group's and
// the price table's percentages.
const char *const ComissaoDaLinha =
    "((%1.qtde * %1.valUn) + COALESCE(%1.vAcrescimo, 0) - COALESCE(%1.vDesconto, 0)) * "
    "((COALESCE(%1.pComissaoGrupoProdutos, 0) + COALESCE(%1.pComissaoTabelaPreco, 0)) / 100)";

// A money figure of the report: to the cent it prints with, by ABNT, once.
Currency Centavos(Currency valor) { return TCalculo::Arredondamento(valor, 2); }

// A printed figure as a percentage of another, to the two places it prints with.
Currency PercentualImpresso(Currency parte, Currency base) { return TCalculo::Percentual(parte, base, 2); }

// The locale's date-time text: the date alone at midnight.
QString DataHoraTexto(const QDateTime &valor)
{
    return valor.time() == QTime(0, 0) ? DataBR(valor.date()) : DataHoraBR(valor);
}
}  // namespace

QStringList ListaVendedoresGanho(TFDConnection &conexao)
{
    return CarregarListaSQL(conexao,
                            QStringLiteral("SELECT idPessoa, razaoSocial FROM pessoas WHERE tpVendedor = 'S' ORDER BY razaoSocial"),
                            QStringLiteral("idPessoa"), QStringLiteral("razaoSocial"), QStringLiteral("Todos"), false);
}

QString SQLBaseGanhoPorVenda()
{
    const QString comissaoI = QString::fromLatin1(ComissaoDaLinha).arg(QStringLiteral("i"));
    const QString comissaoC = QString::fromLatin1(ComissaoDaLinha).arg(QStringLiteral("ic"));
    return QStringLiteral(
               "SELECT v.dtVenda, v.idVenda, pe.razaoSocial AS vendedor, i.idProduto, p.nome,\n"
               "  i.qtde, i.valUn, i.vAcrescimo, i.vDesconto, i.vAquisicao, i.custoUn,\n"
               "  %1 AS ComissaoItem,\n"
               "  (SELECT COALESCE(SUM(%2), 0) FROM itens_vendas ic\n"
               "    WHERE ic.idVenda = v.idVenda AND ic.cancelado = 'N') AS ComissoesItemTotal,\n"
               "  v.comissao,\n"
               "  i.vTotal - (i.qtde * COALESCE(i.vComissao3, 0)) AS vtotal,\n"
               "  v.vTotal - (SELECT COALESCE(SUM(it.qtde * COALESCE(it.vComissao3, 0)), 0) FROM itens_vendas it\n"
               "    WHERE it.idVenda = v.idVenda AND it.cancelado = 'N') AS totalVenda,\n"
               "  p.pImpVenda, i.tipo\n"
               "FROM itens_vendas i\n"
               "INNER JOIN vendas v ON v.idVenda = i.idVenda\n"
               "INNER JOIN produtos p ON p.idProduto = i.idProduto")
        .arg(comissaoI, comissaoC);
}

QString AplicarFiltroGanho(TFDQuery &query, const TFiltroGanho &filtro)
{
    query.SQL.Add(QStringLiteral("LEFT JOIN pessoas pe ON pe.idPessoa = v.idVendedor"));
    if (!filtro.IdVenda.isEmpty()) {
        const std::optional<qint64> id = TextoInteiro(filtro.IdVenda);
        if (!id) throw Exception(QStringLiteral("Venda inválida: \"%1\".").arg(filtro.IdVenda));
        query.SQL.Add(QStringLiteral("WHERE v.idVenda = :idVenda"));
        query.SQL.Add(QStringLiteral("AND i.cancelado = 'N'"));
        query.SQL.Add(QStringLiteral("ORDER BY i.idItem"));
        query.ParamByName(QStringLiteral("idVenda")).AsInt64 = *id;
        return QStringLiteral("Venda: ") + Zeros(*id, 10);
    }
    std::optional<qint64> vendedor;
    if (!filtro.Vendedor.isEmpty() && !filtro.Vendedor.startsWith(QLatin1String("- "))) {
        vendedor = TextoInteiro(ExtrairCodigo(filtro.Vendedor));
        if (!vendedor) throw Exception(QStringLiteral("Vendedor inválido: \"%1\".").arg(filtro.Vendedor));
    }
    query.SQL.Add(QStringLiteral("WHERE v.vTotal > 0"));
    query.SQL.Add(QStringLiteral("AND i.valUn > 0.1"));
    query.SQL.Add(QStringLiteral("AND ADDTIME(v.dtVenda, v.hrVenda) BETWEEN :inicio AND :fim"));
    query.SQL.Add(QStringLiteral("AND i.cancelado = 'N'"));
    if (vendedor) query.SQL.Add(QStringLiteral("AND v.idVendedor = :idVendedor"));
    if (filtro.Situacao == 0) query.SQL.Add(QStringLiteral("AND v.status = 'A'"));
    if (filtro.Situacao == 1) query.SQL.Add(QStringLiteral("AND v.status = 'F'"));
    query.SQL.Add(QStringLiteral("ORDER BY v.dtVenda, v.idVenda, i.idItem"));
    // Whole seconds, as the bounds are shown: the end of the day ends at 23:59:59.
    const auto segundos = [](const QDateTime &d) { return TDateTime::fromQDateTime(d.addMSecs(-d.time().msec())); };
    query.ParamByName(QStringLiteral("inicio")).AsDateTime = segundos(filtro.Inicio);
    query.ParamByName(QStringLiteral("fim")).AsDateTime = segundos(filtro.Fim);
    if (vendedor) query.ParamByName(QStringLiteral("idVendedor")).AsInt64 = *vendedor;
    return QStringLiteral("Periodo de ") + DataHoraTexto(filtro.Inicio) + QStringLiteral(" a ") + DataHoraTexto(filtro.Fim) +
           QStringLiteral(" Vendedor: ") + (vendedor ? ExtrairDescricao(filtro.Vendedor, 0) : QStringLiteral("Todos"));
}

TItemGanho TItemGanho::DaLinha(const TDataSet &d)
{
    const auto c = [&d](const char *campo) { return d.FieldByName(QLatin1String(campo)).GetAsCurrency(); };
    TItemGanho item;
    item.qtde = c("qtde");
    item.valUn = c("valUn");
    item.vAcrescimo = c("vAcrescimo");
    item.vDesconto = c("vDesconto");
    item.vAquisicao = c("vAquisicao");
    item.custoUn = c("custoUn");
    item.ComissaoItem = c("ComissaoItem");
    item.ComissoesItemTotal = c("ComissoesItemTotal");
    item.comissao = c("comissao");
    item.vtotal = c("vtotal");
    item.totalVenda = c("totalVenda");
    item.pImpVenda = c("pImpVenda");
    item.tipo = d.FieldByName(QStringLiteral("tipo")).GetAsString();
    return item;
}

TLinhaGanho CalcularLinhaGanho(const TItemGanho &item)
{
    // Round the parts, derive the rest, as the order documents do: the net value is in cents
    // before the taxes, the commission's share and the margin are taken from it.
    TLinhaGanho l;
    l.vVenda = TCalculo::Produto(item.qtde, item.valUn, 2,
                                 item.tipo == QLatin1String("C") ? tcTruncamento : tcArredondamento);
    l.vAcrescimo = Centavos(item.vAcrescimo);
    l.vDesconto = Centavos(item.vDesconto);
    l.HaPAcrescimo = l.HaPDesconto = !l.vVenda.isZero();
    if (!l.vVenda.isZero()) {
        l.pAcrescimo = PercentualImpresso(l.vAcrescimo, l.vVenda);
        l.pDesconto = PercentualImpresso(l.vDesconto, l.vVenda);
    }
    l.vtotal = Centavos(item.vtotal);
    const bool haValor = l.vtotal > Currency();
    if (haValor) l.vCMV = TCalculo::Produto(item.qtde, item.CustoUnitario(), 2);
    l.pImpVenda = item.pImpVenda;
    l.vImpostos = ValorDoPercentual(item.pImpVenda, l.vtotal);
    if (item.totalVenda > Currency()) {
        // The line's own commission in cents, as the sale rounds a line's part, and its share of
        // the sale's commission beyond what its lines carry by its part of the sale's total,
        // rounded to the cent once from the exact proportion.
        const Currency resto = TCalculo::Proporcao(item.comissao - item.ComissoesItemTotal, l.vtotal, item.totalVenda, 2);
        l.vComissao = Centavos(item.ComissaoItem) + resto;
    }
    l.vMC = l.vtotal - l.vCMV - l.vImpostos - l.vComissao;
    if (haValor) {
        l.pCMV = PercentualImpresso(l.vCMV, l.vtotal);
        l.pComissao = PercentualImpresso(l.vComissao, l.vtotal);
        l.pMC = PercentualImpresso(l.vMC, l.vtotal);
    }
    return l;
}

void TTotaisGanho::Somar(const TLinhaGanho &l)
{
    ttVenda += l.vVenda;
    ttAcescrimo += l.vAcrescimo;
    ttDesconto += l.vDesconto;
    ttVD += l.vtotal;
    ttCMV += l.vCMV;
    ttImpostos += l.vImpostos;
    ttComissao += l.vComissao;
    ttMC += l.vMC;
}

QString TextoValorGanho(Currency valor, int casas)
{
    return FormatFloat(casas == 3 ? QStringLiteral("0.000") : QStringLiteral("0.00"), valor) + QLatin1Char('$');
}

QString TextoPercentual(Currency percentual, bool haValor)
{
    return haValor ? FormatFloat(QStringLiteral("0.00"), percentual) + QLatin1Char('%') : QString();
}
