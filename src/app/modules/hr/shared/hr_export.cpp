#include "app/modules/hr/shared/hr_export.h"

#include "app/core/export/export_saver.h"
#include "framework/clock.h"
#include "framework/feedback.h"

#include <boost/json.hpp>

namespace hr_export {

report_export::ExportJob job(const QString& folder, const QString& stem, bool excel,
                             std::function<report_export::ExportBytes(bool excel)> write)
{
    report_export::ExportJob out;
    out.folder = folder.isEmpty() ? export_saver::downloadsFolder() : folder;
    out.baseName = stem + QString::number(fw::Clock::instance().now().toMSecsSinceEpoch());
    out.extension = excel ? QStringLiteral("xlsx") : QStringLiteral("csv");
    out.access = export_saver::Access::personal;
    out.write = [write = std::move(write), excel](report_export::Progress&) { return write(excel); };
    return out;
}

void announce(const report_export::ExportOutcome& outcome)
{
    if (outcome.kind == report_export::ExportOutcome::Kind::saved)
        fw::toastSuccess(outcome.message);
    else if (outcome.kind == report_export::ExportOutcome::Kind::failed)
        fw::toastError(QStringLiteral("Export failed. Please try again."));
}

boost::json::object textRow(std::initializer_list<std::pair<const char*, QString>> cells)
{
    boost::json::object out;
    for (const auto& [key, value] : cells)
        out[key] = value.toStdString();
    return out;
}

} // namespace hr_export
