// The end-of-day report of one business day as a CSV file, an Excel workbook or a PDF document,
// and the file's name. The texts (labels through the text lookup, business-local times) are read
// once on the UI thread into an EodReportContent; the writers read only that copy, so they run
// on the export worker.
#pragma once

#include "app/base/decimal.h"
#include "app/core/export/export_bytes.h"
#include "app/core/printing/print_layout.h"
#include "app/models/business_day.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>
#include <utility>
#include <vector>

struct EodReportContent {
    QString title;
    QString businessName;
    QString businessDate;
    QString periodLine;
    QString openedClosedLine; // empty when neither name is known; then left out of every file
    QString metricHeader;
    QString valueHeader;
    QString summaryHeading;
    QString dateLabel;
    std::vector<std::pair<QString, QString>> rows; // always the same 24, label and value
    // Each row's figure, so the workbook writes numbers a sheet can sum; none for the date.
    std::vector<std::optional<Decimal>> figures;
};

namespace EodReportExportService {

// Two decimals, no grouping, a leading minus: 1234.5 -> "1234.50".
QString moneyText(Decimal value);
// A whole number without decimals, else one decimal: 12 -> "12", 12.5 -> "12.5".
QString countText(Decimal value);

// "eod_report_", the business date and the day id, each reduced to letters and digits (the
// current local time "yyyyMMdd_HHmm" stands in for an empty id). The date is reduced too, not
// only stripped of "-": it comes from the server and must not carry a path into the file name.
QString fileBaseName(const BusinessDay& day, const QDateTime& localNow);

// Reads the day and the labels; call on the UI thread.
EodReportContent content(const QString& businessName, const BusinessDay& day);

report_export::ExportBytes exportToCsv(const EodReportContent& report);
report_export::ExportBytes exportToExcel(const EodReportContent& report);
// The A4 document; `generatedAt` is local time for its last line.
printing::Document pdfDocument(const EodReportContent& report, const QDateTime& generatedAt);
report_export::ExportBytes exportToPdf(const EodReportContent& report, const QDateTime& generatedAt);

} // namespace EodReportExportService
