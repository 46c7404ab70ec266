/*
 * Runs one export from the button press to its outcome. runExport wraps the work in a task,
 * guardedExport lets it in or drops it, and writeAndSave makes and stores the file on a pool
 * thread. Progress travels back as queued calls that set the shared State, which is what the
 * screen watches.
 */
#include "app/core/export/export_guard.h"

#include "framework/log.h"
#include "framework/work_pool.h"

#include "app/core/export/report_export_labels.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QFuture>

#include <algorithm>
#include <exception>

#include <qcoro/qcorofuture.h>

namespace report_export {

// Held by shared_ptr so that a running export and its guard can each keep it alive without the
// other.
struct ExportGuard::State {
    fw::Rx<bool> exporting{false};
    fw::Rx<int> progress{0};
};

void Progress::rows(int64_t done, int64_t total)
{
    if (!m_post || total <= 0)
        return;
    // Integer division rounds down, so 1 of 3 rows gives 33 and 100 appears only once `done`
    // reaches `total`.
    const int percent = int(std::clamp<int64_t>(done * 100 / total, 0, 100));
    // m_last starts at -1, so the first 0 is posted too; a steadily rising count over 50,000 rows
    // posts at most 101 times.
    if (percent == m_last)
        return;
    m_last = percent;
    m_post(percent);
}

ExportGuard::ExportGuard() : m_state(std::make_shared<State>()) {}
ExportGuard::~ExportGuard() = default;

const fw::Rx<bool>& ExportGuard::isExporting() const
{
    return m_state->exporting;
}

const fw::Rx<int>& ExportGuard::progress() const
{
    return m_state->progress;
}

QCoro::Task<bool> ExportGuard::guardedExport(std::function<QCoro::Task<>()> task)
{
    // The state outlives the guard while the task runs, so a screen closed meanwhile is fine.
    const std::shared_ptr<State> state = m_state;
    if (state->exporting())
        co_return false;
    state->exporting.set(true);
    state->progress.set(0);
    // The exception is held until the flag is cleared. If it left at once, `exporting` would stay
    // true and later presses would all be dropped.
    std::exception_ptr failure;
    try {
        co_await task();
    } catch (...) {
        failure = std::current_exception();
    }
    state->exporting.set(false);
    if (failure)
        std::rethrow_exception(failure);
    co_return true;
}

namespace {

struct Written {
    export_saver::Saved saved;
    QString failure;
};

// Turns thrown exceptions and reported faults alike into a text, so an empty `failure` means the
// file was saved.
Written writeAndSave(const ExportJob& job, Progress& progress)
{
    Written out;
    try {
        const ExportBytes bytes = job.write(progress);
        if (!bytes.ok()) {
            // A result with neither bytes nor a reason still needs a text here, or the caller
            // would take it for a saved file with an empty path.
            out.failure = bytes.failure.isEmpty() ? QStringLiteral("writer produced no bytes") : bytes.failure;
            return out;
        }
        out.saved = export_saver::save(job.folder, job.baseName, job.extension, bytes.bytes, job.access);
        if (!out.saved.ok())
            out.failure = out.saved.failure;
    } catch (const std::exception& e) {
        out.failure = QString::fromUtf8(e.what());
    } catch (...) {
        out.failure = QStringLiteral("unknown failure");
    }
    return out;
}

} // namespace

QCoro::Task<ExportOutcome> runExport(ExportGuard& guard, ExportJob job, QString successMessage)
{
    ExportOutcome outcome;
    // Weak, so a queued percent does not prolong the state; once the guard and the run are both
    // gone, lock() gives null and the percent is dropped.
    const std::weak_ptr<ExportGuard::State> state = guard.m_state;
    auto task = [&outcome, &job, &successMessage, state]() -> QCoro::Task<> {
        // Progress comes from the worker; it is applied on the UI thread, in order, before the
        // worker's result is.
        auto post = [state](int percent) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [state, percent] {
                    if (auto alive = state.lock())
                        alive->progress.set(percent);
                },
                Qt::QueuedConnection);
        };
        // The job moves into the worker's closure, so the worker reads nothing from this
        // coroutine's frame.
        auto work = [job = std::move(job), post]() {
            Progress progress(post);
            return writeAndSave(job, progress);
        };
        QFuture<Written> running = QtConcurrent::run(&fw::workPool(), fw::asWorker(std::move(work)));
        const Written written = co_await running;
        if (!written.failure.isEmpty()) {
            qCWarning(lcBusiness) << "[export] failed:" << written.failure;
            outcome.kind = ExportOutcome::Kind::failed;
            outcome.message = ReportExportLabels::exportFailed();
            co_return;
        }
        outcome.kind = ExportOutcome::Kind::saved;
        outcome.path = written.saved.path;
        outcome.message = successMessage;
    };
    // A lambda coroutine reads its captures from the lambda object, which must therefore outlive
    // the run; guardedExport holds its own copy until the task ends.
    std::function<QCoro::Task<>()> guarded = task;
    const bool ran = co_await guard.guardedExport(guarded);
    if (!ran) {
        // A dropped press never ran the lambda, so `outcome` still carries its default kind,
        // `failed`, until this line.
        outcome.kind = ExportOutcome::Kind::dropped;
        outcome.message.clear();
    }
    co_return outcome;
}

} // namespace report_export
