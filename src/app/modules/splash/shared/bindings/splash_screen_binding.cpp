#include "app/modules/splash/shared/bindings/splash_screen_binding.h"

#include "app/modules/splash/shared/controllers/splash_screen_controller.h"
#include "app/modules/splash/shared/views/splash_screen_view.h"

namespace SplashScreenBinding {

void bind(const fw::RouteContext& ctx)
{
    std::any arguments = ctx.arguments;
    ctx.registry().lazyPut<SplashScreenController>([arguments] { return std::make_shared<SplashScreenController>(arguments); });
}

QWidget* page(const fw::RouteContext& ctx)
{
    std::shared_ptr<SplashScreenController> controller = ctx.find<SplashScreenController>();
    if (!controller)
        controller = ctx.registry().put(std::make_shared<SplashScreenController>(ctx.arguments));
    return new SplashScreenView(controller);
}

} // namespace SplashScreenBinding
