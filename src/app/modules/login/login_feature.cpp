#include "app/modules/login/login_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/login/mobile/bindings/login_options_mob_binding.h"
#include "app/modules/login/mobile/views/login_options_mob_popup.h"
#include "app/modules/login/mobile/views/login_options_mob_view.h"
#include "app/modules/login/web/bindings/login_step0_options_web_binding.h"
#include "app/modules/login/web/views/login_step0_options_web_view.h"
#include "framework/registry.h"

using AppPages::Access;
using AppPages::PageRow;

Feature loginFeature()
{
    auto services = [] {
        fw::Registry::instance().provide<CustomerSignInPopup>([] { return std::make_shared<LoginOptionsMobPopup>(); },
                                                              {.permanent = true});
    };
    auto routes = [] {
        std::vector<PageRow> rows;
        // The desktop sign-in: open to anyone, the page draws its own frame.
        rows.push_back({.path = Routes::LOGNIN_STEP0_OPTIONS_WEB,
                        .title = QStringLiteral("Signup Options"),
                        .screenName = QStringLiteral("LoginStep0OptionsWebView"),
                        .access = Access::open,
                        .page = LoginStep0OptionsWebView::page,
                        .bindings = {LoginStep0OptionsWebBinding::dependencies}});
        // The mobile sign-in: one screen under its three paths, open to anyone.
        for (const QString& path :
             {Routes::LOGIN_OPTIONS_MOB, Routes::LOGIN_PHONE_NUMBER_MOB, Routes::LOGIN_OTP_OR_PIN_VERIFICATION_MOB})
            rows.push_back({.path = path,
                            .title = QStringLiteral("Login"),
                            .screenName = QStringLiteral("LoginOptionsMobView"),
                            .access = Access::open,
                            .page = LoginOptionsMobView::page,
                            .bindings = {LoginOptionsMobBinding::dependencies}});
        return rows;
    };
    return {.name = QStringLiteral("sign-in"), .services = services, .routes = routes};
}
