#include "app/modules/hr/hr_dashboard/web/views/hr_dashboard_web_view.h"

#include "app/base/date_pattern.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_chart_helpers.h"
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/modules/hr/hr_dashboard/shared/controllers/hr_dashboard_web_controller.h"
#include "app/modules/hr/hr_dashboard/shared/views/attendance_bars.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "app/theme/app_colors.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace hr_dashboard_view {

using theme::TextRole;
namespace card = kit::listing_card;

constexpr double kChartHeight = 240;

// One figure: its caption under the value; the value carries the name.
QWidget* statCard(const QString& caption, const QString& value, const QString& name, QWidget* parent)
{
    QFrame* box = card::plain(parent);
    box->setObjectName(name + QStringLiteral("Card"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(theme::space::xl, theme::space::l, theme::space::xl, theme::space::l);
    QLabel* shown = card::text(value, TextRole::PageTitle, box);
    shown->setObjectName(name);
    column->addWidget(shown);
    column->addWidget(card::muted(caption, TextRole::Label, box));
    return box;
}

QWidget* figures(HrDashboardWebController* c, QWidget* parent)
{
    auto* grid = new QWidget(parent);
    auto* g = kit::flatLayout<QGridLayout>(grid, theme::space::m);
    const auto whole = [](const fw::Rx<int64_t>& v) { return QString::number(v.value()); };
    const std::vector<std::tuple<QString, QString, QString>> cells = {
        {QStringLiteral("Total Employees"), whole(c->totalEmployees), QStringLiteral("hrTotalEmployees")},
        {QStringLiteral("Present Today"), whole(c->presentToday), QStringLiteral("hrPresentToday")},
        {QStringLiteral("Absent Today"), whole(c->absentToday), QStringLiteral("hrAbsentToday")},
        {QStringLiteral("On Leave Today"), whole(c->onLeaveToday), QStringLiteral("hrOnLeaveToday")},
        {QStringLiteral("Pending Leaves"), whole(c->pendingLeaveCount), QStringLiteral("hrPendingLeaves")},
        {QStringLiteral("Payrolls This Month"), whole(c->payrollsThisMonth), QStringLiteral("hrPayrollsThisMonth")},
        {QStringLiteral("Total Payroll Amount"), AppUtils::formatCurrency(c->totalPayrollAmount.value()),
         QStringLiteral("hrTotalPayrollAmount")},
        {QStringLiteral("Late This Month"), whole(c->lateThisMonth), QStringLiteral("hrLateThisMonth")},
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto& [caption, value, name] = cells[i];
        g->addWidget(statCard(caption, value, name, grid), int(i / 4), int(i % 4));
    }
    return grid;
}

QWidget* charts(HrDashboardWebController* c, QWidget* parent)
{
    QdBarLineChartCard* bars = hr_dashboard_charts::presentBars(QStringLiteral("Attendance Trend (Last 30 Days)"), kChartHeight,
                                                                c->attendanceTrendPoints(), QStringLiteral("hrAttendanceTrend"));

    QdDonutChartCard::Config leave;
    leave.title = QStringLiteral("Leave Status");
    leave.height = kChartHeight;
    leave.accentColor = AppColors::primary();
    const QColor tones[] = {AppColors::reportStockIn(), AppColors::reportAverageCost(), AppColors::instance().danger};
    size_t at = 0;
    for (const HrChartPointView& p : c->leaveStatusPoints())
        leave.slices.push_back({p.title, p.value, tones[at++ % 3]});
    auto* donut = new QdDonutChartCard(std::move(leave));
    donut->setObjectName(QStringLiteral("hrLeaveStatus"));
    return new QdChartGrid({bars, donut}, parent);
}

// A titled panel of `rows`, one line each drawn by `line`; `emptyText` while there are none.
template <typename Rows, typename Line>
QWidget* panel(const QString& title, const QString& name, const QString& emptyText, const Rows& rows, Line line, QWidget* parent)
{
    QFrame* box = card::plain(parent);
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(theme::space::xl, theme::space::l, theme::space::xl, theme::space::l);
    column->addWidget(card::text(title, TextRole::BodyStrong, box));
    if (rows.isEmpty())
        column->addWidget(card::muted(emptyText, TextRole::Body, box));
    for (const auto& row : rows)
        line(column, row, box);
    column->addStretch(1);
    return box;
}

QWidget* recentPanel(HrDashboardWebController* c, QWidget* parent)
{
    return panel(
        QStringLiteral("Recent Attendances"), QStringLiteral("hrRecentAttendances"),
        QStringLiteral("No recent attendance records"), c->recentAttendances(),
        [](QVBoxLayout* column, const Attendance& a, QWidget* box) {
            auto* line = new QHBoxLayout;
            line->addWidget(hr_list::statusPill(a.isAbsent ? QStringLiteral("Absent") : QStringLiteral("Present"),
                                                a.isAbsent ? BadgeTone::danger : BadgeTone::success, box));
            const QDate day = QDate::fromString(a.attendanceDate, QStringLiteral("yyyyMMdd"));
            line->addLayout(
                hr_list::who(a.employeeName, day.isValid() ? date_pattern::qt(day, QStringLiteral("dd/MM/yyyy")) : a.attendanceDate, box)
                    .column,
                1);
            if (a.isLate)
                line->addWidget(hr_list::statusPill(QStringLiteral("Late"), BadgeTone::primary, box));
            column->addLayout(line);
        },
        parent);
}

QWidget* pendingPanel(HrDashboardWebController* c, QWidget* parent)
{
    return panel(
        QStringLiteral("Pending Leave Requests"), QStringLiteral("hrPendingLeaveRequests"),
        QStringLiteral("No pending leave requests"), c->pendingLeaveRequests(),
        [](QVBoxLayout* column, const LeaveRequest& l, QWidget* box) {
            column->addLayout(
                hr_list::who(l.employeeName, QString::number(l.leaveDays) + QStringLiteral(" days - ") + l.leaveType, box)
                    .column);
        },
        parent);
}

} // namespace hr_dashboard_view

void buildScreen(HrDashboardWebView& view, std::function<void()> onBack)
{
    HrDashboardWebController* c = view.controller();
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("hrDashboard"), QStringLiteral("HR Dashboard"), std::move(onBack));
    o.searchField = false;
    o.actions.push_back({QStringLiteral("⟳ Refresh"), QStringLiteral("hrDashboardRefresh"),
                         [c] { fw::spawn(c->loadDashboardData(), QStringLiteral("hrDashboard.load")); }});
    o.loadingText = QStringLiteral("Loading the HR figures…");
    o.isLoading = [c] { return c->isLoading.value(); };
    o.error = [c] { return c->loads.value() == 0 ? c->failure.value() : QString(); };
    o.onRetry = [c] { fw::spawn(c->loadDashboardData(), QStringLiteral("hrDashboard.load")); };
    o.isEmpty = [] { return false; };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        into->addWidget(hr_dashboard_view::figures(c, holder));
        into->addWidget(hr_dashboard_view::charts(c, holder));
        auto* panels = new QHBoxLayout;
        panels->setSpacing(theme::space::m);
        panels->addWidget(hr_dashboard_view::recentPanel(c, holder), 1, Qt::AlignTop);
        panels->addWidget(hr_dashboard_view::pendingPanel(c, holder), 1, Qt::AlignTop);
        into->addLayout(panels);
    };
    o.watchBody = [c](fw::Region& body) { body.watch(c->isLoading).watch(c->loads).watch(c->failure); };
    hr_list::fillWebPage(&view, std::move(o));
}
