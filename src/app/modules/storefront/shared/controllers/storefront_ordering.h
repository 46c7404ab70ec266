// Whether a restaurant is open now, and the words a customer reads for it, in one place: the
// restaurant list, the menu and the checkout all ask here, so no screen says "Open" where the
// checkout would refuse. It reads the restaurant's own switch (closed for the moment) and its
// hours at the back end's time now: a restaurant that was open at 21:59 is closed at 22:01.
#pragma once

#include <QtCore/QString>

class Business;
class QDateTime;

namespace storefront_ordering {

enum class Reason { none, temporarilyClosed, closedNow };

Reason reasonOf(const Business& business, const QDateTime& now);

// The opening-status badge: "Open", "Closes soon", "Temporarily Closed", the next opening while
// closed by its hours ("Opening in 2 hours"), else "Closed".
struct Badge {
    QString text;
    bool open = false;   // the open mark
    bool closed = false; // the closed mark
};
Badge badgeOf(const Business& business, const QDateTime& now);

// The checkout's refusal: the dialog's title and its message.
struct Refusal {
    QString title;
    QString message;
};
Refusal refusalOf(Reason reason);

} // namespace storefront_ordering
