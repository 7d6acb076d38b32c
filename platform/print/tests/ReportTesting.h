#pragma once

#include "platform/db/MemTable.h"
#include "platform/print/PageReport.h"

#include <QStringList>

#include <memory>

// Helpers of this folder's tests. A small order-like report for the page-report tests: a page header with the page count, a report
// title, a data header with the chain of children ChildEntrega (hidden), ChildDadosVeiculo
// (hidden) and ChildTitulo, the item rows over data set "itens", a footer with a sum, a summary.

// Items 1..rows: Item, Nome ("Produto n"), Valor (n,25 with display format "#,##0.00").
std::unique_ptr<TFDMemTable> ItemsTable(int rows);
ReportLayout OrderLikeLayout();
// A band with no elements yet.
ReportBand MakeBand(const QString &name, ReportBand::Kind kind, double height);
// The names of the band instances on the page, in placing order.
QStringList BandNames(const PreparedPage &page);
// The placed instance of the band, the n-th of that name on the page (from 0).
const PlacedBand *FindBand(const PreparedPage &page, const QString &name, int n = 0);
// What `f` threw, or "(no error)".
QString ErrorOf(const std::function<void()> &f);
