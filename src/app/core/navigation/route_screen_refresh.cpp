/*
 * Reloads a shown screen in place when its menu is chosen again, and carries dashboard refresh
 * events between screens. A reload maps the route to the one whose controller answers for it,
 * looks for a Refreshable among that route's services, and then either spawns or awaits its
 * reload. Menu clicks go through the same path when the route is already current, and open the
 * route otherwise. The event bus numbers each event, so that a listener can drop those emitted
 * before it subscribed.
 */
#include "app/core/navigation/route_screen_refresh.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/refreshable.h"
#include "framework/async.h"
#include "framework/event_bus.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/registry.h"

#include <QtCore/QStringList>

#include <exception>

namespace screenrefresh {

void logRefreshFailure(const QString& route, const QString& error)
{
    qCWarning(lcNavigation).noquote() << QStringLiteral("RouteScreenRefresh:")
                                      << QStringLiteral("refresh failed for ") + route + QStringLiteral(": ") + error;
}

QString describe(const std::exception_ptr& error)
{
    return fw::describeError(error, QStringLiteral("unknown error"));
}

// An event with its place in the order of emits: a listener hears only events emitted after it
// subscribed, even when they are delivered after that.
struct NumberedRefreshEvent {
    uint64_t number;
    DashboardRefreshEvent event;
};

// Starts at 0, and the first event gets 1, so a listener that subscribes before any emit hears
// everything. It is a plain counter without a lock, so emit and listen belong on the same thread.
uint64_t& lastEmitted()
{
    static uint64_t number = 0;
    return number;
}

fw::EventBus<NumberedRefreshEvent>& bus()
{
    // Created at first use and never closed: it lives as long as the process.
    static fw::EventBus<NumberedRefreshEvent> instance;
    return instance;
}

// The screens that are reloaded in place when they are chosen again while shown: the route, and
// the route whose controller is reloaded for it. Any other route, even one whose controller could
// reload, is left as it is. The phone's waste history and HR dashboard reload the large-screen
// waste and HR dashboard controllers, when those are there; their own screens are not reloaded.
QString screenRouteFor(const QString& route)
{
    if (route == Routes::MANAGE_WASTE_MOB)
        return Routes::MANAGE_WASTE_WEB;
    if (route == Routes::HR_DASHBOARD_MOB)
        return Routes::HR_DASHBOARD_WEB;
    // Built at the first call rather than at program start, so it does not depend on the order in
    // which static objects of different source files are initialised.
    static const QStringList routes = {
        Routes::ORDER_WORKFLOW_WEB,
        Routes::ONLINE_ORDER_REQUESTS_S1,
        Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB,
        Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING,
        Routes::BUSINESS_DASHBOARD_WEB,
        Routes::DASHBOARD_ADMIN_MOB,
        Routes::BUSINESS_DASHBOARD,
        Routes::INVENTORY_AND_HISTORY_DESKTOP,
        Routes::MANAGE_INVENTORY,
        Routes::PRODUCTS_LISTING_WEB,
        Routes::MANAGE_PRODUCT,
        Routes::BASIC_SALES_REPORT,
        Routes::BASIC_SALES_REPORT_MOB,
        Routes::ORDERS_HISTORY_MOB,
        Routes::MANAGE_EXPENSE_WEB,
        Routes::MANAGE_EXPENSE_MOB,
        Routes::MANAGE_WASTE_WEB,
        Routes::CREDIT_BOOK_LISTING_DESKTOP,
        Routes::CREDIT_BOOK_HOME_S1,
        Routes::MANAGE_TEAM_DESKTOP,
        Routes::MANAGE_TEAM,
        Routes::MANAGE_CUSTOMERS_DESKTOP,
        Routes::MANAGE_CUSTOMERS,
        Routes::MANAGE_VENDORS_DESKTOP,
        Routes::MANAGE_VENDORS,
        Routes::MANAGE_PROMO_CODE_DESKTOP,
        Routes::Manage_PROMO_CODE_S1,
        Routes::HR_DASHBOARD_WEB,
        Routes::EMPLOYEE_MANAGEMENT_WEB,
        Routes::ATTENDANCE_MANAGEMENT_WEB,
        Routes::LEAVE_MANAGEMENT_WEB,
        Routes::LEAVE_BALANCE_MANAGEMENT_WEB,
        Routes::PAYROLL_MANAGEMENT_WEB,
        Routes::MANAGE_BUSINESS,
    };
    // An empty result means the route is not reloaded in place; refreshIfCurrent turns it into
    // false.
    return routes.contains(route) ? route : QString();
}

} // namespace screenrefresh

std::vector<fw::Service*> RouteScreenRefresh::servicesOfRoute(const QString& route)
{
    const fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator || route.isEmpty())
        return {};
    const std::vector<fw::RouteInfo> stack = navigator->stack();
    // Searched from the top, so the uppermost screen is used when the same route is on the stack
    // twice. Popups are passed over even if they carry the route's name.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (!it->isPopup() && it->name == route)
            return navigator->registry().servicesOwnedBy(it->id);
    return {};
}

// Lists services from the top of the stack down, with the app-wide ones last. If the lower route
// registered A then B, the top route C, and the app D then E, the order is C, B, A, E, D. Popups
// count here, unlike in servicesOfRoute. Without a navigator only the app-wide services are
// listed.
std::vector<fw::Service*> RouteScreenRefresh::servicesTopDown()
{
    std::vector<fw::Service*> out;
    fw::Registry* registry = &fw::Registry::instance();
    if (const fw::Navigator* navigator = fw::Navigator::root()) {
        registry = &navigator->registry();
        const std::vector<fw::RouteInfo> stack = navigator->stack();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            const auto owned = registry->servicesOwnedBy(it->id);
            out.insert(out.end(), owned.rbegin(), owned.rend()); // newest first within a route
        }
    }
    const auto appWide = registry->servicesOwnedBy(0);
    out.insert(out.end(), appWide.rbegin(), appWide.rend());
    return out;
}

// The route is taken by value because the coroutine still needs it after a suspension, when a
// caller's string might be gone.
QCoro::Task<bool> RouteScreenRefresh::refreshIfCurrent(QString route)
{
    const QString screenRoute = screenrefresh::screenRouteFor(route);
    Refreshable* screen = screenRoute.isEmpty() ? nullptr : screenOf<Refreshable>(screenRoute);
    if (!screen)
        co_return false;
    std::exception_ptr failure;
    try {
        // Asked before the reload begins: a QCoro task starts running as soon as it is called, and
        // the screen could be closed by the time control returns.
        const bool awaited = screen->refreshIsAwaited();
        QCoro::Task<void> reload = screen->refreshScreen();
        if (!awaited) {
            // Started, not waited for: a later failure reaches the spawn handler, not this answer.
            fw::spawn(std::move(reload), QStringLiteral("RouteScreenRefresh ") + route);
            // True here means only that the reload was started, while on the awaited path below it
            // means that the reload ended without an exception.
            co_return true;
        }
        co_await std::move(reload);
        co_return true;
    } catch (...) {
        // Reached by a throw from the calls above or from the awaited reload. The answer is then
        // false, the same as for a route with no screen to reload, and only the log tells the two
        // apart.
        failure = std::current_exception();
    }
    screenrefresh::logRefreshFailure(route, screenrefresh::describe(failure));
    co_return false;
}

bool RouteScreenRefresh::isAlreadyOnRoute(const QString& mobileRoute, const QString& chosenRoute, const QString& largeScreenRoute)
{
    const fw::Navigator* navigator = fw::Navigator::root();
    const QString current = navigator ? navigator->currentRoute() : QString();
    // The empty test comes first because a caller may pass an empty route name, which would
    // otherwise match when no route is current.
    return !current.isEmpty() && (current == chosenRoute || current == mobileRoute || current == largeScreenRoute);
}

QCoro::Task<std::any> RouteScreenRefresh::menuToNamed(QString route)
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return std::any{};
    // Opening the route again would put a second copy of the screen on the stack, so a current
    // route is reloaded instead.
    if (navigator->currentRoute() != route) {
        fw::RouteResult opened = navigator->toNamed(route, fw::ArgMap{});
        std::any result = co_await opened;
        co_return result;
    }
    auto refresh = refreshIfCurrent(route);
    // The answer is dropped: when the screen cannot be reloaded or its reload fails, it stays as
    // it is and the menu click still ends with an empty result.
    co_await std::move(refresh);
    co_return std::any{};
}

QString textOf(DashboardRefreshEvent event)
{
    // Also the text for a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new event is left out.
    const char* name = "sales";
    switch (event) {
    case DashboardRefreshEvent::sales:
        name = "sales";
        break;
    case DashboardRefreshEvent::expense:
        name = "expense";
        break;
    case DashboardRefreshEvent::waste:
        name = "waste";
        break;
    case DashboardRefreshEvent::orderWorkflow:
        name = "orderWorkflow";
        break;
    case DashboardRefreshEvent::orderWorkflowBadgeSync:
        name = "orderWorkflowBadgeSync";
        break;
    }
    return QStringLiteral("DashboardRefreshEvent.") + QLatin1StringView(name);
}

void DashboardRefreshBus::emit(DashboardRefreshEvent event)
{
    qCDebug(lcNavigation).noquote() << "dashboard refresh:" << textOf(event);
    // The number is raised before the event is posted, so anyone subscribing from here on, even
    // during delivery, already counts this event as past.
    screenrefresh::bus().post({++screenrefresh::lastEmitted(), event});
}

// Wraps the listener in a filter on the event number. If three events were emitted before the
// call, the limit is 3: event 3 is dropped even if it is delivered later, and event 4 is passed
// on. The limit is captured by value, so it stays fixed for this listener while the shared counter
// moves on.
fw::Subscription DashboardRefreshBus::listen(std::function<void(DashboardRefreshEvent)> listener)
{
    const uint64_t subscribedAfter = screenrefresh::lastEmitted();
    return screenrefresh::bus().listen(
        [subscribedAfter, listener = std::move(listener)](const screenrefresh::NumberedRefreshEvent& numbered) {
            if (numbered.number > subscribedAfter)
                listener(numbered.event);
        });
}
