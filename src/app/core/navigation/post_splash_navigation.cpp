/*
 * Sends a visitor without a signed-in user to the sign-in screen or the storefront, and names the
 * onboarding route for a build and role. One layout test chooses between the phone and
 * large-screen variants of the mode switch and of the storefront route. The openers hand their
 * navigation task to fw::spawn with a label instead of awaiting it, so the callers get no result
 * back.
 */
#include "app/core/navigation/post_splash_navigation.h"

#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/routes.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/screen_size_utils.h"
#include "framework/async.h"

#include <QtCore/QDebug>

bool PostSplashNavigation::isLargeLayout()
{
    // The large-screen mode implies this test, so it alone decides.
    return ScreenSizeUtils::isDesktopWebLikeMode();
}

bool PostSplashNavigation::isBusinessMode()
{
    return isLargeLayout() ? AppSettings::webBusinessMode : AppSettings::mobileBusinessMode;
}

void PostSplashNavigation::navigateBusinessUnauthenticated()
{
    qDebug().noquote() << QStringLiteral("[MORVESSA_TRACE] PostSplashNavigation business flow -> login (not logged in)");
    fw::spawn(NavHandlingUtils::goToLoginScreen(), QStringLiteral("PostSplashNavigation.login"));
}

void PostSplashNavigation::navigateCustomerFlow()
{
    qDebug().noquote() << QStringLiteral("[MORVESSA_TRACE] PostSplashNavigation customer flow -> dashboard");
    const QString mobile = Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB;
    const QString web = Routes::CUSTOMER_DASHBOARD_DESKTOP;
    auto opening = NavHandlingUtils::goToPage(isLargeLayout() ? web : mobile, true, isLargeLayout() ? web : mobile);
    fw::spawn(std::move(opening), QStringLiteral("PostSplashNavigation.customer"));
}

QString BusinessOnboardingRoutes::forPlatform(const QString& role)
{
    if (!AppPlateform::isWebOrDesktopPlateform)
        return Routes::BUSINESS_ONBOARDING_MOB;
    // The role is trimmed but keeps its case: " SYSTEM_ADMIN " gets the administrator's route,
    // "system_admin" the ordinary one.
    return role.trimmed() == QLatin1String("SYSTEM_ADMIN") ? Routes::SYSTEM_ADMIN_BUSINESS_ONBOARDING_WEB
                                                           : Routes::BUSINESS_ONBOARDING_WEB;
}
