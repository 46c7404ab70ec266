// The attendance bars both HR dashboards draw: one "Present" bar a day in the primary colour.
#pragma once

#include <QtCore/QString>

#include <vector>

class QdBarLineChartCard;
struct HrChartPointView;

namespace hr_dashboard_charts {

// The days' bars under `title`, the chart `height` pixels tall, named `name`.
QdBarLineChartCard* presentBars(const QString& title, double height, const std::vector<HrChartPointView>& days,
                                const QString& name);

} // namespace hr_dashboard_charts
