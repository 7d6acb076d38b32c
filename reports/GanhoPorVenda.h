#pragma once

#include "platform/values/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class TDataSet;
class TFDConnection;
class TFDQuery;

// The profit-per-sale report's logic without its window (reports/forms/rptGanhoPorVenda.h): the
// query's filter and the figures of one item line.

// What the report covers: one order (IdVenda not empty), or the sales of a period, of a seller
// (an item "[code] name" of the seller list; the first line "- Todos" takes every seller) and a
// situation (0 open, 1 finalised, 2 all).
struct TFiltroGanho {
    QString IdVenda;
    QDateTime Inicio, Fim;
    QString Vendedor;
    int Situacao = 0;
};

// The seller list of the filter: "- Todos", then every seller by name as "[code]  name". Errors
// of the query pass.
QStringList ListaVendedoresGanho(TFDConnection &conexao);

// The query's text before the filter: one row per item line with the columns the line figures
// read.
QString SQLBaseGanhoPorVenda();

// Appends the seller's join, the conditions and the order to the query's SQL (which holds the
// base) and binds their values; returns the filter's description. The order's id and the
// seller's code must be whole numbers: anything else throws Exception before the query runs.
QString AplicarFiltroGanho(TFDQuery &query, const TFiltroGanho &filtro);

// One item line as the query gives it. Its cost of goods is the unit acquisition value, or the
// line's stored unit cost when the product has no acquisition value (most shops keep only the
// cost, and a cost of 0 would make every margin read as profit).
struct TItemGanho {
    Currency qtde, valUn, vAcrescimo, vDesconto, vAquisicao, custoUn;
    Currency CustoUnitario() const { return vAquisicao > Currency() ? vAquisicao : custoUn; }
    Currency ComissaoItem, ComissoesItemTotal, comissao;
    Currency vtotal, totalVenda, pImpVenda;
    QString tipo;
    // The current row of the report's query.
    static TItemGanho DaLinha(const TDataSet &dataSet);
};

// The figures of a line as they print: every money figure rounded once to the cent, and what the
// line derives from them (MC, the percentages to two places) worked out from those printed
// figures, so that each line reads as the sum of its parts and the totals as the sums of the lines.
// A percentage whose base is zero has no value (HaPAcrescimo, HaPDesconto false when vVenda is 0);
// the figures over the net value are 0 when it is not positive, the commission 0 when the sale's
// total is not.
struct TLinhaGanho {
    Currency vVenda;
    bool HaPAcrescimo = false, HaPDesconto = false;
    Currency pAcrescimo, vAcrescimo, pDesconto, vDesconto;
    Currency vtotal;
    Currency pCMV, vCMV;
    Currency pImpVenda, vImpostos;  // the product's tax percentage as it is
    Currency pComissao, vComissao, pMC, vMC;
};

TLinhaGanho CalcularLinhaGanho(const TItemGanho &item);

// The report's running totals: the sums of the lines' printed figures.
struct TTotaisGanho {
    Currency ttVenda, ttAcescrimo, ttDesconto, ttVD, ttCMV, ttImpostos, ttComissao, ttMC;
    void Somar(const TLinhaGanho &linha);
};

// The texts of the cells: a value with `casas` decimals and the sign ("10,130$"); a percentage
// with two ("12,34%"), empty without a value.
QString TextoValorGanho(Currency valor, int casas = 2);
QString TextoPercentual(Currency percentual, bool haValor = true);
