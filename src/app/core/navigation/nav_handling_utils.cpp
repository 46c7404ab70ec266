/*
 * Opens screens by route pair, with openPage as the common path: it picks the route of the build,
 * asks the business-day gate where needed, refreshes a screen that is already shown, and otherwise
 * opens the route and waits for its result. goTo looks a plain destination up in the kDestinations
 * table and goes through goToPage, which turns the day check on. The point of sale and the order
 * board ask the gate themselves and then call openPage with the check off. Sidebar, dashboard,
 * gate and order parts are looked up in the registry when needed, and a part that is not there is
 * passed over.
 */
#include "app/core/navigation/nav_handling_utils.h"

#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/constants/routes.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/status_utils.h"
#include "app/models/order.h"
#include "data/remote/remote_env.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/registry.h"

#include <algorithm>
#include <exception>
#include <iterator>

namespace navhelp {

// Looks the part up on each call instead of caching it, so a part registered or removed later is
// noticed. The shared pointer keeps the part alive while a caller uses it, even across a co_await.
// Callers must test it for null.
template <typename Part>
std::shared_ptr<Part> navigationPart()
{
    return fw::Registry::instance().find<Part>();
}

void syncMenuHighlight()
{
    if (const auto sidebar = navigationPart<SidebarMenus>())
        sidebar->syncMenuHighlightWithRoute();
}

// Allow, or refuse after the business-day gate has shown its message and opened the start-of-day
// (or end-of-day) screen. Without a gate everything is allowed; while the gate does not know the
// day's state yet it refreshes in the background and allows.
QCoro::Task<bool> businessDayAllows()
{
    const auto gate = navigationPart<remote::BusinessDayGate>(); // held while the gate decides
    if (!gate)
        co_return true;
    // The gate answers whether it blocked, the opposite of what callers ask here, so the answer is
    // inverted on return.
    const bool blocked = co_await gate->blockIfDayClosed(true, true);
    co_return !blocked;
}

// Gives an empty string when there is no root navigator, so callers can compare routes without a
// null test of their own.
QString currentRoute()
{
    const fw::Navigator* navigator = fw::Navigator::root();
    return navigator ? navigator->currentRoute() : QString();
}

// One row of the destination table. The routes are references, so a row copies no string and the
// Routes constants must outlive the table.
struct DestinationRoutes {
    NavHandlingUtils::Destination destination;
    const QString& mobile;
    const QString& largeScreen;
};

using D = NavHandlingUtils::Destination;

// Each Destination value needs a row here, because routesOf has no fallback route. A destination
// with the same screen on both layouts repeats its route in both columns. Row order does not
// matter, since the lookup compares the destination and not the position.
const DestinationRoutes kDestinations[] = {
    {D::LoginOptions, Routes::LOGIN_OPTIONS_MOB, Routes::LOGNIN_STEP0_OPTIONS_WEB},
    {D::SignupUserDetails, Routes::SIGNUP_USER_DETAILS_MOB, Routes::SIGNUP_USER_DETAILS_MOB},
    {D::HoldOrders, Routes::MANAGE_ON_HOLD_ORDERS, Routes::MANAGE_ON_HOLD_ORDERS_WEB},
    {D::OrdersHistory, Routes::ORDERS_HISTORY_MOB, Routes::BASIC_SALES_REPORT},
    {D::ManageProducts, Routes::MANAGE_PRODUCT, Routes::PRODUCTS_LISTING_WEB},
    {D::ManageRawItems, Routes::MANAGE_RAW_ITEMS, Routes::RAW_ITEMS_LISTING_WEB},
    {D::ManageInventory, Routes::MANAGE_INVENTORY, Routes::INVENTORY_AND_HISTORY_DESKTOP},
    {D::AddNewInventory, Routes::CREATE_UPDATE_INVENTORY_TABLE, Routes::ADD_NEW_INVENTORY_ADD_SUPPLIER_DESKTOP},
    {D::ManageWaste, Routes::MANAGE_WASTE_MOB, Routes::MANAGE_WASTE_WEB},
    {D::ManageExpense, Routes::MANAGE_EXPENSE_MOB, Routes::MANAGE_EXPENSE_WEB},
    {D::CreditBookListing, Routes::CREDIT_BOOK_HOME_S1, Routes::CREDIT_BOOK_LISTING_DESKTOP},
    {D::ManageCustomers, Routes::MANAGE_CUSTOMERS, Routes::MANAGE_CUSTOMERS_DESKTOP},
    {D::CustomerLoyaltyPoints, Routes::CUSTOMER_LOYALTY_POINTS_WEB, Routes::CUSTOMER_LOYALTY_POINTS_WEB},
    {D::VendorManagement, Routes::MANAGE_VENDORS, Routes::MANAGE_VENDORS_DESKTOP},
    {D::SupplierDemands, Routes::SUPPLIER_DEMANDS_WEB, Routes::SUPPLIER_DEMANDS_WEB},
    {D::CreateSupplierDemand, Routes::SUPPLIER_DEMAND_CREATE_WEB, Routes::SUPPLIER_DEMAND_CREATE_WEB},
    {D::ManageTables, Routes::MANAGE_TABLES_MOB, Routes::MANAGE_TABLES_WEB},
    {D::ManagePromoCodes, Routes::Manage_PROMO_CODE_S1, Routes::MANAGE_PROMO_CODE_DESKTOP},
    {D::CustomerReach, Routes::CUSTOMER_REACH, Routes::CUSTOMER_REACH_WEB},
    {D::WhatsAppMarketing, Routes::WHATSAPP_MARKETING, Routes::WHATSAPP_MARKETING_WEB},
    {D::ManageDocuments, Routes::MANAGE_DOCUMENTS_WEB, Routes::MANAGE_DOCUMENTS_WEB},
    {D::TeamManagement, Routes::MANAGE_TEAM, Routes::MANAGE_TEAM_DESKTOP},
    {D::MenusPermission, Routes::FEATURE_TASKS_PERMISSION_ASSIGNMENT_MOB, Routes::FEATURE_TASKS_PERMISSION_ASSIGNMENT},
    {D::ActivityAllocations, Routes::BUSINESS_DASHBOARD_MENU_ALLOCATIONS_MAIN, Routes::BUSINESS_DASHBOARD_MENU_ALLOCATIONS_MAIN},
    {D::OrderNotificationManagement, Routes::BUSINESS_DASHBOARD_ORDER_NOTIFICATION_MANAGEMENT,
     Routes::BUSINESS_DASHBOARD_ORDER_NOTIFICATION_MANAGEMENT},
    {D::BasicReporting, Routes::REPORTING_MAIN_MOB, Routes::REPORTING_MAIN_WEB},
    {D::RiderReport, Routes::RIDER_REPORTS_MOB, Routes::RIDER_REPORTS_WEB},
    {D::PackagingReport, Routes::PACKAGING_REPORTS_MOB, Routes::PACKAGING_REPORTS_WEB},
    {D::PreparingReport, Routes::PREPARING_REPORTS_MOB, Routes::PREPARING_REPORTS_WEB},
    {D::OrderTakerSalesReport, Routes::ORDER_TAKER_SALES_HISTORY_MOB, Routes::ORDER_TAKER_REPORTS_WEB},
    {D::CashierSalesHistory, Routes::CASHIER_SALES_HISTORY_MOB, Routes::CASHIER_SALES_HISTORY_MOB},
    {D::HrDashboard, Routes::HR_DASHBOARD_MOB, Routes::HR_DASHBOARD_WEB},
    // The phone has no management screens of its own: every HR entry opens its HR dashboard.
    {D::HrEmployeeManagement, Routes::HR_DASHBOARD_MOB, Routes::EMPLOYEE_MANAGEMENT_WEB},
    {D::HrAttendanceManagement, Routes::HR_DASHBOARD_MOB, Routes::ATTENDANCE_MANAGEMENT_WEB},
    {D::HrLeaveManagement, Routes::HR_DASHBOARD_MOB, Routes::LEAVE_MANAGEMENT_WEB},
    {D::HrLeaveBalanceManagement, Routes::HR_DASHBOARD_MOB, Routes::LEAVE_BALANCE_MANAGEMENT_WEB},
    {D::HrPayrollManagement, Routes::HR_DASHBOARD_MOB, Routes::PAYROLL_MANAGEMENT_WEB},
    {D::ManageBusiness, Routes::MANAGE_BUSINESS, Routes::MANAGE_BUSINESS},
    {D::ChangeProfile, Routes::CHANGE_USER_PROFILE, Routes::CHANGE_USER_PROFILE},
};

// Linear search for the row of a destination. The reference returned points into the static table,
// so it stays valid after the call.
const DestinationRoutes& routesOf(NavHandlingUtils::Destination destination)
{
    const auto row = std::find_if(std::begin(kDestinations), std::end(kDestinations),
                                  [&](const DestinationRoutes& r) { return r.destination == destination; });
    // A value added to the enum without a row in kDestinations stops here in a debug build.
    Q_ASSERT(row != std::end(kDestinations));
    return *row;
}

// Texts whose presence (in the lower-case route) marks a screen that needs an open business day.
const QStringList& dayBoundTexts()
{
    // Entries must be in lower case, because the route is lowered before the search and these
    // texts are not. The slashes in "/pos/" count: a route that merely ends in "/pos" does not
    // match it.
    static const QStringList texts = {
        "/pos/",          "point-of-sale",      "order-workflow",   "order_workflow",   "online-order", "manage-expense",
        "credit-book",    "manage-waste",       "manage-inventory", "cashier-sales",    "order-taker",  "refund",
        "manage-on-hold", "basic-sales-report", "preparing-report", "packaging-report", "rider-report"};
    return texts;
}

const QStringList& customerEndMobileRoutes()
{
    // Built once, on the first call, and shared by the two customer-route tests in this file.
    static const QStringList routes = {Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB,
                                       Routes::MORVESSA_SFR_FAVOURITES_MOB,
                                       Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB,
                                       Routes::MORVESSA_SFR_RESTAURANTS_PRODUCT_DETAIL_MOB,
                                       Routes::MORVESSA_SFR_RESTAURANTS_CHECKOUT_MOB,
                                       Routes::MORVESSA_SFR_RESTAURANTS_ADD_UPDATE_DELIVERY_INSTRUCTIONS_MOB,
                                       Routes::MORVESSA_SFR_RESTAURANTS_APPLY_VOUCHER_MOB,
                                       Routes::VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB,
                                       Routes::CUSTOMER_ACCOUNT_MOB,
                                       Routes::CUSTOMER_SETTINGS_MOB};
    return routes;
}

// A customer-facing mobile route is current; never on the large-screen builds.
bool isCustomerEndMobileRoute()
{
    return !AppPlateform::isWebOrDesktopPlateform && customerEndMobileRoutes().contains(currentRoute());
}

} // namespace navhelp

// The platform flag alone decides, so the size of the window or the view that asks has no
// influence on the layout.
QString NavHandlingUtils::routeFor(const QString& mobileRoute, const QString& largeScreenRoute)
{
    return AppPlateform::isWebOrDesktopPlateform ? largeScreenRoute : mobileRoute;
}

// Tests the exempt routes first and by exact match, then searches the lowered route for any
// day-bound text. For example "/Pos/Cart" becomes "/pos/cart", contains "/pos/" and needs an open
// day, while "/settings" contains none of the texts and does not.
bool NavHandlingUtils::routeRequiresActiveDay(const QString& route)
{
    // The business-day screens must stay reachable while the day is closed, as they are where it
    // gets started. Testing them before the text search keeps them open even if a text added later
    // happens to occur in their names.
    const QStringList exempt = {Routes::START_OF_DAY_WEB, Routes::START_OF_DAY_MOB,        Routes::END_OF_DAY_WEB,
                                Routes::END_OF_DAY_MOB,   Routes::MANAGE_BUSINESS_DAY_WEB, Routes::MANAGE_BUSINESS_DAY_MOB};
    if (exempt.contains(route))
        return false;
    const QString lower = route.toLower();
    return std::any_of(navhelp::dayBoundTexts().begin(), navhelp::dayBoundTexts().end(),
                       [&](const QString& t) { return lower.contains(t); });
}

// Unlike isCustomerEndMobileRoute, this does not look at the platform, and it also accepts the
// large-screen item listing.
bool NavHandlingUtils::isCurrentRouteCustomerEnd()
{
    const QString current = navhelp::currentRoute();
    return navhelp::customerEndMobileRoutes().contains(current) || current == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB;
}

// A plain function, not a coroutine: it returns the task of openPage itself, with the day check
// switched on.
QCoro::Task<std::any> NavHandlingUtils::goToPage(QString mobileRoute, bool offAll, QString largeScreenRoute, std::any arguments,
                                                 bool offCurrent, QWidget* viewportContext)
{
    Q_UNUSED(viewportContext); // the layout does not depend on the view asking
    return openPage(std::move(mobileRoute), offAll, std::move(largeScreenRoute), std::move(arguments), offCurrent, true);
}

// The strings and arguments are taken by value because the coroutine can be suspended for as long
// as the opened screen lives, when references to a caller's variables could be gone. With checkDay
// false the caller must have asked the gate already; this spares the user a second check for the
// same step.
QCoro::Task<std::any> NavHandlingUtils::openPage(QString mobileRoute, bool offAll, QString largeScreenRoute, std::any arguments,
                                                 bool offCurrent, bool checkDay)
{
    const QString route = routeFor(mobileRoute, largeScreenRoute);
    // The check is made on the route of this build, not on both routes of the pair. A refusal ends
    // with an empty value, and the navigator has not been touched.
    if (checkDay && routeRequiresActiveDay(route)) {
        const bool allowed = co_await navhelp::businessDayAllows();
        if (!allowed)
            co_return std::any{};
    }
    // Fetched after the gate has answered, so that no navigator pointer is carried across that
    // wait.
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator) {
        qCWarning(lcNavigation) << "NavHandlingUtils: no navigator to open" << route;
        co_return std::any{};
    }
    // Both layouts' routes are passed, as either may be the one on display. For the same reason
    // the refresh goes to the navigator's current route and not to the chosen one. On this path
    // the arguments, offAll and offCurrent have no effect.
    if (RouteScreenRefresh::isAlreadyOnRoute(mobileRoute, route, largeScreenRoute)) {
        auto refresh = RouteScreenRefresh::refreshIfCurrent(navigator->currentRoute());
        co_await std::move(refresh);
        navhelp::syncMenuHighlight();
        co_return std::any{};
    }
    fw::RouteResult opened;
    // offCurrent is tested first, so it wins when both flags are set.
    if (offCurrent)
        opened = navigator->offNamed(route, std::move(arguments));
    else if (offAll)
        opened = navigator->offAllNamed(route, std::move(arguments));
    else
        opened = navigator->toNamed(route, std::move(arguments));
    // This wait lasts until the opened route is closed or removed. The highlight is synced
    // afterwards because another route is current by then.
    std::any result = co_await opened;
    navhelp::syncMenuHighlight();
    co_return result;
}

// Passes offAll as false, so a table destination never clears the stack: it is pushed on top or,
// with offCurrent, replaces the current route.
QCoro::Task<std::any> NavHandlingUtils::goTo(Destination destination, std::any arguments, bool offCurrent,
                                             QWidget* viewportContext)
{
    const navhelp::DestinationRoutes& routes = navhelp::routesOf(destination);
    return goToPage(routes.mobile, false, routes.largeScreen, std::move(arguments), offCurrent, viewportContext);
}

QCoro::Task<std::any> NavHandlingUtils::gToBusinessDashboard(bool offAll, bool offCurrent, QWidget* viewportContext)
{
    // Stale controllers must go before the route opens, otherwise the new dashboard could pick
    // them up with their old state.
    if (offAll) {
        if (const auto dashboard = navhelp::navigationPart<DashboardControllers>())
            dashboard->deleteStaleDashboardControllers();
    }
    const bool largeScreen = AppPlateform::isWebOrDesktopPlateform;
    // The sidebar that began resolving is the one that finishes, even if another registers meanwhile.
    std::shared_ptr<SidebarMenus> sidebar;
    if (largeScreen)
        sidebar = navhelp::navigationPart<SidebarMenus>();
    // True only if a sidebar was found and it accepted the start of a resolve, so the later uses
    // of sidebar under this flag need no null test. On a mobile layout sidebar stays null and the
    // menu steps are skipped.
    const bool resolvingMenus = sidebar && sidebar->beginSidebarMenusResolve();
    const QString target = routeFor(Routes::DASHBOARD_ADMIN_MOB, Routes::BUSINESS_DASHBOARD_WEB);
    // A plain request for the dashboard that is already shown becomes a refresh, followed by the
    // menu resolve if one was begun. With offAll or offCurrent set, the request goes through
    // goToPage instead.
    if (!offAll && !offCurrent && navhelp::currentRoute() == target) {
        auto refresh = RouteScreenRefresh::refreshIfCurrent(target);
        co_await std::move(refresh);
        if (resolvingMenus)
            co_await sidebar->ensureSidebarMenusResolved();
        co_return std::any{};
    }
    const QString mobile = Routes::DASHBOARD_ADMIN_MOB;
    const QString web = Routes::BUSINESS_DASHBOARD_WEB;
    std::any noArguments;
    // The task opens the route at once and completes only when the dashboard is closed again; the
    // menus of the shell around it are resolved while it is shown, not after it has gone.
    auto opening = goToPage(mobile, offAll, web, noArguments, offCurrent, viewportContext);
    if (resolvingMenus) {
        // A failed menu resolve must not end this operation, since the dashboard is already being
        // opened. The error is logged, the sidebar gets its fallback menus, and the wait for the
        // dashboard's result goes on below.
        try {
            co_await sidebar->ensureSidebarMenusResolved();
        } catch (const std::exception& e) {
            qCDebug(lcNavigation).noquote() << QStringLiteral("[MORVESSA_TRACE] gToBusinessDashboard sidebar resolve failed: ")
                    + QString::fromUtf8(e.what()) + QLatin1Char('\n');
            sidebar->releaseSidebarMenusFallback();
        }
    }
    std::any result = co_await std::move(opening);
    co_return result;
}

// Uses the same restaurant listing route that customerEndMobileRoutes begins with, so on a mobile
// build the settings opened from it lead to the customer's account page.
QCoro::Task<std::any> NavHandlingUtils::goToCustomerDashboard(bool offAll, QWidget* viewportContext)
{
    return goToPage(Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB, offAll, Routes::CUSTOMER_DASHBOARD_DESKTOP, {}, false,
                    viewportContext);
}

// Opens the same route pair as Destination::LoginOptions, but with offAll set, so no earlier
// screen is left to go back to.
QCoro::Task<std::any> NavHandlingUtils::goToLoginScreen(QWidget* viewportContext)
{
    return goToPage(Routes::LOGIN_OPTIONS_MOB, true, Routes::LOGNIN_STEP0_OPTIONS_WEB, {}, false, viewportContext);
}

QCoro::Task<std::any> NavHandlingUtils::goToSignupSuccessScreen(QWidget* viewportContext)
{
    return goToPage(Routes::SIGNUP_SUCCESS_MOB, true, Routes::SIGNUP_SUCCESS_WEB, {}, false, viewportContext);
}

void NavHandlingUtils::goToSignupOptionsScreen()
{
    // The same toast, title and all, as the sign-up screens' own refusal.
    fw::toastInfo(QStringLiteral("Signup is currently disabled"), QStringLiteral("Info"));
}

QCoro::Task<std::any> NavHandlingUtils::goToMyOrders(bool offAll, QWidget* viewportContext)
{
    return goToPage(Routes::MY_ORDERS, offAll, Routes::MY_ORDERS_WEB, {}, false, viewportContext);
}

// Leaves offCurrent at its default of false, so the list is either pushed on top or, with offAll,
// becomes the only route.
QCoro::Task<std::any> NavHandlingUtils::goToMyOrdersWith(std::any arguments, bool offAll)
{
    return goToPage(Routes::MY_ORDERS, offAll, Routes::MY_ORDERS_WEB, std::move(arguments));
}

// One route serves both layouts, and offAll is fixed to true, so the bookings list replaces the
// whole stack.
QCoro::Task<std::any> NavHandlingUtils::goToMyBookings(std::any arguments, QWidget* viewportContext)
{
    return goToPage(Routes::MY_BOOKINGS_LIST_MOB, true, Routes::MY_BOOKINGS_LIST_MOB, std::move(arguments), false,
                    viewportContext);
}

// The parameter order differs from goToPage: offCurrent comes last here but goes before
// viewportContext in the call.
QCoro::Task<std::any> NavHandlingUtils::goToReservations(bool offAll, QWidget* viewportContext, bool offCurrent)
{
    return goToPage(Routes::BUSINESS_RESERVABLE_PRODUCTS_LIST_MOB, offAll, Routes::BUSINESS_RESERVABLE_PRODUCTS_LIST_WEB, {},
                    offCurrent, viewportContext);
}

QCoro::Task<std::any> NavHandlingUtils::goToSettingsScreen(QWidget* viewportContext)
{
    // On a mobile build the current route decides: from the customer cart this gives the account
    // page, from a screen outside the customer list the general settings. On a large screen the
    // test is false and both routes are the general settings.
    const QString mobile = navhelp::isCustomerEndMobileRoute() ? Routes::CUSTOMER_ACCOUNT_MOB : Routes::SETTING_SCREEN_OPTIONS;
    return goToPage(mobile, false, Routes::SETTING_SCREEN_OPTIONS, {}, false, viewportContext);
}

QCoro::Task<std::any> NavHandlingUtils::goToPointOfSale(std::any arguments, bool offCurrent, QWidget* viewportContext)
{
    Q_UNUSED(viewportContext);
    // The gate is asked before anything else because the next step empties the order in progress.
    // When the day is closed, that order is left as it was.
    const bool dayAllows = co_await navhelp::businessDayAllows();
    if (!dayAllows)
        co_return std::any{};
    if (const auto order = navhelp::navigationPart<PointOfSaleOrder>())
        order->clearOrderInProgress();
    // A missing flag counts as false, so a call without arguments is an ordinary opening and not a
    // resume.
    const bool resuming = fw::argValue<bool>(arguments, QStringLiteral("isResumeOrderData")).value_or(false);
    const QString mobile = Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING;
    const QString web = Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB;
    const QString target = routeFor(mobile, web);
    const bool shown = navhelp::currentRoute() == target;
    if (resuming && shown) {
        // The pointer form of any_cast gives null instead of throwing when the arguments are empty
        // or hold another type, and the condition below tests for that.
        const auto* map = std::any_cast<fw::ArgMap>(&arguments);
        PointOfSaleScreen* screen = RouteScreenRefresh::screenOf<PointOfSaleScreen>(target);
        if (screen && map && map->count(QStringLiteral("order"))) {
            QString failure;
            try {
                // The arguments are copied here, not moved, because they are needed again further
                // down if the reload fails.
                QCoro::Task<void> reload = screen->reloadOrderData(arguments);
                co_await std::move(reload);
                // The order is now in the screen that is already shown, so no route is opened and
                // there is no result to hand back.
                co_return std::any{};
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
            }
            qCWarning(lcNavigation).noquote()
                << QStringLiteral("Error reloading order") << QStringLiteral("will navigate: ") + failure;
        }
    }
    // A point of sale opened again gets a controller of its own route, so no earlier order
    // state is carried into it. The business day was checked above.
    if (resuming) {
        // A resumed order passes offAll as true and offCurrent as false, whatever the caller asked
        // for. The last false switches off the day check, which was made at the top.
        auto opening = openPage(mobile, true, web, std::move(arguments), false, false);
        std::any result = co_await std::move(opening);
        co_return result;
    }
    if (!shown) {
        auto opening = openPage(mobile, false, web, std::move(arguments), offCurrent, false);
        std::any result = co_await std::move(opening);
        co_return result;
    }
    // Reached when the point of sale is already shown and nothing is to be resumed: the screen is
    // refreshed in place, and the arguments are not handed to it.
    auto refresh = RouteScreenRefresh::refreshIfCurrent(target);
    co_await std::move(refresh);
    co_return std::any{};
}

QCoro::Task<std::any> NavHandlingUtils::goToPointOfSaleForModification(Order order)
{
    // A copy is kept because the original is moved into the loader. When no loader is registered,
    // this copy is what gets opened.
    Order loaded = order;
    if (const auto loader = navhelp::navigationPart<OrderDetailLoader>()) {
        auto loading = loader->ensureFullAny(std::move(order), true);
        loaded = co_await std::move(loading);
    }
    // Refused only when both lists are empty: an order with no products but one deal still goes
    // through.
    if (loaded.cart.productsList.empty() && loaded.cart.dealsList.empty()) {
        fw::toastError(QStringLiteral("Could not load order lines for modification. Please try again."));
        co_return std::any{};
    }
    fw::ArgMap arguments;
    arguments[QStringLiteral("isOrderForModification")] = true;
    // The screen gets a clone, so that editing there works on an order separate from this one; if
    // clone() yields nothing, the loaded order itself is put in.
    arguments[QStringLiteral("order")] = loaded.clone().value_or(loaded);
    arguments[QStringLiteral("previousReceiverInfo")] = loaded.receiverInfo;
    // This flag sends goToPointOfSale down its resume path, where a point of sale already on
    // display reloads the "order" entry in place.
    arguments[QStringLiteral("isResumeOrderData")] = true;
    arguments[QStringLiteral("allowOnlyAdditionsInModification")] =
        OrderStatusRules::isOrderStateAfterAcceptedButBeforeDelivered(loaded.currentState);
    auto opening = goToPointOfSale(std::move(arguments), true);
    std::any result = co_await std::move(opening);
    co_return result;
}

QCoro::Task<std::any> NavHandlingUtils::goToOrderWorkFlowListing(std::any arguments, bool offAll, bool offCurrent,
                                                                 QWidget* viewportContext)
{
    Q_UNUSED(viewportContext);
    // The gate is asked whatever the route's name is, so the board does not depend on the
    // day-bound texts. openPage is then called with its own check off.
    const bool dayAllows = co_await navhelp::businessDayAllows();
    if (!dayAllows)
        co_return std::any{};
    // Opened from another screen, the board's route gets fresh controllers of its own; shown
    // already, it is refreshed in place by the core step.
    const QString mobile = Routes::ONLINE_ORDER_REQUESTS_S1;
    const QString web = Routes::ORDER_WORKFLOW_WEB;
    auto opening = openPage(mobile, offAll, web, std::move(arguments), offCurrent, false);
    std::any result = co_await std::move(opening);
    co_return result;
}

QCoro::Task<std::any> NavHandlingUtils::goToBusinessDayScreen(QString mobileRoute, QString largeScreenRoute, bool offCurrent)
{
    std::any noArguments;
    // The day check is left on, but the routes passed by the three callers below are all exempt in
    // routeRequiresActiveDay, so the gate does not block them.
    auto opening = openPage(mobileRoute, false, largeScreenRoute, noArguments, offCurrent, true);
    std::any result = co_await std::move(opening);
    // The gate then reflects what the user did on that screen.
    if (const auto gate = navhelp::navigationPart<remote::BusinessDayGate>())
        co_await gate->refreshActiveDay(true, true);
    // The result is handed back after the gate's reload has finished, so a caller that waited for
    // it can go on with the updated day state.
    co_return result;
}

QCoro::Task<std::any> NavHandlingUtils::goToStartOfBusinessDay(bool offCurrent, QWidget* viewportContext)
{
    Q_UNUSED(viewportContext);
    return goToBusinessDayScreen(Routes::START_OF_DAY_MOB, Routes::START_OF_DAY_WEB, offCurrent);
}

QCoro::Task<std::any> NavHandlingUtils::goToEndOfBusinessDay(bool offCurrent, QWidget* viewportContext)
{
    Q_UNUSED(viewportContext);
    return goToBusinessDayScreen(Routes::END_OF_DAY_MOB, Routes::END_OF_DAY_WEB, offCurrent);
}

// Offers no offCurrent choice, so the management screen is pushed on top of the current one.
QCoro::Task<std::any> NavHandlingUtils::goToManageBusinessDay(QWidget* viewportContext)
{
    Q_UNUSED(viewportContext);
    return goToBusinessDayScreen(Routes::MANAGE_BUSINESS_DAY_MOB, Routes::MANAGE_BUSINESS_DAY_WEB, false);
}
