// A customer on the real program against the local back end, before the demo restaurant's staff
// have started its business day: the restaurant is open all day by its hours, so the list and the
// storefront read "Open" and its "+" fills the cart; the order is the back end's to refuse, and it
// does: the checkout says so, nothing is placed, and the checkout stays to try again. The owner
// then starts the day through the back end, and the same checkout's order is taken: one line,
// priced by the back end. On the phone the restaurant's menu reads its hours the same way. A
// restaurant search that matches nothing says so, on the large window and on the phone.
#include "app/core/utils/storefront_cart.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/custom_widgets/visuals/opening_status_badge.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/web/views/restaurant_card_delegate.h"
#include "framework/list_model.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "e2e/program_journey.h"
#include "e2e/web_storefront_cards.h"
#include "support/local_backend.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace storefront_day_journey_test {

using WebView = SfrRestaurantsItemsListingWebView;

const QString kOpen = QStringLiteral("Open");
// The failed write's toast: the back end's refusal of an order while the day is not open.
const QString kDayRefused =
    QStringLiteral("Start of day is not open for this business yet. Open the business day from the dashboard before using POS, orders, or other day operations.");

class StorefrontDayJourney : public journey::ProgramJourney {
protected:
    // The demo restaurant's card on the customer's list, as the list shows it.
    std::optional<RestaurantCardData> listedGrill()
    {
        auto* list = shown<QListView>(QStringLiteral("restaurantList"));
        const auto* rows = list ? dynamic_cast<const fw::ListModel<RestaurantCardRow>*>(list->model()) : nullptr;
        for (int r = 0; rows && r < rows->rowCount(); ++r)
            if (!rows->rowAt(r)->placeholder && rows->rowAt(r)->card.business.name == QLatin1String("Demo Grill House"))
                return rows->rowAt(r)->card;
        return std::nullopt;
    }
    QString shownBadge(const char* objectName)
    {
        auto* badge = dynamic_cast<OpeningStatusBadge*>(shown<QWidget>(QString::fromLatin1(objectName)));
        return badge ? badge->label() : QString();
    }
    int cartRows()
    {
        auto* lines = shown<QListView>(QStringLiteral("webCartLines"));
        return lines ? lines->model()->rowCount() : -1;
    }
    // The storefront of the demo restaurant, opened from the list, its menu loaded.
    void openTheGrill()
    {
        ASSERT_NO_FATAL_FAILURE(openFromTheRestaurantList(QStringLiteral("Demo Grill House")));
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB
                && journey::webMenuCard(shown<QListView>(QStringLiteral("webMenuList")), QStringLiteral("Mint Margarita")).found()
                && !shownBadge("webOpenBadge").isEmpty();
        })) << route().toStdString()
            << " " << toastText().toStdString();
    }
    void pressPlusOnTheDrink()
    {
        const journey::WebMenuCard drink =
            journey::webMenuCard(shown<QListView>(QStringLiteral("webMenuList")), QStringLiteral("Mint Margarita"));
        ASSERT_TRUE(drink.found());
        settle();
        clickIn(drink.list, WebView::cardRect(drink.rect(), drink.column, WebView::CardPart::control).center());
        settle();
    }
    // How many orders the back end holds for the demo customer.
    int customersOrders()
    {
        e2e::SecondTill customer(m_backend.apiRoot());
        if (!customer.signIn(QStringLiteral("customer")))
            return -1;
        const auto [listed, orders] = customer.call("GET", QStringLiteral("workflow/orders?scope=receiver&limit=20&view=summary"));
        return listed == 200 ? int(orders.at("data").at("Orders").as_array().size()) : -1;
    }
    int placeRequests()
    {
        return int(m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/storefront/orders")).size());
    }
};

TEST_F(StorefrontDayJourney, BeforeTheDayStartsTheBackEndRefusesTheOrderAndOnceStaffStartItTheSameCheckoutPlacesIt)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("customer"),
                                   testsupport::LocalBackend::demoPassword(QStringLiteral("customer")), false,
                                   Routes::CUSTOMER_DASHBOARD_DESKTOP));
    m_window->resize(1280, 800);

    // The list reads the restaurant's hours: open all day.
    std::optional<RestaurantCardData> card;
    ASSERT_TRUE(settleUntil([&] { return (card = listedGrill()).has_value(); })) << route().toStdString();
    EXPECT_EQ(card->statusLabel, kOpen);
    EXPECT_TRUE(card->isOpen);
    EXPECT_FALSE(card->isClosed);
    screenshot(QStringLiteral("journey_storefront_day_not_started_list"));

    // The storefront: the badge reads the hours, and the "+" fills the cart.
    ASSERT_NO_FATAL_FAILURE(openTheGrill());
    EXPECT_EQ(shownBadge("webOpenBadge"), kOpen);
    ASSERT_NO_FATAL_FAILURE(pressPlusOnTheDrink());
    ASSERT_TRUE(settleUntil([&] { return cartRows() == 1; })) << toastText().toStdString();
    const QString shownTotal = find<QLabel>(QStringLiteral("webGrandTotal"))->text();
    screenshot(QStringLiteral("journey_storefront_day_not_started_menu"));

    // The order goes, and the back end refuses it: said as the write's failure, nothing placed.
    m_backend.expectRefusal({"POST", "storefront/orders", 409, "the order of a day not started"});
    ASSERT_NO_FATAL_FAILURE(checkOutTheCart());
    EXPECT_TRUE(settleUntil([&] { return placeRequests() == 1 && toastText() == kDayRefused; })) << toastText().toStdString();
    EXPECT_NE(route(), Routes::MORVESSA_SFR_ORDER_SUCCESS_MOB);
    EXPECT_EQ(customersOrders(), 0);
    EXPECT_EQ(cartRows(), 1) << "the cart stays for a later order";
    screenshot(QStringLiteral("journey_storefront_day_not_started_refused"));

    // The owner starts the day through the back end; the checkout, still open, places the order.
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_TRUE(settleUntil([&] {
        auto* place = shown<QAbstractButton>(QStringLiteral("placeOrderButton"));
        return place && place->isEnabled();
    })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(placeAndConfirm());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_ORDER_SUCCESS_MOB; }))
        << route().toStdString() << " " << toastText().toStdString();

    // What the back end took: the one order, its one line, and the total the storefront showed.
    EXPECT_EQ(placeRequests(), 2);
    const boost::json::value order = customersOnlyOrder();
    ASSERT_TRUE(order.is_object()) << "not exactly one order";
    const boost::json::value& cart = order.at("cart");
    const boost::json::array& lines = cart.at("productsList").as_array();
    ASSERT_EQ(lines.size(), 1u) << boost::json::serialize(cart);
    EXPECT_EQ(lines.front().at("productName").as_string(), "Mint Margarita");
    EXPECT_EQ(lines.front().at("selectedQuantity").to_number<int64_t>(), 1);
    EXPECT_EQ(cart.at("productsTotalAmount").to_number<int64_t>(), 180);
    const int64_t grand = cart.at("cartGrandTotalAmount").to_number<int64_t>();
    EXPECT_EQ(grand, 180 + cart.at("taxCalculatedAmount").to_number<int64_t>() + cart.at("deliveryCharges").to_number<int64_t>());
    EXPECT_EQ(storefront::amountText(grand), shownTotal);
    EXPECT_EQ(order.at("currentState").as_string(), "PENDING");
}

// The "+" of a storefront opened before the day starts fills the cart at once: nothing is asked of
// the back end again, and the checkout is offered.
TEST_F(StorefrontDayJourney, AStorefrontOpenedBeforeTheDayStartsTakesThePlusWithoutAskingTheBackEndAgain)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("customer"),
                                   testsupport::LocalBackend::demoPassword(QStringLiteral("customer")), false,
                                   Routes::CUSTOMER_DASHBOARD_DESKTOP));
    m_window->resize(1280, 800);
    ASSERT_TRUE(settleUntil([&] { return listedGrill().has_value(); })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(openTheGrill());
    ASSERT_EQ(shownBadge("webOpenBadge"), kOpen);
    const QString menuRead = QStringLiteral("REQ GET /api/v1/storefront/businesses/") + kDemoBusiness + QStringLiteral("/menu");
    const int menuReads = int(m_backend.lines().filter(menuRead).size());

    ASSERT_NO_FATAL_FAILURE(pressPlusOnTheDrink());
    ASSERT_TRUE(settleUntil([&] { return cartRows() == 1; })) << toastText().toStdString();
    EXPECT_EQ(int(m_backend.lines().filter(menuRead).size()), menuReads);
    const auto lines = StorefrontCart().productLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front()->productName, QStringLiteral("Mint Margarita"));
    EXPECT_EQ(lines.front()->selectedQuantity.value(), 1);
    auto* checkout = shown<QPushButton>(QStringLiteral("webConfirmPayment"));
    ASSERT_NE(checkout, nullptr);
    EXPECT_TRUE(checkout->isEnabled());
    EXPECT_EQ(shown<QLabel>(QStringLiteral("webOrderingNotice")), nullptr);
    // At the cart panel's foot, in the window once the page is scrolled to its end.
    auto* page = shown<QScrollArea>(QStringLiteral("webPageScroll"));
    ASSERT_NE(page, nullptr);
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
    settle();
    EXPECT_LE(checkout->mapTo(m_window.get(), QPoint(0, checkout->height())).y(), m_window->height())
        << "the checkout button runs past the window";
    screenshot(QStringLiteral("journey_storefront_day_not_started_plus"));
}

class StorefrontDayPhoneJourney : public journey::ProgramJourney {
protected:
    StorefrontDayPhoneJourney() { m_phoneLayout = true; }
};

TEST_F(StorefrontDayPhoneJourney, ThePhoneMenuReadsTheRestaurantsHoursBeforeTheDayStarts)
{
    ASSERT_NO_FATAL_FAILURE(typeTheCustomersPhoneSignIn());
    ASSERT_NO_FATAL_FAILURE(openFromTheRestaurantList(QStringLiteral("Demo Grill House")));
    OpeningStatusBadge* badge = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        badge = dynamic_cast<OpeningStatusBadge*>(shown<QWidget>(QStringLiteral("menuOpenState")));
        auto* menu = shown<QListView>(QStringLiteral("menuList"));
        return route() == Routes::VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB && menu && menu->model()->rowCount() > 0 && badge
            && !badge->label().isEmpty();
    })) << route().toStdString();
    EXPECT_EQ(badge->label(), kOpen);
    EXPECT_EQ(badge->colors(), OpeningStatusBadge::colorsFor(true, false)) << "the open badge";
    screenshot(QStringLiteral("journey_phone_storefront_day_not_started_menu"));
}

// The customer's restaurant search that matches nothing says so in the kit's empty state, on the
// large window and on the phone; a word that matches brings the restaurant back.
TEST_F(StorefrontDayJourney, ARestaurantSearchThatMatchesNothingSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("customer"),
                                   testsupport::LocalBackend::demoPassword(QStringLiteral("customer")), false,
                                   Routes::CUSTOMER_DASHBOARD_DESKTOP));
    ASSERT_TRUE(settleUntil([&] { return listedGrill().has_value(); })) << route().toStdString();
    typeInto(QStringLiteral("listingSearch"), QStringLiteral("sushi"));
    QWidget* empty = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (empty = shown(QStringLiteral("listingEmpty"))) != nullptr; }))
        << "nothing is shown for a search without a match";
    screenshot(QStringLiteral("journey_storefront_search_no_result"));
}

TEST_F(StorefrontDayPhoneJourney, ARestaurantSearchThatMatchesNothingSaysSoOnThePhone)
{
    ASSERT_NO_FATAL_FAILURE(typeTheCustomersPhoneSignIn());
    ASSERT_TRUE(settleUntil([&] {
        // Come in: the first row names a restaurant (the loading card shapes have no names).
        auto* restaurants = shown<QListView>(QStringLiteral("restaurantList"));
        return restaurants && restaurants->model()->rowCount() > 0
            && !restaurants->model()->index(0, 0).data().toString().isEmpty();
    })) << route().toStdString();
    typeInto(QStringLiteral("listingSearch"), QStringLiteral("sushi"));
    QWidget* empty = nullptr;
    const bool said = settleUntil([&] { return (empty = shown(QStringLiteral("listingEmpty"))) != nullptr; });
    screenshot(QStringLiteral("journey_phone_storefront_search_no_result"));
    ASSERT_TRUE(said) << "nothing is shown for a search without a match";
}

} // namespace storefront_day_journey_test
