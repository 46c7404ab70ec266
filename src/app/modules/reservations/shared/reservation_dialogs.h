// What the reservation screens ask and tell a person: the reason for a rejection, an outcome,
// a refusal, and whether to change the pending booking already held for a date. The program's
// own dialogs stand behind it; tests answer for the person.
#pragma once

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

class ReservationDialogs {
public:
    virtual ~ReservationDialogs() = default;
    // The trimmed reason; none when the person cancels (a blank reason keeps the dialog open).
    virtual QCoro::Task<std::optional<QString>> askRejectReason() = 0;
    // The outcome dialog; completes when it has been closed.
    virtual QCoro::Task<void> success(QString message) = 0;
    virtual void error(QString message, QString title = QStringLiteral("Error")) = 0;
    // The toast of a refusal that needs no dialog ("Operation not allowed", a form's first fault).
    virtual void refuse(QString message) = 0;
    // "Yes, modify" (true) or "No" (false; also a dismissed dialog).
    virtual QCoro::Task<bool> askModifyExisting(QString message) = 0;
};

// The program's dialogs.
std::shared_ptr<ReservationDialogs> reservationDialogs();
