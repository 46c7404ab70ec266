// NavHandlingUtils: the one place through which screens open other screens by name. Each
// destination has a mobile route and a large-screen route; the desktop build opens the
// large-screen ones. A destination that is already shown is refreshed in place, never pushed a
// second time.
//
// Every operation completes with the opened route's result, that is when that route is closed
// or removed (an empty value when nothing was opened). Callers that only want the screen opened
// start the operation and do not wait for it (fw::spawn): the route change itself happens before
// the operation first waits.
#pragma once

#include <QtCore/QString>

#include <any>

#include <qcoro/qcorotask.h>

class QWidget;

// What the navigation helpers reach in the screen-refresh, dashboard and sidebar parts, which
// register themselves in the service registry (fw::Registry) when they exist. A part that is not
// registered is not there, and its step is skipped.

// The screen-refresh part.
class ShownRouteRefresher {
public:
    virtual ~ShownRouteRefresher() = default;
    // Reloads the screen of a route that is already shown.
    virtual QCoro::Task<void> refreshIfCurrent(const QString& route) = 0;
};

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

class NavHandlingUtils {
public:
    static inline const QString kBusinessDashboardMobile = QStringLiteral("/app/dashboard/admin");
    static inline const QString kBusinessDashboardWeb = QStringLiteral("/dashboard");
    static inline const QString kCustomerDashboardMobile = QStringLiteral("/app/restaurants/listing");
    static inline const QString kCustomerDashboardWeb = QStringLiteral("/restaurants");
    static inline const QString kLoginMobile = QStringLiteral("/app/login/options");
    static inline const QString kLoginWeb = QStringLiteral("/signin");
    static inline const QString kReservationsMobile = QStringLiteral("/app/orders/reservations-products");
    static inline const QString kReservationsWeb = QStringLiteral("/reservations/products");

    // The business dashboard; with offAll the dashboard controllers are discarded first.
    static QCoro::Task<std::any> gToBusinessDashboard(bool offAll = false, bool offCurrent = false,
                                                      QWidget* viewportContext = nullptr);
    // The customer home (the restaurant list).
    static QCoro::Task<std::any> goToCustomerDashboard(bool offAll = false, QWidget* viewportContext = nullptr);
    // The sign-in screen, always as the only route.
    static QCoro::Task<std::any> goToLoginScreen(QWidget* viewportContext = nullptr);
    // The first sign-up step (the user's details), on top of the current route.
    static QCoro::Task<std::any> goToSignupUserDetails(std::any arguments);
    // The business reservations (reservable products).
    static QCoro::Task<std::any> goToReservations(bool offAll = false, QWidget* viewportContext = nullptr);

    // The core step: picks the route of the build, refreshes it when it (or the other layout's
    // route of the same destination) is already shown, else opens it: replacing the current
    // route with offCurrent, as the only route with offAll (offCurrent wins), else on top.
    static QCoro::Task<std::any> goToPage(QString mobileRoute, bool offAll, QString largeScreenRoute, std::any arguments = {},
                                          bool offCurrent = false, QWidget* viewportContext = nullptr);

    // The route of the build: the large-screen one on the desktop build.
    static QString routeFor(const QString& mobileRoute, const QString& largeScreenRoute);
};
