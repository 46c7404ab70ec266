/*
 * Turns ready-made rows into an export job, a workbook or a CSV, and runs it under the caller's
 * guard; textRow builds such a row from key and text pairs.
 */
#include "app/modules/hr/shared/hr_export.h"

#include "app/core/export/export_saver.h"
#include "app/core/utils/business_date_time.h"
#include "framework/async.h"
#include "framework/clock.h"

#include <boost/json.hpp>

namespace hr_export {

QCoro::Task<void> exportRows(report_export::ExportGuard& guard, fw::LifeToken life, const QString& folder,
                             const QString& businessName, std::vector<boost::json::object> rows, bool excel, ListFiles files)
{
    const QString name = businessName.trimmed().isEmpty() ? QStringLiteral("Business") : businessName.trimmed();
    report_export::ExportJob job;
    job.folder = folder.isEmpty() ? export_saver::downloadsFolder() : folder;
    // The milliseconds since the epoch keep a later export from taking an earlier one's name.
    job.baseName = files.stem + QString::number(fw::Clock::instance().now().toMSecsSinceEpoch());
    job.extension = excel ? QStringLiteral("xlsx") : QStringLiteral("csv");
    job.access = export_saver::Access::personal;
    // The writer owns its rows, name and date, so it needs nothing from the caller when it runs.
    job.write = [write = excel ? files.excel : files.csv, name, rows = std::move(rows),
                 today = BusinessDateTime::today()](report_export::Progress&) { return write(name, rows, today); };
    (void)co_await report_export::exportAndAnnounce(guard, std::move(job), files.saved, std::move(life));
}

boost::json::object textRow(std::initializer_list<std::pair<const char*, QString>> cells)
{
    boost::json::object out;
    // Values are stored as UTF-8 text, amounts included; a repeated key keeps its last value.
    for (const auto& [key, value] : cells)
        out[key] = value.toStdString();
    return out;
}

} // namespace hr_export
