// The pdf, workbook or csv of a report screen, chosen by one press of its Export menu.
//
// The pdf's pages are laid out at the press, on the window's thread (the layout measures its text
// with the window's fonts), and only painted on the worker; a layout that fails ends the export
// there with the one failure toast and its reason in the log. The workbook and the csv are
// written whole on the worker from the copies their writers captured.
#pragma once

#include "app/core/export/export_guard.h"
#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_pdf.h"
#include "framework/life_token.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace report_export {

enum class ReportFile { csv, excel, pdf };

struct ReportWriters {
    std::function<report_pdf::Built()> pdf; // runs at the press
    std::function<ExportBytes()> excel;     // runs on the worker
    std::function<ExportBytes()> csv;       // runs on the worker
};

// The toast of each file once saved.
struct ReportToasts {
    QString pdf = ReportExportLabels::pdfDownloaded();
    QString excel = ReportExportLabels::excelDownloaded();
    QString csv = ReportExportLabels::csvDownloaded();
};

struct ReportJob {
    ExportJob job;
    QString success;
};

using LogCategory = const QLoggingCategory& (*)();

// The job that writes `file` into `folder` (the Downloads folder when empty) under `baseName`, and
// the toast of its success; nothing when the pdf could not be laid out (`what` names the report in
// the log line).
std::optional<ReportJob> reportJob(ReportFile file, const QString& folder, QString baseName, ReportWriters writers,
                                   LogCategory log, const char* what, const ReportToasts& toasts = {});

// Shows the outcome's toast (nothing for a press dropped while another export ran); true when the
// file was saved.
bool announce(const ExportOutcome& outcome);

// The end of every report screen's export: runs `job` under `guard`, awaited for the owner behind
// `life` (a closed screen ends here, as fw::guarded does), and shows the outcome's toast. The saved
// file's path, or none when nothing was saved.
QCoro::Task<std::optional<QString>> exportAndAnnounce(ExportGuard& guard, ExportJob job, QString success, fw::LifeToken life);

} // namespace report_export
