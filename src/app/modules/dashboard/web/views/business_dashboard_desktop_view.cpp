/*
 * Builds a business dashboard page in three sections: a header card with identity and controls, a
 * block of key figures, and a column of charts. The constructor ties the view to its controller
 * and registers the values to watch; rebuild() then works out the usable width and hands one
 * builder per section to buildOwnerPage. Each builder reads the controller's current values and
 * creates new widgets from them, so nothing shown here updates a widget in place. User actions
 * travel the other way, through callbacks that hold the controller and call its methods. Layout
 * choices depend on width thresholds, which widthStep() folds into one number.
 */
#include "app/modules/dashboard/web/views/business_dashboard_desktop_view.h"

#include "app/core/navigation/notification_controller.h"
#include "app/core/session/session_view.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/custom_widgets/empty_states/access_not_assigned_body.h"
#include "app/custom_widgets/layout/page_scroll_column.h"
#include "app/custom_widgets/layout/staggered_grid.h"
#include "app/custom_widgets/layout/web_shell_spacing.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/modules/business_day/business_day_feature.h"
#include "app/modules/inventory/inventory_feature.h"
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "app/modules/dashboard/web/views/dashboard_view_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_state.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"

#include "framework/region.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

using namespace dashboard_ui;

namespace {

// Gives the badge letter: "corner shop" becomes "C", and empty text gives an empty string, so
// callers test for emptiness first to pick their fallback.
QString firstUpper(const QString& text)
{
    return text.isEmpty() ? QString() : text.left(1).toUpper();
}

} // namespace

BusinessDashboardDesktopView::BusinessDashboardDesktopView(std::shared_ptr<BusinessDashboardDesktopController> controller,
                                                           QWidget* parent)
    : DashboardPage(QStringLiteral("BusinessDashboardDesktopView"), parent),
      m_controller(std::move(controller))
{
    // The constructor's parameter has been moved from by now, so the body must go through
    // m_controller. The lambda below may keep this reference because the view holds the shared
    // pointer to the controller.
    auto& c = *m_controller;
    c.attachView(this);
    start([&c](fw::Region& region) {
        // Besides what watchOwnerPage registers, this page reads the phone number in its header
        // and offers a button for sound alerts, so both values are watched here. A new value read
        // by one of the builders needs a watch too, unless watchOwnerPage covers it.
        watchOwnerPage(region, c).watch(c.businessPhone).watch(NotificationCommon::isNotificationAudioUnlocked());
    });
}

BusinessDashboardDesktopView::~BusinessDashboardDesktopView() = default;

// Packs the layout decisions into one number that differs whenever any of them differs. The three
// comparisons take the values 1, 2 and 4, at most 7 together, and the column count starts at 8, so
// they cannot overlap: with all three thresholds met and 5 columns the result is 1 + 2 + 4 + 40 =
// 47. A new threshold used by a builder must get its own place here, with the column factor raised
// to make room.
int BusinessDashboardDesktopView::widthStep(int width) const
{
    // Only a width that crosses a threshold of the layout changes what is built.
    return (width >= 1000) * 1 + (width >= kChartPairWidth) * 2 + (width >= kHeaderRowWidth) * 4 + kpiColumns(width) * 8;
}

void BusinessDashboardDesktopView::rebuild(QVBoxLayout* into)
{
    const QMargins pad = WebShellSpacing::contentPadding();
    // The width left for the sections, never below 0 even while the widget is narrower than its
    // padding. With 24 of padding on each side, a width of 1200 gives 1200 - 48 - 14 = 1138. The
    // lambdas below copy this value, so all three sections are laid out for the same width and do
    // not depend on this function still running.
    const int inner = std::max(0, width() - pad.left() - pad.right() - 14);
    buildOwnerPage(m_controller, this, into,
                   {QStringLiteral("dashboardScroll"), pad, [this, inner] { return header(inner); },
                    [this, inner] { return kpiBlock(inner); }, 0xf092,
                    QStringLiteral("Sales mix, channels, repeat behaviour, expense burn, waste trends, customer "
                                   "growth, and top products."),
                    [this, inner] { return analytics(inner); }});
}

// Puts the title block and the actions side by side from kHeaderRowWidth on, and one above the
// other below it. The same comparison picks direction, spacing and stretch, so the three have to
// change together.
QWidget* BusinessDashboardDesktopView::header(int width)
{
    auto& c = *m_controller;
    auto* card = elevatedCard();
    auto* outer = new QBoxLayout(width >= kHeaderRowWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, card);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(width >= kHeaderRowWidth ? 14 : 10);

    // Title block.
    const Business* business = session_view::defaultBusiness();
    // Either pointer may be null, and each is tested before use. Without a user the name is simply
    // empty.
    const User* user = session_view::signedInUser();
    const QString userName = user ? user->name.trimmed() : QString();
    QString name = c.businessName().trimmed();
    // The controller's name wins; the session's business only fills in when that name is blank
    // after trimming. The phone below follows the same order.
    if (name.isEmpty() && business)
        name = business->name.trimmed();
    QString phone = c.businessPhone().trimmed();
    if (phone.isEmpty() && business)
        phone = business->phoneNo.trimmed();
    // Falls back from business name to user name to "B", so the badge always has a letter. With a
    // blank business name and a user called "maria" it shows "M", while the name label shows a
    // dash.
    const QString initial = !name.isEmpty() ? firstUpper(name) : !userName.isEmpty() ? firstUpper(userName) : QStringLiteral("B");

    auto* title = new QWidget(card);
    auto* titleRow = kit::flatLayout<QHBoxLayout>(title, 14);
    auto* badge = plainLabel(initial, 20, QFont::ExtraBold, Qt::white, title);
    badge->setObjectName(QStringLiteral("dashboardBadge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(52, 52);
    // The radius is half of the fixed 52 by 52 size, which makes the badge a circle; change both
    // together.
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 26px; color: white;").arg(AppColors::primary().name()));
    titleRow->addWidget(badge, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* nameLabel =
        plainLabel(name.isEmpty() ? QStringLiteral("—") : name, 22, QFont::ExtraBold, QdChartTheme::textStrong(), title);
    nameLabel->setObjectName(QStringLiteral("dashboardBusinessName"));
    texts->addWidget(nameLabel);
    // Without a number the whole row is left out, so neither a lone icon nor a gap remains.
    if (!phone.isEmpty()) {
        // The phone line leads with its icon in the brand colour.
        auto* phoneRow = new QHBoxLayout;
        phoneRow->setSpacing(6);
        auto* phoneIcon = new QLabel(title);
        phoneIcon->setObjectName(QStringLiteral("dashboardBusinessPhoneIcon"));
        // The device pixel ratio is passed along so that the icon can be drawn for the screen's
        // density rather than scaled up.
        phoneIcon->setPixmap(materialicons::pixmap(MaterialIcon::phone, 15, AppColors::primary(), title->devicePixelRatioF()));
        phoneRow->addWidget(phoneIcon, 0, Qt::AlignVCenter);
        auto* phoneLabel = plainLabel(phone, 13, QFont::Normal, QdChartTheme::textMuted(), title);
        phoneLabel->setObjectName(QStringLiteral("dashboardBusinessPhone"));
        phoneRow->addWidget(phoneLabel, 1);
        texts->addLayout(phoneRow);
    }
    texts->addWidget(
        plainLabel(QStringLiteral("Welcome back, ") + userName, 13, QFont::Normal, QdChartTheme::textMuted(), title));
    texts->addWidget(
        plainLabel(QStringLiteral("Business overview & performance"), 11, QFont::Normal, AppColors::instance().shade500, title));
    titleRow->addLayout(texts, 1);
    // In a row the title and the actions share the width 2 to 3, as far as their minimum sizes
    // allow. When stacked, the stretch would act on height, so it is 0.
    outer->addWidget(title, width >= kHeaderRowWidth ? 2 : 0);

    // Period buttons and switches.
    auto* actions = new QWidget(card);
    auto* actionColumn = kit::flatLayout<QVBoxLayout>(actions, 10);
    auto* periodRow = new QHBoxLayout;
    // The leading stretch takes the spare width and pushes the buttons to the right end; the
    // switches row does the same.
    periodRow->addStretch();
    // The callback copies the shared pointer instead of capturing the view, so the controller
    // outlives any button that can still call it.
    periodRow->addWidget(
        periodFilterButtons(BusinessDashboardDesktopController::topLevelFilters(), c.selectedTopLevelFilter().key, 0,
                            [controller = m_controller](const dashboard::PeriodFilter& filter) {
                                fw::spawnHeld(controller, &BusinessDashboardDesktopController::handleTopLevelFilterSelection,
                                              QStringLiteral("dashboard.period"), filter);
                            }));
    // A null result means there is no button to offer, and then its extra spacing is skipped too.
    if (QWidget* alerts = enableAlertsButton(QStringLiteral("dashboardEnableAlertsButton"),
                                             QStringLiteral("Enable sound alerts for new orders."), actions)) {
        periodRow->addSpacing(4);
        periodRow->addWidget(alerts, 0, Qt::AlignVCenter);
    }
    actionColumn->addLayout(periodRow);
    auto* switches = new QHBoxLayout;
    switches->setSpacing(14);
    switches->addStretch();
    // The switch shows the opposite of the stored flag: temporarily closed means off. The
    // callback's value already means "open", so it goes to setStoreOpen without being inverted.
    switches->addWidget(flagSwitch(QStringLiteral("Store open"), !c.isTemporarilyClosed(),
                                   QStringLiteral("Turn off to temporarily close (online orders pause)."),
                                   QStringLiteral("Turn on to accept online orders again."),
                                   QStringLiteral("dashboardStoreOpenSwitch"), [controller = m_controller](bool wanted) {
                                       fw::spawnHeld(controller, &BusinessDashboardDesktopController::setStoreOpen,
                                                     QStringLiteral("dashboard.store"), wanted);
                                   }));
    switches->addWidget(flagSwitch(QStringLiteral("Copy orders"), c.useCopiedOrdersMode(),
                                   QStringLiteral("Charts use copied orders stream."),
                                   QStringLiteral("Charts use live order stream."), QStringLiteral("dashboardCopyOrdersSwitch"),
                                   [controller = m_controller](bool wanted) {
                                       fw::spawnHeld(controller, &BusinessDashboardDesktopController::toggleOrderDataMode,
                                                     QStringLiteral("dashboard.copyOrders"), wanted);
                                   }));
    actionColumn->addLayout(switches);
    outer->addWidget(actions, width >= kHeaderRowWidth ? 3 : 0);
    return card;
}

// Chooses between placeholders, an empty panel and the five cards, in that order, so loading wins
// over emptiness.
QWidget* BusinessDashboardDesktopView::kpiBlock(int width)
{
    auto& c = *m_controller;
    const int columns = kpiColumns(width);
    std::vector<QWidget*> cells;
    if (c.showTopCardsShimmer()) {
        // Five placeholders of 152, matching the number and size argument of the real cards, so
        // the grid has the same number of cells before and after loading.
        for (int i = 0; i < 5; ++i)
            cells.push_back(kpiSkeleton(152));
    } else if (width >= 1000 && c.hasDashboardLoaded() && c.dashboardTopCardsAreEmpty()) {
        // Replaces the whole grid, and only from a width of 1000; below that, empty data still
        // gives the five cards. No cell has been created when this returns, so none is left
        // without an owner.
        return metricsEmptyPanel(c.dashboardInfoMessage(), [controller = m_controller] {
            fw::spawnHeld(controller, &BusinessDashboardDesktopController::refreshDashboardGraphs,
                          QStringLiteral("dashboard.retry"));
        });
    } else {
        const int version = c.dashboardDataVersion();
        // The pointers refer to data held outside this function and are used at once in the loop.
        // The order here is the order of the cells in the grid.
        const std::pair<const dashboard::TopCard*, const char*> cards[] = {
            {&c.newUsersCardData(), "dash_tc_users_"},  {&c.revenueCardData(), "dash_tc_sales_"},
            {&c.expenseCardData(), "dash_tc_expense_"}, {&c.profitCardData(), "dash_tc_profit_"},
            {&c.wasteCardData(), "dash_tc_waste_"},
        };
        for (const auto& [data, prefix] : cards) {
            auto* card = new DashboardTopCard(*data, 152);
            // The data version is part of the name: version 3 gives "dash_tc_sales_3". Code that
            // looks a card up by name must allow for the changing suffix.
            card->setObjectName(QString::fromLatin1(prefix) + QString::number(version));
            cells.push_back(card);
        }
    }
    auto* grid = new StaggeredGrid(columns, cells, 12, 12);
    grid->setObjectName(QStringLiteral("dashboardKpiGrid"));
    return grid;
}

// Returns a column holding placeholders, an empty panel or the charts. Loading is tested first,
// and emptiness counts only once the dashboard has loaded, so a page that has not loaded yet is
// not reported as having no data.
QWidget* BusinessDashboardDesktopView::analytics(int width)
{
    auto& c = *m_controller;
    const bool stacked = width < kChartPairWidth;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("dashboardAnalytics"));
    auto* column = kit::flatLayout<QVBoxLayout>(box, 12);
    if (c.isGraphsLoading()) {
        column->addWidget(barPieRow(chartSkeleton(330, true), chartSkeleton(330, false), stacked, 7, 3));
        column->addWidget(barPieRow(chartSkeleton(330, true), chartSkeleton(330, false), stacked, 7, 3));
        column->addWidget(barPieRow(chartSkeleton(320, false), chartSkeleton(320, false), stacked, 1, 1));
        column->addWidget(barPieRow(chartSkeleton(320, true), chartSkeleton(320, false), stacked, 7, 3));
        return box;
    }
    if (c.hasDashboardLoaded() && c.dashboardGraphsAreEmpty()) {
        column->addWidget(metricsEmptyPanel(c.dashboardInfoMessage(), [controller = m_controller] {
            fw::spawnHeld(controller, &BusinessDashboardDesktopController::refreshDashboardGraphs,
                          QStringLiteral("dashboard.retry"));
        }));
        return box;
    }
    const QString version = QString::number(c.dashboardDataVersion());
    // One bar or line choice serves every card with sharesType set. A change on one of them goes
    // through the setter to the controller, which is where the others take their type from at the
    // next build.
    const QString shared = c.dashboardBarLineChartType();
    const auto setter = [controller = m_controller](const QString& type) { controller->setDashboardBarLineChartType(type); };
    // One chart card as plain data, so the calls below read like table rows. The pointers are
    // borrowed: the texts are literals, and make copies the chart into the card's configuration.
    struct CardShape {
        const char* title;
        QRgb accent;
        const char* legendColor;
        const char* legend;
        const dashboard::Chart* chart;
        const char* type;
        int height;
        const char* prefix;
        const char* empty;
        bool sharesType;
    };
    // Captures locals by reference, which holds because it is called only within this function and
    // is not stored.
    const auto make = [&](const CardShape& s) {
        DashboardChartCard::Config config;
        config.title = QString::fromUtf8(s.title);
        // The accent carries its alpha in the top byte: 0xFF0891B2 is opaque and has the same red,
        // green and blue as the legend's "#0891B2". Leaving out the FF would make the colour fully
        // transparent.
        config.accent = QColor::fromRgba(s.accent);
        // Cards without a legend pass null for both its colour and its text, and the configuration
        // keeps its default legend.
        if (s.legend)
            config.legend = {{QString::fromLatin1(s.legendColor), QString::fromUtf8(s.legend)}};
        config.chart = *s.chart;
        config.chartType = QString::fromLatin1(s.type);
        config.height = s.height;
        config.emptyStateLabel = QString::fromUtf8(s.empty);
        // Derived from the type, so the two cannot disagree: true for "pieChart", false for
        // "barChart" and "topLevelItems".
        config.showPieChartInColumn = config.chartType == QLatin1String("pieChart");
        // Set for the four "barChart" cards and off for the product list and the two pies, which
        // keep their own type and get no change callback.
        if (s.sharesType) {
            config.sharedBarLineType = shared;
            config.onSharedBarLineTypeChanged = setter;
        }
        auto* card = new DashboardChartCard(std::move(config));
        card->setObjectName(QString::fromLatin1(s.prefix) + version);
        return card;
    };
    column->addWidget(make({"Orders Trend", 0xFF0891B2, "#0891B2", "Total Orders", &c.ordersGraphData(), "barChart", 330,
                            "dash_gc_source_bar_", "No orders for this period", true}));
    column->addWidget(barPieRow(make({"Top Products", 0xFFEA580C, nullptr, nullptr, &c.topProductsGraphData(), "topLevelItems",
                                      330, "dash_gc_products_", "No sales recorded this period", false}),
                                make({"Payment Method", 0xFF7C3AED, nullptr, nullptr, &c.paymentMethodGraphData(), "pieChart",
                                      330, "dash_gc_cash_", "No payment data for this period", false}),
                                stacked, 7, 3));
    column->addWidget(sectionBand(0xe850, QStringLiteral("Cost & Operations"),
                                  QStringLiteral("Expense burn and waste levels over the selected period.")));
    // This pair stacks below 1000 instead of at kChartPairWidth like the other pairs, and splits
    // evenly, 1 to 1, rather than 7 to 3. That limit has its own part in widthStep().
    column->addWidget(barPieRow(make({"Expense Trend", 0xFFDC2626, "#DC2626", "Total Expense", &c.expenseGraphData(), "barChart",
                                      320, "dash_gc_expense_", "No expenses recorded this period", true}),
                                make({"Waste Trend", 0xFFF59E0B, "#F59E0B", "Total Waste", &c.wasteGraphData(), "barChart", 320,
                                      "dash_gc_waste_", "No waste recorded this period", true}),
                                width < 1000, 1, 1));
    column->addWidget(barPieRow(make({"New Customers", 0xFF16A34A, "#16A34A", "New Customers", &c.newCustomersGraphData(),
                                      "barChart", 320, "dash_gc_users_trend_", "No new customers this period", true}),
                                make({"Repetitive Orders", 0xFF2563EB, nullptr, nullptr, &c.repetitiveOrdersGraphData(),
                                      "pieChart", 320, "dash_gc_repeat_", "No order data for this period", false}),
                                stacked, 7, 3));
    return box;
}
