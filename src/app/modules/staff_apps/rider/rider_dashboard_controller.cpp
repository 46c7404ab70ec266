#include "app/modules/staff_apps/rider/rider_dashboard_controller.h"

#include "app/core/constants/routes.h"
#include "app/modules/hr/hr_feature.h"
#include "app/modules/staff_apps/shared/staff_order_rules.h"
#include "framework/async.h"

QString RiderDashboardController::detailRoute() const
{
    return Routes::RIDER_ORDER_DETAIL_MOB;
}

void RiderDashboardController::applyOrders(std::vector<Order> orders)
{
    staff_orders::RiderFigures f = staff_orders::riderFigures(std::move(orders));
    newOrders.set(std::move(f.newOrders));
    activeOrders.set(std::move(f.activeOrders));
    recentDeliveries.set(std::move(f.recentDeliveries));
    totalDeliveries.set(f.totalDeliveries);
}

void RiderDashboardController::navigateToOrders()
{
    open(Routes::RIDER_ORDERS_MOB);
}

QCoro::Task<void> RiderDashboardController::navigateToCheckInCheckOut()
{
    const std::any noArguments = fw::ArgMap{};
    auto opening = opener().openScreen(Routes::CHECK_IN_CHECK_OUT, noArguments);
    const std::any closedWith = co_await fw::guarded(lifeToken(), std::move(opening));
    const std::optional<CheckInResult> done = checkInResultFromMap(closedWith);
    if (!done) {
        auto reading = checkAttendanceStatus();
        co_await fw::guarded(lifeToken(), std::move(reading));
        co_return;
    }
    isCheckedIn.set(done->isCheckedIn);
    if (!done->isCheckedIn)
        checkInTime.set(QString());
    else if (done->checkInTime)
        checkInTime.set(checkInClockText(*done->checkInTime));
    fw::spawn(loadDashboardData(false, true), QStringLiteral("rider after check-in"));
}
