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
// The card that gives a business's reason for refusing a booking: its fill, outline and the red
// of its mark and title. The phone's card is a faint rose outlined in apricot; the board's pane a
// light red outlined in a deeper one; both turn deep red in the dark look.
struct RejectionCardLook {
    QColor fill;
    QColor border;
    QColor ink;
};
RejectionCardLook rejectionCardLook(bool boardPane);
// The green and red of the Accept and Reject buttons.
QColor acceptColour();
QColor rejectColour();
QLabel* reservationStatusPill(const QString& status, QWidget* parent);

} // namespace kit
