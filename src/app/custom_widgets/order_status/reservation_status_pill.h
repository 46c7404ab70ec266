// The colours a reservation's status is drawn in (pending amber, accepted green, rejected red),
// picked for the light or dark look, and the pill that shows it.
#pragma once

#include <QtGui/QColor>
#include <QtCore/QString>

class QLabel;
class QWidget;

namespace kit {

struct ReservationStatusLook {
    QString label; // "Pending", "Accepted" or "Rejected"
    QColor background;
    QColor foreground;
};
ReservationStatusLook reservationStatusLook(const QString& status);
// The same statuses as the customer's own bookings show them: a green, red or amber ink on a
// faint tint of it (the dark look keeps its deep fills).
ReservationStatusLook customerBookingStatusLook(const QString& status);
// The green and red of the Accept and Reject buttons.
QColor acceptColour();
QColor rejectColour();
QLabel* reservationStatusPill(const QString& status, QWidget* parent);

} // namespace kit
