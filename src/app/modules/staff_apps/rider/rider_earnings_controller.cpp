#include "app/modules/staff_apps/rider/rider_earnings_controller.h"

#include "app/core/session/session.h"
#include "app/core/utils/app_utils.h"
#include "app/models/user.h"
#include "app/modules/staff_apps/shared/staff_order_rules.h"
#include "framework/async.h"
#include "framework/clock.h"

#include <algorithm>

namespace rider_earnings {

int64_t deliveryFee(int64_t grandTotal)
{
    // 5 % with halves away from zero, in whole numbers: (5·g ± 50) / 100.
    const int64_t scaled = grandTotal * 5;
    const int64_t fee = scaled >= 0 ? (scaled + 50) / 100 : -((-scaled + 50) / 100);
    return std::max<int64_t>(fee, 50);
}

Figures figuresOf(const std::vector<Order>& orders, const QDateTime& localNow)
{
    // Midnights in the clock `localNow` is on: the device's local time reaches here as a local
    // time, with no named zone to build them in.
    const auto midnight = [&localNow](QDate day) {
        if (localNow.timeSpec() == Qt::TimeZone)
            return QDateTime(day, QTime(0, 0), localNow.timeZone());
        return QDateTime(day, QTime(0, 0), localNow.timeSpec(), localNow.offsetFromUtc());
    };
    const QDate today = localNow.date();
    const QDateTime dayStart = midnight(today);
    const QDateTime weekStart = midnight(today.addDays(1 - today.dayOfWeek()));
    const QDateTime monthStart = midnight(QDate(today.year(), today.month(), 1));
    Figures f;
    for (const Order& o : orders) {
        if (o.currentState != staff_orders::status::delivered)
            continue;
        const int64_t fee = deliveryFee(o.cart.cartGrandTotalAmount);
        f.total += fee;
        if (o.createdDate > dayStart)
            f.today += fee;
        if (o.createdDate > weekStart)
            f.week += fee;
        if (o.createdDate > monthStart)
            f.month += fee;
        f.history.push_back(
            Entry{o.id, AppUtils::formatOrderNumberWithHash(o.serialNo), o.createdDate, fee, o.cart.cartGrandTotalAmount});
    }
    std::stable_sort(f.history.begin(), f.history.end(), [](const Entry& a, const Entry& b) { return a.date > b.date; });
    if (f.history.size() > 50)
        f.history.resize(50);
    return f;
}

} // namespace rider_earnings

void RiderEarningsController::onInit()
{
    BaseController::onInit();
    fw::spawn(loadEarnings(), QStringLiteral("rider earnings load"));
}

QCoro::Task<void> RiderEarningsController::loadEarnings()
{
    auto ticket = m_loads.next();
    isLoading.set(true);
    const User user = Session::getLoggedInUser();
    const QString business = user.homeBusinessId();
    if (!user.id.trimmed().isEmpty() && !business.isEmpty()) {
        auto request = m_source->assignedOrders(business, user.id.trimmed(), AssignedOrdersSource::Person::rider);
        AssignedOrdersSource::Reply reply = co_await fw::guarded(lifeToken(), std::move(request));
        if (!ticket.isCurrent())
            co_return;
        // A refused or failed read keeps the figures shown, without a message.
        if (!reply.failure) {
            // The rider's own day, week and month: they start at midnight on the device's clock.
            rider_earnings::Figures f = rider_earnings::figuresOf(reply.orders, fw::localNow());
            todayEarnings.set(f.today);
            weekEarnings.set(f.week);
            monthEarnings.set(f.month);
            totalEarnings.set(f.total);
            earningsHistory.set(std::move(f.history));
        }
    }
    isLoading.set(false);
}
