/*
 * Maps a reservation's status text to the label and colours it is shown with, and builds the pill
 * from them. The two status functions share one pattern, a lower-cased comparison with Pending as
 * the fallback, and differ only in their colours. The pill uses the first of them; the remaining
 * functions give fixed or look-dependent colours for the rejection card and the buttons.
 */
#include "app/custom_widgets/order_status/reservation_status_pill.h"

#include "app/custom_widgets/layout/listing_page.h"
#include "app/theme/app_colors.h"

#include <QtWidgets/QLabel>

namespace kit {

// Case does not matter, so "ACCEPTED" and "accepted" match alike. Any other text, an empty one
// included, reads as Pending. Only the background depends on the look; the foreground is the same
// in both.
ReservationStatusLook reservationStatusLook(const QString& status)
{
    const QString s = status.toLower();
    if (s == QLatin1String("accepted"))
        return {QStringLiteral("Accepted"), resolveColor(QColor(0x05, 0x2E, 0x16), QColor(0xD4, 0xED, 0xDA)),
                QColor(0x28, 0xA7, 0x45)};
    if (s == QLatin1String("rejected"))
        return {QStringLiteral("Rejected"), resolveColor(QColor(0x45, 0x0A, 0x0A), QColor(0xFF, 0xE5, 0xE0)),
                QColor(0xE7, 0x4C, 0x3C)};
    return {QStringLiteral("Pending"), resolveColor(QColor(0x42, 0x20, 0x06), QColor(0xFF, 0xF3, 0xD1)),
            QColor(0xF3, 0x9C, 0x12)};
}

// The dark backgrounds equal those of reservationStatusLook, so a change to one of them belongs in
// both functions.
ReservationStatusLook customerBookingStatusLook(const QString& status)
{
    const QString s = status.toLower();
    if (s == QLatin1String("accepted"))
        return {QStringLiteral("Accepted"), resolveColor(QColor(0x05, 0x2E, 0x16), QColor(0xEC, 0xFD, 0xF3)),
                QColor(0x15, 0x80, 0x3D)};
    if (s == QLatin1String("rejected"))
        return {QStringLiteral("Rejected"), resolveColor(QColor(0x45, 0x0A, 0x0A), QColor(0xFF, 0xF5, 0xF5)),
                QColor(0xDC, 0x26, 0x26)};
    return {QStringLiteral("Pending"), resolveColor(QColor(0x42, 0x20, 0x06), QColor(0xFF, 0xFC, 0xF5)),
            QColor(0xD9, 0x77, 0x06)};
}

RejectionCardLook rejectionCardLook(bool boardPane)
{
    if (boardPane)
        return {resolveColor(QColor(0x45, 0x0A, 0x0A), QColor(0xFE, 0xE2, 0xE2)),
                resolveColor(QColor(0x7F, 0x1D, 0x1D), QColor(0xFC, 0xA5, 0xA5)), QColor(0xF4, 0x43, 0x36)};
    return {resolveColor(QColor(0x45, 0x0A, 0x0A), QColor(0xFF, 0xF5, 0xF5)),
            resolveColor(QColor(0x7F, 0x1D, 0x1D), QColor(0xFF, 0xC2, 0xAB)), QColor(0xDC, 0x26, 0x26)};
}

QColor acceptColour()
{
    return QColor(0x4C, 0xAF, 0x50);
}

// The same red as the ink of the board pane's rejection card, but written out separately: changing
// one leaves the other as it is.
QColor rejectColour()
{
    return QColor(0xF4, 0x43, 0x36);
}

QLabel* reservationStatusPill(const QString& status, QWidget* parent)
{
    const ReservationStatusLook look = reservationStatusLook(status);
    // The dot is a character of the label, so it takes the foreground colour along with the text.
    return listing_card::pill(QStringLiteral("● ") + look.label, look.background, look.foreground, parent);
}

} // namespace kit
