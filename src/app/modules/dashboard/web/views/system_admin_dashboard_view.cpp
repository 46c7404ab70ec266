/*
 * Lays out the platform administrator's dashboard from the controller's current values. The
 * constructor attaches the view to the controller and starts a watch on it, and rebuild fills the
 * page from top to bottom: header, configuration banner, period chips, KPI cards and charts. The
 * banner, the cards and the charts each first ask the controller whether their data is still
 * loading and show a placeholder if so. The view keeps no data of its own; taps go back to the
 * controller through callbacks that hold a shared reference to it.
 */
#include "app/modules/dashboard/web/views/system_admin_dashboard_view.h"

#include "app/core/session/session_view.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/custom_widgets/layout/page_scroll_column.h"
#include "app/custom_widgets/layout/staggered_grid.h"
#include "app/custom_widgets/layout/web_shell_spacing.h"
#include "app/models/user.h"
#include "app/modules/dashboard/shared/controllers/system_admin_dashboard_controller.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "app/modules/dashboard/web/views/dashboard_view_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include "framework/region.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

using namespace dashboard_ui;

SystemAdminDashboardDesktopView::SystemAdminDashboardDesktopView(
    std::shared_ptr<SystemAdminDashboardDesktopController> controller, QWidget* parent)
    : DashboardPage(QStringLiteral("SystemAdminDashboardDesktopView"), parent),
      m_controller(std::move(controller))
{
    // Taken from the member, because the parameter has been moved from by now and is empty.
    auto& c = *m_controller;
    c.attachView(this);
    start([&c](fw::Region& region) { watchAdminPage(region, c); });
}

SystemAdminDashboardDesktopView::~SystemAdminDashboardDesktopView() = default;

QWidget* SystemAdminDashboardDesktopView::page(const fw::RouteContext& ctx)
{
    // The constructor dereferences the controller at once, so the route must be able to supply
    // one. The widget is made without a parent, which leaves its ownership to the caller.
    return new SystemAdminDashboardDesktopView(ctx.find<SystemAdminDashboardDesktopController>());
}

int SystemAdminDashboardDesktopView::widthStep(int width) const
{
    // A single threshold: 899 gives step 0, 900 gives step 1, and further widening changes
    // nothing.
    return width >= 900 ? 1 : 0;
}

void SystemAdminDashboardDesktopView::rebuild(QVBoxLayout* into)
{
    auto& c = *m_controller;
    const QPalette pal = kit::fillWithPageColour(this);

    const kit::PageScrollColumn scroll = kit::pageScrollColumn(QString(), pal, WebShellSpacing::contentPadding(), 12);
    QVBoxLayout* column = scroll.column;

    // Header, with "Add Business" on the right for the system administrator.
    const User* user = session_view::signedInUser();
    // With no signed-in user, or a name made only of blanks, the greeting uses "Admin"; "  Ann "
    // is greeted as "Ann".
    const QString name = user && !user->name.trimmed().isEmpty() ? user->name.trimmed() : QStringLiteral("Admin");
    auto* headerRow = new QHBoxLayout;
    auto* header = new QVBoxLayout;
    header->setSpacing(4);
    header->addWidget(plainLabel(QStringLiteral("Platform Command Center"), 22, QFont::ExtraBold, QdChartTheme::textStrong()));
    header->addWidget(plainLabel(QStringLiteral("Welcome back, ") + name + QStringLiteral(" · Growth, revenue & operations"), 13,
                                 QFont::Normal, QdChartTheme::textMuted()));
    // The stretch of 1 gives the texts the spare width, which pushes the button to the right edge.
    headerRow->addLayout(header, 1);
    if (c.canAddBusiness()) {
        // The callback copies the shared pointer instead of capturing this, so a tap's work does
        // not lean on the view staying alive. The other callbacks below follow the same pattern.
        headerRow->addWidget(addBusinessButton([controller = m_controller] {
                                 fw::spawnHeld(controller, &SystemAdminDashboardDesktopController::addNewBusiness,
                                               QStringLiteral("systemAdmin.addBusiness"));
                             }),
                             0, Qt::AlignTop);
    }
    column->addLayout(headerRow);

    // The configuration banner: a thin bar while the status is read, nothing once present.
    if (c.isAppConfigStatusLoading()) {
        // Loading is tested first so that the "not present" banner cannot appear before the status
        // is known.
        column->addWidget(thinProgressBar());
    } else if (!c.isAppConfigPresent()) {
        // The first argument turns false while an insertion is already running.
        column->addWidget(appConfigBanner(!c.isSeedingAppConfig(), [controller = m_controller] {
            fw::spawnHeld(controller, &SystemAdminDashboardDesktopController::insertAppConfigurations,
                          QStringLiteral("systemAdmin.insertAppConfig"));
        }));
    }

    // Period chips.
    auto* chips = new QHBoxLayout;
    chips->addWidget(periodFilterButtons(SystemAdminDashboardDesktopController::topLevelFilters(), c.selectedTopLevelFilter().key,
                                         0, [controller = m_controller](const dashboard::PeriodFilter& filter) {
                                             fw::spawnHeld(controller, &SystemAdminDashboardDesktopController::onTopFilterChanged,
                                                           QStringLiteral("systemAdmin.period"), filter);
                                         }));
    chips->addStretch();
    column->addLayout(chips);

    // KPI cards.
    std::vector<QWidget*> cells;
    // The data version ends the object name of each KPI and chart card, so new data brings new
    // names: version 3 gives "sa_tc_biz_3".
    const QString version = QString::number(c.dashboardDataVersion());
    if (c.isTopCardsLoading()) {
        // Four placeholders of the cards' own height, 152, keep the grid's size steady when the
        // real cards replace them.
        for (int i = 0; i < 4; ++i)
            cells.push_back(skeleton(152));
    } else {
        // The array holds addresses, so these getters must return references to data that stays in
        // place through the loop. Its order is the order of the cards in the grid.
        const std::pair<const dashboard::TopCard*, const char*> cards[] = {
            {&c.totalBusinessesCardData(), "sa_tc_biz_"},
            {&c.platformUsersCardData(), "sa_tc_users_"},
            {&c.platformRevenueCardData(), "sa_tc_rev_"},
            {&c.deliveredOrdersCardData(), "sa_tc_ord_"},
        };
        for (const auto& [data, prefix] : cards) {
            auto* card = new DashboardTopCard(*data, 152);
            card->setObjectName(QString::fromLatin1(prefix) + version);
            cells.push_back(card);
        }
    }
    column->addWidget(new StaggeredGrid(4, cells, 12, 12));
    column->addWidget(plainLabel(QStringLiteral("Platform analytics"), 16, QFont::Bold, QdChartTheme::textStrong()));

    // Charts.
    if (c.isGraphsLoading()) {
        column->addWidget(skeleton(320));
        column->addWidget(skeleton(320));
    } else if (c.hasDashboardLoaded() && !c.dashboardErrorMessage().isEmpty() && !c.newBusinessesGraphData().present) {
        // The panel replaces the charts only when a load has ended, left a message and there is no
        // New Businesses chart. If that chart is present, a failed refresh leaves the charts on
        // screen.
        column->addWidget(metricsEmptyPanel(c.dashboardErrorMessage(), [controller = m_controller] {
            fw::spawnHeld(controller, &SystemAdminDashboardDesktopController::refreshDashboard,
                          QStringLiteral("systemAdmin.retry"));
        }));
    } else {
        // Read once, so the cards that share a bar or line type are all built with the same one.
        const QString shared = c.dashboardBarLineChartType();
        // Builds one chart card. With sharesType set, the card also takes the common type and
        // reports a change of it to the controller; New Businesses and Platform Revenue do this,
        // the others only get their starting type.
        const auto make = [&](const char* title, QRgb accent, const dashboard::Chart& chart, const char* type, int height,
                              const char* prefix, bool sharesType) {
            DashboardChartCard::Config config;
            config.title = QString::fromUtf8(title);
            // fromRgba keeps the alpha byte, so the accents below need their leading 0xFF; without
            // it the colour would be fully transparent.
            config.accent = QColor::fromRgba(accent);
            config.chart = chart;
            config.chartType = QString::fromLatin1(type);
            config.height = height;
            if (sharesType) {
                config.sharedBarLineType = shared;
                // Holds the controller by copy, since the locals that make captures by reference
                // are gone once rebuild returns, while the card lives on.
                config.onSharedBarLineTypeChanged = [controller = m_controller](const QString& t) {
                    controller->setDashboardBarLineChartType(t);
                };
            }
            auto* card = new DashboardChartCard(std::move(config));
            card->setObjectName(QString::fromLatin1(prefix) + version);
            return card;
        };
        column->addWidget(make("New Businesses", 0xFF4F46E5, c.newBusinessesGraphData(), "barChart", 320, "sa_gc_biz_", true));
        column->addWidget(
            make("Platform Revenue", 0xFF0891B2, c.platformRevenueGraphData(), "barChart", 320, "sa_gc_rev_", true));
        column->addWidget(
            make("Top Businesses", 0xFFEA580C, c.topBusinessesGraphData(), "topLevelItems", 320, "sa_gc_topbiz_", false));
        column->addWidget(barPieRow(
            make("New Users", 0xFF16A34A, c.newUsersGraphData(), "barChart", 300, "sa_gc_users_", false),
            make("Leads Pipeline", 0xFFEA580C, c.leadsGraphData(), "barChart", 300, "sa_gc_leads_", false), false, 1, 1));
        column->addWidget(
            make("Leads by Status", 0xFF7C3AED, c.leadStatusGraphData(), "pieChart", 280, "sa_gc_leadstatus_", false));
    }
    // Takes up the spare height on a tall window, so the sections stay together at the top.
    column->addStretch();
    into->addWidget(scroll.area);
}
