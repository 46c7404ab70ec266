/*
 * Runs a business deletion, and a restore where one is offered, as coroutines and shows their
 * progress in a sheet. BusinessDeletionRun keeps its progress in observable values; the sheet's
 * body watches them and is built again when they change, so the coroutines never touch a widget.
 * The sheet's callbacks and the running coroutines share ownership of the run, while the progress
 * callbacks hold it weakly. After each wait the coroutines check m_shown and leave the state alone
 * when it is false. The dialog is opened before the deletion is started.
 */
#include "app/custom_widgets/dialogs/business_deletion_progress_dialog.h"

#include "app/base/date_pattern.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/deletion_progress_parts.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/theme/theme_state.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>

BusinessDeletionRun::BusinessDeletionRun(QString businessName, Delete deleteBusiness, Restore restoreBusiness)
    : m_businessName(std::move(businessName)), m_delete(std::move(deleteBusiness)), m_restore(std::move(restoreBusiness))
{
}

// The list is copied, extended and set back as a whole, because setting the value is what tells
// the watchers. Without a wallClock the time is the framework clock's in UTC. A line reads like
// "14:05:09 - Starting".
void BusinessDeletionRun::addLog(const QString& line)
{
    QStringList next = logs.value();
    const QDateTime at = wallClock ? wallClock() : fw::Clock::instance().now().toUTC();
    next.append(date_pattern::qt(at, QStringLiteral("HH:mm:ss")) + QStringLiteral(" - ") + line);
    logs.set(std::move(next));
}

// Called by the running work through progressOf(). The line becomes both the latest log entry and
// the status text; once m_shown is false it is dropped.
void BusinessDeletionRun::updateProgress(const QString& line)
{
    if (!m_shown)
        return;
    addLog(line);
    statusMessage.set(line);
}

namespace business_deletion_progress_detail {

// The callback handed to the work holds the run weakly, so a callback kept after the work is over
// does not keep the run alive, and a line sent after the run is gone does nothing.
BusinessDeletionRun::Progress progressOf(const std::shared_ptr<BusinessDeletionRun>& self)
{
    return [weak = std::weak_ptr(self)](const QString& line) {
        if (auto run = weak.lock())
            run->updateProgress(line);
    };
}

QString orUnknown(const QString& message, const QString& fallback)
{
    return message.isEmpty() ? fallback : message;
}

} // namespace business_deletion_progress_detail

// Ends in one of three ways: the result is told by tellDeletion(), an exception is turned into a
// failed result, or nothing is written because m_shown is false. The run must already be owned by
// a shared_ptr, or shared_from_this() throws.
QCoro::Task<void> BusinessDeletionRun::start()
{
    // Held by the coroutine: the dialog may close while the business is being deleted.
    const std::shared_ptr<BusinessDeletionRun> self = shared_from_this();
    isDeleting.set(true);
    isCompleted.set(false);
    statusMessage.set(QStringLiteral("Starting deletion process..."));
    addLog(QStringLiteral("?? Starting business deletion for: ") + m_businessName);
    std::optional<QString> escaped;
    try {
        // Called inside the try, so a failure to start the work is reported like one in the middle
        // of it.
        auto deleting = m_delete(business_deletion_progress_detail::progressOf(self));
        const DeletionResult result = co_await std::move(deleting);
        // Returning from inside the try means that the code after the handlers runs only when
        // something was thrown.
        if (m_shown)
            tellDeletion(result);
        co_return;
    } catch (const std::exception& error) {
        escaped = QString::fromUtf8(error.what());
    } catch (...) {
        escaped = QStringLiteral("unknown error");
    }
    if (!m_shown)
        co_return;
    // Both handlers meet here with the error's text already copied out, as the exception itself is
    // gone by now.
    addLog(QStringLiteral("? Unexpected error: ") + *escaped);
    statusMessage.set(QStringLiteral("Error occurred"));
    DeletionResult failed;
    failed.success = false;
    failed.message = QStringLiteral("Unexpected error: ") + *escaped;
    // Stored before isCompleted is set: the body reads deletionResult when it sees a completed
    // run, and this plain member is not watched.
    deletionResult = failed;
    isDeleting.set(false);
    isCompleted.set(true);
}

// Tells a deletion that returned normally, whether it succeeded or not. A failure logs the message
// and, only if there is one, a second line with the error's details.
void BusinessDeletionRun::tellDeletion(const DeletionResult& result)
{
    deletionResult = result;
    if (result.success) {
        addLog(QStringLiteral("? Business deletion completed successfully!"));
        addLog(QStringLiteral("?? Deleted collections: %1").arg(result.deletedCollections.size()));
        statusMessage.set(QStringLiteral("Deletion completed successfully"));
    } else {
        addLog(QStringLiteral("? Deletion failed: ") + business_deletion_progress_detail::orUnknown(result.message, QStringLiteral("Unknown error")));
        if (!result.error.isEmpty())
            addLog(QStringLiteral("Error details: ") + result.error);
        statusMessage.set(QStringLiteral("Deletion failed"));
    }
    // The flags change last, so that whoever reacts to isCompleted finds the result, the log and
    // the status in place.
    isDeleting.set(false);
    isCompleted.set(true);
}

// An outcome is a title and a message to show; nullopt means there is nothing to tell, because no
// restore was offered, m_shown is false or the person cancelled. deletionResult and isCompleted
// are left alone, so even after a successful restore OK still hands the opener the deletion's
// result.
QCoro::Task<std::optional<BusinessRestoreOutcome>> BusinessDeletionRun::restore()
{
    if (!restoreOffered())
        co_return std::nullopt;
    const std::shared_ptr<BusinessDeletionRun> self = shared_from_this();
    isRestoring.set(true);
    addLog(QStringLiteral("?? Starting restore process..."));
    // Kept for a cancelled restore, which puts this text back; the lines already logged stay in
    // the log.
    const QString before = statusMessage.value();
    statusMessage.set(QStringLiteral("Restoring data from backup..."));
    std::optional<DeletionResult> result;
    std::optional<QString> escaped;
    try {
        auto restoring = m_restore(business_deletion_progress_detail::progressOf(self));
        result = co_await std::move(restoring);
    } catch (const std::exception& error) {
        escaped = QString::fromUtf8(error.what());
    } catch (...) {
        escaped = QStringLiteral("unknown error");
    }
    if (!m_shown)
        co_return std::nullopt;
    isRestoring.set(false);
    // Tested before the empty result, since a throw leaves the result empty too and would
    // otherwise pass for a cancelled restore.
    if (escaped) {
        addLog(QStringLiteral("? Restore error: ") + *escaped);
        statusMessage.set(QStringLiteral("Restore error occurred"));
        co_return BusinessRestoreOutcome{QStringLiteral("Restore Error"), QStringLiteral("An error occurred during restore: ") + *escaped};
    }
    if (!result) {
        // The person cancelled the restore's password: the deletion stands as it was.
        statusMessage.set(before);
        co_return std::nullopt;
    }
    if (result->success) {
        // The documents that did not come back are counted in the message itself.
        addLog(QStringLiteral("? Restore completed successfully!"));
        addLog(QStringLiteral("?? Restored: %1 documents").arg(result->restoredCount));
        addLog(QStringLiteral("?? Failed: %1 documents").arg(result->failedCount));
        statusMessage.set(QStringLiteral("Restore completed successfully"));
        // Documents that failed do not change the title: 120 restored and 3 failed is still told
        // as successful, with "Failed: 3" on the second line.
        co_return BusinessRestoreOutcome{QStringLiteral("Restore Successful"),
                                         QStringLiteral("Successfully restored %1 documents.\nFailed: %2")
                                             .arg(result->restoredCount)
                                             .arg(result->failedCount)};
    }
    addLog(QStringLiteral("? Restore failed: ") + business_deletion_progress_detail::orUnknown(result->message, QStringLiteral("Unknown error")));
    statusMessage.set(QStringLiteral("Restore failed"));
    co_return BusinessRestoreOutcome{QStringLiteral("Restore Failed"),
                                     business_deletion_progress_detail::orUnknown(result->message, QStringLiteral("Unknown error occurred during restore"))};
}

namespace business_deletion_progress_detail {

// Success is asked for only once the run is completed; until then the band shows the deletion as
// under way, whatever the result will be.
deletion_progress_parts::Look lookOf(const BusinessDeletionRun& run)
{
    if (!run.isCompleted.value())
        return deletion_progress_parts::deleting(QStringLiteral("Deleting Business"));
    return run.deletionSucceeded() ? deletion_progress_parts::succeeded() : deletion_progress_parts::failed();
}

// Runs the restore and shows its message, whose OK closes this dialog too.
QCoro::Task<void> restoreAndTell(std::shared_ptr<BusinessDeletionRun> run, fw::DialogHandle dialog)
{
    auto restoring = run->restore();
    const std::optional<BusinessRestoreOutcome> outcome = co_await std::move(restoring);
    // The progress dialog may have been closed while the restore ran; its outcome is then not
    // shown.
    if (!outcome || !dialog.isOpen())
        co_return;
    // Every outcome, a failure too, is told by its title in the one message dialog.
    PopDialogOptions options;
    options.title = outcome->title;
    // This coroutine ends without waiting for the message to be answered, so the callback carries
    // its own copy of the dialog's handle.
    PopDialog::successDialog(outcome->message, [dialog] { dialog.close(); }, QStringLiteral("OK"), options);
}

// The region runs this builder again at each change it watches, so everything is read afresh from
// the run and no widget is kept from one build to the next. A value newly read here has to be
// watched below, or be set before one that is, as deletionResult is.
QWidget* progressBody(const std::shared_ptr<BusinessDeletionRun>& run, const fw::DialogHandle& dialog, QWidget* parent)
{
    auto* region = new fw::Region(
        [run, dialog](QVBoxLayout* into) {
            const QString names = QStringLiteral("businessDeletionProgress");
            deletion_progress_parts::addBandStatusAndLog(into, names, lookOf(*run), run->businessName(), run->statusMessage.value(),
                                                         run->logs.value());
            if (run->isCompleted.value()) {
                const bool ok = run->deletionSucceeded();
                // The result is optional, so a missing one is treated as an empty message and the
                // fallback text is shown.
                const QString message = run->deletionResult ? run->deletionResult->message : QString();
                deletion_progress_parts::addOutcome(
                    into, names, ok, orUnknown(message, ok ? QStringLiteral("Business and all related data deleted successfully") : QStringLiteral("Deletion failed")));
            }
            QWidget* holder = into->parentWidget();
            if (run->restoreOffered()) {
                CustomButtonOptions options;
                options.buttonColor = dialog_parts::themed(0xFFFFFFFF, 0xFF1E293B);
                options.borderColor = dialog_parts::themed(0xFF1D4ED8, 0xFF93C5FD);
                options.textStyle = TextStyle{dialog_parts::themed(0xFF1D4ED8, 0xFF93C5FD), 600, 15};
                options.buttonHeight = 40;
                // A click cannot wait for a coroutine, so the restore is spawned as a task with
                // its own hold on the run and the handle.
                auto* restore = new CustomButtonNew(
                    QStringLiteral("Restore"),
                    [run, dialog] { fw::spawn(restoreAndTell(run, dialog), QStringLiteral("businessDeletion.restore")); }, options, holder);
                restore->setObjectName(QStringLiteral("businessDeletionProgressRestore"));
                into->addWidget(restore);
            }
        },
        parent);
    // Built again when the look changes too: the band and the banner take their colours as they are built.
    region->watch(run->logs).watch(run->statusMessage).watch(run->isCompleted).watch(run->isRestoring).watch(ThemeState::instance().isDark());
    region->setMinimumWidth(360);
    return region;
}

// The outer optional is always filled here; the inner one is empty while the deletion is still
// running, and otherwise holds its result.
QCoro::Task<std::optional<std::optional<DeletionResult>>> handleOk(std::shared_ptr<BusinessDeletionRun> run)
{
    // OK closes the dialog at once; while the deletion goes on the opener gets nothing.
    std::optional<std::optional<DeletionResult>> out{run->isCompleted.value() ? run->deletionResult : std::nullopt};
    // Closing does not stop the work: start() holds the run itself and goes on to its end.
    run->dialogClosed();
    co_return out;
}

} // namespace business_deletion_progress_detail

// Opens the sheet and hands back its result, which OK supplies through handleOk(). The caller
// should pass a run that has not been started, as it is started here.
fw::TypedRouteResult<std::optional<DeletionResult>> showBusinessDeletionProgress(std::shared_ptr<BusinessDeletionRun> run)
{
    kit::SheetCore sheet = deletion_progress_parts::sheet(QStringLiteral("businessDeletionProgress"));
    // The body gets the handle of its own dialog, so that the message after a restore can close
    // it.
    sheet.body = [run](const fw::RouteContext& ctx, QWidget* parent) {
        return business_deletion_progress_detail::progressBody(run, ctx.dialog(), parent);
    };
    sheet.primary = [run] {
        return kit::detail::untyped<std::optional<DeletionResult>>([run] { return business_deletion_progress_detail::handleOk(run); });
    };
    auto opened = deletion_progress_parts::open<std::optional<DeletionResult>>(std::move(sheet));
    // Spawned after opening, so that even a deletion that ends at once has a dialog to show its
    // result, and not awaited, so the caller gets the route result straight away.
    fw::spawn(run->start(), QStringLiteral("businessDeletion.run"));
    return opened;
}
