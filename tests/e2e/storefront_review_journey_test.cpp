// A customer on the real program against the local back end, by clicks on the window: signs in,
// opens the demo restaurant from the restaurant list (the large window's storefront), puts a
// burger in its cart panel from the product page over it, checks out and confirms; the success
// page stands where the cart and the checkout were. The restaurant delivers the order (the
// owner's own connection); from "Track your order" the customer finds it under "Past Orders",
// opens it and reviews the restaurant. The back end's record is read at each step: the order with
// its line and total, its delivered status, and the one review, the customer's, that a second try
// does not add to.
#include "app/models/order_holders.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/storefront_cart.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "e2e/program_journey.h"
#include "e2e/web_storefront_cards.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace storefront_review_journey {

using namespace std::chrono_literals;

class StorefrontReviewJourney : public journey::ProgramJourney {
protected:
    // The row of a list whose shown text is `text`; -1 when none.
    static int rowOf(QListView* list, const QString& text)
    {
        for (int row = 0; list && row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString() == text)
                return row;
        return -1;
    }
    // A click on a list's row, away from the controls at its right end.
    void clickRow(QListView* list, int row)
    {
        ASSERT_NE(list, nullptr);
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + 40, rect.center().y()));
        settle();
    }
    // A double click where a person gives it: both presses reach whatever is on top at the time,
    // so a pop-up the first one opens takes the second.
    void doubleClickThroughWindow(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        scrollIntoView(w);
        QWindow* handle = m_window->windowHandle();
        ASSERT_NE(handle, nullptr);
        QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, w->mapTo(m_window.get(), w->rect().center()));
        settle();
    }
    // Signed in as the demo customer: from the restaurant list, one burger from its product page
    // through the cart, the checkout and the confirmation to the success page.
    // With `lookAtReviews`, the burger's page first opens its reviews (and comes back).
    // `Place::byDoubleClick` gives "Place Order" a double click and lets the countdown run out.
    enum class Place { byClickAndLooksGood, byDoubleClick };
    // The burger's reviews screen, as the till's product page opens it (the storefront's page
    // shows no reviews).
    void openTheBurgersReviews()
    {
        std::optional<Product> burger;
        for (const auto& [key, inner] : OnlineOrderUtil::getInstance().onlineCategoryProducts.value().groups)
            for (const auto& [baseId, list] : inner)
                for (const Product& p : list)
                    if (!burger && p.id == QLatin1String("prd-001"))
                        burger = p;
        ASSERT_TRUE(burger.has_value()) << "the menu holds the burger";
        (void)navigator().toNamed(Routes::PRODUCT_REVIEWS, fw::ArgMap{{QStringLiteral("product"), *burger}});
    }
    void orderABurger(bool lookAtReviews = false, Place place = Place::byClickAndLooksGood)
    {
        // The restaurant takes online orders only while its day is open.
        ASSERT_NO_FATAL_FAILURE(openDay());
        // Signed in as the demo customer, on the customer's home: the restaurants of their city.
        ASSERT_NO_FATAL_FAILURE(typeTheCustomersSignIn());
        QListView* restaurants = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            restaurants = shown<QListView>(QStringLiteral("restaurantList"));
            return restaurants && rowOf(restaurants, QStringLiteral("Demo Grill House")) >= 0;
        })) << route().toStdString()
            << " " << toastText().toStdString();
        screenshot(QStringLiteral("journey_review_restaurant_list"));
        clickRow(restaurants, rowOf(restaurants, QStringLiteral("Demo Grill House")));

        // The large window's storefront: the burger's card opens its page over it; "Add to cart"
        // puts one in its cart panel.
        journey::WebMenuCard burger;
        ASSERT_TRUE(settleUntil([&] {
            burger = journey::webMenuCard(shown<QListView>(QStringLiteral("webMenuList")), QStringLiteral("Classic Beef Burger"));
            return route() == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB && burger.found();
        })) << route().toStdString()
            << " " << toastText().toStdString();
        settle();
        auto* cartLines = shown<QListView>(QStringLiteral("webCartLines"));
        ASSERT_NE(cartLines, nullptr);
        EXPECT_EQ(cartLines->model()->rowCount(), 0) << "an empty cart has no lines";
        EXPECT_TRUE(shown<QWidget>(QStringLiteral("webOpenBadge")));
        QTest::mouseClick(burger.list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          SfrRestaurantsItemsListingWebView::cardRect(burger.rect(), burger.column).topLeft() + QPoint(40, 30));
        settle();
        ASSERT_TRUE(settleUntil([&] {
            return journey::topRouteName(navigator()) == Routes::MORVESSA_SFR_RESTAURANTS_PRODUCT_DETAIL_MOB;
        })) << route().toStdString();
        if (lookAtReviews) {
            // The storefront's page offers no reviews of its own; the product's reviews screen
            // (as the till's product page opens it) has none yet.
            EXPECT_EQ(shown<QWidget>(QStringLiteral("productReviewsButton")), nullptr);
            ASSERT_NO_FATAL_FAILURE(openTheBurgersReviews());
            ASSERT_TRUE(settleUntil([&] {
                return route() == Routes::PRODUCT_REVIEWS && shown<QLabel>(QStringLiteral("productRatingCount"));
            })) << route().toStdString();
            ASSERT_TRUE(settleUntil([&] {
                auto* none = shown<QLabel>(QStringLiteral("productReviewsEmpty"));
                return none && none->text() == QStringLiteral("No Record Found");
            })) << "nobody has reviewed the burger yet";
            screenshot(QStringLiteral("journey_review_product_reviews_none"));
            click(QStringLiteral("appBarBack"));
            ASSERT_TRUE(settleUntil([&] {
                return journey::topRouteName(navigator()) == Routes::MORVESSA_SFR_RESTAURANTS_PRODUCT_DETAIL_MOB;
            })) << route().toStdString();
        }
        click(QStringLiteral("addToCartButton"));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB; }))
            << toastText().toStdString();
        ASSERT_TRUE(settleUntil([&] { return cartLines->model()->rowCount() == 1; }));
        screenshot(QStringLiteral("journey_review_menu"));

        // The checkout over the storefront with its lines, the confirmation; then the success page.
        click(QStringLiteral("webConfirmPayment"));
        ASSERT_TRUE(settleUntil([&] {
            auto* place = shown<QAbstractButton>(QStringLiteral("placeOrderButton"));
            return journey::topRouteName(navigator()) == Routes::MORVESSA_SFR_RESTAURANTS_CHECKOUT_MOB && place
                && place->isEnabled();
        })) << route().toStdString()
            << " " << toastText().toStdString();
        auto* line = shown<QLabel>(QStringLiteral("checkoutLine"));
        ASSERT_NE(line, nullptr) << "the checkout lists what is ordered";
        EXPECT_TRUE(line->text() == QStringLiteral("1 X Classic Beef Burger")) << line->text().toStdString();
        screenshot(QStringLiteral("journey_review_checkout"));
        if (place == Place::byDoubleClick) {
            doubleClickThroughWindow(shown<QWidget>(QStringLiteral("placeOrderButton")));
            ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("confirmLooksGood")) != nullptr; }));
            screenshot(QStringLiteral("journey_review_confirmation_after_double_click"));
            EXPECT_FALSE(shown<QWidget>(QStringLiteral("placeOrderButton"))->isEnabled()) << "one attempt at a time";
        } else {
            click(QStringLiteral("placeOrderButton"));
            ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("confirmLooksGood")) != nullptr; }));
            click(QStringLiteral("confirmLooksGood"));
        }
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_ORDER_SUCCESS_MOB; }))
            << route().toStdString() << " " << toastText().toStdString();
    }
    QStringList stackNames()
    {
        QStringList names;
        for (const fw::RouteInfo& info : navigator().stack())
            names << info.name;
        return names;
    }
};

// As the program ships, reviews are per restaurant: the order's detail opens the restaurant's
// review, and a product's reviews are read from its page.
TEST_F(StorefrontReviewJourney, FromTheRestaurantListToAReviewedDeliveredOrder)
{
    m_backend.expectRefusal({"POST", "reviews", 409, "a review before delivery, and a second one, asked directly"});

    EXPECT_TRUE(AppSettings::enableBusinessLevelRating) << "the shipped environment's switch, untouched";
    ASSERT_NO_FATAL_FAILURE(orderABurger(true));
    const QStringList stack = stackNames();
    EXPECT_FALSE(stack.contains(Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB)) << stack.join(u' ').toStdString();
    EXPECT_FALSE(stack.contains(Routes::MORVESSA_SFR_RESTAURANTS_CHECKOUT_MOB)) << stack.join(u' ').toStdString();
    EXPECT_TRUE(StorefrontCart().productLines().empty()) << "the cart is emptied after the order";
    auto* description = shown<QLabel>(QStringLiteral("successDescription"));
    ASSERT_NE(description, nullptr);
    screenshot(QStringLiteral("journey_review_success"));

    // What the back end took: the customer's order of one burger, priced by the server.
    e2e::SecondTill customer(m_backend.apiRoot());
    ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
    const auto [listed, orders] = customer.call("GET", QStringLiteral("workflow/orders?scope=receiver&limit=20&view=summary"));
    ASSERT_EQ(listed, 200);
    const boost::json::array& theirs = orders.at("data").at("Orders").as_array();
    ASSERT_EQ(theirs.size(), 1u);
    const boost::json::value placed = theirs.front();
    const QString orderId = QString::fromStdString(std::string(placed.at("id").as_string()));
    const int64_t serial = placed.at("serialNo").to_number<int64_t>();
    EXPECT_TRUE(description->text().contains(AppUtils::formatDatabaseNumber(serial))) << description->text().toStdString();
    EXPECT_EQ(placed.at("receiverInfo").at("id").as_string(), "usr-customer-004");
    const auto [read, full] = customer.call("GET", QStringLiteral("workflow/orders/") + orderId);
    ASSERT_EQ(read, 200);
    const boost::json::value order = full.at("data").at("Order");
    const boost::json::array& lines = order.at("cart").at("productsList").as_array();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().at("productName").as_string(), "Classic Beef Burger");
    EXPECT_EQ(lines.front().at("selectedQuantity").to_number<int64_t>(), 1);
    EXPECT_EQ(order.at("cart").at("productsTotalAmount").to_number<int64_t>(), 650);

    // A review before delivery is refused by the back end.
    const boost::json::value early{
        {"businessId", "biz-demo-001"}, {"orderId", orderId.toStdString()}, {"featureType", "business"}, {"rating", 5}};
    EXPECT_EQ(customer.call("POST", QStringLiteral("reviews"), &early).first, 409);

    // The restaurant delivers it.
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const boost::json::value delivered{{"businessId", "biz-demo-001"}, {"newStatus", "DELIVERED"}};
    const auto [moved, movedBody] =
        owner.call("PUT", QStringLiteral("workflow/orders/") + orderId + QStringLiteral("/status"), &delivered);
    ASSERT_EQ(moved, 200) << boost::json::serialize(movedBody);
    EXPECT_EQ(movedBody.at("data").at("Order").at("currentState").as_string(), "DELIVERED");

    // "Track your order": the delivered order under "Past Orders", opened, reviewed.
    click(QStringLiteral("successTrackOrder"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MY_ORDERS_WEB; })) << route().toStdString();
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("myOrdersTab_past")) != nullptr; }));
    click(QStringLiteral("myOrdersTab_past"));
    const QString row = QStringLiteral("myOrder_") + QString::number(serial);
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(row) != nullptr; })) << toastText().toStdString();
    click(row);
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("addReviewButton")) != nullptr; }))
        << toastText().toStdString();
    click(QStringLiteral("addReviewButton"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::ADD_NEW_BUSINESS_REVIEW; })) << toastText().toStdString();
    auto* opinion = shown<QWidget>(QStringLiteral("reviewTextInput"));
    ASSERT_NE(opinion, nullptr);
    opinion->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(opinion, QStringLiteral("Hot and quick."));
    settle();
    screenshot(QStringLiteral("journey_review_business_review"));
    click(QStringLiteral("sendReviewButton"));
    QAbstractButton* carryOn = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (carryOn = buttonWithText(QStringLiteral("Continue"))) != nullptr; }))
        << toastText().toStdString();
    click(carryOn);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MY_ORDERS_WEB; })) << route().toStdString();

    // The back end keeps one review of the order: the customer's, with the stars and the words.
    const auto [found, reviews] = customer.call(
        "GET", QStringLiteral("reviews?businessId=biz-demo-001&featureType=business&page=1&limit=10&orderId=") + orderId);
    ASSERT_EQ(found, 200);
    const boost::json::array& kept = reviews.at("data").at("Reviews").as_array();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().at("receiverId").as_string(), "usr-customer-004");
    EXPECT_EQ(kept.front().at("rating").to_number<int64_t>(), 4);
    EXPECT_EQ(kept.front().at("description").as_string(), "Hot and quick.");
    const boost::json::value again{
        {"businessId", "biz-demo-001"}, {"orderId", orderId.toStdString()}, {"featureType", "business"}, {"rating", 1}};
    EXPECT_EQ(customer.call("POST", QStringLiteral("reviews"), &again).first, 409) << "one review per order";
}

// A double click on "Place Order": its second press falls on the confirmation the first one
// opened, which goes on counting down; the back end takes the one order when it runs out.
TEST_F(StorefrontReviewJourney, ADoubleClickOnPlaceOrderPlacesOneOrder)
{
    ASSERT_NO_FATAL_FAILURE(orderABurger(false, Place::byDoubleClick));
    EXPECT_TRUE(StorefrontCart().productLines().empty()) << "the cart is emptied after the order";
    e2e::SecondTill customer(m_backend.apiRoot());
    ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
    const auto [listed, orders] = customer.call("GET", QStringLiteral("workflow/orders?scope=receiver&limit=20&view=summary"));
    ASSERT_EQ(listed, 200);
    const boost::json::array& theirs = orders.at("data").at("Orders").as_array();
    ASSERT_EQ(theirs.size(), 1u) << boost::json::serialize(orders);
    const QString orderId = QString::fromStdString(std::string(theirs.front().at("id").as_string()));
    const auto [read, full] = customer.call("GET", QStringLiteral("workflow/orders/") + orderId);
    ASSERT_EQ(read, 200);
    const boost::json::array& lines = full.at("data").at("Order").at("cart").at("productsList").as_array();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().at("productName").as_string(), "Classic Beef Burger");
    EXPECT_EQ(lines.front().at("selectedQuantity").to_number<int64_t>(), 1);
}

} // namespace storefront_review_journey

namespace storefront_review_journey {

// With reviews per product (the environment's switch off), the customer reviews the burger of a
// delivered order from its detail; the back end keeps that one review of that product of that
// order and counts it in the product's rating, which the product's reviews screen then shows
// with the review; the storefront's product page itself shows no reviews.
TEST_F(StorefrontReviewJourney, TheCustomerReviewsAProductOfADeliveredOrderAndItsReviewsShowTheRating)
{
    m_backend.expectRefusal({"POST", "reviews", 409, "a second review of the product, asked directly"});

    AppSettings::enableBusinessLevelRating = false;
    ASSERT_NO_FATAL_FAILURE(orderABurger());
    e2e::SecondTill customer(m_backend.apiRoot());
    ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
    const auto [listed, orders] = customer.call("GET", QStringLiteral("workflow/orders?scope=receiver&limit=20&view=summary"));
    ASSERT_EQ(listed, 200);
    const boost::json::value placed = orders.at("data").at("Orders").as_array().front();
    const QString orderId = QString::fromStdString(std::string(placed.at("id").as_string()));
    const int64_t serial = placed.at("serialNo").to_number<int64_t>();
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const boost::json::value delivered{{"businessId", "biz-demo-001"}, {"newStatus", "DELIVERED"}};
    ASSERT_EQ(owner.call("PUT", QStringLiteral("workflow/orders/") + orderId + QStringLiteral("/status"), &delivered).first, 200);

    // The delivered order's detail offers its products; the burger is reviewed from its row.
    click(QStringLiteral("successTrackOrder"));
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("myOrdersTab_past")) != nullptr; }))
        << route().toStdString();
    click(QStringLiteral("myOrdersTab_past"));
    const QString row = QStringLiteral("myOrder_") + QString::number(serial);
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(row) != nullptr; })) << toastText().toStdString();
    click(row);
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("addReviewButton")) != nullptr; }))
        << toastText().toStdString();
    click(QStringLiteral("addReviewButton"));
    const QString add = QStringLiteral("productToReviewAdd_prd-001");
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PRODUCT_TO_REVIEW && shown<QWidget>(add); }))
        << route().toStdString() << " " << toastText().toStdString();
    screenshot(QStringLiteral("journey_review_products_to_review"));
    click(add);
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::ADD_NEW_REVIEW && shown<QWidget>(QStringLiteral("reviewTextInput"));
    })) << route().toStdString();
    // The product's own page: its name over the stars and the opinion, no restaurant header.
    auto* reviewBar = dynamic_cast<CustomAppBarCustom*>(shown<QWidget>(QStringLiteral("businessReviewAppBar")));
    ASSERT_NE(reviewBar, nullptr);
    EXPECT_EQ(reviewBar->titleText()->shownText(), QStringLiteral("Classic Beef Burger"));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("reviewBusinessName")), nullptr);
    EXPECT_EQ(shown<QLabel>(QStringLiteral("reviewStarsTitle"))->text(), QStringLiteral("What is you rate?"));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("reviewOpinionTitle"))->text(),
              QStringLiteral("Please share your opinion about the product"));
    auto* opinion = shown<QWidget>(QStringLiteral("reviewTextInput"));
    opinion->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(opinion, QStringLiteral("Juicy and hot."));
    settle();
    screenshot(QStringLiteral("journey_review_product_review"));
    click(QStringLiteral("sendReviewButton"));
    QAbstractButton* carryOn = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (carryOn = buttonWithText(QStringLiteral("Continue"))) != nullptr; }))
        << toastText().toStdString();
    click(carryOn);
    // Back on the order's products, the burger now reviewed.
    ASSERT_TRUE(settleUntil([&] {
        auto* done = shown<CustomButtonNew>(add);
        return route() == Routes::PRODUCT_TO_REVIEW && done && !done->isActive();
    })) << route().toStdString();

    // The back end's record: one item review of the burger of this order, the customer's.
    const auto [found, reviews] = customer.call("GET", QStringLiteral("reviews?limit=500&view=summary&orderId=") + orderId);
    ASSERT_EQ(found, 200);
    const boost::json::array& kept = reviews.at("data").at("Reviews").as_array();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().at("featureType").as_string(), "item");
    EXPECT_EQ(kept.front().at("itemId").as_string(), "prd-001");
    EXPECT_EQ(kept.front().at("receiverId").as_string(), "usr-customer-004");
    EXPECT_EQ(kept.front().at("rating").to_number<int64_t>(), 4);
    EXPECT_EQ(kept.front().at("description").as_string(), "Juicy and hot.");
    const boost::json::value again{{"businessId", "biz-demo-001"},
                                   {"orderId", orderId.toStdString()},
                                   {"featureType", "item"},
                                   {"itemId", "prd-001"},
                                   {"rating", 1}};
    EXPECT_EQ(customer.call("POST", QStringLiteral("reviews"), &again).first, 409) << "one review per product of the order";

    // The burger's page, from the restaurant's menu again, shows the new rating and its review.
    navigator().offAllNamed(Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB);
    QListView* restaurants = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        restaurants = shown<QListView>(QStringLiteral("restaurantList"));
        return restaurants && rowOf(restaurants, QStringLiteral("Demo Grill House")) >= 0;
    })) << route().toStdString();
    clickRow(restaurants, rowOf(restaurants, QStringLiteral("Demo Grill House")));
    journey::WebMenuCard burger;
    ASSERT_TRUE(settleUntil([&] {
        burger = journey::webMenuCard(shown<QListView>(QStringLiteral("webMenuList")), QStringLiteral("Classic Beef Burger"));
        return burger.found();
    })) << route().toStdString();
    settle();
    QTest::mouseClick(burger.list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      SfrRestaurantsItemsListingWebView::cardRect(burger.rect(), burger.column).topLeft() + QPoint(40, 30));
    settle();
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("addToCartButton")) != nullptr; })) << route().toStdString();
    EXPECT_EQ(shown<QWidget>(QStringLiteral("productReviewsButton")), nullptr) << "the storefront's page shows no reviews";
    screenshot(QStringLiteral("journey_review_product_page_rating"));
    ASSERT_NO_FATAL_FAILURE(openTheBurgersReviews());
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::PRODUCT_REVIEWS && shown<QLabel>(QStringLiteral("productRatingCount"));
    })) << route().toStdString();
    EXPECT_EQ(shown<QLabel>(QStringLiteral("productRatingAverage"))->text(), QStringLiteral("4.0"));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("productRatingCount"))->text(), QStringLiteral("1 Reviewed"));
    const QString card =
        QStringLiteral("productReview_") + QString::fromStdString(std::string(kept.front().at("id").as_string()));
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(card) != nullptr; }));
    screenshot(QStringLiteral("journey_review_product_reviews"));
}

} // namespace storefront_review_journey
