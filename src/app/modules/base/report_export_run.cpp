/*
 * Turns an optional export job into one awaited run, ending at once without a job and copying out
 * the path only after a save.
 */
#include "app/modules/base/report_export_run.h"

namespace report_export_run {

QCoro::Task<void> run(report_export::ExportGuard& guard, std::optional<report_export::ReportJob> file, fw::LifeToken life,
                      QString* lastPath)
{
    if (!file)
        co_return;
    const std::optional<QString> saved =
        co_await report_export::exportAndAnnounce(guard, std::move(file->job), file->success, std::move(life));
    if (saved && lastPath)
        *lastPath = *saved;
}

} // namespace report_export_run
