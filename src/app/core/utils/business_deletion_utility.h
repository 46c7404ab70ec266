// Deleting a whole business with its backup and restoring it from the backup, for the platform
// administrator's business screens. The server does each as one step (every record of the
// business copied before any is removed, and all of it undone when a step fails) and checks the
// confirmation password the caller passes on; this side refuses an empty id before sending, tells
// the steps to the progress callback and turns every failure into a result whose "success" is
// false, so that no screen reads a refused or failed request as done.
#pragma once

#include "app/core/utils/deletion_steps.h"
#include "app/models/deletion_result.h"

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class BusinessDeletionUtility {
public:
    using Progress = deletion_steps::Progress;

    static QCoro::Task<DeletionResult> deleteBusinessCompletely(QString businessId, QString password, Progress progress);
    static QCoro::Task<DeletionResult> restoreBusinessData(QString businessId, QString password, Progress progress);
    static QCoro::Task<DeletionResult> permanentlyDeleteBusiness(QString businessId, QString password, Progress progress);
};
