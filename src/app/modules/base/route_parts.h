// The session's values a route binding reads when its route opens (fw::putNew, route_bindings.h):
//
//   .bindings = {fw::putNew<HrDashboardWebController>(route_parts::defaultBusiness())}
#pragma once

#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "framework/route_bindings.h"

namespace route_parts {

// The business the signed-in user works in, as it is when the route opens.
inline auto defaultBusiness()
{
    return fw::fromRoute([](const fw::RouteContext&) { return BusinessContext::getDefaultBusiness(); });
}

// The signed-in user, as they are when the route opens.
inline auto signedInUser()
{
    return fw::fromRoute([](const fw::RouteContext&) { return Session::getLoggedInUser(); });
}

} // namespace route_parts
