// One basket, one tax. The demo customer puts a medium Margherita with stuffed crust and extra
// cheese and two Mint Margaritas in the cart and applies WELCOME10, once on the large-window
// storefront and once on the phone, in the whole program over the local back end. The cart (the
// large window's cart panel, the phone's cart page), the checkout and the back end's order carry
// the same tax and total, worked out here by hand: 16 % of the taxed lines at their unit prices
// with their paid options, before the voucher, cut to a whole unit.
#include "app/core/constants/routes.h"
#include "app/core/utils/storefront_cart.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "e2e/online_board_steps.h"
#include "e2e/web_storefront_cards.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace storefront_tax_journey {

using namespace std::chrono_literals;
using WebView = SfrRestaurantsItemsListingWebView;

// The basket's money by the storefront's rule: both products carry tax, the medium Margherita is
// 1,400 with stuffed crust 250 and extra cheese 150, a Mint Margarita 180; WELCOME10 takes 10 % off
// the products; the demo restaurant's nearest area charges 150 for delivery.
struct Basket {
    int64_t products = (1400 + 250 + 150) + 2 * 180;
    int64_t discount = products * 10 / 100;
    int64_t tax = products * 16 / 100; // 345.6, cut to 345; 16 % of 1,944 would have been 311
    int64_t delivery = 150;
    int64_t total = products + tax + delivery - discount;
};

// Money as the carts and the checkout write it: the plain whole number after the currency.
QString plain(int64_t amount)
{
    return QStringLiteral("Rs. ") + QString::number(amount);
}

class StorefrontTaxJourney : public journey::OnlineBoardJourney {
protected:
    // WELCOME10 typed on the voucher page the cart opened.
    void typeTheVoucher()
    {
        ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("applyVoucherButton")) != nullptr; }))
            << toastText().toStdString();
        auto* code = shown<QLineEdit>(QStringLiteral("voucherField"));
        ASSERT_NE(code, nullptr);
        code->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(code, QStringLiteral("WELCOME10"));
        settle();
        click(QStringLiteral("applyVoucherButton"));
    }
    // The checkout's totals, the order's "Place Order" and "Looks good", and what the back end took.
    void expectTheCheckoutAndTheBackEndToCarry(const Basket& b)
    {
        ASSERT_TRUE(settleUntil([&] {
            auto* place = shown<QAbstractButton>(QStringLiteral("placeOrderButton"));
            return place && place->isEnabled() && shownText("checkoutDelivery") == plain(b.delivery);
        })) << route().toStdString()
            << " " << toastText().toStdString();
        EXPECT_EQ(shownText("checkoutSubtotal"), plain(b.products));
        EXPECT_EQ(shownText("checkoutDiscount"), plain(b.discount) + QStringLiteral(" (10%)"));
        EXPECT_EQ(shownText("checkoutTax"), QString::number(b.tax) + QStringLiteral(" (16%)"));
        EXPECT_EQ(shownText("checkoutTotal"), plain(b.total));
        ASSERT_NO_FATAL_FAILURE(placeAndConfirm());
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_ORDER_SUCCESS_MOB; }))
            << route().toStdString() << " " << toastText().toStdString();

        const boost::json::value order = customersOnlyOrder();
        ASSERT_TRUE(order.is_object()) << "the customer has not exactly one order";
        const auto whole = [](const boost::json::value& v) { return v.to_number<int64_t>(); };
        const boost::json::value& cart = order.at("cart");
        const struct {
            const char* key;
            int64_t value;
        } amounts[] = {{"productsTotalAmount", b.products}, {"discount", b.discount}, {"taxCalculatedAmount", b.tax},
                       {"deliveryCharges", b.delivery}, {"cartGrandTotalAmount", b.total}};
        for (const auto& a : amounts)
            EXPECT_EQ(whole(cart.at(a.key)), a.value) << a.key;
        EXPECT_EQ(whole(order.at("settlementAmount")), b.total);
        EXPECT_EQ(cart.at("discountType").as_string(), "PROMO_CODE");
        EXPECT_EQ(cart.at("promoCode").at("code").as_string(), "WELCOME10");
        EXPECT_EQ(order.at("paymentMethod").as_string(), "CASH");
        // The lines as ordered: the pizza with its size and both choices, two drinks.
        const boost::json::array& lines = cart.at("productsList").as_array();
        ASSERT_EQ(lines.size(), 2u) << boost::json::serialize(cart);
        QStringList recorded;
        for (const boost::json::value& line : lines) {
            QStringList chosen;
            for (const boost::json::value& group : line.at("selectedOptionGroups").as_array())
                for (const boost::json::value& option : group.at("options").as_array())
                    if (!option.as_object().contains("isSelected") || option.at("isSelected").as_bool())
                        chosen << QString::fromStdString(std::string(option.at("name").as_string()));
            chosen.sort();
            const auto& variants = line.at("variations").at("combinedVariants").as_array();
            const int64_t units = whole(variants.empty() ? line.at("selectedQuantity") : variants.front().at("selectedQuantity"));
            recorded << QStringLiteral("%1 × %2 %3 (%4)")
                            .arg(units)
                            .arg(QString::fromStdString(std::string(line.at("productName").as_string())),
                                 variants.empty() ? QString() : QString::fromStdString(std::string(variants.front().at("id").as_string())),
                                 chosen.join(QStringLiteral(", ")));
        }
        recorded.sort();
        EXPECT_EQ(recorded.join(u'|').toStdString(), "1 × Margherita prd-008-M (Extra cheese, Stuffed)|2 × Mint Margarita  ()");
    }
};

TEST_F(StorefrontTaxJourney, TheLargeWindowsCartTheCheckoutAndTheBackEndCarryOneTaxAndTotal)
{
    const Basket b;
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(typeTheCustomersSignIn());
    ASSERT_NO_FATAL_FAILURE(openFromTheRestaurantList(QStringLiteral("Demo Grill House")));
    const auto cardNamed = [&](const QString& name) {
        journey::WebMenuCard at = journey::webMenuCard(shown<QListView>(QStringLiteral("webMenuList")), name);
        settle();
        return at;
    };
    const auto cartRows = [&] {
        auto* lines = shown<QListView>(QStringLiteral("webCartLines"));
        return lines ? lines->model()->rowCount() : -1;
    };
    journey::WebMenuCard pizza;
    ASSERT_TRUE(settleUntil([&] {
        pizza = cardNamed(QStringLiteral("Margherita"));
        return route() == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB && pizza.found();
    })) << route().toStdString()
        << " " << toastText().toStdString();
    clickIn(pizza.list, WebView::cardRect(pizza.rect(), pizza.column).topLeft() + QPoint(40, 30));
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("addToCartButton")) != nullptr; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(chooseTheMediumPizza());
    click(QStringLiteral("addToCartButton"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB && cartRows() == 1; }))
        << route().toStdString() << " " << toastText().toStdString();
    journey::WebMenuCard drink = cardNamed(QStringLiteral("Mint Margarita"));
    ASSERT_TRUE(drink.found());
    clickIn(drink.list, WebView::cardRect(drink.rect(), drink.column, WebView::CardPart::control).center());
    ASSERT_TRUE(settleUntil([&] { return cartRows() == 2; })) << toastText().toStdString();
    drink = cardNamed(QStringLiteral("Mint Margarita"));
    clickIn(drink.list, WebView::cardRect(drink.rect(), drink.column, WebView::CardPart::plus).center());
    ASSERT_TRUE(settleUntil([&] {
        return OnlineOrderUtil::getInstance().orderInProgress.value().order.cart.totalItemInCart == 3;
    }));
    settle(2100ms);

    click(QStringLiteral("webApplyVoucher"));
    ASSERT_NO_FATAL_FAILURE(typeTheVoucher());
    ASSERT_TRUE(settleUntil([&] { return shownText("webVoucherTitle") == QLatin1String("WELCOME10"); })) << toastText().toStdString();
    EXPECT_EQ(shownText("webSubTotal"), plain(b.products));
    EXPECT_EQ(shownText("webDiscount"), plain(b.discount) + QStringLiteral(" (10%)"));
    EXPECT_EQ(shownText("webTax"), QString::number(b.tax) + QStringLiteral(" (16%)"));
    EXPECT_EQ(shownText("webGrandTotal"), plain(b.total));
    screenshot(QStringLiteral("journey_storefront_tax_web_cart"));

    ASSERT_NO_FATAL_FAILURE(openTheCheckout());
    screenshot(QStringLiteral("journey_storefront_tax_web_checkout"));
    ASSERT_NO_FATAL_FAILURE(expectTheCheckoutAndTheBackEndToCarry(b));
}

class StorefrontTaxPhoneJourney : public StorefrontTaxJourney {
protected:
    StorefrontTaxPhoneJourney() { m_phoneLayout = true; }
};

TEST_F(StorefrontTaxPhoneJourney, ThePhonesCartTheCheckoutAndTheBackEndCarryOneTaxAndTotal)
{
    const Basket b;
    ASSERT_NO_FATAL_FAILURE(openTheGrillsPhoneMenuAsTheCustomer());
    ASSERT_NO_FATAL_FAILURE(addFromItsPage(QStringLiteral("Margherita"), QStringLiteral("Margherita"), [&] { chooseTheMediumPizza(); }));
    for (int i = 0; i < 2; ++i)
        ASSERT_NO_FATAL_FAILURE(addFromItsPage(QStringLiteral("Mint"), QStringLiteral("Mint Margarita")));

    click(QStringLiteral("viewCartButton"));
    ASSERT_TRUE(settleUntil([&] {
        auto* proceed = shown<QAbstractButton>(QStringLiteral("proceedToCheckout"));
        return route() == Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB && proceed && proceed->isEnabled();
    })) << route().toStdString()
        << " " << toastText().toStdString();
    click(QStringLiteral("cartApplyVoucher"));
    ASSERT_NO_FATAL_FAILURE(typeTheVoucher());
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB && shown(QStringLiteral("cartAppliedVoucher"));
    })) << route().toStdString()
        << " " << toastText().toStdString();
    EXPECT_EQ(shownText("cartSubtotal"), plain(b.products));
    EXPECT_EQ(shownText("cartDiscount"), plain(b.discount) + QStringLiteral(" (10%)"));
    EXPECT_EQ(shownText("cartTax"), QString::number(b.tax) + QStringLiteral(" (16%)"));
    EXPECT_EQ(shownText("cartTotal"), plain(b.total));
    screenshot(QStringLiteral("journey_storefront_tax_phone_cart"));

    click(QStringLiteral("proceedToCheckout"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_RESTAURANTS_CHECKOUT_MOB; })) << route().toStdString();
    screenshot(QStringLiteral("journey_storefront_tax_phone_checkout"));
    ASSERT_NO_FATAL_FAILURE(expectTheCheckoutAndTheBackEndToCarry(b));
}

} // namespace storefront_tax_journey
