// The A4 report page shared by the PDF report exports, drawn with the program's print layout:
// title, business, period line, sections of bordered tables, and the "Generated …" footer on
// every sheet. A report longer than one sheet flows onto the next instead of losing rows.
//
// Documents are built on the UI thread (they read translated labels, and are small: the tables
// are capped) and rendered to bytes on a worker by renderReportPdf.
#pragma once

#include "app/core/export/export_bytes.h"
#include "app/core/export/export_values.h"
#include "app/core/printing/print_layout.h"

#include <QtCore/QDateTime>

#include <optional>

namespace report_pdf {

// A document ready to render, or why the report could not be drawn.
struct Built {
    std::optional<printing::Document> document;
    QString failure;
};

class ReportPage {
public:
    // `periodLabel` is the prefix of the period line, such as "Period: ".
    ReportPage(const QString& title, const QString& businessName, const QString& periodLabel, const DateRangeFilter& period);
    // A section: its title and its table rows; sections after the first get 12 points above.
    void section(const QString& title, std::vector<printing::Block> table);
    printing::Document finish(const QDateTime& generatedAt);

private:
    printing::Page m_page;
    int m_sections = 0;
};

// One line of text in one style, with `spaceBelow` points under it.
printing::Row textRow(const QString& text, printing::TextStyle textStyle, double spaceBelow = 0);
// A row of a report table: 6-point padding, 0.5-point grey rules and frame; a header row is
// filled with the header tint.
printing::Row tableRow(std::vector<printing::Cell> cells, bool header);
// A two-column row (shares 2 and 1): the label (bold when `header`) and the value on the right.
printing::Row labelValueRow(const QString& label, const QString& value, bool header = false);
// "Type"/"Amount" then one row per entry.
std::vector<printing::Block> amountsTable(const report_export::NamedReals& amounts);
// "Product", "Qty", "Revenue" then the first 15 items; `read` records a revenue of the wrong kind.
std::vector<printing::Block> topProductsTable(const jsonio::Array& items, report_export::StrictFigures& read);

// Measures and writes the document; safe on a worker thread.
report_export::ExportBytes renderReportPdf(const printing::Document& document);

} // namespace report_pdf
