// One export at a time per screen, run off the UI thread.
//
// ExportGuard: a press while an export of the same screen runs is dropped without a word
// (a double click writes one file and shows one toast). The test and the set happen before the
// first wait, so nothing gets in between.
//
// runExport: the whole road of one export under the guard. The writer runs on a worker thread
// over the data it captured (a copy the screen no longer touches), reports its progress, and
// the bytes are saved there too, so a 50,000-row export never stalls the window. Every failure
// (a writer fault, empty bytes, a save error) ends in the one failure message.
#pragma once

#include "app/core/export/export_bytes.h"
#include "app/core/export/export_saver.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

namespace report_export {

// Handed to a writer on its worker; tells the screen how far the export has come.
class Progress {
public:
    explicit Progress(std::function<void(int)> post = {}) : m_post(std::move(post)) {}
    // Records `done` of `total` rows; the screen hears of it when the whole percent changes.
    void rows(int64_t done, int64_t total);

private:
    std::function<void(int)> m_post;
    int m_last = -1;
};

struct ExportJob;
struct ExportOutcome;

class ExportGuard {
public:
    ExportGuard();
    ~ExportGuard();
    ExportGuard(const ExportGuard&) = delete;
    ExportGuard& operator=(const ExportGuard&) = delete;

    // True exactly while a guarded export runs.
    const fw::Rx<bool>& isExporting() const;
    // Percent done of the running export (0 to 100).
    const fw::Rx<int>& progress() const;

    // Runs `task` unless an export runs already; false when the press was dropped. A failure of
    // the task still clears the flag, then continues to the caller.
    QCoro::Task<bool> guardedExport(std::function<QCoro::Task<>()> task);

private:
    friend QCoro::Task<ExportOutcome> runExport(ExportGuard&, ExportJob, QString);
    struct State;
    std::shared_ptr<State> m_state;
};

struct ExportJob {
    QString folder; // where the file goes (the Downloads folder on the desktop)
    QString baseName;
    QString extension; // "csv", "xlsx" or "pdf"
    export_saver::Access access = export_saver::Access::shared;
    // Runs on a worker thread; must own everything it reads.
    std::function<ExportBytes(Progress&)> write;
};

struct ExportOutcome {
    enum class Kind { saved, dropped, failed };
    Kind kind = Kind::failed;
    QString path;    // the file written
    QString message; // the toast: the success text, the failure text, or empty when dropped
};

// Writes and saves under the guard; `successMessage` is the toast of a saved file.
QCoro::Task<ExportOutcome> runExport(ExportGuard& guard, ExportJob job, QString successMessage);

} // namespace report_export
