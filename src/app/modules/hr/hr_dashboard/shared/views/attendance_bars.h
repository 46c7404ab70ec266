// The HR dashboards' attendance bars: one "Present" series over the summary's days.
#pragma once

#include "app/modules/hr/hr_dashboard/shared/controllers/hr_dashboard_web_controller.h"

#include <QtCore/QString>

#include <vector>

class QdBarLineChartCard;

namespace hr_dashboard_parts {

QdBarLineChartCard* attendanceBars(const QString& title, double height, const std::vector<HrChartPointView>& points,
                                   const QString& objectName);

} // namespace hr_dashboard_parts
