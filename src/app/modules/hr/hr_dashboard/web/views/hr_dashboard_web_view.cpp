/*
 * Builds the desktop's HR dashboard: a grid of eight figures, two charts and two panels of lines,
 * drawn from the controller's current values. buildScreen fills the options of a listing page with
 * callbacks for the refresh, the progress ring and the body, and the page runs them later. The
 * section functions hold no state, so a new load shows only when the body is drawn again, and the
 * watched isLoading and `loads` are there for that. Colours carry meaning across the sections, so
 * they come from shared helpers.
 */
#include "app/modules/hr/hr_dashboard/web/views/hr_dashboard_web_view.h"

#include "app/theme/custom_font_style.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_chart_helpers.h"
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/theme/material_icon.h"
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

// Used for the bars and the donut alike, so the two charts have the same height side by side.
constexpr double kChartHeight = 240;

// Glyphs of the icon font the kit has no name for yet, by their code point in that font.
namespace hr_glyph {
constexpr auto people = static_cast<MaterialIcon>(0xe7fb);
constexpr auto cancel = static_cast<MaterialIcon>(0xe5c9);
constexpr auto event = static_cast<MaterialIcon>(0xe878);
constexpr auto pending = static_cast<MaterialIcon>(0xef64);
constexpr auto money = static_cast<MaterialIcon>(0xe57d);
} // namespace hr_glyph

// The dashboard's signal colours: green for what is well, orange for what waits, red for what
// is missing.
QColor hrGreen() { return AppColors::reportStockIn(); }
QColor hrOrange() { return AppColors::reportAverageCost(); }
QColor hrRed() { return AppColors::dangerStatic(); }

// A line's state mark at the start of a panel line, named `name` and carrying its glyph.
QLabel* lineMark(MaterialIcon glyph, const QColor& colour, const QString& name, QWidget* parent)
{
    QLabel* mark = card::icon(glyph, colour, qRound(customSizeScaler(20)), parent);
    mark->setObjectName(name);
    // Keeps the glyph's number on the label as a property, so that it can be read back without
    // looking at the picture drawn.
    mark->setProperty("glyph", uint(glyph));
    return mark;
}

// One figure: its mark in a square tinted with its colour, the value under it and the caption
// under that; the value carries the name, the mark <name>Icon.
QWidget* statCard(const QString& caption, const QString& value, const QString& name, MaterialIcon icon, const QColor& colour,
                  QWidget* parent)
{
    QFrame* box = card::plain(parent);
    // For hrPresentToday the card is hrPresentTodayCard, and the plain name is left for the value.
    box->setObjectName(name + QStringLiteral("Card"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(theme::space::xl, theme::space::l, theme::space::xl, theme::space::l);
    QLabel* mark = card::tintedIconWell(icon, colour, box);
    mark->setObjectName(name + QStringLiteral("Icon"));
    mark->setProperty("glyph", uint(icon));
    // Without the alignment the tinted square could be stretched across the column's width.
    column->addWidget(mark, 0, Qt::AlignLeft);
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
    // For the counters only; the payroll amount is a Decimal and goes through formatCurrency
    // instead.
    const auto whole = [](const fw::Rx<int64_t>& v) { return QString::number(v.value()); };
    using I = MaterialIcon;
    const QColor primary = AppColors::primary(), green = hrGreen(), red = hrRed(), orange = hrOrange();
    // The place in this list decides the place in the grid, so inserting a figure moves all those
    // after it.
    const std::vector<std::tuple<QString, QString, QString, MaterialIcon, QColor>> cells = {
        {QStringLiteral("Total Employees"), whole(c->totalEmployees), QStringLiteral("hrTotalEmployees"), hr_glyph::people, primary},
        {QStringLiteral("Present Today"), whole(c->presentToday), QStringLiteral("hrPresentToday"), I::checkCircle, green},
        {QStringLiteral("Absent Today"), whole(c->absentToday), QStringLiteral("hrAbsentToday"), hr_glyph::cancel, red},
        {QStringLiteral("On Leave Today"), whole(c->onLeaveToday), QStringLiteral("hrOnLeaveToday"), hr_glyph::event, orange},
        {QStringLiteral("Pending Leaves"), whole(c->pendingLeaveCount), QStringLiteral("hrPendingLeaves"), hr_glyph::pending, orange},
        {QStringLiteral("Payrolls This Month"), whole(c->payrollsThisMonth), QStringLiteral("hrPayrollsThisMonth"),
         I::accountBalanceWallet, primary},
        {QStringLiteral("Total Payroll Amount"), AppUtils::formatCurrency(c->totalPayrollAmount.value()),
         QStringLiteral("hrTotalPayrollAmount"), hr_glyph::money, green},
        {QStringLiteral("Late This Month"), whole(c->lateThisMonth), QStringLiteral("hrLateThisMonth"), I::schedule, red},
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto& [caption, value, name, icon, colour] = cells[i];
        // Four to a row: index 3 lands in row 0, column 3, and index 6, the payroll amount, in row
        // 1, column 2. The eight figures fill two rows.
        g->addWidget(statCard(caption, value, name, icon, colour, grid), int(i / 4), int(i % 4));
    }
    return grid;
}

QWidget* charts(HrDashboardWebController* c, QWidget* parent)
{
    // All points the controller holds are drawn; the title's 30 days are not enforced here.
    QdBarLineChartCard* bars = hr_dashboard_charts::presentBars(QStringLiteral("Attendance Trend (Last 30 Days)"), kChartHeight,
                                                                c->attendanceTrendPoints(), QStringLiteral("hrAttendanceTrend"));

    QdDonutChartCard::Config leave;
    leave.title = QStringLiteral("Leave Status");
    leave.height = kChartHeight;
    leave.accentColor = AppColors::primary();
    // In the order leaveStatusOf gives its points: approved green, pending orange, rejected red. A
    // change of order there must be made here too.
    const QColor tones[] = {hrGreen(), hrOrange(), hrRed()};
    size_t at = 0;
    // The remainder keeps the index inside the three tones if more points ever come. Before the
    // first successful load there are no points and so no slices.
    for (const HrChartPointView& p : c->leaveStatusPoints())
        leave.slices.push_back({p.title, p.value, tones[at++ % 3]});
    auto* donut = new QdDonutChartCard(std::move(leave));
    donut->setObjectName(QStringLiteral("hrLeaveStatus"));
    // Both cards were made without a parent and are handed over to the grid here.
    return new QdChartGrid({bars, donut}, parent);
}

// A titled panel of `rows`, one line each drawn by `line`; `emptyText` while there are none.
template <typename Rows, typename Line>
QWidget* panel(const QString& title, const QString& name, const QString& emptyText, const Rows& rows, Line line, QWidget* parent)
{
    // `rows` must offer isEmpty() and a range loop, as QList does; a std::vector would not compile
    // here.
    QFrame* box = card::plain(parent);
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(theme::space::xl, theme::space::l, theme::space::xl, theme::space::l);
    column->addWidget(card::text(title, TextRole::BodyStrong, box));
    if (rows.isEmpty())
        column->addWidget(card::muted(emptyText, TextRole::Body, box));
    // `line` adds its own layout to the column and uses the box as parent for its labels. With no
    // rows the loop does nothing, and the muted text above stands alone.
    for (const auto& row : rows)
        line(column, row, box);
    // Takes up spare height below the lines, so they stay together at the top.
    column->addStretch(1);
    return box;
}

QWidget* recentPanel(HrDashboardWebController* c, QWidget* parent)
{
    return panel(
        QStringLiteral("Recent Attendances"), QStringLiteral("hrRecentAttendances"),
        QStringLiteral("No recent attendance records"), c->recentAttendances(),
        [](QVBoxLayout* column, const Attendance& a, QWidget* box) {
            // Made without a parent; the column takes it over when it is added at the end.
            auto* line = new QHBoxLayout;
            // isAbsent alone decides the mark, glyph and colour together: a red cross, or else a
            // green check.
            line->addWidget(lineMark(a.isAbsent ? hr_glyph::cancel : MaterialIcon::checkCircle, a.isAbsent ? hrRed() : hrGreen(),
                                     QStringLiteral("hrRecentMark"), box));
            // The day as the record keeps it (its day key), not reformatted.
            line->addLayout(hr_list::who(a.employeeName, a.attendanceDate, box).column, 1);
            // Lateness is told by a pill of its own at the right and leaves the mark as it is, so
            // a late day still shows the green check unless it is also marked absent.
            if (a.isLate) {
                QLabel* late = card::pill(QStringLiteral("Late"), colourAtOpacity(hrOrange(), 0.15), hrOrange(), box);
                late->setObjectName(QStringLiteral("hrRecentLate"));
                line->addWidget(late);
            }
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
            auto* line = new QHBoxLayout;
            line->addWidget(lineMark(hr_glyph::event, hrOrange(), QStringLiteral("hrPendingMark"), box));
            // The second line of the entry carries length and type, such as "2 days - Annual". The
            // stretch gives it the width left beside the mark.
            line->addLayout(
                hr_list::who(l.employeeName, QString::number(l.leaveDays) + QStringLiteral(" days - ") + l.leaveType, box).column, 1);
            column->addLayout(line);
        },
        parent);
}

} // namespace hr_dashboard_view

// The view must have its controller by now: the callbacks below capture this pointer and run after
// the function has returned.
void buildScreen(HrDashboardWebView& view, std::function<void()> onBack)
{
    HrDashboardWebController* c = view.controller();
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("hrDashboard"), QStringLiteral("HR Dashboard"), std::move(onBack));
    o.searchField = false;
    // The action's first text is empty; its icon and tooltip are set below.
    kit::ListingAction refresh{QString(), QStringLiteral("hrDashboardRefresh"),
                               [c] { fw::spawn(c->loadDashboardData(), QStringLiteral("hrDashboard.load")); }};
    refresh.icon = MaterialIcon::refresh;
    refresh.tooltip = QStringLiteral("Refresh");
    o.actions.push_back(std::move(refresh));
    o.isLoading = [c] { return c->isLoading.value(); };
    // While the summary loads, a progress ring in the middle and nothing else.
    o.skeleton = [](QWidget* parent) { return hr_list::centredSpinner(QStringLiteral("hrDashboardLoading"), parent); };
    // Never empty: the figures are drawn even when they are zero, and each panel has its own text
    // for having no rows.
    o.isEmpty = [] { return false; };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        into->addWidget(hr_dashboard_view::figures(c, holder));
        into->addWidget(hr_dashboard_view::charts(c, holder));
        auto* panels = new QHBoxLayout;
        panels->setSpacing(theme::space::m);
        // Equal stretch gives the panels half the width each. The top alignment lets each keep its
        // own height, so a short list is not drawn out to match a long one.
        panels->addWidget(hr_dashboard_view::recentPanel(c, holder), 1, Qt::AlignTop);
        panels->addWidget(hr_dashboard_view::pendingPanel(c, holder), 1, Qt::AlignTop);
        into->addLayout(panels);
    };
    // Both are needed. isLoading switches between ring and cards, and after a failure it brings
    // the old figures back. On success it turns false before the new figures are stored, so
    // `loads`, raised last, is the signal that they are complete.
    o.watchBody = [c](fw::Region& body) { body.watch(c->isLoading).watch(c->loads); };
    hr_list::fillWebPage(&view, std::move(o));
}
