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

using AppPages::Access;
using AppPages::PageRow;

Feature signupFeature()
{
    auto routes = [] {
        // Open to anyone: a visitor signs up.
        std::vector<PageRow> rows;
        rows.push_back({.path = Routes::SIGNUP_OPTIONS_MOB,
                        .title = QStringLiteral("Options"),
                        .screenName = QStringLiteral("SignupOptionsMobView"),
                        .access = Access::open,
                        .page = SignupOptionsMobView::page,
                        .bindings = {SignupOptionsMobBinding::dependencies}});
        rows.push_back({.path = Routes::SIGNUP_USER_DETAILS_MOB,
                        .title = QStringLiteral("User Details"),
                        .screenName = QStringLiteral("SignupUserDetailsMobView"),
                        .access = Access::open,
                        .page = SignupUserDetailsMobView::page,
                        .bindings = {SignupUserDetailsMobBinding::dependencies}});
        rows.push_back({.path = Routes::SIGNUP_OTP_VERIFICATION_MOB,
                        .title = QStringLiteral("OTP Verification"),
                        .screenName = QStringLiteral("SignupOtpVerificationMobView"),
                        .access = Access::open,
                        .page = SignupOtpVerificationMobView::page,
                        .bindings = {SignupOtpVerificationMobBinding::dependencies}});
        rows.push_back({.path = Routes::SIGNUP_SUCCESS_MOB,
                        .title = QStringLiteral("Signup Success"),
                        .screenName = QStringLiteral("SignupSuccessMobView"),
                        .access = Access::open,
                        .page = SignupSuccessMobView::page,
                        .bindings = {SignupSuccessMobBinding::dependencies}});
        rows.push_back({.path = Routes::PATH_SIGNUP_SELECT_COUNTRY,
                        .title = QStringLiteral("Select Country"),
                        .screenName = QStringLiteral("SignupS1SelectCountryView"),
                        .access = Access::open,
                        .page = SignupS1SelectCountryView::page,
                        .bindings = {SignupS1SelectCountryBinding::dependencies}});
        // The desktop pages each draw their own frame.
        rows.push_back({.path = Routes::SIGNUP_STEP0_OPTIONS_WEB,
                        .title = QStringLiteral("Signup Options"),
                        .screenName = QStringLiteral("SignupStep0OptionsWebView"),
                        .access = Access::open,
                        .page = SignupStep0OptionsWebView::page,
                        .bindings = {SignupStep0OptionsWebBinding::dependencies}});
        rows.push_back({.path = Routes::SIGNUP_SUCCESS_WEB,
                        .title = QStringLiteral("Signup Success"),
                        .screenName = QStringLiteral("SignupSuccessWebView"),
                        .access = Access::open,
                        .page = SignupSuccessWebView::page,
                        .bindings = {SignupSuccessWebBinding::dependencies}});
        return rows;
    };
    return {.name = QStringLiteral("sign-up"), .routes = routes};
}
