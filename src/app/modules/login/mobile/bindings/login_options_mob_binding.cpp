#include "app/modules/login/mobile/bindings/login_options_mob_binding.h"

#include "app/modules/login/mobile/controllers/login_options_mob_controller.h"
#include "app/modules/login_flow/shared/controllers/login_flow_ports.h"
#include "framework/registry.h"
#include "framework/route_context.h"

void LoginOptionsMobBinding::dependencies(const fw::RouteContext& ctx)
{
    std::any arguments = ctx.arguments;
    auto users = fw::Registry::instance().require<LoginUsersApi>();
    // Only the desktop build needs it, so its absence is reported where it is used.
    auto updates = fw::Registry::instance().find<DesktopUpdateGate>();
    ctx.registry().lazyPut<LoginOptionsMobController>(
        [users, arguments, updates] { return std::make_shared<LoginOptionsMobController>(users, arguments, updates); });
}
