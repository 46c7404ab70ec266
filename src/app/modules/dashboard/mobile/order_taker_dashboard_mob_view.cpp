/*
 * Adapts the order taker's controller to the shared sales home by filling a SalesHomeSetup with
 * closures and handing it to orderTakerHomeBody. The read closure takes a snapshot of the figures,
 * watch names the values whose change makes that snapshot stale, and the others pass taps to the
 * controller. A tapped order goes through the controller's openOrderSheet, which is given
 * openTakerSale as the way to show it.
 */
#include "app/modules/dashboard/mobile/order_taker_dashboard_mob_view.h"

#include "app/core/constants/routes.h"
#include "app/modules/dashboard/shared/role/role_dashboard_controllers.h"
#include "app/modules/staff_apps/staff_apps_feature.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/region.h"

namespace mob_dashboard {

namespace {

// The phone's order detail of a sale, read-only: no status change, no staff assignment, no
// download; the customer's check, the map and the call stay.
QCoro::Task<void> openTakerSale(Order order)
{
    // Looked up at call time, so with no root navigator the tap does nothing.
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    fw::ArgMap args;
    // The detail page gets a clone of the order; if cloning yields nothing, the order itself goes
    // in its place.
    args[QStringLiteral("order")] = order.clone().value_or(order);
    args[QStringLiteral("enableStatusChange")] = false;
    args[QStringLiteral("enablePersonAssignment")] = false;
    args[QStringLiteral("showCustomerVerification")] = true;
    args[QStringLiteral("enableMapNavigation")] = true;
    args[QStringLiteral("enableContactCustomer")] = true;
    args[QStringLiteral("enableDownload")] = false;
    // The dashboard neither waits for the detail nor reloads when it closes.
    (void)navigator->toNamed(Routes::ORDER_DETAILS_MOB, std::move(args));
    co_return;
}

} // namespace

QWidget* orderTakerDashboardMobView(std::shared_ptr<OrderTakerDashboardWebController> controller)
{
    // Each closure below captures this shared pointer by value, so the controller lives at least
    // as long as any one of them.
    auto c = controller;
    SalesHomeSetup s;
    // Copies the controller's current values into a fresh record on each call. A figure added here
    // also needs a line in watch, or the region would not be told when it changes.
    s.read = [c] {
        SalesHomeFigures f;
        f.loading = c->isLoading();
        f.todayOrderCount = c->todayOrderCount();
        f.pendingCount = c->pendingCount();
        f.activeCount = c->activeCount();
        f.doneCount = c->doneCount();
        f.rejectedCount = c->rejectedCount();
        f.todaySales = c->todayRevenue();
        f.weekSales = c->weekRevenue();
        f.monthSales = c->monthRevenue();
        f.allTimeSales = c->allTimeRevenue();
        f.cash = c->cashAmount();
        f.card = c->cardAmount();
        f.bankTransfer = c->bankTransferAmount();
        f.other = c->otherAmount();
        f.recent = c->recentTransactions();
        f.checkedIn = c->isCheckedIn();
        f.checkInTime = c->checkInTime();
        return f;
    };
    // Lists the same seventeen values that read copies, in another order.
    s.watch = [c](fw::Region& r) {
        r.watch(c->isLoading)
            .watch(c->isCheckedIn)
            .watch(c->checkInTime)
            .watch(c->todayOrderCount)
            .watch(c->todayRevenue)
            .watch(c->weekRevenue)
            .watch(c->monthRevenue)
            .watch(c->allTimeRevenue)
            .watch(c->cashAmount)
            .watch(c->cardAmount)
            .watch(c->bankTransferAmount)
            .watch(c->otherAmount)
            .watch(c->pendingCount)
            .watch(c->activeCount)
            .watch(c->doneCount)
            .watch(c->rejectedCount)
            .watch(c->recentTransactions);
    };
    s.reload = [c] { fw::spawnHeld(c, &RoleDashboardWebController::loadDashboardData, QStringLiteral("orderTakerMob.refresh")); };
    // A plain pointer into the controller that owns nothing. It stays valid only while something
    // holds the controller, which the closures of this same setup do.
    s.busy = &c->isLoading;
    s.takeOrder = [c] { c->navigateToPointOfSale(); };
    s.openOrders = [c] { c->navigateToOrders(); };
    s.openSalesHistory = [c] { c->navigateToSalesHistory(); };
    // Check-in goes through spawnHeld like reload and openOrder, while the three plain navigations
    // above are called directly.
    s.checkIn = [c] {
        fw::spawnHeld(c, &RoleDashboardWebController::navigateToCheckInCheckOutScreen, QStringLiteral("orderTakerMob.checkIn"));
    };
    s.openOrder = [c](const Order& order) {
        // Wraps openTakerSale in the opener type that openOrderSheet takes, so the controller
        // decides when the order is ready and this file decides which page shows it.
        RoleDashboardWebController::SheetOpener show = [](Order o) { return openTakerSale(std::move(o)); };
        fw::spawnHeld(c, &RoleDashboardWebController::openOrderSheet, QStringLiteral("orderTakerMob.open"), order, show);
    };
    return orderTakerHomeBody(std::move(s));
}

} // namespace mob_dashboard
