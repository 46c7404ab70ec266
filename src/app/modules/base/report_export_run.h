// The end of a report screen's export from the job it made for the chosen file.
#pragma once

#include "app/core/export/report_files.h"
#include "framework/life_token.h"

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace report_export_run {

// Nothing when no job could be made (its pdf did not lay out); else the job run under `guard` and
// its outcome told as every report's is (report_export::exportAndAnnounce), and, when the file was
// saved and `lastPath` is given, its path put there.
QCoro::Task<void> run(report_export::ExportGuard& guard, std::optional<report_export::ReportJob> file, fw::LifeToken life,
                      QString* lastPath = nullptr);

} // namespace report_export_run
