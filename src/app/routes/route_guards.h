// The guards the route table adds besides AuthMiddleware; a route row's flags say which it carries.
//
//   PlatformTeamRoleMiddleware  the administrator screens (Routes::platformTeamRoutes(): the
//                               console under "/admin/", the listings in its layout, bulk
//                               upload, the product form configuration and the system
//                               administrator's business form) open only for a signed-in user with a
//                               platform-team role; anyone else gets the not-found page, so the
//                               screens are neither shown nor confirmed to exist. It sits after
//                               AuthMiddleware, which has already sent signed-out users away.
//   BusinessDayRouteMiddleware  (app/core/services/business_day_routing.h) after AuthMiddleware
//                               on the day-bound screens.
//   RequireShippingAddressMiddleware  before AuthMiddleware on the storefront routes that ask for
//                               a delivery address first.
//   MenuAccessMiddleware        (app/core/navigation/role_based_permissions.h) right after
//                               AuthMiddleware on the screens of a sidebar menu
//                               (Routes::menuGuardedRoutes(); not the dashboard, which every
//                               business user lands on), so a menu the user may not use cannot
//                               be reached by its route either.
#pragma once

#include "framework/routes.h"

#include <QtCore/QString>

#include <optional>

class PlatformTeamRoleMiddleware {
public:
    std::optional<fw::Redirect> redirect(const QString& route) const;
    std::optional<fw::Redirect> operator()(const QString& route) const { return redirect(route); }
};
