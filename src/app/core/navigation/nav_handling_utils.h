// NavHandlingUtils: the one place through which screens open other screens by name. Each
// destination has a mobile route and a large-screen route; the desktop build opens the
// large-screen ones. A destination that is already shown is refreshed in place, never pushed a
// second time. Screens that need an open business day are not opened while the day is closed.
//
// Every operation completes with the opened route's result, that is when that route is closed
// or removed (an empty value when nothing was opened). Callers that only want the screen opened
// start the operation and do not wait for it (fw::spawn): the route change itself happens before
// the operation first waits.
#pragma once

#include "app/core/constants/routes.h"

#include <QtCore/QString>

#include <any>
#include <utility>

#include <qcoro/qcorotask.h>

class QWidget;
struct Order;

// What the navigation helpers reach in the dashboard, sidebar and point-of-sale parts, which
// register themselves in the service registry (fw::Registry) when they exist. A part that is not
// registered is not there, and its step is skipped.

// The business dashboard's controllers.
class DashboardControllers {
public:
    virtual ~DashboardControllers() = default;
    // Discards every registered dashboard controller, so the dashboard opens with fresh state.
    virtual void deleteStaleDashboardControllers() = 0;
};

// The large-screen sidebar.
class SidebarMenus {
public:
    virtual ~SidebarMenus() = default;
    // Brings the sidebar's selection in step with the current route.
    virtual void syncMenuHighlightWithRoute() = 0;
    // Marks the menus as being resolved; false when no sidebar controller is there.
    virtual bool beginSidebarMenusResolve() = 0;
    // Resolves the menus through the dashboard controller that owns them; may throw.
    virtual QCoro::Task<void> ensureSidebarMenusResolved() = 0;
    // Gives the sidebar its fallback menus after a failed resolution.
    virtual void releaseSidebarMenusFallback() = 0;
};

// The point of sale's order in progress.
class PointOfSaleOrder {
public:
    virtual ~PointOfSaleOrder() = default;
    // Empties the order being built at the point of sale.
    virtual void clearOrderInProgress() = 0;
};

// The open point-of-sale screen's controller (found on its route, see RouteScreenRefresh):
// loads a held or changed order into the screen that is already shown.
class PointOfSaleScreen {
public:
    virtual ~PointOfSaleScreen() = default;
    // `arguments` is the fw::ArgMap the point of sale was asked to open with (it holds "order").
    virtual QCoro::Task<void> reloadOrderData(std::any arguments) = 0;
};

// The order detail part: makes sure an order's lines are loaded before it is changed.
class OrderDetailLoader {
public:
    virtual ~OrderDetailLoader() = default;
    // The order itself when its lines are complete, else reloaded from the back end (under the
    // loader when asked); when still incomplete it reports the failure and returns what it has.
    virtual QCoro::Task<Order> ensureFullAny(Order order, bool showLoading) = 0;
};

class NavHandlingUtils {
public:
    // The business dashboard's two routes, which callers compare the current route with.
    static inline const QString& kBusinessDashboardMobile = Routes::DASHBOARD_ADMIN_MOB;
    static inline const QString& kBusinessDashboardWeb = Routes::BUSINESS_DASHBOARD_WEB;

    // Destinations without special steps: each opens its route of the build (or refreshes it).
    enum class Destination {
        LoginOptions,
        SignupUserDetails,
        HoldOrders,
        OrdersHistory,
        ManageProducts,
        ManageRawItems,
        ManageInventory,
        AddNewInventory,
        ManageWaste,
        ManageExpense,
        CreditBookListing,
        ManageCustomers,
        CustomerLoyaltyPoints,
        VendorManagement,
        SupplierDemands,
        CreateSupplierDemand,
        ManageTables,
        ManagePromoCodes,
        CustomerReach,
        WhatsAppMarketing,
        ManageDocuments,
        TeamManagement,
        MenusPermission,
        ActivityAllocations,
        OrderNotificationManagement,
        BasicReporting,
        RiderReport,
        PackagingReport,
        PreparingReport,
        OrderTakerSalesReport,
        CashierSalesHistory,
        HrDashboard,
        HrEmployeeManagement,
        HrAttendanceManagement,
        HrLeaveManagement,
        HrLeaveBalanceManagement,
        HrPayrollManagement,
        ManageBusiness,
        ChangeProfile,
    };
    // Opens a destination without special steps, handing it `arguments`; with offCurrent the
    // current route is replaced.
    static QCoro::Task<std::any> goTo(Destination destination, std::any arguments = {}, bool offCurrent = false,
                                      QWidget* viewportContext = nullptr);

    // The destinations by name; those that take arguments hand them to the opened screen.
    static QCoro::Task<std::any> goToLoginOptionsScreen(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::LoginOptions, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToSignupUserDetails(std::any arguments = {}, bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::SignupUserDetails, std::move(arguments), offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToHoldOrders(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::HoldOrders, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToOrdersHistory(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::OrdersHistory, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToManageProducts(std::any arguments = {}, bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::ManageProducts, std::move(arguments), offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToManageRawItems(std::any arguments = {}, bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::ManageRawItems, std::move(arguments), offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToManageInventory(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::ManageInventory, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToAddNewInventory(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::AddNewInventory, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToManageWaste(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::ManageWaste, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToManageExpense(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::ManageExpense, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToCreditBookListing(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::CreditBookListing, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToManageCustomers(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::ManageCustomers, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToCustomerLoyaltyPoints(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::CustomerLoyaltyPoints, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToVendorManagement(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::VendorManagement, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToSupplierDemands(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::SupplierDemands, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToCreateSupplierDemand(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::CreateSupplierDemand, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToManageTables(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::ManageTables, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToManagePromoCodes(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::ManagePromoCodes, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToCustomerReach(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::CustomerReach, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToWhatsAppMarketing(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::WhatsAppMarketing, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToManageDocuments(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::ManageDocuments, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToTeamManagement(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::TeamManagement, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToMenusPermission(std::any arguments = {}, bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::MenusPermission, std::move(arguments), offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToActivityAllocations(std::any arguments = {}, bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::ActivityAllocations, std::move(arguments), offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToOrderNotifIcationManagement(std::any arguments = {}, bool offCurrent = false,
                                                                 QWidget* ctx = nullptr)
    {
        return goTo(Destination::OrderNotificationManagement, std::move(arguments), offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToBasicReporting(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::BasicReporting, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToRiderReport(std::any arguments = {}, bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::RiderReport, std::move(arguments), offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToPackagingReport(std::any arguments = {}, bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::PackagingReport, std::move(arguments), offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToPreparingReport(std::any arguments = {}, bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::PreparingReport, std::move(arguments), offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToOrderTakerSalesReport(std::any arguments = {}, bool offCurrent = false,
                                                           QWidget* ctx = nullptr)
    {
        return goTo(Destination::OrderTakerSalesReport, std::move(arguments), offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToCashierSalesHistory(std::any arguments = {}, bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::CashierSalesHistory, std::move(arguments), offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToHrDashboard(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::HrDashboard, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToHrEmployeeManagement(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::HrEmployeeManagement, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToHrAttendanceManagement(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::HrAttendanceManagement, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToHrLeaveManagement(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::HrLeaveManagement, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToHrLeaveBalanceManagement(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::HrLeaveBalanceManagement, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToHrPayrollManagement(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::HrPayrollManagement, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToManageBusiness(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::ManageBusiness, {}, offCurrent, ctx);
    }
    static QCoro::Task<std::any> goToChangeProfile(bool offCurrent = false, QWidget* ctx = nullptr)
    {
        return goTo(Destination::ChangeProfile, {}, offCurrent, ctx);
    }

    // ---- destinations with their own steps ----

    // The business dashboard; with offAll the dashboard controllers are discarded first.
    static QCoro::Task<std::any> gToBusinessDashboard(bool offAll = false, bool offCurrent = false,
                                                      QWidget* viewportContext = nullptr);
    // The customer home (the restaurant list).
    static QCoro::Task<std::any> goToCustomerDashboard(bool offAll = false, QWidget* viewportContext = nullptr);
    // The sign-in screen, always as the only route.
    static QCoro::Task<std::any> goToLoginScreen(QWidget* viewportContext = nullptr);
    // The end of the sign-up, always as the only route.
    static QCoro::Task<std::any> goToSignupSuccessScreen(QWidget* viewportContext = nullptr);
    // Sign-up is closed: tells the user so and opens nothing.
    static void goToSignupOptionsScreen();
    // The customer's own orders and bookings.
    static QCoro::Task<std::any> goToMyOrders(bool offAll = false, QWidget* viewportContext = nullptr);
    // The same with the list's arguments (the phone's list reads "backToDashboard" and
    // "justPlacedOrder"; the desktop's ignores them).
    static QCoro::Task<std::any> goToMyOrdersWith(std::any arguments, bool offAll);
    static QCoro::Task<std::any> goToMyBookings(std::any arguments = {}, QWidget* viewportContext = nullptr);
    // The business reservations (reservable products).
    static QCoro::Task<std::any> goToReservations(bool offAll = false, QWidget* viewportContext = nullptr,
                                                  bool offCurrent = false);
    // The point of sale. With "isResumeOrderData" true in the fw::ArgMap arguments, the given
    // "order" is loaded into the point of sale when it is already shown, else the point of sale
    // opens afresh as the only route. The order in progress is emptied first.
    static QCoro::Task<std::any> goToPointOfSale(std::any arguments = {}, bool offCurrent = false,
                                                 QWidget* viewportContext = nullptr);
    // Changing a placed order at the point of sale: its lines are loaded first; an order without
    // product or deal lines is refused with an error toast.
    static QCoro::Task<std::any> goToPointOfSaleForModification(Order order);
    // The order workflow board.
    static QCoro::Task<std::any> goToOrderWorkFlowListing(std::any arguments = {}, bool offAll = false, bool offCurrent = false,
                                                          QWidget* viewportContext = nullptr);
    // The business-day screens; once they close, the business-day gate reloads its state.
    static QCoro::Task<std::any> goToStartOfBusinessDay(bool offCurrent = false, QWidget* viewportContext = nullptr);
    static QCoro::Task<std::any> goToEndOfBusinessDay(bool offCurrent = false, QWidget* viewportContext = nullptr);
    static QCoro::Task<std::any> goToManageBusinessDay(QWidget* viewportContext = nullptr);
    // The settings: the customer's account page from a customer-facing mobile route.
    static QCoro::Task<std::any> goToSettingsScreen(QWidget* viewportContext = nullptr);

    // The core step: picks the route of the build; refuses a day-bound route while the business
    // day is closed; refreshes the route when it (or the other layout's route of the same
    // destination) is already shown; else opens it: replacing the current route with offCurrent,
    // as the only route with offAll (offCurrent wins), else on top.
    static QCoro::Task<std::any> goToPage(QString mobileRoute, bool offAll, QString largeScreenRoute, std::any arguments = {},
                                          bool offCurrent = false, QWidget* viewportContext = nullptr);

    // The route of the build: the large-screen one on the desktop build.
    static QString routeFor(const QString& mobileRoute, const QString& largeScreenRoute);
    // Routes of screens that need an open business day (the business-day screens never do).
    static bool routeRequiresActiveDay(const QString& route);
    // The current route is one of the customer-facing routes (on any build).
    static bool isCurrentRouteCustomerEnd();

private:
    static QCoro::Task<std::any> openPage(QString mobileRoute, bool offAll, QString largeScreenRoute, std::any arguments,
                                          bool offCurrent, bool checkDay);
    static QCoro::Task<std::any> goToBusinessDayScreen(QString mobileRoute, QString largeScreenRoute, bool offCurrent);
};
