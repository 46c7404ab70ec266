#include "app/core/navigation/nav_handling_utils.h"

#include "app/core/utils/app_plateform.h"
#include "framework/navigator.h"

#include <QtCore/QDebug>

#include <exception>

NavHandlingHooks& navHandlingHooks()
{
    static NavHandlingHooks hooks;
    return hooks;
}

namespace {

// The hooks are copied before they are called, so a hook replaced while its task runs keeps
// the callable (and what it captured) alive until that task ends.
QCoro::Task<void> refreshRoute(QString route)
{
    auto refresh = navHandlingHooks().refreshIfCurrent;
    if (refresh)
        co_await refresh(route);
}

void syncMenuHighlight()
{
    if (auto sync = navHandlingHooks().syncMenuHighlightWithRoute)
        sync();
}

} // namespace

QString NavHandlingUtils::routeFor(const QString& mobileRoute, const QString& largeScreenRoute)
{
    return AppPlateform::isWebOrDesktopPlateform ? largeScreenRoute : mobileRoute;
}

QCoro::Task<std::any> NavHandlingUtils::goToPage(QString mobileRoute, bool offAll, QString largeScreenRoute,
                                                 std::any arguments, bool offCurrent, QWidget* viewportContext)
{
    Q_UNUSED(viewportContext); // the layout does not depend on the view asking
    const QString route = routeFor(mobileRoute, largeScreenRoute);
    // None of the destinations built here needs an open business day (their routes hold none of
    // the day-bound route texts), so no business-day check runs before them.
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator) {
        qWarning() << "NavHandlingUtils: no navigator to open" << route;
        co_return std::any{};
    }
    const QString current = navigator->currentRoute();
    if (!current.isEmpty() && (current == route || current == mobileRoute || current == largeScreenRoute)) {
        co_await refreshRoute(current);
        syncMenuHighlight();
        co_return std::any{};
    }
    fw::RouteResult opened;
    if (offCurrent)
        opened = navigator->offNamed(route, std::move(arguments));
    else if (offAll)
        opened = navigator->offAllNamed(route, std::move(arguments));
    else
        opened = navigator->toNamed(route, std::move(arguments));
    std::any result = co_await opened;
    syncMenuHighlight();
    co_return result;
}

QCoro::Task<std::any> NavHandlingUtils::gToBusinessDashboard(bool offAll, bool offCurrent, QWidget* viewportContext)
{
    const NavHandlingHooks hooks = navHandlingHooks();
    if (offAll && hooks.deleteStaleDashboardControllers)
        hooks.deleteStaleDashboardControllers();
    const bool largeScreen = AppPlateform::isWebOrDesktopPlateform;
    bool resolvingMenus = false;
    if (largeScreen && hooks.beginSidebarMenusResolve)
        resolvingMenus = hooks.beginSidebarMenusResolve();
    const QString target = largeScreen ? kBusinessDashboardWeb : kBusinessDashboardMobile;
    const fw::Navigator* navigator = fw::Navigator::root();
    if (!offAll && !offCurrent && navigator && navigator->currentRoute() == target) {
        co_await refreshRoute(target);
        if (resolvingMenus && hooks.ensureSidebarMenusResolved)
            co_await hooks.ensureSidebarMenusResolved();
        co_return std::any{};
    }
    const QString mobile = kBusinessDashboardMobile;
    const QString web = kBusinessDashboardWeb;
    std::any noArguments;
    std::any result = co_await goToPage(mobile, offAll, web, noArguments, offCurrent, viewportContext);
    if (resolvingMenus && hooks.ensureSidebarMenusResolved) {
        try {
            co_await hooks.ensureSidebarMenusResolved();
        } catch (const std::exception& e) {
            qDebug().noquote() << QStringLiteral("[MORVESSA_TRACE] gToBusinessDashboard sidebar resolve failed: ")
                    + QString::fromUtf8(e.what()) + QLatin1Char('\n');
            if (hooks.releaseSidebarMenusFallback)
                hooks.releaseSidebarMenusFallback();
        }
    }
    co_return result;
}

QCoro::Task<std::any> NavHandlingUtils::goToCustomerDashboard(bool offAll, QWidget* viewportContext)
{
    const QString mobile = kCustomerDashboardMobile;
    const QString web = kCustomerDashboardWeb;
    std::any noArguments;
    co_return co_await goToPage(mobile, offAll, web, noArguments, false, viewportContext);
}

QCoro::Task<std::any> NavHandlingUtils::goToLoginScreen(QWidget* viewportContext)
{
    const QString mobile = kLoginMobile;
    const QString web = kLoginWeb;
    std::any noArguments;
    co_return co_await goToPage(mobile, true, web, noArguments, false, viewportContext);
}

QCoro::Task<std::any> NavHandlingUtils::goToReservations(bool offAll, QWidget* viewportContext)
{
    const QString mobile = kReservationsMobile;
    const QString web = kReservationsWeb;
    std::any noArguments;
    co_return co_await goToPage(mobile, offAll, web, noArguments, false, viewportContext);
}
