// One entry point for heavy list work. Outside the large-screen layout (AppPlateform's
// isWebOrDesktopPlateform clear), work of 40 items or more runs on a worker thread of the
// program's own pool (fw::workPool(): never Qt's global pool, which painting waits on); every
// other call (the large-screen layout, or fewer than 40 items) runs on the UI thread once the
// event in progress has been handled (what the caller just changed on screen is drawn first).
// The work function takes its message by value and sees only that copy.
//
// runOnWorker is the worker path alone, for blocking work that is not list work (print
// services, PDF rendering): it never runs on the UI thread, whatever the layout.
//
// A failure of the work (an exception) fails the returned task, on either path.
//
// LatestCompute drops superseded results: each run() takes a ticket, and a result that arrives
// after a newer run started comes back as nothing.
#pragma once

#include "app/core/ui/ui_interaction.h"
#include "app/core/utils/app_plateform.h"
#include "framework/async.h"
#include "framework/request_guard.h"
#include "framework/work_pool.h"

#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFuture>
#include <QtCore/QThread>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

namespace compute {

inline constexpr int kBackgroundThreshold = 40;

// Whether work of that many items goes to a worker thread: never in the large-screen layout.
inline bool runsOnWorker(int itemCount)
{
    return !AppPlateform::isWebOrDesktopPlateform && itemCount >= kBackgroundThreshold;
}

// The slices the items [0, count) are worked in on the worker pool: one when there are few, and
// no more than eight when there are many, so the pool keeps room for the other work of the moment
// and the UI thread for its frames (slices on every core held its frames up past one frame).
inline std::vector<std::pair<size_t, size_t>> sliceRanges(size_t count)
{
    constexpr size_t kSlice = 4096;
    constexpr int kMostWorkers = 8;
    const size_t slices =
        std::min((count + kSlice - 1) / kSlice, size_t(std::clamp(QThread::idealThreadCount() - 1, 1, kMostWorkers)));
    std::vector<std::pair<size_t, size_t>> ranges;
    if (slices <= 1) {
        ranges.emplace_back(0, count);
        return ranges;
    }
    const size_t each = (count + slices - 1) / slices;
    for (size_t from = 0; from < count; from += each)
        ranges.emplace_back(from, std::min(count, from + each));
    return ranges;
}

// Runs `work(from, to)` over the slices of [0, count) (sliceRanges): on the worker pool when
// there are several, in one call on this thread when there is one. The slices must share nothing
// they change; every slice has ended when this returns.
template <typename Work>
void inSlices(size_t count, const Work& work)
{
    const std::vector<std::pair<size_t, size_t>> ranges = sliceRanges(count);
    if (ranges.size() == 1) {
        work(ranges.front().first, ranges.front().second);
        return;
    }
    QtConcurrent::blockingMap(&fw::workPool(), ranges,
                              fw::asWorker([&work](const std::pair<size_t, size_t>& range) { work(range.first, range.second); }));
}

// Runs `work(from, to)` over the slices of [0, count) as inSlices does and hands back what each
// slice made, in the slices' order: for work whose slices' results are joined afterwards.
template <typename Work, typename Result = std::invoke_result_t<const Work&, size_t, size_t>>
std::vector<Result> sliceResults(size_t count, const Work& work)
{
    const std::vector<std::pair<size_t, size_t>> ranges = sliceRanges(count);
    std::vector<Result> results(ranges.size());
    if (ranges.size() == 1) {
        results.front() = work(ranges.front().first, ranges.front().second);
        return results;
    }
    std::vector<size_t> slices(ranges.size());
    for (size_t i = 0; i < slices.size(); ++i)
        slices[i] = i;
    QtConcurrent::blockingMap(&fw::workPool(), slices, fw::asWorker([&](size_t slice) {
        results[slice] = work(ranges[slice].first, ranges[slice].second);
    }));
    return results;
}

template <typename Work, typename Message, typename Result = std::invoke_result_t<Work, Message>>
QCoro::Task<Result> runOnWorker(Work work, Message message)
{
    // The worker hands back the work's own exception (QtConcurrent would wrap a non-Qt one).
    auto job = [work = std::move(work),
                message = std::move(message)]() mutable -> std::pair<std::optional<Result>, std::exception_ptr> {
        try {
            return {work(std::move(message)), nullptr};
        } catch (...) {
            return {std::nullopt, std::current_exception()};
        }
    };
    QFuture<std::pair<std::optional<Result>, std::exception_ptr>> running =
        QtConcurrent::run(&fw::workPool(), fw::asWorker(std::move(job)));
    // Awaited as a plain future and then taken out: awaiting the typed future would hand back
    // a copy of the result and keep the original in the future, both made and freed here (tens
    // of thousands of catalogue rows for a till's pass).
    QFuture<void> finished(running);
    co_await finished;
    auto [result, failure] = running.takeResult();
    if (failure)
        std::rethrow_exception(failure);
    Result value = std::move(*result);
    co_return value;
}

template <typename Work, typename Message, typename Result = std::invoke_result_t<Work, Message>>
QCoro::Task<Result> runInBackgroundCompute(Work work, Message message, int itemCount)
{
    if (runsOnWorker(itemCount)) {
        Result value = co_await runOnWorker(std::move(work), std::move(message));
        co_return value;
    }
    co_await ::yieldToUi();
    Result result = work(std::move(message));
    co_return result;
}

// Drops `value` on a worker thread: when it holds the last references to tens of thousands of
// records (a catalogue pass that was replaced), freeing them does not hold the UI thread. Only for
// data no UI-thread object watches.
template <typename T>
void releaseInBackground(T value)
{
    (void)QtConcurrent::run(&fw::workPool(), fw::asWorker([held = std::move(value)]() mutable {
        T gone = std::move(held);
        (void)gone;
    }));
}

// Runs work for one consumer (a list screen, a search box) where only the newest request counts.
class LatestCompute {
public:
    template <typename Work, typename Message, typename Result = std::invoke_result_t<Work, Message>>
    QCoro::Task<std::optional<Result>> run(Work work, Message message, int itemCount)
    {
        const fw::RequestGuard::Ticket ticket = m_guard.next();
        auto running = runInBackgroundCompute(std::move(work), std::move(message), itemCount);
        Result result = co_await std::move(running);
        if (!ticket.isCurrent())
            co_return std::nullopt;
        std::optional<Result> out(std::move(result));
        co_return out;
    }

private:
    fw::RequestGuard m_guard;
};

} // namespace compute
