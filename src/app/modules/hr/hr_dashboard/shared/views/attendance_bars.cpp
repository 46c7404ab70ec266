/*
 * Turns a list of days into a bar chart card with a single series, so both dashboards draw
 * attendance alike.
 */
#include "app/modules/hr/hr_dashboard/shared/views/attendance_bars.h"

#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/modules/hr/hr_dashboard/shared/controllers/hr_dashboard_web_controller.h"
#include "app/theme/app_colors.h"

namespace hr_dashboard_charts {

QdBarLineChartCard* presentBars(const QString& title, double height, const std::vector<HrChartPointView>& days,
                                const QString& name)
{
    QdBarLineChartCard::Config bars;
    bars.title = title;
    bars.height = height;
    bars.showTypeToggle = false;
    bars.accentColor = AppColors::primary();
    bars.emptyMessage = QStringLiteral("No records for this period");
    QdChartSeries present;
    present.label = QStringLiteral("Present");
    present.color = AppColors::primary();
    // Label and value are added in the same pass, so the same index means the same day in both
    // lists.
    for (const HrChartPointView& p : days) {
        bars.labels.push_back(p.title);
        present.values.push_back(p.value);
    }
    bars.series.push_back(std::move(present));
    // The card has no parent yet; the caller must put it into a layout or grid.
    auto* card = new QdBarLineChartCard(std::move(bars));
    card->setObjectName(name);
    return card;
}

} // namespace hr_dashboard_charts
