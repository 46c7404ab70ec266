/*
 * Deletes a list of orders one at a time in a coroutine and mirrors the progress into observable
 * fields from which the dialog's body is rebuilt. The dialog is opened first and the run is
 * spawned beside it; start() drives deleteAll(), and an exception that escapes it ends in
 * endWithError(). Both endings store deletionResult before they set isCompleted, because the body
 * and the OK handler look at the result once that flag is true. Pressing OK clears m_shown: the
 * loop still works through the remaining orders, but its reports stop.
 */
#include "app/custom_widgets/dialogs/order_deletion_progress_dialog.h"

#include "app/base/date_pattern.h"
#include "app/custom_widgets/dialogs/deletion_progress_parts.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>

// The two id lists are paired by index. The business list may be the shorter one; deleteAll()
// takes a missing entry as an empty id.
OrderDeletionRun::OrderDeletionRun(QStringList orderIds, QStringList businessIds, QString title, DeleteOne deleteOne)
    : m_orderIds(std::move(orderIds)), m_businessIds(std::move(businessIds)), m_title(std::move(title)), m_deleteOne(std::move(deleteOne))
{
}

// Copies the list, extends it and sets it as a whole, so that the change goes through the Rx value
// the body watches. A line "x" added at 14:03:09 is stored as "14:03:09 - x". It does not look at
// m_shown itself; after the start, the callers do that.
void OrderDeletionRun::addLog(const QString& line)
{
    QStringList next = logs.value();
    const QDateTime at = wallClock ? wallClock() : fw::Clock::instance().now().toUTC();
    next.append(date_pattern::qt(at, QStringLiteral("HH:mm:ss")) + QStringLiteral(" - ") + line);
    logs.set(std::move(next));
}

// The same line goes to both places: the status holds just the latest one, the log keeps them all.
// A deletion may still report after OK was pressed, and then neither changes.
void OrderDeletionRun::updateProgress(const QString& line)
{
    if (!m_shown)
        return;
    addLog(line);
    statusMessage.set(line);
}

QCoro::Task<void> OrderDeletionRun::start()
{
    // Held by the coroutine: the dialog may close while an order is being deleted.
    const std::shared_ptr<OrderDeletionRun> self = shared_from_this();
    isDeleting.set(true);
    isCompleted.set(false);
    statusMessage.set(QStringLiteral("Starting deletion process..."));
    addLog(QStringLiteral("?? Deleting: ") + m_title);
    // Filled only by an exception. An order that fails with an ordinary DeletionResult is counted
    // inside deleteAll() and does not come this way.
    std::optional<QString> escaped;
    try {
        co_await deleteAll();
    } catch (const std::exception& error) {
        escaped = QString::fromUtf8(error.what());
    } catch (...) {
        escaped = QStringLiteral("unknown error");
    }
    if (escaped)
        endWithError(*escaped);
}

// Ends the run from outside the loop, so the orders after the one that threw are not attempted.
// The summary's counts keep their default 0, as the tallies are locals of deleteAll() and are gone
// by now.
void OrderDeletionRun::endWithError(const QString& error)
{
    if (!m_shown)
        return;
    addLog(QStringLiteral("? Unexpected error: ") + error);
    statusMessage.set(QStringLiteral("Error occurred"));
    OrderDeletionSummary failed;
    failed.success = false;
    failed.message = QStringLiteral("Unexpected error: ") + error;
    // Stored before isCompleted changes: a body rebuilt on that flag reads the message from here.
    deletionResult = failed;
    isDeleting.set(false);
    isCompleted.set(true);
}

QCoro::Task<void> OrderDeletionRun::deleteAll()
{
    // Keeps the run alive across each wait and is the source of the weak pointer given to the
    // progress callback.
    const std::shared_ptr<OrderDeletionRun> self = shared_from_this();
    int succeeded = 0;
    int failed = 0;
    std::optional<QString> lastError;
    const qsizetype n = m_orderIds.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QString orderId = m_orderIds.at(i);
        // With three orders and two business ids, the third order gets an empty id here and is
        // skipped below.
        const QString businessId = i < m_businessIds.size() ? m_businessIds.at(i) : QString();
        // A single order is called "Order"; with three, the second (i = 1) reads "Order 2/3".
        const QString label = n < 2 ? QStringLiteral("Order") : QStringLiteral("Order %1/%2").arg(i + 1).arg(n);
        if (m_shown) {
            addLog(QStringLiteral("?? ") + label + QStringLiteral(" - Processing..."));
            statusMessage.set(label + QStringLiteral(" - Creating backup..."));
        }
        if (businessId.isEmpty()) {
            // Never sent: an order without its business cannot be found. Counted only while
            // someone is watching the run.
            if (m_shown) {
                ++failed;
                lastError = QStringLiteral("Business ID missing for order");
                addLog(QStringLiteral("? ") + label + QStringLiteral(" - Skipped: Business ID required"));
            }
            continue;
        }
        // The callback holds the run weakly, so a deletion that keeps it does not prolong the
        // run's life, and a report that comes after the run is gone is dropped.
        auto deleting = m_deleteOne(orderId, businessId, [weak = std::weak_ptr(self)](const QString& line) {
            if (auto run = weak.lock())
                run->updateProgress(line);
        });
        // Waiting here keeps the deletions strictly one after another: the next order starts when
        // this one has its result.
        const DeletionResult result = co_await std::move(deleting);
        if (result.success) {
            ++succeeded;
            if (m_shown)
                addLog(QStringLiteral("? ") + label + QStringLiteral(" - Deleted successfully"));
        } else {
            ++failed;
            // A failure without words also clears the words of an earlier one. If one order of
            // three fails with "Timeout" and a later one with an empty message, the summary reads
            // "2 of 3 failed", not "Timeout".
            lastError = result.message.isEmpty() ? std::nullopt : std::optional<QString>(result.message);
            if (m_shown)
                addLog(QStringLiteral("? ") + label + QStringLiteral(" - Failed: ")
                       + (result.message.isEmpty() ? QStringLiteral("Unknown error") : result.message));
        }
    }
    if (!m_shown)
        co_return; // closed while deleting: the opener was told nothing and reads no summary
    OrderDeletionSummary summary;
    // An empty order list also counts as a success, with the message "0 order(s) deleted
    // successfully".
    summary.success = failed == 0;
    summary.successCount = succeeded;
    summary.failCount = failed;
    if (summary.success) {
        summary.message = n == 1 ? QStringLiteral("Order deleted successfully") : QStringLiteral("%1 order(s) deleted successfully").arg(succeeded);
        addLog(QStringLiteral("? Deletion completed successfully!"));
        statusMessage.set(QStringLiteral("Deletion completed successfully"));
    } else {
        // The words of the last failure stand for the whole run; the count is used when that
        // failure had none.
        summary.message = lastError.value_or(QStringLiteral("%1 of %2 failed").arg(failed).arg(n));
        addLog(QStringLiteral("?? Completed with errors. Success: %1, Failed: %2").arg(succeeded).arg(failed));
        statusMessage.set(QStringLiteral("Completed with %1 failure(s)").arg(failed));
    }
    deletionResult = summary;
    isDeleting.set(false);
    isCompleted.set(true);
}

namespace order_deletion_progress_detail {

// Three looks from two fields: deleting until isCompleted is set, then succeeded only with a
// stored, successful summary. A completed run without a summary would look failed.
deletion_progress_parts::Look lookOf(const OrderDeletionRun& run)
{
    if (!run.isCompleted.value())
        return deletion_progress_parts::deleting(QStringLiteral("Deleting Order(s)"));
    return run.deletionResult && run.deletionResult->success ? deletion_progress_parts::succeeded() : deletion_progress_parts::failed();
}

QWidget* progressBody(const std::shared_ptr<OrderDeletionRun>& run, QWidget* parent)
{
    // The builder shares ownership of the run, so the fields it reads exist as long as the region
    // can rebuild.
    auto* region = new fw::Region(
        [run](QVBoxLayout* into) {
            const QString names = QStringLiteral("orderDeletionProgress");
            deletion_progress_parts::addBandStatusAndLog(into, names, lookOf(*run), run->title(), run->statusMessage.value(), run->logs.value());
            if (run->isCompleted.value()) {
                const bool ok = run->deletionResult && run->deletionResult->success;
                const QString message = run->deletionResult ? run->deletionResult->message : QString();
                // The summary's own message wins; the fixed texts are used only when it is empty.
                deletion_progress_parts::addOutcome(
                    into, names, ok,
                    !message.isEmpty() ? message : ok ? QStringLiteral("Order(s) deleted successfully") : QStringLiteral("Deletion failed"));
            }
        },
        parent);
    // Built again when the look changes too: the band and the outcome take their colours as they are built.
    region->watch(run->logs).watch(run->statusMessage).watch(run->isCompleted).watch(ThemeState::instance().isDark());
    region->setMinimumWidth(360);
    return region;
}

// The outer optional is filled in both cases, which lets the sheet close; the inner one is empty
// while orders are still being deleted. The run is taken by value so that the coroutine owns its
// share.
QCoro::Task<std::optional<std::optional<OrderDeletionSummary>>> handleOk(std::shared_ptr<OrderDeletionRun> run)
{
    // OK closes the dialog at once; while the run goes on the opener gets nothing.
    std::optional<std::optional<OrderDeletionSummary>> out{run->isCompleted.value() ? run->deletionResult : std::nullopt};
    run->dialogClosed();
    co_return out;
}

} // namespace order_deletion_progress_detail

fw::TypedRouteResult<std::optional<OrderDeletionSummary>> showOrderDeletionProgress(std::shared_ptr<OrderDeletionRun> run)
{
    kit::SheetCore sheet = deletion_progress_parts::sheet(QStringLiteral("orderDeletionProgress"));
    sheet.body = [run](const fw::RouteContext&, QWidget* parent) { return order_deletion_progress_detail::progressBody(run, parent); };
    sheet.primary = [run] {
        return kit::detail::untyped<std::optional<OrderDeletionSummary>>([run] { return order_deletion_progress_detail::handleOk(run); });
    };
    auto opened = deletion_progress_parts::open<std::optional<OrderDeletionSummary>>(std::move(sheet));
    // Spawned on its own, not awaited: the caller waits for the dialog's outcome, which may come
    // before the deletions end.
    fw::spawn(run->start(), QStringLiteral("orderDeletion.run"));
    return opened;
}
