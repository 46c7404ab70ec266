// The route pieces of "/welcome": the binding that gives the route its splash controller and the
// page factory that builds the splash view over it.
#pragma once

#include "framework/route_context.h"

class QWidget;

namespace SplashScreenBinding {

// Registers the route's SplashScreenController, built at its first lookup with the route's
// arguments (a tapped push message's info text among them).
void bind(const fw::RouteContext& ctx);
// The splash view over the route's controller (one is registered when no binding ran).
QWidget* page(const fw::RouteContext& ctx);

} // namespace SplashScreenBinding
