// Deleting an order with a backup, restoring it from the backup and removing the backup for good,
// for the platform administrator's order screens. The server does each as one step and checks
// the confirmation password the caller passes on; this side refuses empty ids before sending,
// tells the steps to the progress callback and turns every failure into a result whose "success"
// is false, so that no screen reads a refused or failed request as done.
#pragma once

#include "app/core/utils/deletion_steps.h"
#include "app/models/deletion_result.h"

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class OrderDeletionUtility {
public:
    using Progress = deletion_steps::Progress;

    static QCoro::Task<DeletionResult> deleteOrderCompletely(QString orderId, QString businessId, QString password, Progress progress);
    static QCoro::Task<DeletionResult> restoreOrderData(QString orderId, QString password, Progress progress);
    static QCoro::Task<DeletionResult> permanentlyDeleteOrder(QString orderId, QString password, Progress progress);
};
