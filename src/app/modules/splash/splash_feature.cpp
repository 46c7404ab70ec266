/*
 * Describes the splash to the app shell: its one route, the service it provides and the ports it
 * names. It also adapts the offline runtime to the narrow interface the splash controller uses, so
 * the controller need not know the runtime's own type. The adapter keeps no state and looks the
 * runtime up at each call.
 */
#include "app/modules/base/permanent_service.h"
#include "app/modules/splash/splash_feature.h"
#include "app/shell/feature.h"

#include "app/core/constants/routes.h"
#include "app/core/offline/offline_runtime_service.h"
#include "app/core/session/login_finalize.h"
#include "app/modules/login_flow/shared/controllers/login_flow_ports.h"
#include "app/modules/splash/shared/bindings/splash_screen_binding.h"
#include "app/modules/splash/shared/controllers/splash_screen_controller.h"
#include "framework/registry.h"

using AppPages::Access;
using AppPages::PageRow;
using AppPages::Wrap;

namespace {

// The splash's view of the offline runtime. The runtime exists only in a desktop build with an
// open box; elsewhere the bootstrap reads as not done and marking it keeps nothing.
class SplashOfflineBootstrap final : public OfflineRuntimeBootstrap {
public:
    bool bootstrapCompleted() const override
    {
        // Looked up anew each time, so the answer follows a runtime that is registered after this
        // adapter. A missing runtime gives false through the short circuit, before its flag is
        // read.
        const auto runtime = fw::Registry::instance().find<OfflineRuntimeService>();
        return runtime && runtime->bootstrapCompleted.value();
    }
    QCoro::Task<void> markBootstrapCompleted() override
    {
        // The caller resumes only when the runtime's own marking has finished; with no runtime the
        // task completes without doing anything.
        if (const auto runtime = fw::Registry::instance().find<OfflineRuntimeService>()) {
            auto marking = runtime->markBootstrapCompleted();
            co_await std::move(marking);
        }
    }
};

} // namespace

Feature splashFeature()
{
    auto routes = [] {
        // The page and binding functions are named here, not called, so describing the route
        // builds neither the screen nor its controller.
        return std::vector<PageRow>{{.path = Routes::PATH_WELCOME,
                                     .title = QStringLiteral("Splash"),
                                     .screenName = QStringLiteral("SplashScreenView"),
                                     .access = Access::open,
                                     .wrap = Wrap::bare,
                                     .page = SplashScreenBinding::page,
                                     .bindings = {SplashScreenBinding::bind}}};
    };
    // Of the four port types listed, the services entry here provides OfflineRuntimeBootstrap.
    return {.name = QStringLiteral("splash"),
            .services = providePermanent<OfflineRuntimeBootstrap, SplashOfflineBootstrap>,
            .routes = routes,
            .ports = {fw::Port::of<DesktopUpdateGate>(), fw::Port::of<InAppUpdateSource>(),
                      fw::Port::of<OfflineRuntimeBootstrap>(), fw::Port::of<BusinessDayBootstrap>()}};
}
