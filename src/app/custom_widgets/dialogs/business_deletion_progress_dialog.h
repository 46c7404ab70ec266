// The dialog in which a business is deleted with its backup while the person watches a log with
// the time of each line, and from which a business just deleted can be restored. The run is the
// opener's deletion (`Delete`) and restore (`Restore`, which answers nothing when the person
// cancelled its confirmation); the dialog holds their results. OK closes it with the deletion's
// result (nothing while it still runs); after a restore its message's OK closes the dialog too.
// The run holds itself alive: closed early, it goes on to its end but logs and stores nothing
// more. A deletion whose result is not a success never reads "Deletion Successful"; an error that
// escapes the deletion ends it as "Error occurred", one that escapes the restore is told in its
// own message.
//
// Object names: "businessDeletionProgress" (the card), "businessDeletionProgressHeading",
// "businessDeletionProgressStatus", "businessDeletionProgressLog", "businessDeletionProgressOutcome",
// "businessDeletionProgressRestore", "businessDeletionProgressPrimary" (OK).
#pragma once

#include "app/models/deletion_result.h"
#include "framework/route_context.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

// The message shown when a restore has ended: its title and its text.
struct BusinessRestoreOutcome {
    QString title;
    QString message;
};

class BusinessDeletionRun : public std::enable_shared_from_this<BusinessDeletionRun> {
public:
    using Progress = std::function<void(const QString&)>;
    using Delete = std::function<QCoro::Task<DeletionResult>(Progress progress)>;
    using Restore = std::function<QCoro::Task<std::optional<DeletionResult>>(Progress progress)>;

    BusinessDeletionRun(QString businessName, Delete deleteBusiness, Restore restoreBusiness);

    fw::Rx<bool> isDeleting{true};
    fw::Rx<bool> isCompleted{false};
    fw::Rx<bool> isRestoring{false};
    fw::Rx<QString> statusMessage{QStringLiteral("Initializing...")};
    fw::Rx<QStringList> logs;
    // The wall clock the log lines are stamped with, handed in by the owner (the business's);
    // UTC when none is given, never the device's zone.
    std::function<QDateTime()> wallClock;
    std::optional<DeletionResult> deletionResult;
    // The dialog has gone (OK pressed): what the run does from now on is shown nowhere.
    void dialogClosed() { m_shown = false; }
    bool isShown() const { return m_shown; }

    const QString& businessName() const { return m_businessName; }
    bool deletionSucceeded() const { return deletionResult && deletionResult->success; }
    bool restoreOffered() const { return isCompleted.value() && deletionSucceeded() && !isRestoring.value(); }

    QCoro::Task<void> start();
    // Restores the business just deleted; nothing when a restore already runs, none is offered or
    // the person cancelled, else the message to show. The deletion's result stays as it was.
    QCoro::Task<std::optional<BusinessRestoreOutcome>> restore();
    // The progress callback handed to both operations.
    void updateProgress(const QString& line);

private:
    void addLog(const QString& line);
    void tellDeletion(const DeletionResult& result);

    bool m_shown = true;
    QString m_businessName;
    Delete m_delete;
    Restore m_restore;
};

// Opens the dialog and starts the deletion; the outcome holds the deletion's result when "OK" is
// pressed after it ended, nothing when the dialog was closed while it still ran or after a restore.
fw::TypedRouteResult<std::optional<DeletionResult>> showBusinessDeletionProgress(std::shared_ptr<BusinessDeletionRun> run);
