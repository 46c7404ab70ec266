/*
 * Describes the sign-up feature to the app shell as a name and a function that lists its pages.
 * Each row ties a route to a view, the binding that supplies the view's controller, a title and
 * open access. The rows are built when the shell calls the function, not when signupFeature()
 * returns.
 */
#include "app/modules/signup/signup_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/signup/mobile/bindings/signup_mob_bindings.h"
#include "app/modules/signup/mobile/views/signup_options_mob_view.h"
#include "app/modules/signup/mobile/views/signup_otp_verification_mob_view.h"
#include "app/modules/signup/mobile/views/signup_s1_select_country_view.h"
#include "app/modules/signup/mobile/views/signup_success_mob_view.h"
#include "app/modules/signup/mobile/views/signup_user_details_mob_view.h"
#include "app/modules/signup/web/bindings/signup_web_bindings.h"
#include "app/modules/signup/web/views/signup_step0_options_web_view.h"
#include "app/modules/signup/web/views/signup_success_web_view.h"
#include "app/shell/feature.h"
#include "app/shell/screen_row.h"

using AppPages::Access;
using AppPages::PageRow;

Feature signupFeature()
{
    // The lambda captures nothing and builds a new list on each call, so it stays valid after this
    // function has returned and can be called repeatedly.
    auto routes = [] {
        // Open to anyone: a visitor signs up.
        std::vector<PageRow> rows;
        // View and binding must match: the view looks up the controller type its binding
        // registers, so a mixed pair would leave it without one.
        rows.push_back(AppPages::screenRow<SignupOptionsMobView, SignupOptionsMobBinding>(
            Routes::SIGNUP_OPTIONS_MOB, QStringLiteral("Options"), {.access = Access::open}));
        rows.push_back(AppPages::screenRow<SignupUserDetailsMobView, SignupUserDetailsMobBinding>(
            Routes::SIGNUP_USER_DETAILS_MOB, QStringLiteral("User Details"), {.access = Access::open}));
        rows.push_back(AppPages::screenRow<SignupOtpVerificationMobView, SignupOtpVerificationMobBinding>(
            Routes::SIGNUP_OTP_VERIFICATION_MOB, QStringLiteral("OTP Verification"), {.access = Access::open}));
        rows.push_back(AppPages::screenRow<SignupSuccessMobView, SignupSuccessMobBinding>(
            Routes::SIGNUP_SUCCESS_MOB, QStringLiteral("Signup Success"), {.access = Access::open}));
        rows.push_back(AppPages::screenRow<SignupS1SelectCountryView, SignupS1SelectCountryBinding>(
            Routes::PATH_SIGNUP_SELECT_COUNTRY, QStringLiteral("Select Country"), {.access = Access::open}));
        // The desktop pages each draw their own frame.
        rows.push_back(AppPages::screenRow<SignupStep0OptionsWebView, SignupStep0OptionsWebBinding>(
            Routes::SIGNUP_STEP0_OPTIONS_WEB, QStringLiteral("Signup Options"), {.access = Access::open}));
        // This title equals that of the mobile success page; it is the route that tells the two
        // apart.
        rows.push_back(AppPages::screenRow<SignupSuccessWebView, SignupSuccessWebBinding>(
            Routes::SIGNUP_SUCCESS_WEB, QStringLiteral("Signup Success"), {.access = Access::open}));
        return rows;
    };
    // The function itself is handed over here, not its result.
    return {.name = QStringLiteral("sign-up"), .routes = routes};
}
