#pragma once

#include "app/shell/feature.h"

#include <QtCore/QString>

// The dashboards: the hub at the business landing route, which shows the dashboard of the
// signed-in role, the business owner's dashboard and the platform team's dashboard.
Feature dashboardFeature();

namespace fw {
class RouteContext;
}
class QWidget;

// The phone's role shell (the menu's drawer, the business's line, the profile menu) for a staff
// home at its own path: its controller registered for the route, and `body` framed by it (as is,
// when the route did not register one).
void bindRoleDashboardShell(const fw::RouteContext& ctx);
QWidget* inRoleDashboardShell(const fw::RouteContext& ctx, QWidget* body);

// The greeting the dashboards open with at `hour` of the business's day ("Good Morning", …;
// the second word in lower case unless `capitalised`), for the staff apps' own screens.
QString dashboardGreetingFor(int hour, bool capitalised = true);
