// The platform administrator's product deletion, restore and removal of a backup: each one
// request that carries the confirmation password of its step, which the server checks before it
// changes anything. The server copies and deletes (and puts back) as one step of its own; the
// client names the product and its business only.
#pragma once

#include "app/models/deletion_result.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <qcoro/qcorotask.h>

class ProductDeletionApi {
public:
    static QCoro::Task<remote::ApiResult<DeletionResult>> deleteWithBackup(QString productId, QString businessId, QString password);
    static QCoro::Task<remote::ApiResult<DeletionResult>> restore(QString productId, QString password);
    static QCoro::Task<remote::ApiResult<DeletionResult>> permanentlyDelete(QString productId, QString password);
    // Removes a product of the business with what is kept about it (its wastes, stock ledger lines
    // and reviews, of itself and of every variation), all or nothing; nothing is kept to restore.
    static QCoro::Task<remote::ApiResult<DeletionResult>> removeWithData(QString businessId, QString productId, QStringList variationIds);
    // Removes every general and composite product of the business in the same way, all of them or
    // none; raw materials stay and are counted in the result.
    static QCoro::Task<remote::ApiResult<DeletionResult>> removeAllWithData(QString businessId);
    // The deleted products the backup store keeps, newest first.
    static QCoro::Task<remote::ApiResult<QList<ProductBackupEntry>>> listBackups();
};
