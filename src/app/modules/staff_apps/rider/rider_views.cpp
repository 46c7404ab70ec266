/*
 * Builds the rider's screens from their controllers' values and sends presses back to the
 * controllers. The home is made of two regions that rebuild separately: the scrolled content,
 * drawn by riderContent(), and the fixed greeting above it. Widgets inside them read a value once
 * while being built, so a change shows only if the region watches something that changes with it.
 * The orders and detail screens mostly fill in a description, with labels, colours and callbacks,
 * and let the shared staff pages do the drawing.
 */
#include "app/modules/staff_apps/rider/rider_views.h"

#include "app/core/constants/app_enums.h"
#include "app/core/constants/routes.h"
#include "app/core/session/session.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/models/user.h"
#include "app/modules/staff_apps/rider/rider_dashboard_controller.h"
#include "app/modules/staff_apps/rider/rider_order_detail_controller.h"
#include "app/modules/staff_apps/rider/rider_orders_controller.h"
#include "app/modules/staff_apps/shared/staff_home_frame.h"
#include "app/modules/staff_apps/shared/staff_order_detail_view.h"
#include "app/modules/staff_apps/shared/staff_order_widgets.h"
#include "app/modules/staff_apps/shared/staff_orders_view.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/theme/role_dashboard_colors.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace {

namespace rcard = kit::listing_card;
using namespace staff_widgets;
using theme::TextRole;
namespace st = staff_orders::status;

// The brand colour fading to 80 % across a band with rounded lower corners; white on it.
std::pair<QColor, QColor> brandStops()
{
    // The function itself is handed to the gradient helpers in places, not its result, so it has
    // to stay free of arguments and captured state.
    return {AppColors::primary(), colourAtOpacity(AppColors::primary(), 0.8)};
}

int markSize(qreal size)
{
    // Rounds the scaled size to whole pixels, as the icon helper is given an int: a scaled 20.6
    // becomes 21.
    return qRound(customSizeScaler(size));
}

QWidget* riderGreeting(RiderDashboardController* c, QWidget* parent)
{
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("riderGreeting"));
    kitlooks::gradientBand(box, brandStops);
    const QColor white = AppColors::whiteStatic();
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(20, 20, 20, 24);
    auto* v = new QVBoxLayout;
    QLabel* greeting = rcard::inked(staff_orders::greetingNow(true), TextRole::Label, colourAtOpacity(white, 0.9), box);
    greeting->setObjectName(QStringLiteral("riderGreetingText"));
    v->addWidget(greeting);
    // A name of nothing but spaces counts as missing and is replaced by "Rider", so the line is
    // never blank.
    QString name = Session::getLoggedInUser().name.trimmed();
    v->addWidget(rcard::inked(name.isEmpty() ? QStringLiteral("Rider") : name, TextRole::PageTitle, white, box));
    auto* where = new QHBoxLayout;
    where->setSpacing(4);
    where->addWidget(rcard::icon(MaterialIcon::locationOn, colourAtOpacity(white, 0.9), markSize(14), box));
    QLabel* ready = rcard::elided(QStringLiteral("Ready to deliver"), TextRole::Label, box);
    // The colour is given as a function that reads AppColors when called, not as a finished colour
    // like the `white` used for the neighbouring texts.
    kitlooks::tintedText(ready, [] { return colourAtOpacity(AppColors::whiteStatic(), 0.9); });
    where->addWidget(ready, 1);
    v->addLayout(where);
    // The stretch gives the text column all the spare width and so pushes the scooter and the
    // count to the far side.
    h->addLayout(v, 1);
    auto* total = new QVBoxLayout;
    // The scooter on a see-through white tile.
    QLabel* scooter = rcard::iconWell(MaterialIcon::deliveryDining, colourAtOpacity(white, 0.2), box);
    scooter->setObjectName(QStringLiteral("riderGreetingScooter"));
    total->addWidget(scooter, 0, Qt::AlignHCenter);
    total->addWidget(rcard::inked(QStringLiteral("Total Deliveries"), TextRole::Label, colourAtOpacity(white, 0.9), box), 0,
                     Qt::AlignHCenter);
    // The figure is read once, at build time. It stays current because the header region watches
    // totalDeliveries and builds the whole greeting anew.
    QLabel* figure = rcard::inked(QString::number(c->totalDeliveries.value()), TextRole::PageTitle, white, box);
    figure->setObjectName(QStringLiteral("riderTotalDeliveries"));
    total->addWidget(figure, 0, Qt::AlignHCenter);
    h->addLayout(total);
    return box;
}

// The whole card opens the phone's check-in and check-out screen: green once checked in, the
// brand colour before.
// A new order's border: the primary colour at 40 % over the card's surface.
QColor newOrderBorder()
{
    const QColor surface = AppColors::instance().cardSurface;
    const QColor primary = AppColors::primary();
    // Weighs the two colours 2 to 3 in whole numbers; the added 2 rounds to the nearest value
    // instead of down. With 101 over 254 the sum is 202 + 762 + 2 = 966, which gives 193, where
    // plain division would give 192. Channels from 0 to 255 stay in that range, and the result is
    // opaque.
    const auto mix = [](int over, int under) { return (over * 2 + under * 3 + 2) / 5; };
    return QColor(mix(primary.red(), surface.red()), mix(primary.green(), surface.green()), mix(primary.blue(), surface.blue()));
}

// A placeholder block of the loading home, shimmering, in a card's corners.
QWidget* shimmeringBlock(int height, QWidget* parent)
{
    auto* block = new ShimmerBox(0, height, 12, parent);
    block->setObjectName(QStringLiteral("skeletonBlock"));
    return block;
}

QWidget* riderCheckIn(RiderDashboardController* c, QWidget* parent)
{
    QPushButton* box = rcard::tappable(QStringLiteral("riderCheckInCard"), parent);
    // Read once for the whole card, so the colour, the mark and the wording agree. The content
    // region watches isCheckedIn and checkInTime, and a change in either replaces this card.
    const bool in = c->isCheckedIn.value();
    kitlooks::gradientCard(box, [in] {
        return in ? std::pair{role_colors::checkedInGreen(), role_colors::checkedInGreenDeep()} : brandStops();
    });
    const QColor white = AppColors::whiteStatic();
    auto* h = new QHBoxLayout(box);
    QLabel* mark = rcard::icon(in ? MaterialIcon::checkCircle : static_cast<MaterialIcon>(0xe836 /*an empty circle*/), white,
                               markSize(26), box);
    mark->setObjectName(QStringLiteral("riderCheckInMark"));
    h->addWidget(mark);
    auto* v = new QVBoxLayout;
    v->addWidget(rcard::inked(in ? QStringLiteral("Checked In") : QStringLiteral("Check In"), TextRole::BodyStrong, white, box));
    const QString time = c->checkInTime.value();
    v->addWidget(rcard::inked(in && !time.isEmpty() ? QStringLiteral("Since ") + time
                                                    : QStringLiteral("Tap to check in and start receiving orders"),
                              TextRole::Label, colourAtOpacity(white, 0.9), box));
    h->addLayout(v, 1);
    h->addWidget(rcard::icon(MaterialIcon::arrowForwardIos, white, markSize(16), box));
    rcard::passClicks(box);
    // The card is the connection's context, so the connection ends when a rebuild deletes the
    // card. The controller is held as a bare pointer and must outlive it.
    QObject::connect(box, &QPushButton::clicked, box,
                     [c] { fw::spawn(c->navigateToCheckInCheckOut(), QStringLiteral("rider check-in")); });
    return box;
}

// A light brand tint with a brand border, the scooter on a brand tile.
QWidget* riderActive(RiderDashboardController* c, QWidget* parent)
{
    QPushButton* box = rcard::tappable(QStringLiteral("riderActiveDeliveries"), parent);
    kitlooks::tintedCard(box, [] { return AppColors::primary(); });
    auto* h = new QHBoxLayout(box);
    QLabel* scooter = rcard::iconWell(MaterialIcon::deliveryDining, AppColors::primary(), box);
    scooter->setObjectName(QStringLiteral("riderActiveScooter"));
    h->addWidget(scooter);
    auto* v = new QVBoxLayout;
    v->addWidget(rcard::text(QStringLiteral("Active Deliveries"), TextRole::BodyStrong, box));
    // riderContent() adds this card only when the list is not empty, so the count starts at 1: "1
    // order in progress", then "2 orders in progress".
    const int n = int(c->activeOrders.value().size());
    v->addWidget(rcard::muted(QString::number(n) + (n >= 2 ? QStringLiteral(" orders") : QStringLiteral(" order"))
                                  + QStringLiteral(" in progress"),
                              TextRole::Label, box));
    h->addLayout(v, 1);
    h->addWidget(rcard::icon(MaterialIcon::arrowForwardIos, AppColors::primary(), markSize(16), box));
    rcard::passClicks(box);
    QObject::connect(box, &QPushButton::clicked, box, [c] { c->navigateToOrders(); });
    return box;
}

QWidget* riderSectionHeader(RiderDashboardController* c, const QString& name, const QString& title, int count, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(rcard::text(title, TextRole::SheetTitle, row));
    // A count of 0 means no pill at all, which is how the "Recent Deliveries" header asks for a
    // bare title.
    if (count > 0)
        h->addWidget(rcard::pill(QString::number(count), colourAtOpacity(AppColors::primary(), 0.12), AppColors::primary(), row));
    h->addStretch(1);
    auto* all = new QPushButton(QStringLiteral("See All"), row);
    // The prefix keeps the two headers' buttons apart: "riderNewOrders" gives
    // "riderNewOrdersSeeAll".
    all->setObjectName(name + QStringLiteral("SeeAll"));
    all->setFlat(true);
    QObject::connect(all, &QPushButton::clicked, row, [c] { c->navigateToOrders(); });
    h->addWidget(all);
    return row;
}

void riderContent(RiderDashboardController* c, QVBoxLayout* into)
{
    // Everything goes into one holder, so `into` gets a single widget whether the home is loading
    // or loaded.
    auto* holder = new QWidget;
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(15, 15, 15, 15);
    v->setSpacing(16);
    // The early return keeps placeholders and real cards from appearing together. A reload without
    // the skeleton never sets isLoading, so it leaves the cards standing until the new ones are
    // built.
    if (c->isLoading.value()) {
        // In the shape of what loads: the check-in card, the deliveries under way, a section's
        // title and three order cards (the greeting's own stands above, in the fixed header).
        for (int height : {64, 64, 24, 88, 88, 88})
            v->addWidget(shimmeringBlock(height, holder));
        v->addStretch(1);
        into->addWidget(holder);
        return;
    }
    v->addWidget(riderCheckIn(c, holder));
    // With no delivery under way the card is left out, not shown with a zero.
    if (!c->activeOrders.value().empty())
        v->addWidget(riderActive(c, holder));
    // A reference into the controller's list, good only while this build runs; anything that
    // outlives the build has to copy what it needs.
    const auto& fresh = c->newOrders.value();
    if (!fresh.empty()) {
        v->addWidget(
            riderSectionHeader(c, QStringLiteral("riderNewOrders"), QStringLiteral("New Orders"), int(fresh.size()), holder));
        // Each card's callback holds its own copy of the order. A reload may replace the list
        // while the card is still on screen, and a reference into the old list would then dangle.
        for (const Order& o : fresh) {
            // The card and its "View on Map" open the same detail, which leads on to the map.
            auto open = [c, o] { fw::spawn(c->openOrderDetail(o), QStringLiteral("rider open order")); };
            // The order's id makes the names unique within the list: id "A1" gives
            // "riderNewOrder_A1" for the card and "riderNewOrder_A1ViewOnMap" for its button.
            const QString name = QStringLiteral("riderNewOrder_") + o.id;
            v->addWidget(orderCard(
                o, name, QStringLiteral("New"), AppColors::primary(), true, false, open, holder,
                [open, name](QWidget* card) {
                    CustomButtonOptions look;
                    look.buttonColor = AppColors::primary();
                    look.buttonHeight = 40;
                    auto* map = new CustomButtonNew(QStringLiteral("🗺 View on Map"), open, look, card);
                    map->setObjectName(name + QStringLiteral("ViewOnMap"));
                    return map;
                },
                OrderCardLook{.cutTexts = true, .border = newOrderBorder}));
        }
    }
    // Unlike the new orders, this section keeps its header when it is empty and shows a line of
    // text in place of the cards.
    v->addWidget(riderSectionHeader(c, QStringLiteral("riderRecent"), QStringLiteral("Recent Deliveries"), 0, holder));
    if (c->recentDeliveries.value().empty())
        v->addWidget(rcard::muted(QStringLiteral("No orders available"), TextRole::Body, holder));
    for (const Order& o : c->recentDeliveries.value())
        v->addWidget(orderCard(
            o, QStringLiteral("riderDelivered_") + o.id, QStringLiteral("Delivered"), statusColour(st::delivered), true, false,
            [c, o] { fw::spawn(c->openOrderDetail(o), QStringLiteral("rider open order")); }, holder, {},
            OrderCardLook{.cutTexts = true}));
    // Takes up the spare height below the last card, so a short home keeps its cards together at
    // the top.
    v->addStretch(1);
    into->addWidget(holder);
}

// The rider home's tabs: the home itself drawn chosen, the orders and the settings.
QWidget* riderBottomNav(RiderDashboardController* c, QWidget* parent)
{
    // The home's own tab is marked as chosen and has an empty action, because it is the screen
    // already showing.
    std::vector<StaffHomeTab> tabs{
        {QStringLiteral("riderTabDashboard"), QStringLiteral("Dashboard"), MaterialIcon::dashboard, true, {}},
        {QStringLiteral("riderTabOrders"), QStringLiteral("Orders"), MaterialIcon::localShipping, false,
         [c] { c->navigateToOrders(); }},
    };
    // The settings tab depends on the route being available. Without that screen the bar has two
    // tabs, and no press leads nowhere.
    if (c->hasScreen(Routes::SETTING_SCREEN_OPTIONS))
        tabs.push_back({QStringLiteral("riderTabSettings"), QStringLiteral("Settings"), MaterialIcon::settings, false,
                        [c] { c->open(Routes::SETTING_SCREEN_OPTIONS); }});
    return staffBottomNav(QStringLiteral("riderBottomNav"), tabs, parent);
}

} // namespace

QWidget* riderDashboardView(std::shared_ptr<RiderDashboardController> controller, QWidget* parent)
{
    // The widgets keep only this bare pointer and the shared one is not stored here, so the caller
    // must hold the controller for as long as the page exists.
    RiderDashboardController* c = controller.get();
    // The order lists are not watched themselves: the controller raises `revision` after it has
    // applied a reply, so one rebuild covers all of them. New code that changes a list has to
    // raise it too, or the cards stay as they were.
    QWidget* scroll = staffHomeScroll(
        [c](QVBoxLayout* into) { riderContent(c, into); },
        [c](fw::Region& r) { r.watch(c->isLoading).watch(c->revision).watch(c->isCheckedIn).watch(c->checkInTime); }, nullptr,
        // A pull keeps the home on screen while the orders and the check-in are read again.
        [c] { fw::spawn(c->loadDashboardData(false), QStringLiteral("rider pull")); }, &c->isLoading);
    scroll->setObjectName(QStringLiteral("riderScroll"));
    // The greeting stays at the top while the rest scrolls under it; while the home loads, its
    // placeholder stands there.
    auto* header = new fw::Region([c](QVBoxLayout* into) {
        // The band runs edge to edge under the top bar; its placeholder keeps the content's margins.
        const bool loading = c->isLoading.value();
        // Loading gives 15 at the left, top and right; loaded gives 0, and the greeting then uses
        // its own inner margins. The bottom is 0 in both cases.
        into->setContentsMargins(loading ? 15 : 0, loading ? 15 : 0, loading ? 15 : 0, 0);
        into->addWidget(loading ? shimmeringBlock(110, nullptr) : riderGreeting(c, nullptr));
    });
    header->setObjectName(QStringLiteral("riderGreetingHeader"));
    // Only these two values rebuild the greeting. A reload that leaves the total unchanged does
    // not redraw it, and the greeting's other texts, such as the rider's name, are not refreshed
    // by it either.
    header->watch(c->isLoading).watch(c->totalDeliveries);
    return staffHomeFrame(QStringLiteral("RiderDashboardView"), scroll,
                          riderBottomNav(c, nullptr), parent, header);
}

QWidget* riderOrdersView(std::shared_ptr<RiderOrdersController> controller, QWidget* parent)
{
    StaffOrdersLook look;
    look.names = QStringLiteral("riderOrders");
    // The tabs, chips and chip colours are parallel lists in the order New, Active, History, so a
    // tab added or moved in one has to be added or moved in all three. The last tab is called
    // "History" while the chip on its cards reads "Delivered".
    look.tabs = {QStringLiteral("New"), QStringLiteral("Active"), QStringLiteral("History")};
    look.chips = {QStringLiteral("New"), QStringLiteral("Active"), QStringLiteral("Delivered")};
    look.showPhone = true;
    look.skeletonSearchAndTabs = true;
    look.chipColours = {AppColors::primary(), statusColour(st::homeDelivery), statusColour(st::delivered)};
    look.margins = QMargins(15, 0, 15, 0);
    return staffOrdersPage(std::move(controller), look, parent);
}

QWidget* riderOrderDetailView(std::shared_ptr<RiderOrderDetailController> controller, QWidget* parent)
{
    // Taken before the shared pointer is moved into the page below; after that move `controller`
    // is empty. The callbacks use this bare pointer, so they rely on the page keeping the
    // controller alive.
    RiderOrderDetailController* c = controller.get();
    // The bar is described by a function, so each call reads the order's state afresh: an assigned
    // order offers accept and reject, and one out for delivery offers "Delivered". The closing
    // text is "Order Delivered" only for a delivered order and "Order Completed" otherwise.
    StaffActions actions = [c] {
        return staffStepBar({QStringLiteral("rider"), c->canAcceptOrder(), [c] { return c->rejectOrder(); },
                             QStringLiteral("Accept"), QStringLiteral("Accept Order"), [c] { return c->acceptOrder(); },
                             c->canMarkDelivered(), QStringLiteral("Delivered"), QStringLiteral("Mark as Delivered"),
                             statusColour(st::delivered), [c] { return c->markAsDelivered(); },
                             QStringLiteral("riderFinalState"),
                             QStringLiteral("Order ")
                                 + (c->isDelivered() ? QStringLiteral("Delivered") : QStringLiteral("Completed"))});
    };
    StaffPlaces places;
    // The quick actions are tied to the two states in which the rider still has something to do,
    // so they go once the order is delivered or rejected.
    places.showQuickActions = [c] { return c->canAcceptOrder() || c->canMarkDelivered(); };
    places.toRestaurant = [c] { c->navigateToRestaurant(); };
    places.toCustomer = [c] { c->navigateToCustomer(); };
    places.callCustomer = [c] { c->callCustomer(); };
    return staffOrderDetailPage(std::move(controller), true, std::move(actions), parent, std::move(places));
}
