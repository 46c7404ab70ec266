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
#include <functional>

#include <qcoro/qcorotask.h>

class QWidget;

// What the navigation helpers reach in the sidebar and screen-refresh parts, which register
// themselves when they exist. An empty hook means that service is not there, and its step is
// skipped.
struct NavHandlingHooks {
    // Reloads the screen of a route that is already shown.
    std::function<QCoro::Task<void>(const QString& route)> refreshIfCurrent;
    // Brings the large-screen sidebar's selection in step with the current route.
    std::function<void()> syncMenuHighlightWithRoute;
    // Discards every registered dashboard controller, so the dashboard opens with fresh state.
    std::function<void()> deleteStaleDashboardControllers;
    // Marks the large-screen sidebar's menus as being resolved; false when no sidebar
    // controller is registered.
    std::function<bool()> beginSidebarMenusResolve;
    // Resolves the sidebar menus through the dashboard controller that owns them; may throw.
    std::function<QCoro::Task<void>()> ensureSidebarMenusResolved;
    // Gives the sidebar its fallback menus after a failed resolution.
    std::function<void()> releaseSidebarMenusFallback;
};
NavHandlingHooks& navHandlingHooks();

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
    // The business reservations (reservable products).
    static QCoro::Task<std::any> goToReservations(bool offAll = false, QWidget* viewportContext = nullptr);

    // The core step: picks the route of the build, refreshes it when it (or the other layout's
    // route of the same destination) is already shown, else opens it: replacing the current
    // route with offCurrent, as the only route with offAll (offCurrent wins), else on top.
    static QCoro::Task<std::any> goToPage(QString mobileRoute, bool offAll, QString largeScreenRoute,
                                          std::any arguments = {}, bool offCurrent = false,
                                          QWidget* viewportContext = nullptr);

    // The route of the build: the large-screen one on the desktop build.
    static QString routeFor(const QString& mobileRoute, const QString& largeScreenRoute);
};
