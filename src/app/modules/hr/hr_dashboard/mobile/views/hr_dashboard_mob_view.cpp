/*
 * Builds the phone's HR dashboard from the controller's current values. buildScreen gives the
 * listing page two callbacks, one naming the values the body watches and one drawing it from top
 * to bottom. The section functions keep no state of their own: they read the controller when they
 * run and add their cards to the column they are given, or return a widget for it. The refresh
 * icon and the pull gesture start the same controller load, and the values that load sets on
 * success are the ones the body watches.
 */
#include "app/modules/hr/hr_dashboard/mobile/views/hr_dashboard_mob_view.h"

#include "app/core/constants/routes.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/layout/entry_card.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/nothing_card.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/layout/pull_to_refresh.h"
#include "app/modules/hr/hr_dashboard/shared/controllers/hr_dashboard_mob_controller.h"
#include "app/modules/hr/hr_dashboard/shared/views/attendance_bars.h"
#include "app/modules/hr/shared/hr_phone_cards.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>

namespace hr_dashboard_mob_view {

using theme::TextRole;
namespace card = kit::listing_card;

constexpr double kChartHeight = 200;

// One colour serves twice: thinned to kBadgeToneFillOpacity for the first colour of the pill, and
// at full strength for the second.
QLabel* tinted(const QString& text, const QColor& colour, QWidget* parent)
{
    return card::pill(text, colourAtOpacity(colour, kBadgeToneFillOpacity), colour, parent);
}

QLabel* heading(const QString& text, QWidget* parent)
{
    return card::text(text, TextRole::BodyStrong, parent);
}

// One figure: its icon in its colour, the whole number in a badge of that colour, the title.
// Not the desktop's card (a large value over its caption): the phone's figures look otherwise.
QWidget* statCard(const QString& title, const QString& glyph, int64_t value, const QColor& colour, const QString& name,
                  QWidget* parent)
{
    QFrame* box = card::plain(parent);
    // The plain name goes to the number further down, the longer one to the card: for hrMobPresent
    // the box is hrMobPresentCard and the badge with the days is hrMobPresent.
    box->setObjectName(name + QStringLiteral("Card"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    auto* top = new QHBoxLayout();
    top->addWidget(card::inked(glyph, TextRole::Glyph, colour, box));
    // The stretch takes the spare width, so the icon stays at the left edge and the badge at the
    // right, however many digits the value has.
    top->addStretch(1);
    QLabel* figure = tinted(QString::number(value), colour, box);
    figure->setObjectName(name);
    top->addWidget(figure);
    column->addLayout(top);
    column->addWidget(card::muted(title, TextRole::Label, box));
    return box;
}

QWidget* figures(HrDashboardMobController* c, QWidget* parent)
{
    auto* grid = new QWidget(parent);
    auto* g = kit::flatLayout<QGridLayout>(grid, theme::space::m);
    const AppColors& colours = AppColors::instance();
    // The four figures come from the one attendance value, so they belong to the same load. They
    // stand two by two: present and absent above, late and overtime below.
    g->addWidget(statCard(QStringLiteral("Present Days"), QStringLiteral("✔"), c->attendance.value().present, colours.success,
                          QStringLiteral("hrMobPresent"), grid), 0, 0);
    g->addWidget(statCard(QStringLiteral("Absent Days"), QStringLiteral("✖"), c->attendance.value().absent, colours.danger,
                          QStringLiteral("hrMobAbsent"), grid), 0, 1);
    g->addWidget(statCard(QStringLiteral("Late Days"), QStringLiteral("🕒"), c->attendance.value().late,
                          AppColors::reportAverageCost(), QStringLiteral("hrMobLate"), grid), 1, 0);
    g->addWidget(statCard(QStringLiteral("Overtime Hours"), QStringLiteral("⏱"), c->attendance.value().overtimeHours,
                          AppColors::primary(), QStringLiteral("hrMobOvertime"), grid), 1, 1);
    return grid;
}

// The heading and a "nothing" card are drawn even when there are no balances. The quick actions,
// the chart and the upcoming leaves add nothing at all when they are empty.
void leaveBalances(HrDashboardMobController* c, QVBoxLayout* into, QWidget* holder)
{
    into->addWidget(heading(QStringLiteral("Leave Balance"), holder));
    if (c->leaveBalances().isEmpty()) {
        into->addWidget(
            card::nothingCard(QStringLiteral("hrMobNoBalances"), QStringLiteral("No leave balance data available"), holder));
        return;
    }
    // Cards are numbered in list order from hrMobBalance_0, so a name tells the position and not
    // the leave type; another order after a refresh moves the names too.
    int at = 0;
    for (const LeaveBalance& b : c->leaveBalances()) {
        QFrame* box = card::plain(holder);
        box->setObjectName(QStringLiteral("hrMobBalance_") + QString::number(at++));
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
        auto* texts = new QVBoxLayout();
        texts->addWidget(card::text(b.leaveType, TextRole::BodyStrong, box));
        // The line of text and the badge share this string and so cannot disagree: a balance of 2
        // reads "Available: 2.0 days" beside a badge of "2.0".
        const QString days = HrDashboardMobController::daysText(b.availableLeaves);
        texts->addWidget(card::muted(QStringLiteral("Available: ") + days + QStringLiteral(" days"), TextRole::Label, box));
        h->addLayout(texts, 1);
        // The balance itself is compared, not its rounded text. Half a day gets the primary tone;
        // zero and a negative balance get the neutral one.
        const bool some = b.availableLeaves > Decimal::fromInt(0);
        QLabel* badge = tinted(days, badgeToneColour(some ? BadgeTone::primary : BadgeTone::neutral), box);
        // Built from the card's own name, so the first badge is hrMobBalance_0Days.
        badge->setObjectName(box->objectName() + QStringLiteral("Days"));
        h->addWidget(badge);
        into->addWidget(box);
    }
}

void quickActions(HrDashboardMobController* c, QVBoxLayout* into, QWidget* holder)
{
    const std::vector<HrQuickAction> actions = c->quickActions();
    if (actions.empty())
        return;
    into->addWidget(heading(QStringLiteral("Quick Actions"), holder));
    // Attendance, Leaves and Payroll side by side; My Profile under them across the width.
    auto* row = new QHBoxLayout();
    row->setSpacing(theme::space::m);
    // Neither row has an owner yet. Each one is handed to `into` or deleted at the end of this
    // function; a new way out in between would have to do the same.
    auto* wide = new QHBoxLayout();
    for (const HrQuickAction& a : actions) {
        QPushButton* tile = hr_phone_cards::accentCard(a.name, holder);
        tile->setAccessibleName(a.label);
        auto* column = new QVBoxLayout(tile);
        QLabel* glyph = card::text(a.glyph, TextRole::Glyph, tile);
        glyph->setAlignment(Qt::AlignCenter);
        column->addWidget(glyph);
        QLabel* label = card::text(a.label, TextRole::Label, tile);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
        // The action is captured by value because `a` refers into the local vector, which is gone
        // when the tile is tapped. The controller is captured as a bare pointer and must outlive
        // the tiles.
        card::tapTarget(tile, [c, a] { c->runQuickAction(a); });
        (a.route == Routes::EMPLOYEE_SELF_SERVICE_MOB ? wide : row)->addWidget(tile, 1);
    }
    // An empty row would still bring the column's spacing with it, so only a filled one is added.
    // With the controller's four actions three tiles land in `row` and one in `wide`, and the
    // equal stretch shares the width evenly among the tiles of a row.
    if (row->count() > 0)
        into->addLayout(row);
    else
        delete row;
    if (wide->count() > 0)
        into->addLayout(wide);
    else
        delete wide;
}

void chart(HrDashboardMobController* c, QVBoxLayout* into)
{
    // With no days the whole card is left out, its title included, rather than drawn empty.
    if (c->attendanceChartData().empty())
        return;
    // presentBars returns a card without a parent; it gets one through the layout it is added to,
    // which is why this function needs no holder.
    into->addWidget(hr_dashboard_charts::presentBars(QStringLiteral("Attendance (Last 7 Days)"), kChartHeight,
                                                     c->attendanceChartData(), QStringLiteral("hrMobAttendanceChart")));
}

void upcoming(HrDashboardMobController* c, QVBoxLayout* into, QWidget* holder)
{
    if (c->upcomingLeaves().isEmpty())
        return;
    into->addWidget(heading(QStringLiteral("Upcoming Leaves"), holder));
    int at = 0;
    // The controller has already cut the list to kUpcomingShown, so there is no limit to keep
    // here.
    for (const LeaveRequest& l : c->upcomingLeaves()) {
        QFrame* box = card::plain(holder);
        box->setObjectName(QStringLiteral("hrMobUpcoming_") + QString::number(at++));
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
        h->addWidget(card::well(QStringLiteral("📅"), box));
        auto* texts = new QVBoxLayout();
        texts->addWidget(card::text(HrDashboardMobController::periodText(l), TextRole::BodyStrong, box));
        // Three days of a type called Annual read "3 days - Annual", under the period in bold.
        texts->addWidget(card::muted(QString::number(l.leaveDays) + QStringLiteral(" days - ") + l.leaveType,
                                     TextRole::Label, box));
        h->addLayout(texts, 1);
        into->addWidget(box);
    }
}

} // namespace hr_dashboard_mob_view

// Needs a view that already has its controller: the pointer is taken once here and captured by the
// callbacks, which use it long after this function has returned.
void buildScreen(HrDashboardMobView& view, std::function<void()> onBack)
{
    HrDashboardMobController* c = view.controller();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("hrDashboardMob"), QStringLiteral("HR Dashboard"),
                                                    std::move(onBack), QStringLiteral("hrDashboardMobPanel"));
    // The program's bar with the back arrow, the title and a refresh icon.
    o.appBar = [c, back = o.onBack](QWidget* parent) -> QWidget* {
        auto* refresh = new AppBarIconButton(MaterialIcon::refresh, customSizeScaler(22), customSizeScaler(8),
                                             [] { return AppColors::primary(); });
        refresh->setObjectName(QStringLiteral("hrDashboardMobRefresh"));
        refresh->setToolTip(QStringLiteral("Refresh"));
        refresh->setAccessibleName(QStringLiteral("Refresh"));
        // The button is also the connection's context, so the connection ends with it. The load
        // runs as a spawned task, and the click returns at once.
        QObject::connect(refresh, &QAbstractButton::clicked, refresh,
                         [c] { fw::spawn(c->loadDashboardData(), QStringLiteral("hrDashboardMob.refresh")); });
        CustomAppBarOptions bar;
        bar.actions = {refresh};
        auto* appBar = new CustomAppBarCustom(back, QStringLiteral("HR Dashboard"), std::move(bar), parent);
        appBar->setObjectName(QStringLiteral("hrDashboardMobAppBar"));
        return appBar;
    };
    o.contentMargins = QMargins(15, theme::space::m, 15, theme::space::m);
    o.searchField = false;
    // The lists are plain members that nobody can watch, so `loads` stands for them; the
    // controller raises it after they are filled. isLoading is left out, so starting a load does
    // not by itself redraw the body.
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->loads).watch(c->attendance);
    };
    // The order of these calls is the order on the page. figures returns its widget, while the
    // others add to `into` themselves because they may have nothing to add.
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        into->addWidget(hr_dashboard_mob_view::figures(c, holder));
        hr_dashboard_mob_view::leaveBalances(c, into, holder);
        hr_dashboard_mob_view::quickActions(c, into, holder);
        hr_dashboard_mob_view::chart(c, into);
        hr_dashboard_mob_view::upcoming(c, into, holder);
    };
    QWidget* page = kit::listingPage(std::move(o), &view);
    // Pulling the page down loads it again; the ring shows until that load ends.
    for (QScrollArea* area : page->findChildren<QScrollArea*>())
        if (qobject_cast<QStackedWidget*>(area->parentWidget())) {
            // Only a scroll area sitting directly in a stacked widget is taken, which tells it
            // from others inside the page. The ring is given the address of the controller's own
            // flag, so the controller must live as long as the gesture.
            kit::addPullToRefresh(
                area, [c] { fw::spawn(c->loadDashboardData(), QStringLiteral("hrDashboardMob.pull")); }, &c->isLoading);
            // One area is enough; going on could fit a second pull gesture to another match.
            break;
        }
    kit::fillPage(&view, page);
}
