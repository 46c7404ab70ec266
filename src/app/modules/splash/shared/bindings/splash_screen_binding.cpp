/*
 * Ties the "/welcome" route to its splash: the binding leaves a recipe for the controller in the
 * route's registry, and the page looks the controller up and hands it to the view. Both build it
 * from the route arguments and the optional desktop update gate.
 */
#include "app/modules/splash/shared/bindings/splash_screen_binding.h"

#include "app/modules/login_flow/shared/controllers/login_flow_ports.h"
#include "app/modules/splash/shared/controllers/splash_screen_controller.h"
#include "app/modules/splash/shared/views/splash_screen_view.h"
#include "framework/registry.h"

namespace SplashScreenBinding {

void bind(const fw::RouteContext& ctx)
{
    // The factory runs at the first lookup, after this call, so it owns a copy.
    std::any arguments = ctx.arguments;
    // Only the desktop build needs it, so its absence is reported where it is used.
    auto updates = fw::Registry::instance().find<DesktopUpdateGate>();
    ctx.registry().lazyPut<SplashScreenController>(
        [arguments, updates] { return std::make_shared<SplashScreenController>(arguments, updates); });
}

QWidget* page(const fw::RouteContext& ctx)
{
    std::shared_ptr<SplashScreenController> controller = ctx.find<SplashScreenController>();
    if (!controller)
        controller = ctx.registry().put(
            std::make_shared<SplashScreenController>(ctx.arguments, fw::Registry::instance().find<DesktopUpdateGate>()));
    return new SplashScreenView(controller);
}

} // namespace SplashScreenBinding
