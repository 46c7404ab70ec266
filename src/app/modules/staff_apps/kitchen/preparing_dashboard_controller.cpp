/*
 * Turns the cook's loaded orders into the figures of the kitchen home and sends a tapped order to
 * one of two places. With m_inPlace set it becomes selectedOrder, shown beside the figures;
 * otherwise it opens on the route detailRoute names. Selecting and clearing share the one guard,
 * m_selection.
 */
#include "app/modules/staff_apps/kitchen/preparing_dashboard_controller.h"

#include "app/core/constants/routes.h"
#include "app/core/session/session.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/order_detail_hydrator.h"
#include "app/models/user.h"
#include "app/modules/base/order_selection.h"
#include "framework/clock.h"
#include "framework/route_context.h"

QString PreparingDashboardController::detailRoute() const
{
    return Routes::PREPARING_ORDER_DETAIL_MOB;
}

void PreparingDashboardController::applyOrders(std::vector<Order> orders)
{
    // The day is read once per load, so every figure is counted against the same date even if
    // midnight passes meanwhile.
    const QDate today = BusinessDateTime::now().date();
    figures.set(staff_orders::kitchenFigures(orders, today));
}

void PreparingDashboardController::navigateToKitchenQueue()
{
    open(Routes::PREPARING_ORDERS_MOB);
}

void PreparingDashboardController::navigateToReports()
{
    // User and role travel as two separate arguments; both come from this one copy, so they cannot
    // disagree.
    const User user = Session::getLoggedInUser();
    fw::ArgMap args{{QStringLiteral("user"), std::any(user)}, {QStringLiteral("userRole"), std::any(user.role)}};
    open(Routes::PREPARING_REPORTS_MOB, std::any(args));
}

QCoro::Task<void> PreparingDashboardController::openTile(Order order)
{
    if (m_inPlace) {
        auto selecting = selectOrder(std::move(order));
        co_await std::move(selecting);
        co_return;
    }
    auto opening = openOrderDetail(std::move(order));
    co_await std::move(opening);
}

QCoro::Task<void> PreparingDashboardController::selectOrder(Order order)
{
    auto selecting = order_selection::select(m_selection, selectedOrder, std::move(order));
    co_await std::move(selecting);
}

void PreparingDashboardController::clearSelection()
{
    order_selection::clear(m_selection, selectedOrder);
}
