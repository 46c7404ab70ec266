// The platform administrator's order deletion, restore and removal of a backup: each one request
// that carries the confirmation password of its step, which the server checks before it changes
// anything. The server copies, deletes and restores as one step of its own; the client names the
// order only and never writes to the collections itself.
#pragma once

#include "app/models/deletion_result.h"
#include "app/models/platform_orders.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class OrderDeletionApi {
public:
    static QCoro::Task<remote::ApiResult<DeletionResult>> deleteWithBackup(QString orderId, QString businessId, QString password);
    static QCoro::Task<remote::ApiResult<DeletionResult>> restore(QString orderId, QString password);
    static QCoro::Task<remote::ApiResult<DeletionResult>> permanentlyDelete(QString orderId, QString password);
    // The orders of every business, or of the business `senderId` when it is not empty, each
    // channel newest first and at most `limit` of each.
    static QCoro::Task<remote::ApiResult<PlatformOrders>> listOrders(QString senderId, int limit);
    // The deleted orders the backup store keeps, newest first.
    static QCoro::Task<remote::ApiResult<QList<PlatformOrderBackup>>> listBackups();
    // Whether `password` is the one of the confirmation step `setting` ("orderDeletePassword"):
    // a refusal with "CONFIRMATION_PASSWORD_WRONG" when it is not.
    static QCoro::Task<remote::ApiResult<bool>> checkConfirmation(QString setting, QString password);
};
