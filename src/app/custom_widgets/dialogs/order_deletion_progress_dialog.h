// The dialog in which one order, or several chosen ones, are deleted with their backup one after
// another while the person watches a log with the time of each line. The run is the caller's
// deletion of one order (`DeleteOne`); the dialog counts what succeeded and what failed and, on
// "OK", hands its summary back. The run holds itself alive: closed early, it goes on deleting to
// its end but no longer logs, counts skipped orders or stores a summary, since nobody reads them.
// A run with any failure never reads "Deletion Successful"; an error that escapes one order's
// deletion ends the run at once as "Error occurred".
//
// Object names: "orderDeletionProgress" (the card), "orderDeletionProgressHeading",
// "orderDeletionProgressStatus", "orderDeletionProgressLog", "orderDeletionProgressOutcome",
// "orderDeletionProgressPrimary" (OK).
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

struct OrderDeletionSummary {
    bool success = false;
    int successCount = 0;
    int failCount = 0;
    QString message;
};

class OrderDeletionRun : public std::enable_shared_from_this<OrderDeletionRun> {
public:
    using Progress = std::function<void(const QString&)>;
    using DeleteOne = std::function<QCoro::Task<DeletionResult>(QString orderId, QString businessId, Progress progress)>;

    OrderDeletionRun(QStringList orderIds, QStringList businessIds, QString title, DeleteOne deleteOne);

    fw::Rx<bool> isDeleting{true};
    fw::Rx<bool> isCompleted{false};
    fw::Rx<QString> statusMessage{QStringLiteral("Initializing...")};
    fw::Rx<QStringList> logs;
    // The wall clock the log lines are stamped with, handed in by the owner (the business's);
    // UTC when none is given, never the device's zone.
    std::function<QDateTime()> wallClock;
    std::optional<OrderDeletionSummary> deletionResult;
    // The dialog has gone (OK pressed): what the run does from now on is shown nowhere.
    void dialogClosed() { m_shown = false; }
    bool isShown() const { return m_shown; }

    const QString& title() const { return m_title; }
    // Deletes every order in turn; a failed one does not stop the rest.
    QCoro::Task<void> start();
    // The progress callback handed to each deletion.
    void updateProgress(const QString& line);

private:
    void addLog(const QString& line);
    // Deletes every order in turn and stores the summary; an escaping error ends it early.
    QCoro::Task<void> deleteAll();
    void endWithError(const QString& error);

    bool m_shown = true;
    QStringList m_orderIds;
    QStringList m_businessIds;
    QString m_title;
    DeleteOne m_deleteOne;
};

// Opens the dialog and starts the run; the outcome holds the summary when "OK" is pressed after
// the run ended, nothing when the dialog was closed while it was still deleting.
fw::TypedRouteResult<std::optional<OrderDeletionSummary>> showOrderDeletionProgress(std::shared_ptr<OrderDeletionRun> run);
