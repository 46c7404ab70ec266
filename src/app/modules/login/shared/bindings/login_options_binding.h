// How both sign-in routes make their controller: at the page's first look-up, with the route's
// arguments, the registered sign-in calls and, where the build has one, the desktop update check.
#pragma once

#include "app/modules/login_flow/shared/controllers/login_flow_ports.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <any>
#include <memory>

template <class Controller>
void putLoginOptionsController(const fw::RouteContext& ctx)
{
    std::any arguments = ctx.arguments;
    auto users = fw::Registry::instance().require<LoginUsersApi>();
    // Only the desktop build needs it, so its absence is reported where it is used.
    auto updates = fw::Registry::instance().find<DesktopUpdateGate>();
    ctx.registry().lazyPut<Controller>(
        [users, arguments, updates] { return std::make_shared<Controller>(users, arguments, updates); });
}
