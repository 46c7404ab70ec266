#include "app/modules/login/mobile/bindings/login_options_mob_binding.h"

#include "app/modules/login/mobile/controllers/login_options_mob_controller.h"
#include "framework/registry.h"
#include "framework/route_context.h"

void LoginOptionsMobBinding::dependencies(const fw::RouteContext& ctx)
{
    std::any arguments = ctx.arguments;
    ctx.registry().lazyPut<LoginOptionsMobController>(
        [arguments] { return std::make_shared<LoginOptionsMobController>(arguments); });
}
