/*
 * Turns the chosen file kind into a job whose write function yields the bytes, then runs such a
 * job and reports how it ended. reportJob does the pdf layout itself and leaves the other two
 * writers uncalled inside their jobs. exportAndAnnounce then awaits the job and passes its outcome
 * to announce.
 */
#include "app/core/export/report_files.h"

#include "app/core/export/export_saver.h"
#include "framework/async.h"
#include "framework/feedback.h"

namespace report_export {

std::optional<ReportJob> reportJob(ReportFile file, const QString& folder, QString baseName, ReportWriters writers,
                                   LogCategory log, const char* what, const ReportToasts& toasts)
{
    ReportJob out;
    out.job.folder = folder.isEmpty() ? export_saver::downloadsFolder() : folder;
    out.job.baseName = std::move(baseName);
    switch (file) {
    case ReportFile::pdf: {
        report_pdf::Built built = writers.pdf();
        // The failure toast is shown here, so a caller that gets nothing back has nothing more to
        // announce.
        if (!built.document) {
            qCWarning(log) << what << "pdf not built:" << built.failure;
            fw::toastError(ReportExportLabels::exportFailed());
            return std::nullopt;
        }
        out.job.extension = QStringLiteral("pdf");
        out.success = toasts.pdf;
        // The lambda keeps its own copy of the document, because `built` is gone once this case
        // ends and the write runs later.
        out.job.write = [document = *built.document](Progress&) { return report_pdf::renderReportPdf(document); };
        break;
    }
    case ReportFile::excel:
        out.job.extension = QStringLiteral("xlsx");
        out.success = toasts.excel;
        out.job.write = [write = std::move(writers.excel)](Progress&) { return write(); };
        break;
    case ReportFile::csv:
        out.job.extension = QStringLiteral("csv");
        out.success = toasts.csv;
        out.job.write = [write = std::move(writers.csv)](Progress&) { return write(); };
        break;
    }
    return out;
}

bool announce(const ExportOutcome& outcome)
{
    // An outcome that is neither saved nor failed shows no toast and returns false.
    if (outcome.kind == ExportOutcome::Kind::saved)
        fw::toastSuccess(outcome.message);
    else if (outcome.kind == ExportOutcome::Kind::failed)
        fw::toastError(outcome.message);
    return outcome.kind == ExportOutcome::Kind::saved;
}

// The job, text and life token are taken by value, so the coroutine owns them across the co_await;
// `guard` stays a reference.
QCoro::Task<std::optional<QString>> exportAndAnnounce(ExportGuard& guard, ExportJob job, QString success, fw::LifeToken life)
{
    auto run = runExport(guard, std::move(job), std::move(success));
    const ExportOutcome outcome = co_await fw::guarded(std::move(life), std::move(run));
    if (!announce(outcome))
        co_return std::nullopt;
    co_return outcome.path;
}

} // namespace report_export
