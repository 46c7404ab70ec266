#include "app/modules/base/permanent_service.h"
#include "app/modules/login/login_feature.h"
#include "app/shell/feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/login/mobile/bindings/login_options_mob_binding.h"
#include "app/modules/login/mobile/views/login_options_mob_popup.h"
#include "app/modules/login/mobile/views/login_options_mob_view.h"
#include "app/modules/login/web/bindings/login_step0_options_web_binding.h"
#include "app/modules/login/web/views/login_step0_options_web_view.h"
#include "framework/registry.h"
#include "app/shell/screen_row.h"

using AppPages::Access;
using AppPages::PageRow;

Feature loginFeature()
{
    auto routes = [] {
        std::vector<PageRow> rows;
        // The desktop sign-in: open to anyone, the page draws its own frame.
        rows.push_back(AppPages::screenRow<LoginStep0OptionsWebView, LoginStep0OptionsWebBinding>(
            Routes::LOGNIN_STEP0_OPTIONS_WEB, QStringLiteral("Signup Options"), {.access = Access::open}));
        // The mobile sign-in: one screen under its three paths, open to anyone.
        for (const QString& path :
             {Routes::LOGIN_OPTIONS_MOB, Routes::LOGIN_PHONE_NUMBER_MOB, Routes::LOGIN_OTP_OR_PIN_VERIFICATION_MOB})
            rows.push_back(AppPages::screenRow<LoginOptionsMobView, LoginOptionsMobBinding>(path, QStringLiteral("Login"),
                                                                                            {.access = Access::open}));
        return rows;
    };
    return {.name = QStringLiteral("sign-in"),
            .services = providePermanent<CustomerSignInPopup, LoginOptionsMobPopup>,
            .routes = routes};
}
