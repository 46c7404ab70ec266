// What the business, product and order deletion utilities share: the progress callback they tell
// their steps to, the refusal of an empty id before anything is sent, and how one server step's
// reply becomes the result the screens read (a failed request still names the record it was about,
// so that the screen can say which one failed). An order and a product go through the same three
// steps with the same words, so one implementation serves both from a description of the record.
#pragma once

#include "app/models/deletion_result.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

#include <qcoro/qcorotask.h>

namespace deletion_steps {

using Progress = std::function<void(const QString&)>;

void tell(const Progress& progress, const QString& line);

// `subject` "Order": "Order ID cannot be empty", code INVALID_ORDER_ID.
DeletionResult emptyId(const QString& subject);

// Awaits the server's step and reads its reply; on a failed request `id` is written to `idField`.
// `failedPrefix`: "Error during deletion: ", "Error during restore: ".
QCoro::Task<DeletionResult> run(QCoro::Task<remote::ApiResult<DeletionResult>> request, QString DeletionResult::*idField, QString id,
                                QString failedPrefix);

using Reply = QCoro::Task<remote::ApiResult<DeletionResult>>;

// A record that is deleted with a backup of its own within one business (an order, a product).
struct RecordKind {
    QString name;                     // "Order": the refusals and the progress lines name it
    QString DeletionResult::*idField; // where a failed result names the record
    QStringList deletionSteps;        // the progress lines of the steps after the backup
    Reply (*deleteWithBackup)(QString id, QString businessId, QString password);
    Reply (*restore)(QString id, QString password);
    Reply (*permanentlyDelete)(QString id, QString password);
};

// `kind` is one of the utilities' static descriptions; it outlives the steps.
QCoro::Task<DeletionResult> deleteCompletely(const RecordKind& kind, QString id, QString businessId, QString password,
                                             Progress progress);
QCoro::Task<DeletionResult> restore(const RecordKind& kind, QString id, QString password, Progress progress);
QCoro::Task<DeletionResult> permanentlyDelete(const RecordKind& kind, QString id, QString password, Progress progress);

} // namespace deletion_steps
