/*
 * Builds the kitchen staff's screens from their controllers: the home for phones and for the web,
 * the order list and the order detail. Both homes share one scrolling content, which is rebuilt
 * from the controller's values whenever a watched one changes, while taps go back to the
 * controller as calls or spawned tasks. The web home adds a side panel driven by the selected
 * order. The list and detail screens only configure the shared staff pages with kitchen wording,
 * colours and actions.
 */
#include "app/modules/staff_apps/kitchen/kitchen_views.h"

#include "app/core/constants/app_enums.h"
#include "app/core/constants/routes.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/models/user.h"
#include "app/modules/staff_apps/kitchen/preparing_dashboard_controller.h"
#include "app/modules/staff_apps/kitchen/preparing_order_detail_controller.h"
#include "app/modules/staff_apps/kitchen/preparing_orders_controller.h"
#include "app/modules/staff_apps/shared/staff_home_frame.h"
#include "app/modules/staff_apps/shared/staff_order_detail_view.h"
#include "app/modules/staff_apps/shared/staff_order_widgets.h"
#include "app/modules/staff_apps/shared/staff_orders_view.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace {

namespace kcard = kit::listing_card;
using namespace staff_widgets;
using theme::TextRole;
namespace st = staff_orders::status;

QString kitchenTileLine(const Order& o)
{
    // Trimmed first, so a name made of spaces counts as missing and the tile shows the order date;
    // " Table 4 " shows as "Table 4".
    const QString name = o.receiverInfo.name.trimmed();
    return name.isEmpty() ? orderDate(o) : name;
}

void kitchenPipeline(const staff_orders::KitchenFigures& f, QVBoxLayout* into, QWidget* parent)
{
    // Each count takes the colour of its order status, so a stage has the same colour here as in
    // the workload card below it.
    pipelineCard(QStringLiteral("kitchen"), QStringLiteral("Your kitchen queue for today"),
                 {{QStringLiteral("New"), f.pipelineNew, statusColour(st::assignedToPreparing)},
                  {QStringLiteral("Cooking"), f.pipelineCooking, statusColour(st::preparing)},
                  {QStringLiteral("Done"), f.pipelineDone, statusColour(st::preparingCompleted)},
                  {QStringLiteral("Rejected"), f.pipelineRejected, statusColour(st::rejectedByPreparing)}},
                 into, parent);
}

void kitchenWorkload(const staff_orders::KitchenFigures& f, QVBoxLayout* into, QWidget* parent)
{
    // The count is passed twice, as the number behind the share and as the text to show.
    const auto part = [](const char* name, const char* label, int count, const QString& status) {
        return SharePart{QString::fromLatin1(name), QString::fromLatin1(label), count, QString::number(count),
                         statusColour(status)};
    };
    // Rejected orders are left out here, unlike in the pipeline card: with 3 new, 2 cooking, 5
    // done and 1 rejected the parts add up to 10, not 11.
    addShareCard(into, QStringLiteral("kitchenWorkload"), QStringLiteral("Workload today"),
                 QStringLiteral("Orders assigned to you by status"),
                 {part("kitchenWorkloadNew", "New / assigned", f.pipelineNew, st::assignedToPreparing),
                  part("kitchenWorkloadInProgress", "In progress", f.pipelineCooking, st::preparing),
                  part("kitchenWorkloadCompleted", "Completed", f.pipelineDone, st::preparingCompleted)},
                 parent);
}

void kitchenOrderTiles(PreparingDashboardController* c, const std::vector<Order>& orders, const QString& prefix,
                       QVBoxLayout* into, QWidget* parent)
{
    // The order is copied into the tap handler, because the list it comes from belongs to the
    // controller's figures and may be replaced while the tile still exists. The prefix keeps
    // object names apart when the same order appears in both sections.
    for (const Order& o : orders)
        into->addWidget(orderTile(
            o, prefix + o.id, kitchenTileLine(o), {}, {},
            [c, o] { fw::spawn(c->openTile(o), QStringLiteral("kitchen open order")); }, parent));
}

void kitchenContent(PreparingDashboardController* c, QVBoxLayout* into)
{
    // Everything goes into one holder, which has no parent until it is added to the target layout.
    // Both ways out of this function must therefore add it, or it would leak and show nothing.
    auto* holder = new QWidget;
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(15, 15, 15, 0);
    v->setSpacing(16);
    // While loading, placeholder blocks stand in for the whole content and the figures are not
    // read. The stretch after them keeps the blocks at the top.
    if (c->isLoading.value()) {
        for (int height : {120, 56, 72, 140, 88})
            v->addWidget(skeletonBlock(height, holder));
        v->addStretch(1);
        into->addWidget(holder);
        return;
    }
    // A reference into the controller's value, good for this build only. The handlers below
    // capture the controller pointer instead, so they never hold on to these figures.
    const staff_orders::KitchenFigures& f = c->figures.value();
    v->addWidget(homeHero(
        QStringLiteral("kitchen"), QStringLiteral("Kitchen"), QStringLiteral("🍽 Kitchen workspace"),
        [c] { fw::spawn(c->loadDashboardData(), QStringLiteral("kitchen refresh")); }, holder));
    v->addWidget(shiftCard(
        QStringLiteral("kitchen"), c->isCheckedIn.value(), c->checkInTime.value(),
        [c] { fw::spawn(c->navigateToCheckInCheckOut(), QStringLiteral("kitchen check-in")); }, holder));
    v->addWidget(heroFigure(QStringLiteral("kitchenPreparedHero"), QStringLiteral("✔ Today's prepared"),
                            AppUtils::formatIndianNumber(f.todayPrepared), QStringLiteral("kitchenTodayPrepared"),
                            QString::number(f.inQueueToday) + QStringLiteral(" in queue today"),
                            QStringLiteral("kitchenInQueue"), holder));
    v->addWidget(kpiRow(QStringLiteral("kitchen"), AppUtils::formatIndianNumber(f.weekPrepared),
                        AppUtils::formatIndianNumber(f.monthPrepared),
                        AppUtils::formatIndianNumber(f.totalPrepared), holder));
    kitchenPipeline(f, v, holder);
    kitchenWorkload(f, v, holder);
    // With no new orders the whole section is left out, whereas the recent section further down
    // stays and shows a hint when it is empty.
    if (!f.newAssigned.empty()) {
        // sectionCard hands back the layout for the card's content through this pointer, so the
        // card must be made before the tiles are added.
        QVBoxLayout* body = nullptr;
        v->addWidget(sectionCard(
            QStringLiteral("kitchenNeedsAttention"), QStringLiteral("Needs attention"),
            QStringLiteral("New orders waiting to start"), [c] { c->navigateToKitchenQueue(); }, &body, holder));
        kitchenOrderTiles(c, f.newAssigned, QStringLiteral("kitchenNewOrder_"), body, holder);
    }
    QVBoxLayout* recent = nullptr;
    // Stays an empty function when the user has no reports screen, so the card receives no action
    // that would lead there.
    std::function<void()> reports;
    if (c->hasScreen(Routes::PREPARING_REPORTS_MOB))
        reports = [c] { c->navigateToReports(); };
    v->addWidget(sectionCard(QStringLiteral("kitchenRecentlyPrepared"), QStringLiteral("Recently prepared"),
                             QStringLiteral("Your last completed orders — tap for details"), reports, &recent, holder));
    if (f.recentPrepared.empty()) {
        recent->addWidget(kcard::text(QStringLiteral("No prepared orders yet"), TextRole::BodyStrong, holder), 0,
                          Qt::AlignHCenter);
        recent->addWidget(kcard::muted(QStringLiteral("Orders you complete today will appear here"), TextRole::Label, holder), 0,
                          Qt::AlignHCenter);
    } else {
        kitchenOrderTiles(c, f.recentPrepared, QStringLiteral("kitchenPreparedOrder_"), recent, holder);
    }
    // The holder's bottom margin is 0, so this supplies the room below the last card.
    v->addSpacing(28);
    into->addWidget(holder);
}

// The kitchen home's tabs: the home itself drawn chosen, the orders and the settings.
QWidget* kitchenBottomNav(PreparingDashboardController* c, QWidget* parent)
{
    // The Dashboard tab has an empty handler because it stands for the page already on screen.
    // Settings is appended last, and only if the controller has that screen, so the bar holds two
    // or three tabs.
    std::vector<StaffHomeTab> tabs{
        {QStringLiteral("kitchenTabDashboard"), QStringLiteral("Dashboard"), MaterialIcon::dashboard, true, {}},
        {QStringLiteral("kitchenTabOrders"), QStringLiteral("Orders"), MaterialIcon::restaurant, false,
         [c] { c->navigateToKitchenQueue(); }},
    };
    if (c->hasScreen(Routes::SETTING_SCREEN_OPTIONS))
        tabs.push_back({QStringLiteral("kitchenTabSettings"), QStringLiteral("Settings"), MaterialIcon::settings, false,
                        [c] { c->open(Routes::SETTING_SCREEN_OPTIONS); }});
    return staffBottomNav(QStringLiteral("kitchenBottomNav"), tabs, parent);
}

// The kitchen's figures and order tiles, scrolling; built again whenever what they read changes.
QWidget* kitchenScrollContent(PreparingDashboardController* c, QWidget* parent)
{
    // The figures themselves are not watched. New figures show up only when one of these four
    // values changes, so code that alters them has to change revision or the loading flag as well.
    QWidget* scroll = staffHomeScroll(
        [c](QVBoxLayout* into) { kitchenContent(c, into); },
        [c](fw::Region& r) { r.watch(c->isLoading).watch(c->revision).watch(c->isCheckedIn).watch(c->checkInTime); }, parent,
        [c] { fw::spawn(c->loadDashboardData(), QStringLiteral("kitchen pull")); }, &c->isLoading);
    scroll->setObjectName(QStringLiteral("kitchenScroll"));
    return scroll;
}

} // namespace

QWidget* preparingDashboardView(std::shared_ptr<PreparingDashboardController> controller, QWidget* parent)
{
    // The widgets keep only this raw pointer, and the shared pointer ends with the call. The
    // controller must be kept alive elsewhere for as long as the page exists; the same holds for
    // the web page below.
    PreparingDashboardController* c = controller.get();
    return staffHomeFrame(QStringLiteral("PreparingDashboardView"), kitchenScrollContent(c, nullptr),
                          kitchenBottomNav(c, nullptr), parent);
}

QWidget* preparingDashboardWebView(std::shared_ptr<PreparingDashboardController> controller, KitchenOrderPanel panel,
                                   QWidget* parent)
{
    PreparingDashboardController* c = controller.get();
    // Set before the content is built, and only for this page: here an order is shown in the panel
    // beside the list, through selectedOrder.
    c->showOrdersInPlace(true);
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("PreparingDashboardWebView"));
    auto* root = new QVBoxLayout(page);
    root->setContentsMargins(0, 0, 0, 0);
    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("PreparingDashboardWebViewSplit");
    d.list = kitchenScrollContent(c, page);
    d.body = [c, panel](QVBoxLayout* into, QWidget*) {
        // Runs at each redraw of the panel. Without a selected order, or with an empty panel
        // function, nothing is added. The panel gets its own way to close, which clears the
        // selection in the controller instead of hiding the widget.
        const std::optional<Order>& order = c->selectedOrder.value();
        if (order && panel)
            into->addWidget(panel(*order, [c] { c->clearSelection(); }));
    };
    // Drawn again in the other theme too: the panel's texts take the mode's colours when built.
    d.watch = [c](fw::Region& r) { r.watch(c->selectedOrder).watch(ThemeState::instance().isDark()); };
    // Whether a selection exists is always asked of the controller, so the page keeps no second
    // copy that could disagree. It has its own watch on the order alone, since a theme change
    // redraws the body but does not alter the selection.
    d.hasSelection = [c] { return c->selectedOrder.value().has_value(); };
    d.watchSelection = [c](fw::Region& r) { r.watch(c->selectedOrder); };
    d.onClear = [c] { c->clearSelection(); };
    d.listShare = 9;
    d.detailShare = 4;
    root->addWidget(kit::detailPanel(std::move(d), page));
    return page;
}

QWidget* preparingOrdersView(std::shared_ptr<PreparingOrdersController> controller, QWidget* parent)
{
    StaffOrdersLook look;
    look.names = QStringLiteral("kitchenOrders");
    look.tabs = {QStringLiteral("New"), QStringLiteral("In Progress"), QStringLiteral("History")};
    // The chips match the tabs by position except in wording: the third tab reads History, its
    // chip Completed. The colours below follow the same order, so a change to one list has to be
    // made in the others too.
    look.chips = {QStringLiteral("New"), QStringLiteral("In Progress"), QStringLiteral("Completed")};
    look.kitchenHistoryChips = true;
    const QColor orange = statusColour(st::preparing);
    look.chipColours = {AppColors::primary(), orange, statusColour(st::preparingCompleted)};
    look.margins = QMargins(15, 0, 15, 0);
    return staffOrdersPage(std::move(controller), look, parent);
}

QWidget* preparingOrderDetailView(std::shared_ptr<PreparingOrderDetailController> controller, QWidget* parent)
{
    // Taken before the shared pointer is moved into the page at the end, after which the parameter
    // is empty. The action handlers work through this pointer.
    PreparingOrderDetailController* c = controller.get();
    // A function and not a finished bar, so each call asks the controller again which steps are
    // allowed. The values are matched to the bar's fields by position. The step handlers return
    // the controller's result to the bar and do not spawn it here.
    StaffActions actions = [c] {
        return staffStepBar({QStringLiteral("kitchen"), c->canAcceptOrder(), [c] { return c->rejectOrder(); },
                             QStringLiteral("Start"), QStringLiteral("Start Preparing"), [c] { return c->acceptOrder(); },
                             c->canCompletePreparation(), QStringLiteral("Complete"), QStringLiteral("Complete Preparation"),
                             statusColour(st::preparingCompleted), [c] { return c->completePreparation(); },
                             QStringLiteral("kitchenCompletedState"), QStringLiteral("Completed")});
    };
    return staffOrderDetailPage(std::move(controller), false, std::move(actions), parent);
}
