// The dialogs of the administrator's order deletion, behind a small interface so that the
// controller includes no widgets and tests answer for the person: the password confirmation of a
// step (checked by the server) and the progress dialog that deletes the orders.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

class OrderDeletionDialogs {
public:
    virtual ~OrderDeletionDialogs() = default;
    // The password the server accepted for the step `setting` ("orderDeletePassword"), or nothing
    // when the person cancelled.
    virtual QCoro::Task<std::optional<QString>> askPassword(QString title, QString message, QString setting) = 0;
    // Deletes the orders (each with its business at the same place) with their backup in the
    // progress dialog, with the password already accepted; completes when the dialog closes.
    virtual QCoro::Task<void> deleteWithProgress(QStringList orderIds, QStringList businessIds, QString title, QString password) = 0;
};
