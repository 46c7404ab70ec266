/*
 * Moves the user between screens after the splash, into onboarding and after a save, and makes the
 * dashboard that ends up open show the new data. The completeAfter functions do their work in a
 * fixed order: show the loader, update stored state where needed, navigate, then look up the open
 * dashboard and reload it. That lookup goes through the route stack, so it has to follow the
 * navigation. The navstart helpers hold the shared tests and the session update, which runs before
 * a screen change so that the next screen finds the stored profile up to date.
 */
#include "app/core/navigation/startup_navigation.h"

#include "app/core/navigation/app_landing.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/constants/routes.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/app_utils.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/status_utils.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/ports.h"
#include "framework/registry.h"

namespace navstart {

void trace(const QString& line)
{
    qCDebug(lcNavigation).noquote() << line;
}

bool largeScreenMode()
{
    // The forced web-like setting counts only together with the desktop flag, so on a phone it
    // changes nothing.
    return AppPlateform::isWebOrDesktopPlateform || (AppPlateform::isDesktopPlateform && AppSettings::forceDesktopWebLikeUi);
}

bool onBusinessDashboard()
{
    // A missing root navigator is read as an empty route instead of being dereferenced, so the
    // question can be asked before navigation exists.
    const fw::Navigator* navigator = fw::Navigator::root();
    const QString current = navigator ? navigator->currentRoute() : QString();
    return current == Routes::BUSINESS_DASHBOARD_WEB || current == Routes::DASHBOARD_ADMIN_MOB
        || current == Routes::BUSINESS_DASHBOARD;
}

void deleteStaleDashboardControllers()
{
    if (const auto dashboards = fw::Registry::instance().find<DashboardControllers>())
        dashboards->deleteStaleDashboardControllers();
}

void syncSessionAfterSave(const Business& business, bool created)
{
    // A newly created business takes over as the default profile whatever was the default before.
    // All three stored values change together: the user slot is overwritten with an empty user,
    // the business is stored and the state says business.
    if (created) {
        SharedPrefQuery::storeDefaultUser(User::empty());
        SharedPrefQuery::storeDefaultBusiness(business);
        SharedPrefQuery::setDefaultState(SharedPrefQuery::kBusiness);
        return;
    }
    // An edit refreshes the stored copy only when the saved business is the active default. With
    // default business "7", saving "7" rewrites the copy, while saving "9" leaves the stored
    // profile alone, so editing another business never switches to it.
    if (SharedPrefQuery::getDefaultState() == SharedPrefQuery::kBusiness
        && BusinessContext::getDefaultBusiness().id == business.id) {
        SharedPrefQuery::storeDefaultBusiness(business);
        SharedPrefQuery::storeDefaultUser(User::empty());
    }
}

} // namespace navstart

// ---- after the splash ------------------------------------------------------------------------------

bool PostSplashNavigation::isBusinessMode(QWidget* context)
{
    Q_UNUSED(context); // the decision does not depend on the view asking
    return navstart::largeScreenMode() ? AppSettings::webBusinessMode : AppSettings::mobileBusinessMode;
}

QCoro::Task<std::any> PostSplashNavigation::navigateBusinessUnauthenticated(QWidget* context)
{
    navstart::trace(QStringLiteral("[MORVESSA_TRACE] PostSplashNavigation business flow -> login (not logged in)"));
    std::any result = co_await NavHandlingUtils::goToLoginScreen(context);
    co_return result;
}

QCoro::Task<std::any> PostSplashNavigation::navigateCustomerFlow(QWidget* context)
{
    navstart::trace(QStringLiteral("[MORVESSA_TRACE] PostSplashNavigation customer flow -> dashboard"));
    const QString mobile = Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB;
    const QString web = Routes::CUSTOMER_DASHBOARD_DESKTOP;
    std::any noArguments;
    auto opening = NavHandlingUtils::goToPage(mobile, true, web, noArguments, false, context);
    std::any result = co_await std::move(opening);
    co_return result;
}

// ---- onboarding --------------------------------------------------------------------------------------

QString BusinessOnboardingRoutes::forPlatform()
{
    // The platform is tested before the role, so a system administrator on a phone gets the same
    // onboarding screen as everybody else and the session is not read there.
    if (!AppPlateform::isWebOrDesktopPlateform)
        return Routes::BUSINESS_ONBOARDING_MOB;
    return BusinessEditPolicy::isSystemAdmin(Session::getLoggedInUser().role) ? Routes::SYSTEM_ADMIN_BUSINESS_ONBOARDING_WEB
                                                                              : Routes::BUSINESS_ONBOARDING_WEB;
}

QCoro::Task<void> PostBusinessOnboardingNavigation::refreshDashboardIfPresent()
{
    // The large-screen dashboard is looked for first and the early return keeps the phone's from
    // reloading as well, so one call reloads at most one dashboard.
    if (BusinessDashboardScreen* dashboard = RouteScreenRefresh::topmost<BusinessDashboardScreen>()) {
        QCoro::Task<void> reload = dashboard->reloadAfterBusinessOnboarding();
        co_await std::move(reload);
        co_return;
    }
    if (MobileBusinessDashboardScreen* dashboard = RouteScreenRefresh::topmost<MobileBusinessDashboardScreen>()) {
        QCoro::Task<void> reload = dashboard->reloadAfterBusinessOnboarding();
        co_await std::move(reload);
    }
}

QCoro::Task<void> PostBusinessOnboardingNavigation::refreshAfterAccessChange()
{
    // Tried from widest to narrowest: a business dashboard reloads itself, a role dashboard's
    // frame reloads its menus and header, and the sidebar comes last. The first one found ends the
    // search.
    if (BusinessDashboardScreen* dashboard = RouteScreenRefresh::topmost<BusinessDashboardScreen>()) {
        QCoro::Task<void> reload = dashboard->reloadAfterAccessChange();
        co_await std::move(reload);
        co_return;
    }
    if (RoleDashboardFrame* frame = RouteScreenRefresh::topmost<RoleDashboardFrame>()) {
        QCoro::Task<void> reload = frame->reloadMenusAndHeader();
        co_await std::move(reload);
        co_return;
    }
    // Nothing happens when no sidebar is registered either. The pointer found here stays in the
    // coroutine's frame while the menus are resolved.
    if (const auto sidebar = fw::Registry::instance().find<SidebarMenus>())
        co_await sidebar->ensureSidebarMenusResolved();
}

QCoro::Task<void> PostBusinessOnboardingNavigation::completeAfterAccessChange(QWidget* context)
{
    fw::LoaderScope loader; // hidden also when a step fails
    // When a business dashboard is already the current route, navigation is skipped and only the
    // reload at the end runs.
    if (!navstart::onBusinessDashboard()) {
        fw::Navigator* navigator = fw::Navigator::root();
        if (navigator && navigator->canPop()) {
            navigator->back();
            // The pause hands control to the event loop between the step back and the search for a
            // dashboard on the route stack.
            co_await fw::sleepFor(fw::Millis(50));
        } else {
            // Has to come before the new dashboard is opened; run later, it could reach the
            // controllers that dashboard has just registered.
            navstart::deleteStaleDashboardControllers();
            // The dashboard opens now; its operation completes only when the dashboard closes,
            // so it is not waited for.
            fw::spawn(NavHandlingUtils::gToBusinessDashboard(true, false, context), QStringLiteral("gToBusinessDashboard"));
            // The opening was only started, not awaited. Without this pause the reload below could
            // search the route stack before the dashboard is on it and fall through to the
            // sidebar.
            co_await fw::sleepFor(fw::Millis(100));
        }
    }
    co_await refreshAfterAccessChange();
}

QCoro::Task<void> PostBusinessOnboardingNavigation::completeAfterSave(Business business, QWidget* context, bool created,
                                                                      QString postSaveNavigationRoute)
{
    fw::LoaderScope loader; // hidden also when a step fails
    navstart::syncSessionAfterSave(business, created);
    fw::Navigator* navigator = fw::Navigator::root();
    // Going back wins over the requested route: with a page to return to, postSaveNavigationRoute
    // is ignored. The route is used only when nothing can be popped, and the landing dashboard
    // when there is no route either.
    if (navigator && navigator->canPop()) {
        navigator->back(fw::ArgMap{{QStringLiteral("result"), true}});
        co_await refreshDashboardIfPresent();
        co_return;
    }
    // This way out does not reload a dashboard, unlike the other two.
    if (navigator && !postSaveNavigationRoute.isEmpty()) {
        // Replaced; the replacement's own result is not waited for (it completes when it closes).
        navigator->offNamed(postSaveNavigationRoute);
        co_return;
    }
    // Also reached without a root navigator, since both branches above require one.
    navstart::deleteStaleDashboardControllers();
    auto moving = AppLanding::moveToDashboard(context); // its defaulted arguments stay out of the await
    co_await std::move(moving);
    co_await refreshDashboardIfPresent();
}
