// The demo customer on the real program in a short window (1270 x 720), against the local back
// end: the customer home shows the restaurants as a grid of cover cards; the demo restaurant's
// storefront takes two drinks, whose cart lines stay in sight above the panel's total, and the
// page scrolled to the panel's foot shows the total and the way on to checkout whole; the
// checkout over it scrolls to "Place Order" with the address under the map; the order placed
// holds the two drinks.
#include "app/core/utils/storefront_cart.h"
#include "app/custom_widgets/pickers/kit_card_grid.h"
#include "app/modules/storefront/web/views/restaurant_card_delegate.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "e2e/web_storefront_cards.h"

#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace storefront_short_window_journey {

using namespace std::chrono_literals;
using WebView = SfrRestaurantsItemsListingWebView;

class StorefrontShortWindowJourney : public journey::ProgramJourney {
protected:
    QRect inWindow(const QWidget* w) const { return QRect(w->mapTo(m_window.get(), QPoint(0, 0)), w->size()); }
    // The part of `rect` (in `w`'s coordinates) that its scroll areas let the customer see.
    QRect seenOf(const QWidget* w, const QRect& rect) const
    {
        QRect seen(w->mapTo(m_window.get(), rect.topLeft()), rect.size());
        for (const QWidget* up = w; up; up = up->parentWidget())
            if (auto* area = qobject_cast<const QAbstractScrollArea*>(up))
                seen = seen.intersected(inWindow(area->viewport()));
        return seen.intersected(m_window->rect());
    }
    void addDrink(const QString& name)
    {
        journey::WebMenuCard drink;
        ASSERT_TRUE(settleUntil([&] {
            drink = journey::webMenuCard(shown<QListView>(QStringLiteral("webMenuList")), name);
            return drink.found();
        })) << name.toStdString();
        settle();
        drink = journey::webMenuCard(shown<QListView>(QStringLiteral("webMenuList")), name);
        QTest::mouseClick(drink.list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          WebView::cardRect(drink.rect(), drink.column, WebView::CardPart::control).center());
        settle();
    }
};

TEST_F(StorefrontShortWindowJourney, ACustomerOrdersTwoDrinksInAShortWindowWithEveryPartOfTheOrderInReach)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    m_window->resize(1270, 720);
    settle();
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("customer"),
                                   testsupport::LocalBackend::demoPassword(QStringLiteral("customer")), false,
                                   Routes::CUSTOMER_DASHBOARD_DESKTOP));

    // The customer home: a grid of cover cards, 300 high with a 160-high cover.
    kit::CardGridView* grid = nullptr;
    int grill = -1;
    ASSERT_TRUE(settleUntil([&] {
        grid = dynamic_cast<kit::CardGridView*>(shown<QListView>(QStringLiteral("restaurantList")));
        for (int r = 0; grid && r < grid->model()->rowCount() && grill < 0; ++r)
            if (grid->model()->index(r, 0).data().toString() == QLatin1String("Demo Grill House"))
                grill = r;
        return grill >= 0;
    })) << route().toStdString()
        << " " << toastText().toStdString();
    const auto* cards = dynamic_cast<const RestaurantCardDelegate*>(grid->itemDelegate());
    ASSERT_NE(cards, nullptr);
    const QRect grillCell = grid->visualRect(grid->model()->index(grill, 0));
    EXPECT_EQ(cards->cardRect(grillCell).height(), 300);
    EXPECT_EQ(cards->coverRect(grillCell).height(), 160);
    screenshot(QStringLiteral("journey_short_window_dashboard"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cards->coverRect(grillCell).center() + QPoint(0, 40));
    settle();

    // Two drinks in the cart; neither line lies under the panel's total.
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(addDrink(QStringLiteral("Mint Margarita")));
    ASSERT_NO_FATAL_FAILURE(addDrink(QStringLiteral("Fresh Lime")));
    auto* lines = shown<QListView>(QStringLiteral("webCartLines"));
    ASSERT_TRUE(settleUntil([&] { return lines && lines->model()->rowCount() == 2; })) << toastText().toStdString();
    auto* scroll = shown<QScrollArea>(QStringLiteral("webPageScroll"));
    auto* foot = shown<QWidget>(QStringLiteral("webCartFoot"));
    ASSERT_TRUE(scroll && foot);
    scroll->verticalScrollBar()->setValue(0);
    settle();
    for (int r = 0; r < 2; ++r) {
        const QRect seen = seenOf(lines->viewport(), lines->visualRect(lines->model()->index(r, 0)));
        EXPECT_FALSE(seen.intersects(inWindow(foot))) << "line " << r << " lies under the total";
    }
    screenshot(QStringLiteral("journey_short_window_cart"));

    // The total and the button at the panel's foot, reached by scrolling the page to it.
    auto* confirm = shown<QWidget>(QStringLiteral("webConfirmPayment"));
    ASSERT_NE(confirm, nullptr);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    settle();
    EXPECT_EQ(seenOf(confirm, confirm->rect()).size(), confirm->size()) << "the button is cut";
    const QWidget* total = shown<QWidget>(QStringLiteral("webGrandTotal"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(seenOf(total, total->rect()).size(), total->size()) << "the total is cut";

    // The checkout over the storefront: the address under its map, "Place Order" in reach.
    click(QStringLiteral("webConfirmPayment"));
    QAbstractButton* place = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        place = shown<QAbstractButton>(QStringLiteral("placeOrderButton"));
        return place && place->isEnabled();
    })) << route().toStdString()
        << " " << toastText().toStdString();
    auto* map = shown<QWidget>(QStringLiteral("checkoutMap"));
    auto* address = shown<QWidget>(QStringLiteral("checkoutAddress"));
    ASSERT_TRUE(map && address);
    EXPECT_LE(inWindow(map).bottom(), inWindow(address).top()) << "the address lies over the map";
    EXPECT_TRUE(m_window->rect().contains(inWindow(place))) << "Place Order is out of reach";
    EXPECT_EQ(seenOf(place, place->rect()).size(), place->size()) << "Place Order is cut";
    screenshot(QStringLiteral("journey_short_window_checkout"));
    ASSERT_NO_FATAL_FAILURE(placeAndConfirm());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_ORDER_SUCCESS_MOB; }))
        << route().toStdString() << " " << toastText().toStdString();

    // What the back end took: the two drinks, one each.
    e2e::SecondTill customer(m_backend.apiRoot());
    ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
    const auto [listed, orders] = customer.call("GET", QStringLiteral("workflow/orders?scope=receiver&limit=20&view=summary"));
    ASSERT_EQ(listed, 200);
    const boost::json::array& theirs = orders.at("data").at("Orders").as_array();
    ASSERT_EQ(theirs.size(), 1u);
    const QString orderId = QString::fromStdString(std::string(theirs.front().at("id").as_string()));
    const auto [read, full] = customer.call("GET", QStringLiteral("workflow/orders/") + orderId);
    ASSERT_EQ(read, 200);
    const boost::json::value& cart = full.at("data").at("Order").at("cart");
    QStringList names;
    for (const boost::json::value& line : cart.at("productsList").as_array()) {
        names << QString::fromStdString(std::string(line.at("productName").as_string()));
        EXPECT_EQ(line.at("selectedQuantity").to_number<int64_t>(), 1);
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Fresh Lime"), QStringLiteral("Mint Margarita")}));
    EXPECT_EQ(cart.at("productsTotalAmount").to_number<int64_t>(), 180 + 230);
}

} // namespace storefront_short_window_journey
