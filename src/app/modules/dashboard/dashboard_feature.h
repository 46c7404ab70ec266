#pragma once

#include "app/shell/feature.h"

#include <QtCore/QString>

// The dashboards: the hub at the business landing route, which shows the dashboard of the
// signed-in role, the business owner's dashboard and the platform team's dashboard.
Feature dashboardFeature();
