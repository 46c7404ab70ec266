/*
 * Builds the customer's order list from the controller's observable values, in two shapes: beside
 * a detail panel when a route context is passed, or alone above the bottom navigation bar when it
 * is null. The listing page is described by callbacks that read the controller through a raw
 * pointer and rely on the shared pointer the view holds. User actions go to the controller, mostly
 * as spawned coroutines, and the watched tabs and body are redrawn from the values it changes.
 * Only the wide shape subscribes to the chosen order, which it hands to the detail panel.
 */
#include "app/modules/my_orders/views/my_orders_view.h"

#include "app/core/constants/app_enums.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/web_split_panel_layout.h"
#include "app/custom_widgets/order_status/order_status_components.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/custom_widgets/visuals/loading_skeletons.h"
#include "app/modules/customer_account/customer_account_feature.h"
#include "app/modules/my_orders/shared/my_orders_controller.h"
#include "app/theme/app_colors.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

namespace my_orders_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

// The count is shown at zero too: three active orders give "Active Orders (3)", none give "Active
// Orders (0)".
QString tabLabel(const char* name, size_t count)
{
    return QString::fromLatin1(name) + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

// One order: the business, when it was placed, its number, the amount and where it stands now.
QWidget* orderCard(MyOrderWorkflowWebController* c, const Order& order, QWidget* holder)
{
    QPushButton* box = card::tappable(QStringLiteral("myOrder_") + QString::number(order.serialNo), holder);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::xl, theme::space::l, theme::space::xl, theme::space::l);
    h->addWidget(card::well(QStringLiteral("🧾"), box));
    auto* v = new QVBoxLayout;
    v->addWidget(card::text(order.senderInfo.name, TextRole::BodyStrong, box));
    v->addWidget(card::muted(BusinessDateTime::formatDateTime(order.createdDate, QStringLiteral("dd MMM yyyy, hh:mm a")),
                             TextRole::Label, box));
    v->addWidget(card::text(QStringLiteral("Order No: ") + AppUtils::formatDatabaseNumber(order.serialNo), TextRole::Body, box));
    h->addLayout(v, 1);
    auto* right = new QVBoxLayout;
    QLabel* amount =
        card::text(AppUtils::getAmountWithCurrency(QString::number(order.cart.cartGrandTotalAmount)), TextRole::Figure, box);
    amount->setAlignment(Qt::AlignRight);
    right->addWidget(amount);
    // The pill's text and all its colours come from this one lookup by refund flag and current
    // state, so they cannot disagree with each other.
    const StatusConfig status = AppEnums::getStatusConfigForMyOrders(order.hasRefund(), order.currentState);
    auto* pill = new OrderStatusPill(status, status.stateBackgroundColor, status.stateDotColor, status.stateTextColor,
                                     status.currentState, false, box);
    pill->setObjectName(QStringLiteral("myOrderStatus_") + QString::number(order.serialNo));
    right->addWidget(pill, 0, Qt::AlignRight);
    h->addLayout(right);
    // This comes after the labels and the pill have been added, because it has to deal with the
    // children that would otherwise stand between a click and the button.
    card::passClicks(box);
    card::pressWithEnter(box);
    // The lambda keeps its own copy of the order, so a tap still opens the right one after the
    // controller has replaced its lists. With the card as context object, the connection ends when
    // the card is deleted on a redraw.
    QObject::connect(box, &QPushButton::clicked, box,
                     [c, order] { fw::spawn(c->onClick(order), QStringLiteral("myOrders.open")); });
    return box;
}

} // namespace
} // namespace my_orders_view

// The context decides the shape and is read only while the view is being built; the view itself
// keeps no pointer to it. The controller must not be null, since its values are used here.
MyOrdersView::MyOrdersView(const fw::RouteContext* ctx, std::shared_ptr<MyOrderWorkflowWebController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(ctx ? QStringLiteral("MyOrderWorkflowWebView") : QStringLiteral("MyOrderListingMobView"));
    MyOrderWorkflowWebController* c = m_controller.get();
    namespace card = kit::listing_card;
    using theme::TextRole;

    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("myOrders"), QStringLiteral("My Orders"),
                                                    [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("myOrders.back")); });
    o.actions = {{QStringLiteral("⟳ Refresh"), QStringLiteral("myOrdersRefresh"),
                  [c] { fw::spawn(c->fetchAllOrders(), QStringLiteral("myOrders.refresh")); }}};
    o.onSearch = [c](const QString& text) { c->filterList(text); };
    o.tabs = [c] {
        return std::vector<kit::ListingTab>{
            {MyOrderWorkflowWebController::kActiveTab, my_orders_view::tabLabel("Active Orders", c->activeOrders.value().size())},
            {MyOrderWorkflowWebController::kPastTab, my_orders_view::tabLabel("Past Orders", c->pastOrders.value().size())}};
    };
    // Index 0 is the active tab and any other index counts as the past one; onTab maps back the
    // same way, so an id other than the active one selects index 1.
    o.selectedTab = [c] {
        return c->myOrdersTabIndex.value() == 0 ? MyOrderWorkflowWebController::kActiveTab
                                                : MyOrderWorkflowWebController::kPastTab;
    };
    o.onTab = [c](const QString& id) { c->setMyOrdersTabIndex(id == MyOrderWorkflowWebController::kActiveTab ? 0 : 1); };
    // Both labels carry a count, so both lists are watched and not just the one on show: an order
    // moving from active to past changes both tabs.
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->myOrdersTabIndex).watch(c->activeOrders).watch(c->pastOrders); };
    o.isLoading = [c] { return c->isLoading.value(); };
    // A load error is reported only when the shown tab has no cards. If ten orders are listed and
    // a later load fails, this returns an empty text and the ten cards stay.
    o.error = [c] { return c->shownTab().empty() ? c->loadError.value() : QString(); };
    // An empty tab is drawn by the cards themselves: its text names the tab.
    o.isEmpty = [] { return false; };
    // While the first page loads, a row of two tab placeholders in the tabs' place and the order
    // cards' placeholders in the cards'.
    o.tabsSkeletonWhileLoading = true;
    // The skeleton callback can run after the constructor has returned, so it captures this flag
    // and not the context pointer.
    const bool wide = ctx != nullptr;
    o.skeleton = [wide](QWidget* parent) -> QWidget* {
        using Variant = ShimmerCustomOrderWidget1::Variant;
        return new ShimmerCustomOrderWidget1(wide ? Variant::customerOrdersDesktop : Variant::customerOrdersMobile, parent);
    };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        if (c->shownTab().empty()) {
            QLabel* none =
                card::muted(QStringLiteral("No Record Found\n")
                                + (c->myOrdersTabIndex.value() == 1 ? QStringLiteral("No past orders found.")
                                                                    : QStringLiteral("No active orders at this moment.")),
                            theme::TextRole::Body, holder);
            none->setObjectName(QStringLiteral("myOrdersEmpty"));
            none->setAlignment(Qt::AlignCenter);
            into->addSpacing(40);
            into->addWidget(none);
            return;
        }
        for (const Order& order : c->shownTab())
            into->addWidget(my_orders_view::orderCard(c, order, holder));
        // Reached only with at least one card above it, because the empty tab has already
        // returned; an empty tab shows its text and no spinner.
        if (c->isLoadingMore.value()) {
            // The next page on its way: a small spinner under the last card.
            auto* more = new KitSpinner(28, 2, AppColors::primary(), holder);
            more->setObjectName(QStringLiteral("myOrdersLoadingMore"));
            into->addSpacing(16);
            into->addWidget(more, 0, Qt::AlignHCenter);
            into->addSpacing(16);
        }
    };
    // The callbacks above only read values and do not watch them, so what they depend on has to be
    // listed here. Without isLoadingMore, for example, the small spinner would not come and go by
    // itself.
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->isLoading)
            .watch(c->isLoadingMore)
            .watch(c->myOrdersTabIndex)
            .watch(c->activeOrders)
            .watch(c->pastOrders)
            .watch(c->loadError);
    };
    o.onNearEnd = [c] { fw::spawn(c->loadMoreOrders(), QStringLiteral("myOrders.more")); };
    // As a tab of the customer's bar the phone's list has the brand-coloured bar: a cross, the
    // title and what the list holds under it, no actions.
    const auto* phone = dynamic_cast<const MyOrderListingMobController*>(c);
    // The cast gives null for any other kind of controller, which then gets the standard bar. The
    // flag is read once here, so changing it later does not change the bar of a view already
    // built.
    const bool tab = !ctx && phone && phone->fromBottomNav;
    if (tab) {
        o.actions.clear();
        o.appBar = [c](QWidget* parent) -> QWidget* {
            CustomAppBarOptions bar;
            bar.description = QStringLiteral("Active and past orders");
            bar.primary = true;
            bar.backGlyph = CustomAppBarOptions::BackGlyph::Close;
            auto* appBar = new CustomAppBarCustom([c] { fw::spawn(c->handleBackClicked(), QStringLiteral("myOrders.back")); },
                                                  QStringLiteral("My Orders"), bar, parent);
            appBar->setObjectName(QStringLiteral("myOrdersAppBar"));
            return appBar;
        };
        // The root layout has no margins in this mode, so that the coloured bar reaches the edges;
        // these margins give the content its spacing back.
        o.contentMargins = QMargins(theme::space::xl, theme::space::xl, theme::space::xl, theme::space::m);
    }
    // The options are moved away here, so every change to them has to come before this line.
    QWidget* list = kit::listingPage(std::move(o), this);

    auto* root = new QVBoxLayout(this);
    if (tab)
        root->setContentsMargins(0, 0, 0, 0);
    else
        root->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    // The phone's list ends here, with m_panel still null and no subscription made. Code added
    // elsewhere in the class must check m_panel before using it.
    if (!ctx) {
        root->addWidget(list);
        root->addWidget(customerBottomNavBar(1, this));
        return;
    }

    // Beside the list: a note until an order is chosen, then that order's detail.
    auto* side = new QStackedWidget(this);
    side->setObjectName(QStringLiteral("myOrderDetailSide"));
    auto* note = new QWidget(side);
    auto* noteLayout = new QVBoxLayout(note);
    noteLayout->addStretch();
    QLabel* noteTitle = card::text(QStringLiteral("Order Details"), TextRole::BodyStrong, note);
    noteTitle->setAlignment(Qt::AlignCenter);
    QLabel* noteText = card::muted(QStringLiteral("Please click on any order item to view its detail"), TextRole::Body, note);
    noteText->setObjectName(QStringLiteral("myOrderDetailNote"));
    noteText->setAlignment(Qt::AlignCenter);
    noteText->setWordWrap(true);
    noteLayout->addWidget(noteTitle);
    noteLayout->addWidget(noteText);
    noteLayout->addStretch();
    // The order of adding fixes the stack's indexes: the note becomes 0 and the detail 1, the
    // numbers the subscription below switches between.
    side->addWidget(note);
    m_panel = createMyOrderDetailPanel(*ctx, side);
    m_panel->widget()->setObjectName(QStringLiteral("myOrderDetail"));
    side->addWidget(m_panel->widget());

    root->addWidget(new WebSplitPanelLayout(list, side, {}, this));

    // The callback uses the panel through this view. m_bindings is declared last in the class and
    // so is destroyed first, before the panel and the controller.
    m_bindings += c->order.subscribe([this, side](const std::optional<Order>& shown) {
        // The page is switched at once and the order is filled in by a coroutine afterwards. When
        // no order is chosen the note returns and the panel is left untouched behind it.
        side->setCurrentIndex(shown ? 1 : 0);
        if (shown)
            fw::spawn(m_panel->showOrder(*shown), QStringLiteral("myOrders.detail"));
    });
}

MyOrdersView::~MyOrdersView() = default;

QWidget* MyOrdersView::desktopPage(const fw::RouteContext& ctx)
{
    return new MyOrdersView(&ctx, ctx.find<MyOrderWorkflowWebController>());
}

// Installs the system-back guard when there is a navigator, then builds the view without a
// context; without a navigator the page still works, just with no guard.
QWidget* MyOrdersView::phonePage(const fw::RouteContext& ctx)
{
    auto c = ctx.find<MyOrderListingMobController>();
    if (fw::Navigator* navigator = ctx.navigator()) {
        // As a tab of the customer's bar the system back asks twice before it leaves; otherwise
        // it goes where the app bar's back goes.
        std::weak_ptr<MyOrderListingMobController> weak = c;
        // The guard holds the controller weakly, so it does not prolong its life; once the
        // controller has gone it answers true and no longer holds the back press up.
        navigator->setBackGuard(ctx.id, [weak]() -> QCoro::Task<bool> {
            auto held = weak.lock();
            if (!held)
                co_return true;
            if (!held->fromBottomNav) {
                // The spawned handler does the leaving itself, so the guard answers false; with
                // true the navigator could go back a second time.
                fw::spawn(held->handleBackClicked(), QStringLiteral("myOrders.systemBack"));
                co_return false;
            }
            co_return held->handleDoubleBackPress();
        });
    }
    // The controller is passed as its base type; the constructor casts it back to read
    // fromBottomNav.
    return new MyOrdersView(nullptr, c);
}
