// The dialogs of the administrator's business deletion, behind a small interface so that the
// controllers that offer it include no widgets and tests answer for the person: the password
// confirmation of a step (checked by the server) and the progress dialog that deletes the
// business with its backup and can restore it at once.
#pragma once

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

class BusinessDeletionDialogs {
public:
    virtual ~BusinessDeletionDialogs() = default;
    // The password the server accepted for the step `setting` ("businessDeletePassword"), or
    // nothing when the person cancelled.
    virtual QCoro::Task<std::optional<QString>> askPassword(QString title, QString message, QString setting) = 0;
    // Deletes the business with its backup in the progress dialog, with the password already
    // accepted; completes when the dialog closes. The dialog's Restore asks its own password.
    virtual QCoro::Task<void> deleteWithProgress(QString businessId, QString businessName, QString password) = 0;
};
