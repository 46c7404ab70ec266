/*
 * Turns a staff member's assigned orders into the list on screen. A load runs from the source
 * through the subclass's split into m_lists, and updateFilteredOrders then publishes the chosen
 * tab narrowed by the search. Tab and search changes join at that last step, so they filter what
 * is already held without a new request.
 */
#include "app/modules/staff_apps/shared/staff_orders_list_base.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/core/realtime/realtime_catch_up.h"
#include "app/core/session/session.h"
#include "app/models/user.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/route_context.h"

bool reportsStatusChange(const std::any& result)
{
    const auto* map = std::any_cast<jsonio::JsonMap>(&result);
    // The pointer form of any_cast gives null for an empty result or another type instead of
    // throwing, so a detail closed without a map counts as unchanged.
    return map && jsonio::readExactlyTrue(jsonio::find(map->get(), "statusChanged"));
}

StaffOrdersListBase::StaffOrdersListBase(Person person, std::shared_ptr<AssignedOrdersSource> source,
                                         std::shared_ptr<StaffOrderOpener> opener)
    : m_person(person),
      m_source(std::move(source)),
      m_opener(std::move(opener))
{}

void StaffOrdersListBase::onInit()
{
    BaseController::onInit();
    fw::spawn(loadOrders(), QStringLiteral("staff orders load"));
    m_catchUp = realtime_catch_up::onReconnected(
        lifeToken(), [this] { fw::spawn(loadOrders(false), QStringLiteral("staff orders catch-up")); });
}

QCoro::Task<void> StaffOrdersListBase::loadOrders(bool withSkeleton)
{
    auto ticket = m_loads.next();
    if (withSkeleton)
        isLoading.set(true);
    const User user = Session::getLoggedInUser();
    const QString business = user.homeBusinessId();
    if (user.id.trimmed().isEmpty() || business.isEmpty()) {
        if (withSkeleton)
            isLoading.set(false);
        co_return;
    }
    auto request = m_source->assignedOrders(business, user.id.trimmed(), m_person);
    AssignedOrdersSource::Reply reply = co_await fw::guarded(lifeToken(), std::move(request));
    // If Refresh starts a load while a catch-up reload still waits, the catch-up's reply ends here
    // and touches neither the lists, the toast nor isLoading.
    if (!ticket.isCurrent())
        co_return;
    if (reply.failure)
        fw::toastError(*reply.failure);
    else
        setLists(split(std::move(reply.orders)));
    // Cleared after quiet loads too: one may have overtaken a load that showed the skeleton, and
    // that load returned above without clearing it.
    isLoading.set(false);
}

void StaffOrdersListBase::setLists(staff_orders::TabLists lists)
{
    m_lists = std::move(lists);
    updateFilteredOrders();
}

void StaffOrdersListBase::updateFilteredOrders()
{
    filteredOrders.set(staff_orders::searched(m_lists.tab(selectedTab.value()), searchQuery.value()));
}

void StaffOrdersListBase::onTabChanged(int index)
{
    selectedTab.set(index);
    updateFilteredOrders();
}

void StaffOrdersListBase::onSearchChanged(const QString& text)
{
    searchQuery.set(text);
    updateFilteredOrders();
}

void StaffOrdersListBase::takeChangedOrder(const std::any&) {}

QCoro::Task<void> StaffOrdersListBase::navigateToOrderDetail(Order order)
{
    auto opening = m_opener->openDetail(detailRoute(), std::move(order));
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opening));
    if (!reportsStatusChange(result))
        co_return;
    takeChangedOrder(result);
    auto reload = loadOrders(false);
    co_await fw::guarded(lifeToken(), std::move(reload));
}

bool StaffOrdersListBase::hasScreen(const QString& route) const
{
    return m_opener->hasScreen(route);
}

void StaffOrdersListBase::open(const QString& route)
{
    if (!m_opener->hasScreen(route))
        return;
    // The lambda captures nothing and takes its values as parameters, which the coroutine's frame
    // copies. Captures would die with the temporary lambda while the coroutine was still
    // suspended.
    fw::spawn(
        [](std::shared_ptr<StaffOrderOpener> opener, QString to) -> QCoro::Task<void> {
            auto opening = opener->openScreen(to, std::any(fw::ArgMap{}));
            co_await std::move(opening);
        }(m_opener, route),
        QStringLiteral("staff orders open"));
}
