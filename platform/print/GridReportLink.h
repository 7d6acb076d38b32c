#pragma once

#include "platform/print/ReportLayout.h"

#include <QString>

class QWidget;
class TGridTableView;

// The printer link of a list grid: the grid's visible columns in their order, as wide as they
// stand in proportion to the page, on A4 landscape with 12.7 mm margins; the centre title and the
// column titles on grey on every page, then every row of the grid's data set.
class TGridReportLink {
public:
    explicit TGridReportLink(const TGridTableView &view) : fView(view) {}

    // The page header's centre text.
    QString PageHeaderCenterText;

    ReportLayout Layout() const;
    // Prepares the report over the grid's data set (reading the rows it has not fetched; the
    // current record stays) and opens the print preview.
    void Preview(QWidget *parent = nullptr) const;

private:
    const TGridTableView &fView;
};
