// The platform administrator's business deletion, restore and removal of a backup: each one
// request that carries the confirmation password of its step, which the server checks before it
// changes anything. The server copies every record of the business into its backup and removes
// them as one step of its own (and puts them back the same way); the client names the business
// only and never writes to the collections itself.
#pragma once

#include "app/models/deletion_result.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class BusinessDeletionApi {
public:
    static QCoro::Task<remote::ApiResult<DeletionResult>> deleteWithBackup(QString businessId, QString password);
    static QCoro::Task<remote::ApiResult<DeletionResult>> restore(QString businessId, QString password);
    static QCoro::Task<remote::ApiResult<DeletionResult>> permanentlyDelete(QString businessId, QString password);
    // The deleted businesses the backup store keeps, newest first.
    static QCoro::Task<remote::ApiResult<QList<BusinessBackupEntry>>> listBackups();
};
