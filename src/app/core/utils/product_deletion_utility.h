// Deleting one product with its backup, restoring it from the backup and removing the backup for
// good, for the platform administrator's product screens. The server does each as one step and
// checks the confirmation password the caller passes on; this side refuses empty ids before
// sending, tells the steps to the progress callback and turns every failure into a result whose
// "success" is false, so that no screen reads a refused or failed request as done.
#pragma once

#include "app/core/utils/deletion_steps.h"
#include "app/models/deletion_result.h"

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class ProductDeletionUtility {
public:
    using Progress = deletion_steps::Progress;

    static QCoro::Task<DeletionResult> deleteProductCompletely(QString businessId, QString productId, QString password, Progress progress);
    static QCoro::Task<DeletionResult> restoreProductData(QString productId, QString password, Progress progress);
    static QCoro::Task<DeletionResult> permanentlyDeleteProduct(QString productId, QString password, Progress progress);
};
