#include "app/modules/login/web/bindings/login_step0_options_web_binding.h"

#include "app/modules/login/web/controllers/login_step0_options_web_controller.h"
#include "app/modules/login_flow/shared/controllers/login_flow_ports.h"
#include "framework/registry.h"
#include "framework/route_context.h"

void LoginStep0OptionsWebBinding::dependencies(const fw::RouteContext& ctx)
{
    std::any arguments = ctx.arguments;
    auto users = fw::Registry::instance().require<LoginUsersApi>();
    // Only the desktop build needs it, so its absence is reported where it is used.
    auto updates = fw::Registry::instance().find<DesktopUpdateGate>();
    ctx.registry().lazyPut<LoginStep0OptionsWebController>(
        [users, arguments, updates] { return std::make_shared<LoginStep0OptionsWebController>(users, arguments, updates); });
}
