#pragma once

#include "platform/print/PreparedReport.h"
#include "platform/print/ReportLayout.h"
#include "platform/values/Variant.h"

#include <QHash>

#include <functional>

class TDataSet;

// A page report: a layout, the data sets and variables its texts name, and the hooks that fill
// bands as they print. Prepare lays the bands out into pages once; preview, printer and PDF
// (ReportOutput.h) then draw those pages.
//
// Printing order: the page headers at the top of every page; the report titles on the first
// page; each data band (header, its rows with their sub-details, footer) in layout order; the
// summaries. Every band prints its child right after itself. A hidden child band still lets its
// own child print; any other hidden band takes its children with it. A band that does not fit
// in what is left of the page goes to the next one; one taller than a page is split across pages
// (texts between their lines). A data band's header and footer print even when it has no rows.
//
// Texts: literal text with expressions in square brackets, "[[" for a literal "[":
//   [name]                a variable (SetVariable)
//   [dataSet.field]       the field of the data set's current row, as its display text
//   [SUM(dataSet.field)]  the field added up over the rows the data band over that data set has
//                         printed in its current run, this row included
//   [LINE]                the row of the data band being printed, from 1
//   [PAGE], [TOTALPAGES]  this page's number and the number of pages
// A value may carry a pt-BR number or date pattern after a colon: [itens.ValUn:#,##0.00],
// [dtVenda:dd/mm/yyyy hh:nn:ss]. A sum without one shows "#,##0.00". Values are never read
// as expressions again. A name nothing answers to makes Prepare throw, naming it.
class PageReport {
public:
    struct BandEvent {
        PageReport &report;
        ReportBand &band;  // changes made here stay for later instances, as on the layout
        int line;          // the data band's row, from 1; 0 outside data bands
    };
    using Hook = std::function<void(BandEvent &)>;

    explicit PageReport(ReportLayout layout);
    PageReport(const PageReport &) = delete;
    PageReport &operator=(const PageReport &) = delete;

    ReportLayout &Layout() { return fLayout; }
    const ReportLayout &Layout() const { return fLayout; }
    // By name; an unknown name throws Exception. Hooks may change bands and elements, but
    // neither add nor remove them.
    ReportBand &Band(const QString &name);
    // The first element of that name in any band.
    ReportElement &Element(const QString &name);

    // The job and document title of the outputs; the layout's name until set.
    void SetTitle(const QString &title) { fTitle = title; }
    // Not owned; it must stay alive and open while the report prepares, which moves its cursor.
    void SetDataSet(const QString &name, TDataSet *dataSet) { fDataSets.insert(name, dataSet); }
    void SetVariable(const QString &name, const Variant &value) { fVariables.insert(name, value); }
    // Called before each instance of the band, hidden or not (a hook may show its own band),
    // once per instance and Prepare. One hook per band: a second replaces the first.
    void OnBeforeBand(const QString &band, Hook hook) { fHooks.insert(band, std::move(hook)); }

    // Lays the report out anew; throws Exception for a faulty layout or expression.
    const PreparedReport &Prepare();
    const PreparedReport &Prepared() const { return fPrepared; }

private:
    friend class ReportPreparer;
    ReportLayout fLayout;
    QString fTitle;
    QHash<QString, TDataSet *> fDataSets;
    QHash<QString, Variant> fVariables;
    QHash<QString, Hook> fHooks;
    PreparedReport fPrepared;
};
