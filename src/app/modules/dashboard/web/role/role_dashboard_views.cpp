/*
 * Builds the dashboard pages for the packing, delivery, kitchen, order taker and cashier roles.
 * Each page function pairs a Build, which fills a layout from its controller, with a Watch, which
 * names the values that make that layout stale, and hands both to page(). page() shows a skeleton
 * while the controller loads and the main panel otherwise; mainPanel() runs the Build again when a
 * watched value changes. Taps call back into the controller, whose changed values then redraw the
 * panel. A value read in a Build but left out of its Watch can stay out of date on screen.
 */
#include "app/modules/dashboard/web/role/role_dashboard_views.h"

#include "app/core/constants/app_enums.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/charts/qd_chart_card_shell.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/pull_to_refresh.h"
#include "app/custom_widgets/layout/staggered_grid.h"
#include "app/custom_widgets/layout/web_shell_spacing.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/theme/material_icon.h"
#include "app/modules/business_day/business_day_feature.h"
#include "app/modules/dashboard/shared/role/role_dashboard_controllers.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "app/modules/dashboard/web/role/role_dashboard_widgets.h"
#include "app/modules/dashboard/web/views/dashboard_view_parts.h"
#include "app/modules/inventory/inventory_feature.h"
#include "app/theme/app_colors.h"
#include "app/theme/role_dashboard_colors.h"
#include "app/theme/theme_state.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace role_widgets;

namespace role_views {

namespace {

using Build = std::function<void(QVBoxLayout* into, int width)>;
using Watch = std::function<void(fw::Region&)>;

// Calls `then` whenever the widget it is put on is resized; it goes with that widget.
class ResizeHook final : public QObject {
public:
    // The hook is made a child of the widget it watches, so mainPanel() can create it with new and
    // keep no pointer. `on` is used at once and must not be null.
    ResizeHook(QWidget* on, std::function<void()> then) : QObject(on), m_then(std::move(then)) { on->installEventFilter(this); }

protected:
    // Qt delivers the resize event after the widget has taken its new size, so `then` can read the
    // new width directly. The watched object is not checked because the hook is installed on one
    // widget only.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_then();
        // False lets the event go on to the widget. Returning true would swallow it, and the
        // scroll area would not fit its viewport to the new size.
        return false;
    }

private:
    std::function<void()> m_then;
};

// Which side of each of `breaks` the width the content is built for lies on; 0 (not yet laid out)
// counts as wide, as the builds read it.
int bandOf(const std::vector<int>& breaks, int width)
{
    // With the cashier's breaks of 300, 400, 600 and 920, a width of 650 has passed three of them
    // and gives band 3, 920 gives band 4, and 0 gives 4 as well. The result is a plain count, so
    // it does not depend on the order in which the breaks are listed.
    if (width <= 0)
        return int(breaks.size());
    return int(std::count_if(breaks.begin(), breaks.end(), [width](int b) { return width >= b; }));
}

// The scrolling main panel: its content built again whenever what `watch` watches changes, and
// when its width crosses one of `breaks` (the widths at which the build lays itself out anew).
// Built before the panel had its size, the content would otherwise keep the narrow layout until
// some figure changed, and then jump to the wide one.
// How a role's page lays its panel out where its screen asks for more than the shared look.
struct PanelLook {
    std::optional<QMargins> phoneInset; // the shared 10 on every side when absent
    int spacing = 14;
    int closingGap = -1;                // a gap after the last child; -1: a stretch only
    QColor pullColour;                  // the theme's primary when invalid
    std::function<QWidget*()> shimmer;  // the shared skeleton when absent
};

// Returns a scroll area without a parent, which the caller has to put in a layout. The region
// inside it runs `build` again on two occasions: a watched value changes, or the resize hook finds
// the width in another band than the one last built. On the phone the pull is given the address of
// c->isLoading, so the controller must stay alive as long as that address is used; the load
// callback passed beside it holds the controller.
QWidget* mainPanel(const std::shared_ptr<RoleDashboardWebController>& c, Build build, Watch watch, bool phone,
                   std::vector<int> breaks, const PanelLook& look)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("roleDashboardScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Content wider than the panel is cut off instead of scrolled sideways, so the column counts
    // chosen in the builds have to fit the width they are given.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Shared because the region's builder writes it and the resize hook reads it. bandOf() returns
    // 0 or more, so the starting -1 equals no band, and a resize that comes before the first build
    // asks for one.
    auto builtBand = std::make_shared<int>(-1);
    // Read from the scroll area's own width less a scroll bar's room, shown or not: the content
    // laid out anew can make the bar come or go, and a width that moved with it would flip the
    // layout back and forth at a breakpoint.
    // With an inset of its own the width offered is what the inset leaves.
    const QMargins inset = phone ? look.phoneInset.value_or(QMargins(10, 10, 10, 10)) : WebShellSpacing::contentPadding();
    const int sides = look.phoneInset || !phone ? inset.left() + inset.right() : 40;
    // Holds the scroll area as a plain pointer, which works because its two users, the region and
    // the hook, both belong to that scroll area. For the cashier on a phone, with a scroll area
    // 400 wide, no frame, a bar of 10 and insets of 15 on each side, it gives 400 - 0 - 10 - 30 =
    // 360, which cashierTopCardColumns() turns into 2 columns.
    const auto contentWidth = [scroll, sides] {
        const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
        // A very narrow panel would give a negative width; it is held at 0, which bandOf() puts in
        // the widest band.
        return std::max(0, scroll->width() - 2 * scroll->frameWidth() - bar - sides);
    };
    auto* region = new fw::Region([c, build, breaks, builtBand, contentWidth, inset, look](QVBoxLayout* into) {
        into->setContentsMargins(inset);
        // Of the PanelLook fields, only phoneInset and pullColour depend on `phone`. The spacing,
        // the closing gap and the skeleton take effect on the large screen too.
        into->setSpacing(look.spacing);
        // One reading of the width serves both the recorded band and the build. Reading it twice
        // could leave builtBand describing another layout than the one on screen, and the hook
        // would then miss a crossing or ask for a needless rebuild.
        const int width = contentWidth();
        *builtBand = bandOf(breaks, width);
        build(into, width);
        if (look.closingGap >= 0)
            into->addSpacing(look.closingGap - look.spacing);
        // Takes up the height left over when the content is shorter than the panel, so the cards
        // stay at the top instead of spreading out.
        into->addStretch();
    });
    // The builds read theme colours while they make their widgets, so a switch between light and
    // dark has to make the widgets again. Watching it here serves each page, as the pages' own
    // Watch functions do not list it.
    region->watch(ThemeState::instance().isDark());
    watch(*region);
    scroll->setWidget(region);
    // The packing, delivery, kitchen and order taker pages pass no breaks. Their column counts
    // hang on `phone` alone, so a resize needs no rebuild there and no hook is installed.
    if (!breaks.empty()) {
        // The hook belongs to the scroll area and not to the region, so it holds the region weakly
        // and checks it before asking for a rebuild.
        QPointer<fw::Region> shown = region;
        new ResizeHook(scroll, [shown, breaks, builtBand, contentWidth] {
            if (shown && bandOf(breaks, contentWidth()) != *builtBand)
                shown->rebuildSoon();
        });
    }
    // On the phone the list is pulled down to load again; the skeleton shows while it loads.
    if (phone)
        kit::addPullToRefresh(
            scroll,
            [c] { fw::spawnHeld(c, &RoleDashboardWebController::loadDashboardData, QStringLiteral("roleDashboard.pull")); },
            &c->isLoading, look.pullColour);
    return scroll;
}

// The page: the skeleton while a load runs, else the main panel and, for the roles that open
// an order, the detail of the selected order beside it.
QWidget* page(const QString& objectName, const std::shared_ptr<RoleDashboardWebController>& c, Build build, Watch watch,
              std::optional<DetailOptions> detail, bool phone, std::vector<int> breaks = {}, PanelLook look = {})
{
    auto* page = new QWidget;
    page->setObjectName(objectName);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The region runs this function again after page() has returned, so everything is captured by
    // value. That includes the shared_ptr to the controller, which therefore lives at least as
    // long as the region keeps the function.
    auto* frame = new fw::Region([c, build, watch, detail, objectName, phone, breaks, look](QVBoxLayout* into) {
        into->setContentsMargins(0, 0, 0, 0);
        // During a load the main panel is not built at all. Once isLoading falls back to false a
        // new scroll area, region and resize hook are made, so nothing may keep a pointer to the
        // earlier ones across a load.
        if (c->isLoading()) {
            into->addWidget(look.shimmer ? look.shimmer() : shimmer());
            return;
        }
        QWidget* main = mainPanel(c, build, watch, phone, breaks, look);
        // A page without DetailOptions, such as the cashier's, gets the main panel alone on every
        // screen.
        if (!detail || phone) { // the phone opens an order in a sheet instead
            into->addWidget(main);
            return;
        }
        kit::DetailPanelSetup d;
        d.objectName = objectName + QStringLiteral("Split");
        d.list = main;
        // Reads the selection each time the body is built instead of capturing an order, so the
        // panel follows c->selectedOrder. The early return covers a build with nothing selected,
        // where dereferencing the optional would be undefined.
        d.body = [c, detail](QVBoxLayout* into, QWidget*) {
            const std::optional<Order>& order = c->selectedOrder();
            if (!order)
                return;
            into->addWidget(role_widgets::detailPanel(*order, *detail, [c] { c->clearSelection(); }));
        };
        // The detail stands outside the main panel's region and is not reached by the theme watch
        // there, so the theme is watched here again beside the selection.
        d.watch = [c](fw::Region& r) { r.watch(c->selectedOrder).watch(ThemeState::instance().isDark()); };
        d.hasSelection = [c] { return c->selectedOrder().has_value(); };
        d.watchSelection = [c](fw::Region& r) { r.watch(c->selectedOrder); };
        d.onClear = [c] { c->clearSelection(); };
        d.listShare = 9;
        d.detailShare = 4;
        into->addWidget(kit::detailPanel(std::move(d)));
    });
    // Only isLoading rebuilds the frame. The figures and the selection are watched further in, so
    // a change in them leaves the scroll area itself in place. Watching them here would replace
    // the whole page for every tapped order.
    frame->watch(c->isLoading);
    layout->addWidget(frame);
    return page;
}

// The day's check-in or check-out: the sheet over the dashboard on a large screen, the phone's own
// screen on the phone; the dashboard takes its result either way.
std::function<void()> checkInOpener(const std::shared_ptr<RoleDashboardWebController>& c, bool phone)
{
    // The two branches differ only in the controller method they start. Both callbacks hold the
    // controller by shared_ptr, so a tap can still reach it however long after this function
    // returned.
    if (phone)
        return [c] {
            fw::spawnHeld(c, &RoleDashboardWebController::navigateToCheckInCheckOutScreen,
                          QStringLiteral("roleDashboard.checkIn"));
        };
    return [c] {
        fw::spawnHeld(c, &RoleDashboardWebController::navigateToCheckInCheckOut, QStringLiteral("roleDashboard.checkIn"));
    };
}

// Gives the header's refresh the same loadDashboardData call that the phone's pull makes, under a
// label of its own.
std::function<void()> reload(const std::shared_ptr<RoleDashboardWebController>& c)
{
    return [c] { fw::spawnHeld(c, &RoleDashboardWebController::loadDashboardData, QStringLiteral("roleDashboard.refresh")); };
}

// The parameters are taken by value on purpose of lifetime: a coroutine copies them into its
// frame, while a reference could dangle once the coroutine has suspended and the caller has moved
// on.
QCoro::Task<void> showOrderSheet(Order order, DetailOptions options)
{
    kit::SheetSetup<bool> sheet;
    sheet.title = orderNumberText(order);
    sheet.names = QStringLiteral("roleDashboardSheet");
    sheet.placement = kit::SheetPlacement::Bottom;
    // The sheet's head is the panel's: the order number and the close, once.
    DetailOptions inSheet = options;
    inSheet.topBar = false;
    // The body holds its own copy of the order, so a reload of the controller's lists does not
    // touch what an open sheet shows. It passes an empty close callback because the panel's top
    // bar, switched off just above, is not there to use it.
    sheet.body = [order, inSheet](const fw::RouteContext&, QWidget*) { return role_widgets::detailPanel(order, inSheet, {}); };
    // The coroutine finishes only when the sheet's task does, so whoever awaits it waits until
    // then. The bool the task yields is not used.
    auto opened = kit::openSheet<bool>(std::move(sheet));
    co_await std::move(opened);
}

// How a tapped order opens: beside the list on a large screen, in a sheet on the phone.
struct OrderOpening {
    bool phone = false;
    DetailOptions options;
};

// Makes the tap handler for one row. The order is captured by copy because the reference points
// into a list of the controller, which a reload can replace while the row still exists. On the
// large screen selectOrder is started, and the detail built in page() reads the outcome from
// c->selectedOrder; on the phone the controller is handed a function that opens the sheet.
std::function<void()> select(const std::shared_ptr<RoleDashboardWebController>& c, const Order& order, const OrderOpening& how)
{
    if (how.phone)
        return [c, order, options = how.options] {
            // The controller receives this opener together with the order and so needs to know
            // nothing of the sheet's widgets. The options are captured by copy, as the opener may
            // run after the tap handler has returned.
            RoleDashboardWebController::SheetOpener show = [options](Order o) { return showOrderSheet(std::move(o), options); };
            fw::spawnHeld(c, &RoleDashboardWebController::openOrderSheet, QStringLiteral("roleDashboard.sheet"), order, show);
        };
    return
        [c, order] { fw::spawnHeld(c, &RoleDashboardWebController::selectOrder, QStringLiteral("roleDashboard.select"), order); };
}

bool isSelected(const RoleDashboardWebController& c, const Order& order)
{
    // An order without an id never counts as selected. Without that check, selecting one order
    // whose id is empty would mark every other order with an empty id too.
    const std::optional<Order>& s = c.selectedOrder();
    return s && !order.id.isEmpty() && s->id == order.id;
}

// The caller settles the number of columns: most pages choose it from `phone`, while the cashier
// works its top cards out from the width and relies on a rebuild to change it.
QWidget* grid(const std::vector<QWidget*>& cells, int columns, const QString& name)
{
    auto* g = new StaggeredGrid(columns, cells, 12, 12);
    g->setObjectName(name);
    return g;
}

// Either banner may be null and is then left out, so a missing one takes up no row and no spacing.
// The first stays above the second.
void addBanners(QVBoxLayout* into, QWidget* first, QWidget* second)
{
    if (first)
        into->addWidget(first);
    if (second)
        into->addWidget(second);
}

// `c` and `held` are the same controller. The plain reference is enough to read the selection
// while building, and the shared_ptr goes into the tap handlers, which outlive this call. An empty
// list puts one empty state in place of the rows.
void addOrderRows(QVBoxLayout* into, const RoleDashboardWebController& c, const std::shared_ptr<RoleDashboardWebController>& held,
                  const std::vector<Order>& orders, const QString& rowName, const QString& emptyText, const OrderOpening& how,
                  const QString& emptyDetail = {})
{
    if (orders.empty()) {
        into->addWidget(emptyState(emptyText, emptyDetail));
        return;
    }
    // Numbers the rows from 0, so the first two packing rows are named packagingRecentRow0 and
    // packagingRecentRow1. The name follows the position and not the order: when a new order
    // arrives at the top, the same order gets another name.
    int i = 0;
    for (const Order& o : orders)
        into->addWidget(orderRow(o, isSelected(c, o), rowName + QString::number(i++), select(held, o, how), how.phone));
}

QString n(int value)
{
    return QString::number(value);
}

// Takes 64 bits because sums of sales can outgrow an int; n() above is for counts.
QString money(int64_t value)
{
    return AppUtils::formatIndianNumber(value);
}

} // namespace

namespace {

// What tells the packing dashboard from the delivery one: its names, glyphs and colours.
struct StageBanner {
    QColor color;
    char16_t glyph;
    QString title, name;
};
// Filled by position in kStageLooks, so its fields and those of StageBanner have to keep their
// order. Swapping two strings would still compile and would only show as a wrong label or object
// name.
struct StageLook {
    struct {
        QString viewName;
        char16_t glyph;
        QColor accent;
        QString title;
    } page;
    StageBanner waiting, inProgress;
    struct {
        QString todayLabel, totalLabel, namePrefix, gridName;
    } cards;
    struct {
        QString title, viewAllName, rowName, emptyText;
    } recent;
};

// The values index kStageLooks: packing is 0 and delivering is 1. A new stage needs its enumerator
// and its table entry at the same position.
enum StageKind { packing, delivering };
// The colours are read once, when this table is initialised, and kept from then on; a rebuild of
// the page copies them from here without asking role_colors again.
const StageLook kStageLooks[] = {
    {{QStringLiteral("PackagingDashboardWebView"), 0xe1a1, role_colors::indigo(), QStringLiteral("Packaging")},
     {role_colors::orange(), 0xe156, QStringLiteral("Orders Waiting to be Packaged"), QStringLiteral("packagingWaitingBanner")},
     {role_colors::blue(), 0xe1a1, QStringLiteral("Packaging In Progress"), QStringLiteral("packagingInProgressBanner")},
     {QStringLiteral("Packed Today"), QStringLiteral("Total Packed"), QStringLiteral("packed"), QStringLiteral("packagingStats")},
     {QStringLiteral("Recently Completed"), QStringLiteral("packagingViewAll"), QStringLiteral("packagingRecentRow"),
      QStringLiteral("No completed orders yet")}},
    {{QStringLiteral("DeliveryDashboardWebView"), 0xea72, role_colors::deepOrange(), QStringLiteral("Delivery")},
     {role_colors::red(), 0xe7f7, QStringLiteral("New Orders Assigned"), QStringLiteral("deliveryAssignedBanner")},
     {role_colors::deepOrange(), 0xe558, QStringLiteral("Active Deliveries En Route"), QStringLiteral("deliveryEnRouteBanner")},
     {QStringLiteral("Delivered Today"), QStringLiteral("Total Deliveries"), QStringLiteral("delivered"),
      QStringLiteral("deliveryStats")},
     {QStringLiteral("Recent Deliveries"), QStringLiteral("deliveryViewAll"), QStringLiteral("deliveryRecentRow"),
      QStringLiteral("No completed deliveries yet")}},
};

// The one builder behind the packing and the delivery page; what differs comes from `look`, and
// the figures share one StageFigures type. `base` is the same controller seen as its base class,
// the type that page() and the tap helpers take. The Build ignores its width argument, since the
// layout here depends on `phone` only.
QWidget* stageDashboardWebView(std::shared_ptr<StageDashboardWebController> controller, const StageLook& look, bool phone)
{
    auto c = controller;
    std::shared_ptr<RoleDashboardWebController> base = c;
    const QColor accent = look.page.accent;
    // The packer's and the rider's panel is the shared one: the number and the close, no icon.
    const OrderOpening how{phone, DetailOptions{look.page.glyph, QColor(), true, true}};
    // `look` is copied into the function, so the rebuilds do not depend on the caller's reference.
    Build build = [c, base, accent, how, phone, look](QVBoxLayout* into, int) {
        into->addWidget(header(accent, look.page.glyph, look.page.title, reload(base)));
        const role_dash::StageFigures& f = c->figures();
        into->addWidget(checkInCard(c->isCheckedIn(), c->checkInTime(), accent, checkInOpener(base, phone)));
        // Both banners get their count from the figures and lead to the same place, the orders
        // page; neither filters by its own stage here.
        addBanners(into,
                   urgentBanner(look.waiting.color, f.waiting, look.waiting.glyph, look.waiting.title, look.waiting.name,
                                [c] { c->navigateToOrders(); }),
                   urgentBanner(look.inProgress.color, f.inProgress, look.inProgress.glyph, look.inProgress.title,
                                look.inProgress.name, [c] { c->navigateToOrders(); }));
        // Object names are put together from the prefix: with "packed" the first card becomes
        // packedTodayCard, with "delivered" it becomes deliveredTodayCard.
        const QString card = look.cards.namePrefix;
        // Four cards make two rows of two on the phone and a single row on a large screen.
        into->addWidget(grid(
            {statCard(look.cards.todayLabel, n(f.doneToday), 0xe8df, role_colors::green(), card + QStringLiteral("TodayCard")),
             statCard(QStringLiteral("This Week"), n(f.doneWeek), 0xe916, role_colors::teal(), card + QStringLiteral("WeekCard")),
             statCard(QStringLiteral("This Month"), n(f.doneMonth), 0xe935, accent, card + QStringLiteral("MonthCard")),
             statCard(look.cards.totalLabel, n(f.doneTotal), 0xeb3d, AppColors::primary(), card + QStringLiteral("TotalCard"))},
            phone ? 2 : 4, look.cards.gridName));
        into->addWidget(sectionHeader(look.recent.title, look.recent.viewAllName, [c] { c->navigateToOrders(); }));
        addOrderRows(into, *c, base, f.recentlyDone, look.recent.rowName, look.recent.emptyText, how);
    };
    // Names the four values the Build reads. selectedOrder is among them because addOrderRows()
    // marks the selected row, which would otherwise keep its old look after a tap.
    Watch watch = [c](fw::Region& r) { r.watch(c->isCheckedIn).watch(c->checkInTime).watch(c->figures).watch(c->selectedOrder); };
    return page(look.page.viewName, base, build, watch, how.options, phone);
}

} // namespace

// This page and the delivery page below only choose a table entry. The entry has static storage,
// so passing it on by reference is sound for as long as the program runs.
QWidget* packagingDashboardWebView(std::shared_ptr<PackagingDashboardWebController> controller, bool phone)
{
    return stageDashboardWebView(std::move(controller), kStageLooks[packing], phone);
}

QWidget* deliveryDashboardWebView(std::shared_ptr<DeliveryDashboardWebController> controller, bool phone)
{
    return stageDashboardWebView(std::move(controller), kStageLooks[delivering], phone);
}

// ---- preparing ----------------------------------------------------------------------------------------

QWidget* kitchenOrderPanel(const Order& order, std::function<void()> close)
{
    // Repeats the options that preparingDashboardWebView() gives its own rows. The two are
    // separate literals, so a change to one must be made in the other for the panels to stay
    // alike.
    return role_widgets::detailPanel(order, DetailOptions{0xe56c, role_colors::orange(), false, false}, std::move(close));
}

// Builds the kitchen page from top to bottom: business day and check-in, prepared counts, today's
// pipeline, then the orders needing attention and those recently prepared. Several cards share one
// figure: preparedTodayCount stands behind "Today's prepared", "Done" and "Completed", and
// newTodayCount and cookingTodayCount each feed two cards. A change to what one of these counts
// means therefore shows in more than one place.
QWidget* preparingDashboardWebView(std::shared_ptr<PreparingDashboardWebController> controller, bool phone)
{
    auto c = controller;
    std::shared_ptr<RoleDashboardWebController> base = c;
    const QColor accent = role_colors::orange();
    const OrderOpening how{phone, DetailOptions{0xe56c, accent, false, false}};
    Build build = [c, base, accent, how, phone](QVBoxLayout* into, int) {
        into->addWidget(header(accent, 0xe56c, QStringLiteral("Kitchen"), reload(base)));
        // The banner can be null, in which case nothing is added. Calling addWidget with null
        // would only make Qt log a warning.
        if (QWidget* banner = dashboardBusinessDayStatusBanner(false, nullptr))
            into->addWidget(banner);
        into->addWidget(checkInCard(c->isCheckedIn(), c->checkInTime(), accent, checkInOpener(base, phone)));
        into->addWidget(grid({statCard(QStringLiteral("Today's prepared"), n(c->preparedTodayCount()), 0xe86c,
                                       role_colors::green(), QStringLiteral("preparedTodayCard")),
                              statCard(QStringLiteral("In queue today"), n(c->inQueueTodayCount()), 0xe425, accent,
                                       QStringLiteral("inQueueTodayCard"))},
                             2, QStringLiteral("preparingToday")));
        into->addWidget(grid({statCard(QStringLiteral("This week"), n(c->preparedWeekCount()), 0xe916, role_colors::teal(),
                                       QStringLiteral("preparedWeekCard")),
                              statCard(QStringLiteral("This month"), n(c->preparedMonthCount()), 0xe935, role_colors::indigo(),
                                       QStringLiteral("preparedMonthCard")),
                              statCard(QStringLiteral("All time"), n(c->preparedAllTimeCount()), 0xeb3d, AppColors::primary(),
                                       QStringLiteral("preparedAllTimeCard"))},
                             3, QStringLiteral("preparingPeriods")));
        into->addWidget(dashboard_ui::sectionBand(0xeb47, QStringLiteral("Today's pipeline"),
                                                  QStringLiteral("Your kitchen queue for today")));
        // Only this grid changes with the screen, two across on the phone and four elsewhere; the
        // other grids of the page keep 2 or 3 columns on both.
        into->addWidget(grid({statCard(QStringLiteral("New"), n(c->newTodayCount()), 0xe156, role_colors::blue(),
                                       QStringLiteral("pipelineNewCard")),
                              statCard(QStringLiteral("Cooking"), n(c->cookingTodayCount()), 0xe56c, accent,
                                       QStringLiteral("pipelineCookingCard")),
                              statCard(QStringLiteral("Done"), n(c->preparedTodayCount()), 0xe86c, role_colors::green(),
                                       QStringLiteral("pipelineDoneCard")),
                              statCard(QStringLiteral("Rejected"), n(c->rejectedTodayCount()), 0xe5cd, role_colors::red(),
                                       QStringLiteral("pipelineRejectedCard"))},
                             phone ? 2 : 4, QStringLiteral("preparingPipeline")));
        into->addWidget(grid({statCard(QStringLiteral("New / assigned"), n(c->newTodayCount()), 0xe168, role_colors::blue(),
                                       QStringLiteral("workloadAssignedCard")),
                              statCard(QStringLiteral("In progress"), n(c->cookingTodayCount()), 0xe425, accent,
                                       QStringLiteral("workloadInProgressCard")),
                              statCard(QStringLiteral("Completed"), n(c->preparedTodayCount()), 0xe86c, role_colors::green(),
                                       QStringLiteral("workloadCompletedCard"))},
                             3, QStringLiteral("preparingWorkload")));
        // The whole section, header included, is left out when no order needs attention. That is
        // why the empty text passed to addOrderRows() below can be a null string: the branch that
        // shows it is not reached from here.
        if (!c->needsAttentionOrders().empty()) {
            // An empty link name and an empty callback: this section has no page to lead to,
            // unlike the one for recently prepared orders.
            into->addWidget(sectionHeader(QStringLiteral("Needs attention"), QString(), {}));
            addOrderRows(into, *c, base, c->needsAttentionOrders(), QStringLiteral("preparingAttentionRow"), QString(), how);
        }
        into->addWidget(sectionHeader(QStringLiteral("Recently prepared"), QStringLiteral("preparingReports"),
                                      [c] { c->navigateToReports(); }, QStringLiteral("View all"),
                                      QStringLiteral("Your last completed orders — tap for details")));
        addOrderRows(into, *c, base, c->recentlyPreparedOrders(), QStringLiteral("preparingRecentRow"),
                     QStringLiteral("No prepared orders yet"), how, QStringLiteral("Orders you complete today will appear here"));
    };
    // The kitchen's figures are separate values, so each one the Build reads is listed. A card
    // added above with a new figure needs its line here, or it changes only when some other value
    // happens to rebuild the panel.
    Watch watch = [c](fw::Region& r) {
        r.watch(c->isCheckedIn)
            .watch(c->checkInTime)
            .watch(c->preparedTodayCount)
            .watch(c->inQueueTodayCount)
            .watch(c->preparedWeekCount)
            .watch(c->preparedMonthCount)
            .watch(c->preparedAllTimeCount)
            .watch(c->newTodayCount)
            .watch(c->cookingTodayCount)
            .watch(c->rejectedTodayCount)
            .watch(c->needsAttentionOrders)
            .watch(c->recentlyPreparedOrders)
            .watch(c->selectedOrder);
    };
    return page(QStringLiteral("PreparingDashboardWebView"), base, build, watch, how.options, phone);
}

// ---- order taker --------------------------------------------------------------------------------------

namespace {

// Adds the sales cards in four grids: today, longer periods, pipeline and payment mix. `prefix`
// goes in front of each object name, so "orderTaker" gives orderTakerTodaySalesCard and
// orderTakerPipeline, and a second page could use the same blocks without names that clash. It
// reads the figures without watching them; the caller has to pass the same object to watchSales().
void salesBlocks(QVBoxLayout* into, const SalesDashboardFigures& f, const QString& prefix, bool phone)
{
    into->addWidget(grid({statCard(QStringLiteral("Today's sales"), money(f.todayRevenue()), 0xef63, role_colors::green(),
                                   prefix + QStringLiteral("TodaySalesCard")),
                          statCard(QStringLiteral("Today's orders"), n(f.todayOrderCount()), 0xe8b0, role_colors::blue(),
                                   prefix + QStringLiteral("TodayOrdersCard"))},
                         2, prefix + QStringLiteral("Today")));
    // The three amounts stand one below the other on the phone, where the cards of the other grids
    // stand two across.
    into->addWidget(grid({statCard(QStringLiteral("This week"), money(f.weekRevenue()), 0xe916, role_colors::teal(),
                                   prefix + QStringLiteral("WeekCard")),
                          statCard(QStringLiteral("This month"), money(f.monthRevenue()), 0xe935, role_colors::indigo(),
                                   prefix + QStringLiteral("MonthCard")),
                          statCard(QStringLiteral("All time"), money(f.allTimeRevenue()), 0xeb3d, AppColors::primary(),
                                   prefix + QStringLiteral("AllTimeCard"))},
                         phone ? 1 : 3, prefix + QStringLiteral("Periods")));
    into->addWidget(dashboard_ui::sectionBand(0xe0ee, QStringLiteral("Today's pipeline"),
                                              QStringLiteral("Live order status for your shift")));
    into->addWidget(grid(
        {statCard(QStringLiteral("Pending"), n(f.pendingCount()), 0xe88b, role_colors::orange(),
                  prefix + QStringLiteral("PendingCard")),
         statCard(QStringLiteral("Active"), n(f.activeCount()), 0xe56c, role_colors::blue(),
                  prefix + QStringLiteral("ActiveCard")),
         statCard(QStringLiteral("Done"), n(f.doneCount()), 0xe86c, role_colors::green(), prefix + QStringLiteral("DoneCard")),
         statCard(QStringLiteral("Rejected"), n(f.rejectedCount()), 0xe5cd, role_colors::red(),
                  prefix + QStringLiteral("RejectedCard"))},
        phone ? 2 : 4, prefix + QStringLiteral("Pipeline")));
    into->addWidget(dashboard_ui::sectionBand(0xef63, QStringLiteral("Payment mix"),
                                              QStringLiteral("Today's completed sales by method")));
    into->addWidget(grid({statCard(QStringLiteral("Cash"), money(f.cashAmount()), 0xef63, role_colors::green(),
                                   prefix + QStringLiteral("CashCard")),
                          statCard(QStringLiteral("Card"), money(f.cardAmount()), 0xe8a1, role_colors::blue(),
                                   prefix + QStringLiteral("CardCard")),
                          statCard(QStringLiteral("Bank transfer"), money(f.bankTransferAmount()), 0xe850, role_colors::indigo(),
                                   prefix + QStringLiteral("BankCard")),
                          statCard(QStringLiteral("Other"), money(f.otherAmount()), 0xe88e, role_colors::orange(),
                                   prefix + QStringLiteral("OtherCard"))},
                         phone ? 2 : 4, prefix + QStringLiteral("Payments")));
}

// The counterpart of salesBlocks(): each figure read there is watched here, and a new card needs
// an entry in both. recentTransactions is not read by salesBlocks() but by the pages, which build
// their list of recent sales from it. The cashier page uses this watch without the blocks.
void watchSales(fw::Region& r, SalesDashboardFigures& f)
{
    r.watch(f.todayOrderCount)
        .watch(f.todayRevenue)
        .watch(f.weekRevenue)
        .watch(f.monthRevenue)
        .watch(f.allTimeRevenue)
        .watch(f.cashAmount)
        .watch(f.cardAmount)
        .watch(f.bankTransferAmount)
        .watch(f.otherAmount)
        .watch(f.pendingCount)
        .watch(f.activeCount)
        .watch(f.doneCount)
        .watch(f.rejectedCount)
        .watch(f.recentTransactions);
}

// One of the order taker's two large actions: its title on a light tint of its colour.
QWidget* orderTakerAction(const QString& name, const QColor& colour, double tint, const QString& title,
                          std::function<void()> onTap)
{
    // `tint` sets how strongly the fill takes the action's colour, and the 0.3 is the same for
    // both actions.
    auto* tile = new RoleTile({colourAtOpacity(colour, tint), {}, colourAtOpacity(colour, 0.3), 12}, std::move(onTap));
    tile->setObjectName(name);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(14, 12, 14, 12);
    row->addWidget(dashboard_ui::plainLabel(title, 14, QFont::DemiBold, QdChartTheme::textStrong()));
    return tile;
}

} // namespace

// The controller is also the SalesDashboardFigures that salesBlocks() and watchSales() take, which
// is why *c is passed to both. The Build takes no notice of the width, so the page gives no breaks
// and changes its columns by `phone` alone.
QWidget* orderTakerDashboardWebView(std::shared_ptr<OrderTakerDashboardWebController> controller, bool phone)
{
    auto c = controller;
    std::shared_ptr<RoleDashboardWebController> base = c;
    const QColor accent = role_colors::teal();
    const OrderOpening how{phone, DetailOptions{0xe8b0, accent, true, false}};
    Build build = [c, base, accent, how, phone](QVBoxLayout* into, int) {
        into->addWidget(header(accent, 0xe8b0, QStringLiteral("Order Taker"), reload(base)));
        auto* actions = new QWidget;
        auto* row = kit::flatLayout<QHBoxLayout>(actions, 12);
        // Both actions are added with a stretch of 1, so they share the row equally however long
        // their titles are.
        row->addWidget(orderTakerAction(QStringLiteral("orderTakerTakeOrder"), accent, 0.10, QStringLiteral("Take order"),
                                        [c] { c->navigateToPointOfSale(); }),
                       1);
        row->addWidget(orderTakerAction(QStringLiteral("orderTakerOrders"), AppColors::primary(), 0.08, QStringLiteral("Orders"),
                                        [c] { c->navigateToOrders(); }),
                       1);
        into->addWidget(actions);
        if (QWidget* banner = dashboardBusinessDayStatusBanner(false, nullptr))
            into->addWidget(banner);
        into->addWidget(checkInCard(c->isCheckedIn(), c->checkInTime(), accent, checkInOpener(base, phone)));
        salesBlocks(into, *c, QStringLiteral("orderTaker"), phone);
        into->addWidget(sectionHeader(QStringLiteral("Recent transactions"), QStringLiteral("orderTakerViewAll"),
                                      [c] { c->navigateToSalesHistory(); }, QStringLiteral("View all"),
                                      QStringLiteral("Your last completed sales — tap for details")));
        addOrderRows(into, *c, base, c->recentTransactions(), QStringLiteral("orderTakerRecentRow"),
                     QStringLiteral("No transactions yet"), how, QStringLiteral("Sales you process today will appear here"));
    };
    // The check-in state and the selection are this page's own; the sales figures and the recent
    // transactions come in through watchSales().
    Watch watch = [c](fw::Region& r) {
        r.watch(c->isCheckedIn).watch(c->checkInTime).watch(c->selectedOrder);
        watchSales(r, *c);
    };
    return page(QStringLiteral("OrderTakerDashboardWebView"), base, build, watch, how.options, phone);
}

// ---- cashier --------------------------------------------------------------------------------------------

// The widths at which the cashier's content lays itself out anew.
// Top cards across: 4 from 600, 3 from 400, 2 from 300, otherwise 1.
int cashierTopCardColumns(int width)
{
    // So 650 gives 4, 450 gives 3, 350 gives 2 and 250 gives 1, and each limit belongs to the
    // larger count: exactly 400 gives 3. A width of 0 or less means the panel has no size yet and
    // counts as wide. The limits 300, 400 and 600 are repeated in the breaks at the end of
    // cashierDashboardWebView(); a limit changed only here would not cause a rebuild when the
    // width crosses it.
    if (width <= 0 || width >= 600)
        return 4;
    return width >= 400 ? 3 : width >= 300 ? 2 : 1;
}
// Shared by the header, the shift section and the chart pairs, and passed to page() as the last
// break, so that crossing it rebuilds all three together.
constexpr int kCashierCompactWidth = 920;

namespace {

// Lays out an icon tile, two lines of text and an arrow in one row. `accent` colours the icon's
// tile and the arrow and, at low opacity, the action's own tile. The whole tile carries `onTap`;
// the inner icon tile is given no handler.
QWidget* quickAction(const QString& name, const QColor& accent, char16_t glyph, const QString& title, const QString& subtitle,
                     std::function<void()> onTap)
{
    auto* tile = new RoleTile({colourAtOpacity(accent, 0.08), {}, {}, 10, colourAtOpacity(accent, 0.14)}, std::move(onTap));
    tile->setObjectName(name);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    auto* icon = new RoleTile({accent, {}, {}, 8});
    icon->setFixedSize(32, 32);
    auto* iconRow = new QHBoxLayout(icon);
    iconRow->setContentsMargins(0, 0, 0, 0);
    auto* glyphLabel = new QLabel;
    glyphLabel->setPixmap(materialicons::pixmap(static_cast<MaterialIcon>(glyph), 16, AppColors::whiteStatic(), 2.0));
    iconRow->addWidget(glyphLabel, 0, Qt::AlignCenter);
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(dashboard_ui::plainLabel(title, 14, QFont::DemiBold, QdChartTheme::textStrong()));
    texts->addWidget(dashboard_ui::plainLabel(subtitle, 11, QFont::Normal, QdChartTheme::textMuted()));
    // The stretch gives the texts the spare width, which keeps the icon at the left end and the
    // arrow at the right.
    row->addLayout(texts, 1);
    auto* arrow = new QLabel;
    arrow->setObjectName(name + QStringLiteral("Arrow"));
    arrow->setPixmap(materialicons::pixmap(MaterialIcon(0xe5c8), 16, accent, 2.0));
    row->addWidget(arrow);
    return tile;
}

// The caller adds this card on the phone only. It reads no figures from the controller, just binds
// its two navigation calls, so nothing in it needs watching.
QWidget* quickActions(const std::shared_ptr<CashierDashboardWebController>& c)
{
    auto* card = new RoleTile({QdChartTheme::cardSurface(), {}, QdChartTheme::cardBorder(), 14});
    card->setObjectName(QStringLiteral("cashierQuickActions"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->addWidget(dashboard_ui::plainLabel(QStringLiteral("Quick actions"), 14, QFont::DemiBold, QdChartTheme::textStrong()));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(quickAction(QStringLiteral("cashierNewSale"), role_colors::onShiftGreen(), 0xe854, QStringLiteral("New sale"),
                               QStringLiteral("Open POS"), [c] { c->navigateToPointOfSale(); }),
                   1);
    row->addWidget(quickAction(QStringLiteral("cashierOrders"), role_colors::seaBlue(), 0xe8b0, QStringLiteral("Orders"),
                               QStringLiteral("Workflow"), [c] { c->navigateToOrders(); }),
                   1);
    column->addLayout(row);
    return card;
}

// Returns either a box of fixed height saying there is nothing yet, or a table of at most five
// transactions. Which of the two is decided when the panel is built, so the table's own watch
// cannot turn one into the other; the page's watch on recentTransactions does that by building the
// panel again.
QWidget* recentTransactionsTable(const std::shared_ptr<CashierDashboardWebController>& c)
{
    const std::vector<Order>& orders = c->recentTransactions();
    if (orders.empty()) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("cashierRecentEmpty"));
        box->setFixedHeight(160);
        auto* column = new QVBoxLayout(box);
        column->addWidget(emptyState(QStringLiteral("No transactions yet")));
        auto* sub = dashboard_ui::plainLabel(QStringLiteral("Sales you process will appear here"), 12, QFont::Normal,
                                             QdChartTheme::textMuted());
        sub->setAlignment(Qt::AlignHCenter);
        column->addWidget(sub);
        return box;
    }
    kit::ListingTable t;
    t.objectName = QStringLiteral("cashierRecentTransactions");
    // On a phone's width the six columns cannot all stand: the date, then the customer, then the
    // payment fold away (shown on hover), so the number, the state and the amount read whole
    // without a sideways scroll that would also cover the last row.
    t.columns = {{QStringLiteral("orderNo"), QStringLiteral("Order #"), 100},
                 {QStringLiteral("customer"), QStringLiteral("Customer"), 180, 0, false, 2},
                 {QStringLiteral("payment"), QStringLiteral("Payment"), 140, 0, false, 1},
                 {QStringLiteral("status"), QStringLiteral("Status"), 130},
                 {QStringLiteral("total"), QStringLiteral("Amount"), 110},
                 {QStringLiteral("placed"), QStringLiteral("Date"), 160, 0, false, 3}};
    t.fitWidth = true;
    // Reads the controller on each call instead of capturing `orders`, which is a reference meant
    // for this build only. With 3 transactions it returns 3, with 12 it returns 5. The cap is the
    // same 5 as in the height below and has to change with it.
    t.rowCount = [c] { return int(std::min<size_t>(c->recentTransactions().size(), 5)); };
    // `i` is used without a check and must be below what rowCount returns. The cells are pushed in
    // the order of t.columns: order number, customer, payment, status, amount, date. Moving a
    // column means moving its cell as well, and the names given to the cells repeat those of the
    // columns.
    t.rowAt = [c](int i) {
        const Order& o = c->recentTransactions()[size_t(i)];
        grid::DataGridRow row;
        row.cells.push_back(
            grid::TableDesignUtil::orderNumberListingDataGridCell(AppUtils::formatOrderNumberWithHash(o.serialNo)));
        // Trimmed first, so a name made only of spaces is treated like a missing one and shows as
        // "Walkin Customer".
        const QString customer = o.receiverInfo.name.trimmed();
        row.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(
            QStringLiteral("customer"), customer.isEmpty() ? QStringLiteral("Walkin Customer") : customer));
        row.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(QStringLiteral("payment"), o.getPaymentMethodDesc()));
        // The refund flag goes in beside the state, so the pill is chosen from both and not from
        // the state alone.
        row.cells.push_back(grid::TableDesignUtil::statusPillDataGridCellFromConfig(
            QStringLiteral("status"), AppEnums::getStatusConfig(o.hasRefund(), o.currentState)));
        row.cells.push_back(grid::TableDesignUtil::moneyDataGridCell(QStringLiteral("total"), o.cart.cartGrandTotalAmount,
                                                                     AppUtils::kCurrencyPrefix));
        row.cells.push_back(grid::TableDesignUtil::dateTimeListingDataGridCell(
            QStringLiteral("placed"), BusinessDateTime::formatDateTime(o.createdDate, QStringLiteral("dd-MM-yyyy HH:mm"))));
        return row;
    };
    t.watch = [c](fw::Region& r) { r.watch(c->recentTransactions); };
    QWidget* table = kit::listingTable(std::move(t));
    // Header 50, rows 50 each and the frame, inside the table's own padding: no last row cut off.
    const QMargins pad = grid::listingTableOuterPadding();
    // For 3 transactions this is 50 + 150 + 2 = 202 plus the padding, and for 5 or more 50 + 250 +
    // 2 = 302 plus the padding. The height is set once per build, so it stays right only because
    // the page rebuilds when recentTransactions changes; the table's own watch would refresh the
    // rows but not this height.
    table->setFixedHeight(50 + 50 * int(std::min<size_t>(orders.size(), 5)) + 2 + pad.top() + pad.bottom());
    return table;
}

} // namespace

// The one page here whose layout follows the width, so its Build uses the second argument and
// page() gets breaks. It passes no DetailOptions: its transactions stand in a table without tap
// handlers, and no order is opened beside it.
QWidget* cashierDashboardWebView(std::shared_ptr<CashierDashboardWebController> controller, bool phone)
{
    auto c = controller;
    std::shared_ptr<RoleDashboardWebController> base = c;
    Build build = [c, base, phone](QVBoxLayout* into, int width) {
        // Below this width the header's Refresh goes under the title and the shift pair stacks.
        const bool compact = width > 0 && width < kCashierCompactWidth;
        into->addWidget(workspaceHeader(QStringLiteral("cashier"), QStringLiteral("Cashier"),
                                        QStringLiteral("Cashier workspace \u2014 track sales, orders, and your shift."),
                                        reload(base), compact, true));
        if (QWidget* banner = dashboardBusinessDayStatusBanner(false, nullptr))
            into->addWidget(banner);
        into->addWidget(dashboardLowStockAlertBanner(nullptr));
        // Made once before the branches, and each of the three adds it exactly once. A new branch
        // must do so too, or the card is left without a parent and is never shown or deleted.
        QWidget* shift = shiftCard(QStringLiteral("cashier"), c->isCheckedIn(), c->checkInTime(), checkInOpener(base, phone));
        if (!phone) { // the desktop reaches the quick actions from its top bar
            into->addWidget(shift);
        } else if (compact) {
            // In the narrow phone layout the quick actions come first and the shift card goes
            // below them.
            into->addWidget(quickActions(c));
            into->addWidget(shift);
        } else {
            auto* pair = new QWidget;
            pair->setObjectName(QStringLiteral("cashierShiftSection"));
            auto* row = kit::flatLayout<QHBoxLayout>(pair, 12);
            // The stretches share the row 3 to 2 in favour of the quick actions. Qt::AlignTop
            // keeps each card at its own height; without it the shorter one would be drawn out to
            // match the taller.
            row->addWidget(quickActions(c), 3, Qt::AlignTop);
            row->addWidget(shift, 2, Qt::AlignTop);
            into->addWidget(pair);
        }
        // Appended to the object names of the top cards and charts, so at revision 7 the first
        // card is cashier_tc_orders_7. Code that looks a card up by name has to allow for the
        // changing end.
        const QString version = QString::number(c->chartsRevision());
        std::vector<QWidget*> cards;
        // Holds the addresses of the controller's cards, which is enough because the array is used
        // up within this build. The order here is the order in the grid.
        const std::pair<const dashboard::TopCard*, const char*> shown[] = {{&c->todayOrdersCard(), "cashier_tc_orders_"},
                                                                           {&c->revenueCard(), "cashier_tc_sales_"},
                                                                           {&c->thisWeekCard(), "cashier_tc_week_"},
                                                                           {&c->thisMonthCard(), "cashier_tc_month_"}};
        for (const auto& [data, prefix] : shown) {
            auto* card = new DashboardTopCard(*data, 152);
            card->setObjectName(QString::fromLatin1(prefix) + version);
            cards.push_back(card);
        }
        // Uses the width of this very build, so the columns always match the band that mainPanel()
        // has just recorded.
        into->addWidget(grid(cards, cashierTopCardColumns(width), QStringLiteral("cashierKpiGrid")));
        // A trending-up mark on a teal tile, the amount at the strip's right end.
        auto* allTime = amountStrip(QStringLiteral("All time sales"), money(c->allTimeRevenue()), 0xe8e5, role_colors::teal(),
                                    QStringLiteral("cashierAllTime"));
        into->addWidget(allTime);
        into->addWidget(sectionHeader(QStringLiteral("Recent Transactions"), QStringLiteral("cashierViewAll"),
                                      [c] { c->navigateToSalesHistory(); }, QStringLiteral("View all"),
                                      QStringLiteral("Your last completed sales."),
                                      SectionHeaderTile{0xe8b0, role_colors::orange()}));
        into->addWidget(recentTransactionsTable(c));
        QWidget* intro = dashboard_ui::sectionBand(0xf092, QStringLiteral("Analytics & Insights"),
                                                   QStringLiteral("Sales trends, order pipeline, and payment mix for your shift."),
                                                   dashboard_ui::SectionBandLook{.tile = role_colors::violet()});
        intro->setObjectName(QStringLiteral("cashierAnalyticsIntro"));
        into->addWidget(intro);
        // One setting serves both bar charts. Changing it on either card goes through `setter` to
        // the controller, and the watch on dashboardBarLineChartType rebuilds the panel, so the
        // two cards switch together.
        const QString sharedType = c->dashboardBarLineChartType();
        const auto setter = [c](const QString& type) { c->setDashboardBarLineChartType(type); };
        // Captures by reference, so it may only be called while this build runs. What a card keeps
        // for later, `setter` included, is copied into its Config.
        const auto chart = [&](const QString& title, const QString& colorText, const dashboard::Chart& data, const QString& type,
                               const QString& name, const QString& empty) {
            DashboardChartCard::Config config;
            config.title = title;
            // The colour arrives as text because it is needed in two forms: parsed here for the
            // accent, and as it stands for the legend entry below.
            config.accent = parseDashboardColor(colorText);
            config.chart = data;
            config.chartType = type;
            config.height = 330;
            config.emptyStateLabel = empty;
            config.showPieChartInColumn = type == QLatin1String("pieChart");
            // Pie charts skip this block, so they get neither the legend set here nor the shared
            // type and its callback.
            if (type == QLatin1String("barChart")) {
                // The legend's wording hangs on the exact title: "Sales Trend" gives "Daily Sales"
                // and any other bar chart "Daily Orders". Renaming the sales chart at its call
                // below would change its legend too.
                config.legend = {
                    {colorText,
                     title == QLatin1String("Sales Trend") ? QStringLiteral("Daily Sales") : QStringLiteral("Daily Orders")}};
                config.sharedBarLineType = sharedType;
                config.onSharedBarLineTypeChanged = setter;
            }
            auto* card = new DashboardChartCard(std::move(config));
            card->setObjectName(name + version);
            return card;
        };
        // The chart pairs stand side by side from the same width as the header's row.
        const bool stacked = width < kCashierCompactWidth;
        // Each row pairs a trend as a bar chart with a breakdown as a pie. The sales trend goes
        // with the payment methods, and the orders trend in the next row with the pipeline.
        into->addWidget(dashboard_ui::barPieRow(
            chart(QStringLiteral("Sales Trend"), role_colors::salesSeries, c->salesBarGraph(), QStringLiteral("barChart"),
                  QStringLiteral("cashier_gc_sales_"), QStringLiteral("No sales recorded yet")),
            chart(QStringLiteral("Payment Method"), role_colors::bankSlice, c->paymentPieGraph(), QStringLiteral("pieChart"),
                  QStringLiteral("cashier_gc_payment_"), QStringLiteral("No payment data for today")),
            stacked, 7, 3));
        into->addWidget(dashboard_ui::barPieRow(
            chart(QStringLiteral("Orders Trend"), role_colors::ordersSeries, c->ordersBarGraph(), QStringLiteral("barChart"),
                  QStringLiteral("cashier_gc_orders_"), QStringLiteral("No orders recorded yet")),
            chart(QStringLiteral("Today's Pipeline"), role_colors::cardSlice, c->pipelinePieGraph(), QStringLiteral("pieChart"),
                  QStringLiteral("cashier_gc_pipeline_"), QStringLiteral("No orders in pipeline today")),
            stacked, 7, 3));
    };
    // The top cards and the graphs are not watched one by one; chartsRevision stands for them, so
    // the controller has to change it whenever it replaces their data. selectedOrder is missing
    // because this page marks no selected row. recentTransactions comes in through watchSales()
    // and keeps the table's height in step with its rows.
    Watch watch = [c](fw::Region& r) {
        r.watch(c->isCheckedIn).watch(c->checkInTime).watch(c->chartsRevision).watch(c->dashboardBarLineChartType);
        watchSales(r, *c);
    };
    // On the phone 15 at the sides and top, none at the bottom; gaps of 12 and a closing one of 28;
    // the pull's mark in teal.
    PanelLook look{.phoneInset = QMargins(15, 15, 15, 0),
                   .spacing = 12,
                   .closingGap = 28,
                   .pullColour = role_colors::teal(),
                   .shimmer = [] { return cashierShimmer(); }};
    // The first three breaks are the limits of cashierTopCardColumns(). Narrowing the content from
    // 950 to 900 moves it from band 4 to band 3 and rebuilds it, while going from 700 to 650 stays
    // in band 3 and only resizes what is there. std::nullopt leaves out the detail panel.
    return page(QStringLiteral("CashierDashboardWebView"), base, build, watch, std::nullopt, phone,
                {300, 400, 600, kCashierCompactWidth}, std::move(look));
}

} // namespace role_views
