/*
 * Builds the route entries for the desktop sign-up page and its success page, both through
 * guardedEntry with open access. No shell is named, so the page frame puts none around them.
 */
#include "app/core/navigation/routes.h"
#include "app/modules/signup/web/bindings/signup_web_bindings.h"
#include "app/modules/signup/web/views/signup_step0_options_web_view.h"
#include "app/modules/signup/web/views/signup_success_web_view.h"
#include "app/routes/app_pages_groups.h"
#include "app/routes/route_entries.h"

namespace AppPages {

std::vector<fw::RouteEntry> signupWebPages()
{
    std::vector<fw::RouteEntry> entries;
    // The desktop sign-up page and its success page: open to anyone, each draws its own frame.
    entries.push_back(guardedEntry({.path = Routes::SIGNUP_STEP0_OPTIONS_WEB,
                                    .title = QStringLiteral("Signup Options"),
                                    .screenName = QStringLiteral("SignupStep0OptionsWebView"),
                                    .access = Access::open,
                                    .page = SignupStep0OptionsWebView::page,
                                    .bindings = {SignupStep0OptionsWebBinding::dependencies}}));
    // The mobile success page has the same title but its own path, view and binding, so a change
    // to one row does not reach the other. Both pages here still go into the responsive box, since
    // neither row asks for Wrap::bare.
    entries.push_back(guardedEntry({.path = Routes::SIGNUP_SUCCESS_WEB,
                                    .title = QStringLiteral("Signup Success"),
                                    .screenName = QStringLiteral("SignupSuccessWebView"),
                                    .access = Access::open,
                                    .page = SignupSuccessWebView::page,
                                    .bindings = {SignupSuccessWebBinding::dependencies}}));
    return entries;
}

} // namespace AppPages
