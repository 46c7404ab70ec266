/*
 * Builds the order list page by filling a listing page's options with callbacks that read from and
 * call into the controller. The controller keeps all the state: a tab or search callback changes
 * it there, and the watched values tell the page's regions to build again. The look supplies the
 * names, labels, colours and margins in which the kitchen's list and the rider's differ.
 */
#include "app/modules/staff_apps/shared/staff_orders_view.h"

#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/modules/staff_apps/shared/staff_order_widgets.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

namespace ocard = kit::listing_card;
using theme::TextRole;

QWidget* staffOrderCard(StaffOrdersListBase* c, const StaffOrdersLook& look, const Order& order, int tab, QWidget* holder)
{
    // The clamp keeps the index inside the three-element arrays: a tab of 5 would take chips[2]
    // and -1 would take chips[0].
    QString chip = look.chips[size_t(std::clamp(tab, 0, 2))];
    QColor colour = look.chipColours[size_t(std::clamp(tab, 0, 2))];
    // The third tab of the kitchen mixes two outcomes, so its chip comes from the order itself.
    // Any state other than preparingCompleted reads "Rejected" in grey, while a completed order
    // keeps the tab's own colour.
    if (tab == 2 && look.kitchenHistoryChips) {
        const bool completed = order.currentState == staff_orders::status::preparingCompleted;
        chip = completed ? QStringLiteral("Completed") : QStringLiteral("Rejected");
        if (!completed)
            colour = AppColors::instance().shade500;
    }
    // showPhone is passed as withContact, which governs the delivery address as well as the phone.
    // The tap handler holds its own copy of the order, because a reload replaces the list this
    // reference points into.
    return staff_widgets::orderCard(
        order, look.names + QStringLiteral("Card_") + order.id, chip, colour, look.showPhone, true,
        [c, order] { fw::spawn(c->navigateToOrderDetail(order), QStringLiteral("staff orders open")); }, holder);
}

} // namespace

namespace {

// An order card's shape: the number's bar with the status chip across from it, then a full line
// and a shorter one, in the card's border.
QWidget* staffOrderSkeletonCard(QWidget* parent)
{
    QFrame* card = kit::listing_card::plain(parent);
    card->setObjectName(QStringLiteral("staffOrderSkeletonCard"));
    auto* column = new QVBoxLayout(card);
    column->setSpacing(theme::space::m);
    auto* head = new QHBoxLayout;
    head->addWidget(new ShimmerBox(110, 16, 4, card));
    head->addStretch(1);
    head->addWidget(new ShimmerBox(80, 24, 12, card));
    column->addLayout(head);
    column->addWidget(new ShimmerBox(0, 12, 4, card));
    auto* shorter = new QHBoxLayout;
    shorter->addWidget(new ShimmerBox(160, 12, 4, card));
    shorter->addStretch(1);
    column->addLayout(shorter);
    return card;
}

// Five order cards under a shimmer, after a search bar's and three tabs' placeholders when asked.
QWidget* staffOrdersSkeleton(bool withSearchAndTabs, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("staffOrdersSkeleton"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(theme::space::l);
    if (withSearchAndTabs) {
        column->addWidget(new ShimmerBox(0, 48, 12, holder));
        auto* tabs = new QHBoxLayout;
        tabs->setSpacing(theme::space::m);
        // Equal stretch factors share the row's width evenly among the three placeholders.
        for (int i = 0; i < 3; ++i)
            tabs->addWidget(new ShimmerBox(0, 36, 18, holder), 1);
        column->addLayout(tabs);
    }
    for (int i = 0; i < 5; ++i)
        column->addWidget(staffOrderSkeletonCard(holder));
    return holder;
}

} // namespace

QWidget* staffOrdersPage(std::shared_ptr<StaffOrdersListBase> controller, StaffOrdersLook look, QWidget* parent)
{
    // The callbacks below hold this plain pointer and do not share ownership, so the controller
    // must be non-null and must be kept alive by its owner for as long as the page can call them.
    StaffOrdersListBase* c = controller.get();
    kit::ListingPageOptions o = kit::listingOptions(
        look.names, QStringLiteral("My Orders"), [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("staff orders back")); },
        look.names + QStringLiteral("Page"));
    // Uses loadOrders' default argument, so a refresh by hand shows the skeleton, unlike the
    // reload after a reconnection.
    o.actions = {{QStringLiteral("⟳ Refresh"), look.names + QStringLiteral("Refresh"),
                  [c] { fw::spawn(c->loadOrders(), QStringLiteral("staff orders refresh")); }}};
    o.contentMargins = look.margins;
    o.searchPlaceholder = QStringLiteral("Search orders...");
    o.onSearch = [c](const QString& text) { c->onSearchChanged(text); };
    // The look is copied into the callback because the parameter is gone once this function
    // returns.
    o.tabs = [look] {
        return std::vector<kit::ListingTab>{
            {QStringLiteral("0"), look.tabs[0]}, {QStringLiteral("1"), look.tabs[1]}, {QStringLiteral("2"), look.tabs[2]}};
    };
    // Tab ids are the indices written as text: tapping "2" becomes onTabChanged(2), and
    // selectedTab 2 is reported back as "2". The ids given in o.tabs must stay numeric and in the
    // order of the look's arrays.
    o.selectedTab = [c] { return QString::number(c->selectedTab.value()); };
    o.onTab = [c](const QString& id) { c->onTabChanged(id.toInt()); };
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->selectedTab); };
    o.isLoading = [c] { return c->isLoading.value(); };
    o.isEmpty = [c] { return c->filteredOrders.value().empty(); };
    o.skeleton = [withBar = look.skeletonSearchAndTabs](QWidget* parent) { return staffOrdersSkeleton(withBar, parent); };
    o.emptyText = QStringLiteral("No orders found");
    o.cards = [c, look](QVBoxLayout* into, QWidget* holder) {
        for (const Order& order : c->filteredOrders.value())
            into->addWidget(staffOrderCard(c, look, order, c->selectedTab.value(), holder));
    };
    // selectedTab is watched along with the list because the cards take their chip and colour from
    // it, not from the orders alone.
    o.watchBody = [c](fw::Region& body) { body.watch(c->filteredOrders).watch(c->isLoading).watch(c->selectedTab); };
    QWidget* page = kit::listingPage(std::move(o), parent);
    return page;
}
