/*
 * Lists the sign-in pages, one for the desktop and one for mobile, all open to visitors who are
 * not signed in. The rows set no shell, unlike pages that sit inside the business frame, so that
 * field keeps its default.
 */
#include "app/core/navigation/routes.h"
#include "app/modules/login/mobile/bindings/login_options_mob_binding.h"
#include "app/modules/login/mobile/views/login_options_mob_view.h"
#include "app/modules/login/web/bindings/login_step0_options_web_binding.h"
#include "app/modules/login/web/views/login_step0_options_web_view.h"
#include "app/routes/app_pages_groups.h"
#include "app/routes/route_entries.h"

namespace AppPages {

// Returns four entries: the desktop page first, then one for each mobile path in the order of the
// braced list. The mobile entries differ only in their path; title, screen name, page function and
// bindings are the same, so a change to that row reaches all three paths.
std::vector<fw::RouteEntry> authPages()
{
    std::vector<fw::RouteEntry> entries;
    // The desktop sign-in: open to anyone, the page draws its own frame.
    entries.push_back(guardedEntry({.path = Routes::LOGNIN_STEP0_OPTIONS_WEB,
                                    .title = QStringLiteral("Signup Options"),
                                    .screenName = QStringLiteral("LoginStep0OptionsWebView"),
                                    .access = Access::open,
                                    .page = LoginStep0OptionsWebView::page,
                                    .bindings = {LoginStep0OptionsWebBinding::dependencies}}));
    // The mobile sign-in: one screen under its three paths, open to anyone.
    for (const QString& path :
         {Routes::LOGIN_OPTIONS_MOB, Routes::LOGIN_PHONE_NUMBER_MOB, Routes::LOGIN_OTP_OR_PIN_VERIFICATION_MOB})
        entries.push_back(guardedEntry({.path = path,
                                        .title = QStringLiteral("Login"),
                                        .screenName = QStringLiteral("LoginOptionsMobView"),
                                        .access = Access::open,
                                        .page = LoginOptionsMobView::page,
                                        .bindings = {LoginOptionsMobBinding::dependencies}}));
    return entries;
}

} // namespace AppPages
