#pragma once

#include "app/shell/feature.h"

#include <QtCore/QString>

// The dashboards: the hub at the business landing route, which shows the dashboard of the
// signed-in role, the business owner's dashboard and the platform team's dashboard.
Feature dashboardFeature();

// The greeting the dashboards open with at `hour` of the business's day ("Good Morning", …;
// the second word in lower case unless `capitalised`), for the staff apps' own screens.
QString dashboardGreetingFor(int hour, bool capitalised = true);
