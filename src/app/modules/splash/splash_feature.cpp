#include "app/modules/splash/splash_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/session/login_finalize.h"
#include "app/modules/login_flow/shared/controllers/login_flow_ports.h"
#include "app/modules/splash/shared/bindings/splash_screen_binding.h"
#include "app/modules/splash/shared/controllers/splash_screen_controller.h"

using AppPages::Access;
using AppPages::PageRow;
using AppPages::Wrap;

Feature splashFeature()
{
    Feature feature;
    feature.name = QStringLiteral("splash");
    feature.routes = [] {
        return std::vector<PageRow>{{.path = Routes::PATH_WELCOME,
                                     .title = QStringLiteral("Splash"),
                                     .screenName = QStringLiteral("SplashScreenView"),
                                     .access = Access::open,
                                     .wrap = Wrap::bare,
                                     .page = SplashScreenBinding::page,
                                     .bindings = {SplashScreenBinding::bind}}};
    };
    feature.ports = {fw::Port::of<DesktopUpdateGate>(), fw::Port::of<InAppUpdateSource>(),
                     fw::Port::of<OfflineRuntimeBootstrap>(), fw::Port::of<BusinessDayBootstrap>()};
    return feature;
}
