/*
 * Reduces a restaurant's state at a given moment to one reason, then words that reason as a badge
 * or a refusal. `badgeOf` decides through `reasonOf`, so the badge and the checkout agree as long
 * as both are given the same `now`.
 */
#include "app/modules/storefront/shared/controllers/storefront_ordering.h"

#include "app/models/business.h"
#include "app/models/business_timing.h"

#include <QtCore/QDateTime>

namespace storefront_ordering {

Reason reasonOf(const Business& business, const QDateTime& now)
{
    // Checked before the hours, so a restaurant that is switched off and also outside its hours
    // reports `temporarilyClosed`.
    if (business.isTemporarilyClosed)
        return Reason::temporarilyClosed;
    if (business.evaluateBusinessTiming(now).isClosed())
        return Reason::closedNow;
    return Reason::none;
}

Badge badgeOf(const Business& business, const QDateTime& now)
{
    const BusinessTimingStatus status = business.evaluateBusinessTiming(now);
    switch (reasonOf(business, now)) {
    case Reason::none: break;
    case Reason::temporarilyClosed: return {QStringLiteral("Temporarily Closed"), false, true};
    case Reason::closedNow: {
        const std::optional<QString> opening = business.getOpeningTimeMessage(now);
        // A missing or empty opening message falls back to the timing status's own label.
        return {opening && !opening->isEmpty() ? *opening : status.lable, false, true};
    }
    }
    // A status that is neither closed nor `Open` keeps its label but gets neither mark.
    return {status.lable, status.id == BusinessTimingStatus::Open, false};
}

Refusal refusalOf(Reason reason)
{
    switch (reason) {
    // An empty title and message mean there is nothing to refuse.
    case Reason::none: return {};
    case Reason::temporarilyClosed:
        return {QStringLiteral("Business Temporarily Closed"),
                QStringLiteral("This business is temporarily closed. Orders cannot be placed at this time. Please try again later.")};
    case Reason::closedNow:
        return {QStringLiteral("Branch is Closed"), QStringLiteral("Order can not be processed, as this store is currently closed")};
    }
    return {};
}

} // namespace storefront_ordering
