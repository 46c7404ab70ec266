// Whether a restaurant takes orders now, and the words a customer reads for it, in one place:
// the restaurant list, the menu, the product page, the cart and the checkout all ask here, so no
// screen says "Open" where the checkout would refuse. It joins what the back end said when the
// record was read (its business day not started, the restaurant switched off, closed for the
// moment or outside its hours) with the restaurant's own hours at the back end's time now: the
// record's answer ages, and a restaurant that was open at 21:59 is closed at 22:01.
#pragma once

#include <QtCore/QString>

class Business;
class QDateTime;

namespace storefront_ordering {

enum class Reason { none, inactive, temporarilyClosed, closedNow, dayNotStarted };

Reason reasonOf(const Business& business, const QDateTime& now);
// A refusal code of the back end ("BUSINESS_DAY_NOT_OPEN", …) as a reason; none for any other code.
Reason reasonOfCode(const QString& code);

// The opening-status badge: "Open", "Closes soon", "Temporarily Closed", the next opening while
// closed by its hours ("Opening in 2 hours"), "Not taking orders" before its day is started.
struct Badge {
    QString text;
    bool open = false;   // the open mark
    bool closed = false; // the closed mark
};
Badge badgeOf(const Business& business, const QDateTime& now);

// One line for the menu, the product page and the cart while nothing can be ordered; empty for none.
QString noticeOf(Reason reason);

// The checkout's refusal: the dialog's title and its message.
struct Refusal {
    QString title;
    QString message;
};
Refusal refusalOf(Reason reason);

} // namespace storefront_ordering
