#include "app/modules/storefront/shared/controllers/storefront_ordering.h"

#include "app/models/business.h"
#include "app/models/business_timing.h"

#include <QtCore/QDateTime>

#include <utility>

namespace storefront_ordering {

Reason reasonOfCode(const QString& code)
{
    // The back end's refusal codes of an order, by reason.
    static const std::pair<QLatin1String, Reason> codes[] = {
        {QLatin1String("BUSINESS_INACTIVE"), Reason::inactive},
        {QLatin1String("BUSINESS_CLOSED"), Reason::temporarilyClosed},
        {QLatin1String("BUSINESS_CLOSED_NOW"), Reason::closedNow},
        {QLatin1String("BUSINESS_DAY_NOT_OPEN"), Reason::dayNotStarted},
    };
    for (const auto& [name, reason] : codes)
        if (code == name)
            return reason;
    return Reason::none;
}

Reason reasonOf(const Business& business, const QDateTime& now)
{
    // In the back end's own order, so both name the same reason when several hold.
    const Reason told = reasonOfCode(business.orderingRefusal);
    if (told == Reason::inactive)
        return told;
    if (business.isTemporarilyClosed || told == Reason::temporarilyClosed)
        return Reason::temporarilyClosed;
    if (business.evaluateBusinessTiming(now).isClosed() || told == Reason::closedNow)
        return Reason::closedNow;
    return told;
}

Badge badgeOf(const Business& business, const QDateTime& now)
{
    const BusinessTimingStatus status = business.evaluateBusinessTiming(now);
    switch (reasonOf(business, now)) {
    case Reason::none: return {status.lable, status.id == BusinessTimingStatus::Open, false};
    case Reason::temporarilyClosed: return {QStringLiteral("Temporarily Closed"), false, true};
    case Reason::closedNow: {
        const std::optional<QString> opening = business.getOpeningTimeMessage(now);
        return {opening && !opening->isEmpty() ? *opening : BusinessTimingStatus::of(BusinessTimingStatus::Closed).lable, false,
                true};
    }
    case Reason::inactive:
    case Reason::dayNotStarted: break;
    }
    return {QStringLiteral("Not taking orders"), false, true};
}

QString noticeOf(Reason reason)
{
    switch (reason) {
    case Reason::none: return {};
    case Reason::inactive: return QStringLiteral("This restaurant is not taking orders. You can look at its menu, but not order.");
    case Reason::temporarilyClosed:
        return QStringLiteral("This restaurant is temporarily closed. You can look at its menu, but not order.");
    case Reason::closedNow: return QStringLiteral("This restaurant is closed now. You can look at its menu, but not order.");
    case Reason::dayNotStarted:
        return QStringLiteral("This restaurant is not taking orders right now. You can look at its menu, but not order.");
    }
    return {};
}

Refusal refusalOf(Reason reason)
{
    switch (reason) {
    case Reason::none: return {};
    case Reason::temporarilyClosed:
        return {QStringLiteral("Business Temporarily Closed"),
                QStringLiteral("This business is temporarily closed. Orders cannot be placed at this time. Please try again later.")};
    case Reason::closedNow:
        return {QStringLiteral("Branch is Closed"), QStringLiteral("Order can not be processed, as this store is currently closed")};
    case Reason::inactive: return {QStringLiteral("Not Taking Orders"), QStringLiteral("This restaurant is not taking orders.")};
    case Reason::dayNotStarted:
        return {QStringLiteral("Not Taking Orders"),
                QStringLiteral("This restaurant is not taking orders right now. Please try again later.")};
    }
    return {};
}

} // namespace storefront_ordering
