/*
 * Builds the phone's page for the owner's dashboard from the controller's current state.
 * adminDashboardCopyView makes the page and a region whose builder is buildPage, and buildPage
 * hands the header, the top cards and the charts to buildOwnerPage as functions. These parts read
 * their values while they are being built and keep no state of their own, so a change shows only
 * when they are built again. Taps go the other way, as tasks started on the controller with
 * fw::spawnHeld.
 */
#include "app/modules/dashboard/mobile/admin_dashboard_copy_view.h"

#include "app/core/navigation/notification_controller.h"
#include "app/core/session/session_view.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/custom_widgets/empty_states/access_not_assigned_body.h"
#include "app/custom_widgets/layout/page_scroll_column.h"
#include "app/custom_widgets/layout/staggered_grid.h"
#include "app/models/user.h"
#include "app/modules/business_day/business_day_feature.h"
#include "app/modules/dashboard/mobile/admin_dashboard_copy_controller.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "app/modules/dashboard/web/views/dashboard_view_parts.h"
#include "app/modules/inventory/inventory_feature.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "app/core/utils/business_date_time.h"
#include "framework/clock.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/navigator.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

using namespace dashboard_ui;
using Controller = AdminDashboardCopyController;

namespace mob_dashboard {

// The hour alone decides: 00:00 to 11:59 is morning, 12:00 to 17:59 afternoon, 18:00 to 23:59
// evening. An invalid time has hour -1 and so reads as morning.
QString greetingFor(const QTime& time)
{
    const int hour = time.hour();
    if (hour < 12)
        return QStringLiteral("Good Morning");
    if (hour < 18)
        return QStringLiteral("Good After noon");
    return QStringLiteral("Good Evening");
}

// The business name wins over the user's, and a name of blanks only counts as empty. "  corner
// shop" gives "C"; with no business name, "ali" gives "A"; with neither, the letter is "B", so the
// tile is never blank.
QString avatarLetter(const QString& businessName, const QString& userName)
{
    const QString business = businessName.trimmed();
    if (!business.isEmpty())
        return business.left(1).toUpper();
    const QString user = userName.trimmed();
    if (!user.isEmpty())
        return user.left(1).toUpper();
    return QStringLiteral("B");
}

namespace {

// The header's letter tile: the brand's colour running to its light tone.
class MobAvatarTile : public QWidget {
public:
    explicit MobAvatarTile(QString letter, QWidget* parent = nullptr) : QWidget(parent), m_letter(std::move(letter))
    {
        setObjectName(QStringLiteral("mobDashboardAvatar"));
        setFixedSize(48, 48);
        // The letter is painted, not held in a label, so assistive tools can read it only through
        // the accessible name.
        setAccessibleName(m_letter);
    }
    QString letter() const { return m_letter; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Runs from corner to corner, so the colour changes along the diagonal of the tile.
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, AppColors::primary());
        g.setColorAt(1, AppColors::primaryLite());
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(rect(), 14, 14);
        QFont f = font();
        f.setPixelSize(20);
        f.setBold(true);
        p.setFont(f);
        // The pen was switched off to fill the tile without an outline; text is drawn with the
        // pen, so it has to be set again here.
        p.setPen(AppColors::whiteStatic());
        p.drawText(rect(), Qt::AlignCenter, m_letter);
    }

private:
    QString m_letter;
};

// Everything here is read once, at building: names, date, chosen period and both flags. The
// controller must not be null.
QWidget* mobHeader(const std::shared_ptr<Controller>& controller)
{
    auto& c = *controller;
    auto* card = elevatedCard();
    card->setObjectName(QStringLiteral("mobDashboardHeader"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(12);

    const User* user = session_view::signedInUser();
    const QString userName = user ? user->name.trimmed() : QString();
    const QString name = c.businessName().trimmed();
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // The avatar gets the real name, not the dash the title shows for an empty one, so without a
    // business name it falls back to the user's initial.
    row->addWidget(new MobAvatarTile(avatarLetter(name, userName), card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* title = plainLabel(name.isEmpty() ? QStringLiteral("—") : name, 17, QFont::Bold, QdChartTheme::textStrong(), card);
    title->setObjectName(QStringLiteral("mobDashboardTitle"));
    title->setWordWrap(true);
    texts->addWidget(title);
    auto* greeting = plainLabel(greetingFor(fw::localNow().time()) + QStringLiteral(", ") + userName, 13, QFont::Normal,
                                QdChartTheme::textMuted(), card);
    greeting->setObjectName(QStringLiteral("mobDashboardGreeting"));
    texts->addWidget(greeting);
    // The date is text prepared by the controller; until that is set, the line is left out and
    // takes up no room.
    if (!c.headerDateText().isEmpty()) {
        auto* date = plainLabel(QStringLiteral("☀ ") + c.headerDateText(), 12, QFont::Normal, QdChartTheme::textMuted(), card);
        date->setObjectName(QStringLiteral("mobDashboardDate"));
        texts->addWidget(date);
    }
    row->addLayout(texts, 1);
    // The button may be null, and then the texts have the rest of the row to themselves.
    if (QWidget* alerts = enableAlertsButton(QStringLiteral("mobDashboardEnableAlertsButton"), QString(), card))
        row->addWidget(alerts, 0, Qt::AlignTop);
    column->addLayout(row);

    // The period chips: a tap, on the chosen one too, selects the period and loads it again.
    auto* chips = periodChips(
        Controller::topLevelFilters(), c.selectedTopLevelFilter().key, [controller](const dashboard::PeriodFilter& filter) {
            // The closure owns a share of the controller, so the chips can still call it for as
            // long as they exist.
            fw::spawnHeld(controller, &Controller::handleTopLevelFilterSelection, QStringLiteral("mobDashboard.period"), filter);
        });
    chips->setObjectName(QStringLiteral("mobDashboardChips"));
    column->addWidget(chips);

    // The switches show the saved flags; a tap asks for the other value and moves them only once
    // the change is saved.
    auto* switches = new QHBoxLayout;
    switches->setSpacing(10);
    // The saved flag says "closed" while the switch says "open", hence the negation:
    // isTemporarilyClosed true shows the switch off. The wanted value goes to setStoreOpen as it
    // is, since that already speaks of open.
    switches->addWidget(flagSwitch(QStringLiteral("Store open"), !c.isTemporarilyClosed(),
                                   QStringLiteral("Turn off to temporarily close (online orders pause)."),
                                   QStringLiteral("Turn on to accept online orders again."),
                                   QStringLiteral("mobDashboardStoreOpen"), [controller](bool wanted) {
                                       fw::spawnHeld(controller, &Controller::setStoreOpen, QStringLiteral("mobDashboard.store"),
                                                     wanted);
                                   }),
                        1);
    // No negation here: the switch is on exactly when copied orders are in use.
    switches->addWidget(flagSwitch(QStringLiteral("Copy orders"), c.useCopiedOrdersMode(),
                                   QStringLiteral("Charts use copied orders stream."),
                                   QStringLiteral("Charts use live order stream."), QStringLiteral("mobDashboardCopyOrders"),
                                   [controller](bool wanted) {
                                       fw::spawnHeld(controller, &Controller::toggleOrderDataMode,
                                                     QStringLiteral("mobDashboard.copyOrders"), wanted);
                                   }),
                        1);
    column->addLayout(switches);
    return card;
}

// Shared by the top cards and the charts. Retry in either place runs the same
// refreshDashboardGraphs; only the object name tells the two panels apart.
QWidget* emptyPanel(const std::shared_ptr<Controller>& controller, const QString& name)
{
    QWidget* panel = metricsEmptyPanel(controller->dashboardInfoMessage(), [controller] {
        fw::spawnHeld(controller, &Controller::refreshDashboardGraphs, QStringLiteral("mobDashboard.retry"));
    });
    panel->setObjectName(name);
    return panel;
}

// Loading is tested first, so old figures are not shown under a running load. The empty panel
// needs a finished load; before one, with no shimmer, the cards are drawn with whatever the
// controller holds.
QWidget* mobTopCards(const std::shared_ptr<Controller>& controller)
{
    auto& c = *controller;
    constexpr int kCardHeight = 200;
    std::vector<QWidget*> cells;
    if (c.showTopCardsShimmer()) {
        // As many placeholders as there are cards, at the same height, so the grid keeps its size
        // when the figures arrive.
        for (int i = 0; i < 5; ++i)
            cells.push_back(skeleton(kCardHeight));
    } else if (c.hasDashboardLoaded() && c.dashboardTopCardsAreEmpty()) {
        // Returned in place of the grid, so the panel takes the full width instead of one cell.
        return emptyPanel(controller, QStringLiteral("mobTopCardsEmpty"));
    } else {
        // The data version ends each card's object name: at version 3 the sales card is
        // "mob_tc_sales_3". Code that looks a card up by name has to allow for the changing
        // number.
        const QString revision = QString::number(c.dashboardDataVersion());
        // Holds pointers into the controller's own data, used only within this call; the getters
        // must go on returning references for this to hold.
        const std::pair<const dashboard::TopCard*, const char*> cards[] = {
            {&c.newUsersCardData(), "mob_tc_users_"},  {&c.revenueCardData(), "mob_tc_sales_"},
            {&c.expenseCardData(), "mob_tc_expense_"}, {&c.profitCardData(), "mob_tc_profit_"},
            {&c.wasteCardData(), "mob_tc_waste_"},
        };
        for (const auto& [data, prefix] : cards) {
            auto* card = new DashboardTopCard(*data, kCardHeight);
            card->setObjectName(QString::fromLatin1(prefix) + revision);
            cells.push_back(card);
        }
    }
    // Two to a row: the fifth card stands alone in the left half of the last row.
    auto* grid = new StaggeredGrid(2, cells, 12, 12);
    grid->setObjectName(QStringLiteral("mobDashboardTopCards"));
    return grid;
}

// Follows the same order as the top cards: loading, then loaded but empty, then the charts. Each
// outcome is placed in the same outer box, so "mobDashboardCharts" is there in all three.
QWidget* mobCharts(const std::shared_ptr<Controller>& controller)
{
    auto& c = *controller;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("mobDashboardCharts"));
    auto* column = kit::flatLayout<QVBoxLayout>(box, 12);
    if (c.isGraphsLoading()) {
        for (int height : {380, 380, 380, 380, 360, 360, 380, 380})
            column->addWidget(skeleton(height));
        return box;
    }
    if (c.hasDashboardLoaded() && c.dashboardGraphsAreEmpty()) {
        column->addWidget(emptyPanel(controller, QStringLiteral("mobGraphsEmpty")));
        return box;
    }
    const QString revision = QString::number(c.dashboardDataVersion());
    // One row of the chart list below. The texts are literals and the chart is a pointer into the
    // controller, so a row is meant to be used at once and not kept.
    struct Shape {
        const char* title;
        QRgb accent;
        const char* legend; // null: no legend
        const dashboard::Chart* chart;
        const char* type;
        int height;
        // Must be one of the names the controller files its trees under, such as "orders" or
        // "cash". A name it does not know raises no error: the card merely loses its period
        // choice.
        const char* name;
        const char* empty;
    };
    // Captures by reference, so it may be called only while this function runs; no card keeps it.
    const auto make = [&](const Shape& s) {
        DashboardChartCard::Config config;
        config.title = QString::fromUtf8(s.title);
        // The top byte is the opacity: 0xFF0891B2 is fully opaque with red 08, green 91 and blue
        // B2.
        config.accent = QColor::fromRgba(s.accent);
        // The legend takes its colour as text, "#0891b2" for the orders chart, so it always
        // matches the accent.
        if (s.legend)
            config.legend = {{config.accent.name(), QString::fromUtf8(s.legend)}};
        config.chart = *s.chart;
        config.chartType = QString::fromLatin1(s.type);
        config.height = s.height;
        config.emptyStateLabel = QString::fromUtf8(s.empty);
        // True for the payment method and repetitive orders cards, the two given as "pieChart".
        config.showPieChartInColumn = config.chartType == QLatin1String("pieChart");
        // The period of each card, as a drop-down: the levels of the reply's tree.
        config.tree = c.graphTree(QString::fromLatin1(s.name));
        // Without a tree there are no levels to choose from, so the options stay empty for that
        // card.
        if (!config.tree.empty())
            config.filterOptions = {{QStringLiteral("daily"), QStringLiteral("Daily"), std::nullopt},
                                    {QStringLiteral("weekly"), QStringLiteral("Weekly"), std::nullopt},
                                    {QStringLiteral("monthly"), QStringLiteral("Monthly"), std::nullopt},
                                    {QStringLiteral("yearly"), QStringLiteral("Yearly"), std::nullopt}};
        config.showFilterButtonsAsDropDown = true;
        auto* card = new DashboardChartCard(std::move(config));
        // Named like the top cards, with the version last: "mob_gc_orders_3".
        card->setObjectName(QStringLiteral("mob_gc_") + QString::fromLatin1(s.name) + QLatin1Char('_') + revision);
        return card;
    };
    column->addWidget(make({"Orders Trend", 0xFF0891B2, "Total Orders", &c.ordersGraphData(), "barChart", 380, "orders",
                            "No orders for this period"}));
    column->addWidget(make({"Top Products", 0xFFEA580C, nullptr, &c.topProductsGraphData(), "topLevelItems", 380, "products",
                            "No sales recorded this period"}));
    column->addWidget(make({"Payment Method", 0xFF7C3AED, nullptr, &c.paymentMethodGraphData(), "pieChart", 380, "cash",
                            "No payment data for this period"}));
    // The band parts the sales charts above from the cost and customer charts below, so the order
    // of these calls is the order on the page.
    column->addWidget(sectionBand(0xe850, QStringLiteral("Cost & Operations"),
                                  QStringLiteral("Expense burn and waste levels over the selected period.")));
    column->addWidget(make({"Expense Trend", 0xFFDC2626, "Total Expense", &c.expenseGraphData(), "barChart", 340, "expense",
                            "No expenses recorded this period"}));
    column->addWidget(make({"Waste Trend", 0xFFF59E0B, "Total Waste", &c.wasteGraphData(), "barChart", 340, "waste",
                            "No waste recorded this period"}));
    column->addWidget(make({"New Customers", 0xFF16A34A, "New Customers", &c.newCustomersGraphData(), "barChart", 380, "users",
                            "No new customers this period"}));
    column->addWidget(make({"Repetitive Orders", 0xFF2563EB, nullptr, &c.repetitiveOrdersGraphData(), "pieChart", 380, "repeat",
                            "No order data for this period"}));
    return box;
}

// Passes functions rather than finished widgets, which leaves it to buildOwnerPage when each part
// is made. Each function holds its own share of the controller.
void buildPage(const std::shared_ptr<Controller>& controller, QWidget* page, QVBoxLayout* into)
{
    buildOwnerPage(controller, page, into,
                   {QStringLiteral("mobDashboardScroll"), QMargins(15, 12, 15, 32), [controller] { return mobHeader(controller); },
                    [controller] { return mobTopCards(controller); }, 0xe6e1,
                    QStringLiteral("Orders, payments, expenses, waste, customers & top products."),
                    [controller] { return mobCharts(controller); }});
}

} // namespace

// The controller must not be null, as it is used without a check; phoneHubPage calls this only
// after finding one.
QWidget* adminDashboardCopyView(std::shared_ptr<AdminDashboardCopyController> controller)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("AdminDashboardCopyView"));
    auto& c = *controller;
    // The view is attached before the region is made, so the controller knows its page before the
    // region's builder is handed over.
    c.attachView(page);
    fw::Region* region = wholePageRegion(page, [controller, page](QVBoxLayout* into) { buildPage(controller, page, into); });
    // Adds the header's own values to those watchOwnerPage covers. An observable value newly read
    // by one of the builders needs a watch here or there, or its change will not by itself redraw
    // the page.
    watchOwnerPage(*region, c).watch(c.headerDateText).watch(NotificationCommon::isNotificationAudioUnlocked());
    return page;
}

} // namespace mob_dashboard
