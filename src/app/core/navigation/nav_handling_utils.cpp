#include "app/core/navigation/nav_handling_utils.h"

#include "app/core/navigation/routes.h"
#include "app/core/utils/app_plateform.h"
#include "framework/navigator.h"
#include "framework/registry.h"

#include <QtCore/QDebug>

#include <exception>

namespace {

template <typename Part>
std::shared_ptr<Part> navigationPart()
{
    return fw::Registry::instance().find<Part>();
}

// Each part is held while its step runs, so a part replaced meanwhile stays alive until the
// step ends.
QCoro::Task<void> refreshRoute(QString route)
{
    const auto refresher = navigationPart<ShownRouteRefresher>();
    if (refresher)
        co_await refresher->refreshIfCurrent(route);
}

void syncMenuHighlight()
{
    if (const auto sidebar = navigationPart<SidebarMenus>())
        sidebar->syncMenuHighlightWithRoute();
}

} // namespace

QString NavHandlingUtils::routeFor(const QString& mobileRoute, const QString& largeScreenRoute)
{
    return AppPlateform::isWebOrDesktopPlateform ? largeScreenRoute : mobileRoute;
}

QCoro::Task<std::any> NavHandlingUtils::goToPage(QString mobileRoute, bool offAll, QString largeScreenRoute, std::any arguments,
                                                 bool offCurrent, QWidget* viewportContext)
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
    if (offAll) {
        if (const auto dashboard = navigationPart<DashboardControllers>())
            dashboard->deleteStaleDashboardControllers();
    }
    const bool largeScreen = AppPlateform::isWebOrDesktopPlateform;
    // The sidebar that began resolving is the one that finishes, even if another registers meanwhile.
    std::shared_ptr<SidebarMenus> sidebar;
    if (largeScreen)
        sidebar = navigationPart<SidebarMenus>();
    const bool resolvingMenus = sidebar && sidebar->beginSidebarMenusResolve();
    const QString target = largeScreen ? kBusinessDashboardWeb : kBusinessDashboardMobile;
    const fw::Navigator* navigator = fw::Navigator::root();
    if (!offAll && !offCurrent && navigator && navigator->currentRoute() == target) {
        co_await refreshRoute(target);
        if (resolvingMenus)
            co_await sidebar->ensureSidebarMenusResolved();
        co_return std::any{};
    }
    const QString mobile = kBusinessDashboardMobile;
    const QString web = kBusinessDashboardWeb;
    std::any noArguments;
    std::any result = co_await goToPage(mobile, offAll, web, noArguments, offCurrent, viewportContext);
    if (resolvingMenus) {
        try {
            co_await sidebar->ensureSidebarMenusResolved();
        } catch (const std::exception& e) {
            qDebug().noquote() << QStringLiteral("[MORVESSA_TRACE] gToBusinessDashboard sidebar resolve failed: ")
                    + QString::fromUtf8(e.what()) + QLatin1Char('\n');
            sidebar->releaseSidebarMenusFallback();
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

QCoro::Task<std::any> NavHandlingUtils::goToSignupUserDetails(std::any arguments)
{
    // One route serves both layouts.
    const QString mobile = Routes::SIGNUP_USER_DETAILS_MOB;
    const QString web = Routes::SIGNUP_USER_DETAILS_MOB;
    co_return co_await goToPage(mobile, false, web, std::move(arguments), false, nullptr);
}

QCoro::Task<std::any> NavHandlingUtils::goToReservations(bool offAll, QWidget* viewportContext)
{
    const QString mobile = kReservationsMobile;
    const QString web = kReservationsWeb;
    std::any noArguments;
    co_return co_await goToPage(mobile, offAll, web, noArguments, false, viewportContext);
}
