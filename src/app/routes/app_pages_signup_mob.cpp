/*
 * Builds the route entries for the mobile sign-up screens, in the order options, user details, OTP
 * verification, success, with the country choice last. Each row pairs a view's page function with
 * the binding for that screen and passes through guardedEntry, which adds the AuthMiddleware and
 * the responsive box. The list only registers the screens: moving from one step to the next is not
 * decided here.
 */
#include "app/core/navigation/routes.h"
#include "app/modules/signup/mobile/bindings/signup_mob_bindings.h"
#include "app/modules/signup/mobile/views/signup_options_mob_view.h"
#include "app/modules/signup/mobile/views/signup_otp_verification_mob_view.h"
#include "app/modules/signup/mobile/views/signup_s1_select_country_view.h"
#include "app/modules/signup/mobile/views/signup_success_mob_view.h"
#include "app/modules/signup/mobile/views/signup_user_details_mob_view.h"
#include "app/routes/app_pages_groups.h"
#include "app/routes/route_entries.h"

namespace AppPages {

std::vector<fw::RouteEntry> signupMobPages()
{
    // The mobile sign-up steps and the country choice: open to anyone (a visitor signs up).
    std::vector<fw::RouteEntry> entries;
    // Access::open makes both AuthMiddleware flags false and also skips the menu guard, which
    // guardedEntry adds only where a login is required. Any stricter value would demand an account
    // from a visitor who is still creating one.
    entries.push_back(guardedEntry({.path = Routes::SIGNUP_OPTIONS_MOB,
                                    .title = QStringLiteral("Options"),
                                    .screenName = QStringLiteral("SignupOptionsMobView"),
                                    .access = Access::open,
                                    .page = SignupOptionsMobView::page,
                                    .bindings = {SignupOptionsMobBinding::dependencies}}));
    entries.push_back(guardedEntry({.path = Routes::SIGNUP_USER_DETAILS_MOB,
                                    .title = QStringLiteral("User Details"),
                                    .screenName = QStringLiteral("SignupUserDetailsMobView"),
                                    .access = Access::open,
                                    .page = SignupUserDetailsMobView::page,
                                    .bindings = {SignupUserDetailsMobBinding::dependencies}}));
    // The screen name goes to AuthMiddleware and also becomes the widget's object name if the page
    // has none and holds no child of that name, so renaming it here can break lookups by name.
    entries.push_back(guardedEntry({.path = Routes::SIGNUP_OTP_VERIFICATION_MOB,
                                    .title = QStringLiteral("OTP Verification"),
                                    .screenName = QStringLiteral("SignupOtpVerificationMobView"),
                                    .access = Access::open,
                                    .page = SignupOtpVerificationMobView::page,
                                    .bindings = {SignupOtpVerificationMobBinding::dependencies}}));
    entries.push_back(guardedEntry({.path = Routes::SIGNUP_SUCCESS_MOB,
                                    .title = QStringLiteral("Signup Success"),
                                    .screenName = QStringLiteral("SignupSuccessMobView"),
                                    .access = Access::open,
                                    .page = SignupSuccessMobView::page,
                                    .bindings = {SignupSuccessMobBinding::dependencies}}));
    // The designated initializers must follow the order in which PageRow declares its fields, or
    // the row does not compile.
    entries.push_back(guardedEntry({.path = Routes::PATH_SIGNUP_SELECT_COUNTRY,
                                    .title = QStringLiteral("Select Country"),
                                    .screenName = QStringLiteral("SignupS1SelectCountryView"),
                                    .access = Access::open,
                                    .page = SignupS1SelectCountryView::page,
                                    .bindings = {SignupS1SelectCountryBinding::dependencies}}));
    return entries;
}

} // namespace AppPages
