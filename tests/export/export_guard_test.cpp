/*
 * Drives whole exports through one guard and checks what the caller gets back, what lands in the
 * folder and whether the exporting flag is cleared. A job carries a writer that runs on the thread
 * pool; its bytes are then saved, and the result comes back as saved, failed or dropped. The tests
 * cover a second press during a run, each way a run can fail, a fault in a bare guarded task, and
 * the progress sent while the writer works.
 */
#include "app/core/export/export_guard.h"
#include "app/core/export/report_export_labels.h"

#include "support/async.h"
#include "support/pool_gate.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

using report_export::ExportBytes;
using report_export::ExportGuard;
using report_export::ExportJob;
using report_export::ExportOutcome;
using report_export::Progress;

// The base name is fixed and carries no time, so a test can predict the file name, and two runs in
// one folder are bound to meet the same name.
ExportJob job(const QString& folder, std::function<ExportBytes(Progress&)> write)
{
    ExportJob out;
    out.folder = folder;
    out.baseName = QStringLiteral("sales_report_");
    out.extension = QStringLiteral("csv");
    out.write = std::move(write);
    return out;
}

QStringList filesIn(const QString& folder)
{
    // Hidden files are listed as well, so a leftover whose name starts with a dot would also break
    // the counts.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

TEST(ExportGuard, ASecondPressWhileOneRunsIsDroppedSilently)
{
    QTemporaryDir dir;
    ExportGuard guard;
    std::optional<ExportOutcome> first;
    {
        // The pool is held, so the first export is certainly still running at the second press.
        testsupport::PoolGate gate;
        // A named closure: the coroutine refers to it until it ends.
        const auto start = [&]() -> QCoro::Task<> {
            ExportJob firstJob = job(dir.path(), [](Progress&) { return ExportBytes::of("a,b"); });
            first = co_await report_export::runExport(guard, std::move(firstJob), QStringLiteral("CSV downloaded."));
        };
        // A QCoro task starts at once and runs until its first real suspension, so the flag is
        // already set when this call returns, although the held pool has not let the writer begin.
        auto running = start();
        EXPECT_TRUE(guard.isExporting()());
        // Atomic because the writer that counts here would run on a pool thread if the second
        // press were let through.
        std::atomic<int> secondRuns{0};
        const auto second = testsupport::await(report_export::runExport(guard,
                                                                        job(dir.path(),
                                                                            [&](Progress&) {
                                                                                ++secondRuns;
                                                                                return ExportBytes::of("c,d");
                                                                            }),
                                                                        QStringLiteral("PDF downloaded.")));
        // The second call ends while the gate is still closed, so a drop neither waits for the
        // first export nor needs a worker.
        ASSERT_TRUE(second.has_value());
        EXPECT_EQ(second->kind, ExportOutcome::Kind::dropped);
        EXPECT_TRUE(second->message.isEmpty());
        EXPECT_EQ(secondRuns.load(), 0);
        gate.open();
        // The optional is filled only after runExport has returned inside the coroutine, which
        // makes it the sign that the first export is over.
        ASSERT_TRUE(testsupport::waitUntil([&] { return first.has_value(); }));
    }
    EXPECT_EQ(first->kind, ExportOutcome::Kind::saved);
    // The success text alone: the file lies in the downloads folder, which it does not name.
    EXPECT_EQ(first->message, QStringLiteral("CSV downloaded."));
    EXPECT_EQ(first->path, QDir(dir.path()).filePath(QStringLiteral("sales_report_.csv")));
    EXPECT_FALSE(guard.isExporting()());
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("sales_report_.csv")});

    // Once it ended, the next press runs.
    const auto again = testsupport::await(report_export::runExport(
        guard, job(dir.path(), [](Progress&) { return ExportBytes::of("e"); }), QStringLiteral("CSV downloaded.")));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->kind, ExportOutcome::Kind::saved);
    // The name is the same as before, so two files prove that the second export did not replace
    // the first.
    EXPECT_EQ(filesIn(dir.path()).size(), 2);
}

TEST(ExportGuard, EveryFailureEndsInTheOneMessageWithNoFileAndTheFlagCleared)
{
    // A reported failure, empty bytes without a failure text, an exception and a failed save must
    // look the same to the user; "lxw: 21" and "bad figure" never show up in the message. The
    // throwing writer spells out its return type because a lambda without a return statement would
    // be deduced as void.
    const struct {
        const char* name;
        std::function<ExportBytes(Progress&)> write;
        bool folderIsAFile;
    } rows[] = {
        {"writer failure", [](Progress&) { return ExportBytes::failed(QStringLiteral("lxw: 21")); }, false},
        {"empty bytes", [](Progress&) { return ExportBytes{}; }, false},
        {"writer throws", [](Progress&) -> ExportBytes { throw std::runtime_error("bad figure"); }, false},
        {"save fails", [](Progress&) { return ExportBytes::of("x"); }, true},
    };
    for (const auto& row : rows) {
        QTemporaryDir dir;
        QString folder = dir.path();
        // A plain file takes the place of the folder, so no directory can be made or written
        // there. That blocker stays behind, which is why this row expects 1 file and the others 0.
        if (row.folderIsAFile) {
            folder = QDir(dir.path()).filePath(QStringLiteral("blocked"));
            QFile blocker(folder);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        ExportGuard guard;
        const auto outcome =
            testsupport::await(report_export::runExport(guard, job(folder, row.write), QStringLiteral("CSV downloaded.")));
        ASSERT_TRUE(outcome.has_value()) << row.name;
        EXPECT_EQ(outcome->kind, ExportOutcome::Kind::failed) << row.name;
        EXPECT_EQ(outcome->message, QStringLiteral("Export failed. Please try again.")) << row.name;
        EXPECT_FALSE(guard.isExporting()()) << row.name;
        EXPECT_EQ(filesIn(dir.path()).size(), row.folderIsAFile ? 1 : 0) << row.name;
    }
}

TEST(ExportGuard, AFailingTaskClearsTheFlagAndReachesTheCaller)
{
    ExportGuard guard;
    bool caught = false;
    const auto run = [&]() -> QCoro::Task<> {
        try {
            // Unlike runExport, which turns a writer's exception into a failed outcome,
            // guardedExport lets it through to whoever awaits it, after clearing the flag.
            co_await guard.guardedExport([]() -> QCoro::Task<> {
                throw std::runtime_error("fault");
                // Never reached, but it makes the lambda a coroutine, so the exception is stored
                // in the task and rethrown at co_await instead of leaving the plain call.
                co_return;
            });
        } catch (const std::runtime_error&) {
            caught = true;
        }
    };
    testsupport::await(run());
    EXPECT_TRUE(caught);
    EXPECT_FALSE(guard.isExporting()());
}

TEST(ExportGuard, ProgressReachesTheScreenInOrderWhileTheWorkerWrites)
{
    QTemporaryDir dir;
    ExportGuard guard;
    std::vector<int> seen;
    std::vector<bool> exportingWhenSeen;
    const auto subscription = guard.progress().subscribe([&](const int& percent) {
        // Neither vector has a lock, so the test relies on progress being delivered on the thread
        // that awaits, not on the worker.
        seen.push_back(percent);
        exportingWhenSeen.push_back(guard.isExporting()());
    });
    const auto outcome = testsupport::await(report_export::runExport(guard,
                                                                     job(dir.path(),
                                                                         [](Progress& progress) {
                                                                             for (int row = 1; row <= 400; ++row)
                                                                                 progress.rows(row, 400);
                                                                             return ExportBytes::of("x");
                                                                         }),
                                                                     QStringLiteral("CSV downloaded.")));
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->kind, ExportOutcome::Kind::saved);
    // 400 rows make 4 rows per percent, and a percent is reported once: 1 to 100, with no 0 and no
    // repeats.
    ASSERT_EQ(seen.size(), 100u);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], int(i) + 1);
        // Holds for 100 percent as well, so the flag may drop only after the last progress value
        // has been delivered.
        EXPECT_TRUE(exportingWhenSeen[i]);
    }
}

} // namespace
