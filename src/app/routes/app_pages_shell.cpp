/*
 * Builds the route entries for the not-found page, the inactive-business page, the splash and the
 * intro screens. shellPages takes the first from notFoundEntry, which goes through unguardedEntry
 * and so carries no middleware; the others go through guardedEntry, which derives their guards
 * from the access value and the path. Building the list creates no widget: an entry only holds
 * functions, and its page function runs later, when it is called with a route context.
 */
#include "app/core/navigation/routes.h"
#include "app/shell/frame/inactive_business_dialogs.h"
#include "app/custom_widgets/empty_states/page_not_found_web_view.h"
#include "app/modules/intro/mobile/views/app_intro_onboarding_s2_view.h"
#include "app/modules/intro/mobile/views/app_intro_select_country_s2_view.h"
#include "app/modules/intro/mobile/views/app_intro_splash_screen_s1_view.h"
#include "app/modules/intro/shared/bindings/app_intro_bindings.h"
#include "app/modules/splash/shared/bindings/splash_screen_binding.h"
#include "app/routes/app_pages_groups.h"
#include "app/routes/route_entries.h"

namespace AppPages {

// The not-found page (also every menu whose screen is not built yet) keeps the business sidebar
// around it for a user working in a business profile.
fw::RouteEntry notFoundEntry()
{
    // PlatformTeamRoleMiddleware redirects refused users to this path, so the entry must stay free
    // of guards that could turn them away again. No access is given because unguardedEntry never
    // reads it.
    return unguardedEntry({.path = Routes::PAGE_NOT_FOUND,
                           .title = QStringLiteral("Page Not Found"),
                           .screenName = QStringLiteral("PageNotFoundWebView"),
                           .wrap = Wrap::bare,
                           .shell = WebShellKind::businessWhenProfile,
                           .page = [](const fw::RouteContext&) -> QWidget* { return new PageNotFoundWebView; }});
}

// An open row still gets an AuthMiddleware, with its login and business flags both false. The
// signedIn row for PATH_BUSINESS_INACTIVE_BLOCK yields true and false: a login is required, a
// business is not.
std::vector<fw::RouteEntry> shellPages()
{
    std::vector<fw::RouteEntry> entries;
    entries.push_back(notFoundEntry());
    // The block page reads the business from the route's arguments itself.
    entries.push_back(guardedEntry({.path = Routes::PATH_BUSINESS_INACTIVE_BLOCK,
                                    .title = QStringLiteral("Business Inactive"),
                                    .screenName = QStringLiteral("BusinessInactiveBlockView"),
                                    .access = Access::signedIn,
                                    .wrap = Wrap::bare,
                                    .page = businessInactiveBlockPage}));
    // The splash: the first route of every start.
    entries.push_back(guardedEntry({.path = Routes::PATH_WELCOME,
                                    .title = QStringLiteral("Splash"),
                                    .screenName = QStringLiteral("SplashScreenView"),
                                    .access = Access::open,
                                    .wrap = Wrap::bare,
                                    .page = SplashScreenBinding::page,
                                    .bindings = {SplashScreenBinding::bind}}));
    // The intro: shown before anyone signs in.
    entries.push_back(guardedEntry({.path = Routes::APP_INTRO_SPLASH_SCREEN_APP_INTRO_S1,
                                    .title = QStringLiteral("Welcome"),
                                    .screenName = QStringLiteral("AppIntroSplashScreenS1View"),
                                    .access = Access::open,
                                    .page = AppIntroSplashScreenS1View::page,
                                    .bindings = {AppIntroSplashScreenS1Binding::dependencies}}));
    // The intro rows leave out Wrap::bare, so responsiveWidget puts each page in a box that
    // resizes it to its own area and clips what does not fit.
    entries.push_back(guardedEntry({.path = Routes::APP_INTRO_ONBOARDING_APP_INTRO_S2,
                                    .title = QStringLiteral("Onboarding"),
                                    .screenName = QStringLiteral("AppIntroOnboardingS2View"),
                                    .access = Access::open,
                                    .page = AppIntroOnboardingS2View::page,
                                    .bindings = {AppIntroOnboardingS2Binding::dependencies}}));
    // The sign-up country page has this same title; the path and the screen name tell the two
    // apart.
    entries.push_back(guardedEntry({.path = Routes::APP_INTRO_SELECT_COUNTRY_APP_INTRO_S2,
                                    .title = QStringLiteral("Select Country"),
                                    .screenName = QStringLiteral("AppIntroSelectCountryS2View"),
                                    .access = Access::open,
                                    .page = AppIntroSelectCountryS2View::page,
                                    .bindings = {AppIntroSelectCountryS2Binding::dependencies}}));
    return entries;
}

} // namespace AppPages
