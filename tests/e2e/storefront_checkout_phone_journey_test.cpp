// The demo customer on the phone layout, in the whole program over the local back end: a medium
// Margherita with stuffed crust and extra cheese and two Mint Margaritas put in the cart from their
// pages, the cart taken to the checkout, a note typed there, "Place Order", the last look and
// "Looks good". The checkout reads its lines at their unit prices and its totals as whole numbers,
// the tax with the rate it is charged at; what reached the back end is the order as the checkout
// showed it: the lines with their size and choices, the amounts, the tax, cash, pending.
#include "app/core/constants/routes.h"
#include "app/core/utils/storefront_cart.h"
#include "e2e/program_journey.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtTest/QTest>
#include <QtWidgets/QPlainTextEdit>

#include <boost/json.hpp>

#include <functional>

#include <gtest/gtest.h>

namespace storefront_checkout_phone_journey_test {

class StorefrontCheckoutPhoneJourney : public journey::ProgramJourney {
protected:
    StorefrontCheckoutPhoneJourney() { m_phoneLayout = true; }

    QStringList shownTexts(const char* name)
    {
        QStringList out;
        for (QLabel* label : m_window->findChildren<QLabel*>(QString::fromLatin1(name)))
            if (label->isVisible())
                out << label->text();
        return out;
    }
};

TEST_F(StorefrontCheckoutPhoneJourney, ACustomerPlacesAnOrderThroughThePhoneCheckoutAndTheBackEndRecordsItAsShown)
{
    // The restaurant takes orders only while its day is open.
    ASSERT_NO_FATAL_FAILURE(openTheGrillsPhoneMenuAsTheCustomer());

    ASSERT_NO_FATAL_FAILURE(addFromItsPage(QStringLiteral("Margherita"), QStringLiteral("Margherita"), [&] { chooseTheMediumPizza(); }));
    for (int i = 0; i < 2; ++i)
        ASSERT_NO_FATAL_FAILURE(addFromItsPage(QStringLiteral("Mint"), QStringLiteral("Mint Margarita")));

    click(QStringLiteral("viewCartButton"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB; }))
        << route().toStdString();
    ASSERT_TRUE(settleUntil([&] {
        auto* proceed = shown<QAbstractButton>(QStringLiteral("proceedToCheckout"));
        return proceed && proceed->isEnabled();
    })) << toastText().toStdString();
    click(QStringLiteral("proceedToCheckout"));
    ASSERT_TRUE(settleUntil([&] {
        auto* place = shown<QAbstractButton>(QStringLiteral("placeOrderButton"));
        return route() == Routes::MORVESSA_SFR_RESTAURANTS_CHECKOUT_MOB && place && place->isEnabled()
            && !shownText("checkoutAddress").isEmpty() && shownText("checkoutDelivery") == QLatin1String("Rs. 150");
    })) << route().toStdString()
        << " " << toastText().toStdString() << " " << shownText("checkoutDelivery").toStdString();

    // One unit of each line with its paid choices: the medium 1,400, stuffed 250, cheese 150.
    EXPECT_EQ(shownTexts("checkoutLine"), (QStringList{"1 X Margherita", "2 X Mint Margarita"}));
    EXPECT_EQ(shownTexts("checkoutLinePrice"), (QStringList{"Rs. 1800", "Rs. 180"}));
    // Both products carry tax, each on its unit price with its options: 16 % of 1,800 + 2 × 180.
    struct Row {
        const char* label;
        const char* text;
    };
    for (const Row& row : {Row{"checkoutSubtotal", "Rs. 2160"}, Row{"checkoutDiscount", "Rs. 0"}, Row{"checkoutDelivery", "Rs. 150"},
                           Row{"checkoutTaxName", "VAT"}, Row{"checkoutTax", "345 (16%)"}, Row{"checkoutTotal", "Rs. 2655"},
                           Row{"checkoutTotalName", "Total (incl. tax)"}, Row{"checkoutPaymentAmount", "Rs. 2655"},
                           Row{"checkoutOrderNumber", "Order #: "}}) {
        EXPECT_EQ(shownText(row.label), QString::fromUtf8(row.text)) << row.label;
    }
    EXPECT_EQ(shown<QWidget>(QStringLiteral("checkoutTaxNote")), nullptr);
    auto* notes = shown<QPlainTextEdit>(QStringLiteral("checkoutInstructions"));
    ASSERT_NE(notes, nullptr);
    notes->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(notes, QStringLiteral("No onions, please"));
    settle();
    screenshot(QStringLiteral("journey_phone_checkout"));

    click(QStringLiteral("placeOrderButton"));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::MORVESSA_SFR_PRE_ORDER_CONFIRMATION_MOB && shown(QStringLiteral("confirmLooksGood"));
    })) << route().toStdString()
        << " " << toastText().toStdString();
    EXPECT_EQ(shownText("confirmTotal"), QStringLiteral("Rs. 2655"));
    EXPECT_EQ(shownTexts("confirmCount"), (QStringList{"1×", "2×"}));
    screenshot(QStringLiteral("journey_phone_checkout_confirm"));
    click(QStringLiteral("confirmLooksGood"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_ORDER_SUCCESS_MOB; }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_TRUE(StorefrontCart().productLines().empty()) << "the order in progress is cleared";
    screenshot(QStringLiteral("journey_phone_checkout_success"));

    // What reached the back end.
    const boost::json::value order = customersOnlyOrder();
    ASSERT_TRUE(order.is_object()) << "the customer has not exactly one order";
    const auto whole = [](const boost::json::value& v) { return v.to_number<int64_t>(); };
    const boost::json::value& cart = order.at("cart");
    EXPECT_EQ(order.at("paymentMethod").as_string(), "CASH");
    EXPECT_EQ(order.at("currentState").as_string(), "PENDING");
    EXPECT_EQ(order.at("orderType").as_string(), "ONLINE");
    EXPECT_EQ(order.at("deliveryType").as_string(), "HOME_DELIVERY");
    EXPECT_EQ(order.at("specialInstruction").as_string(), "No onions, please");
    EXPECT_EQ(order.at("reference").as_string(), "");
    EXPECT_EQ(whole(order.at("settlementAmount")), 2655);
    EXPECT_FALSE(order.at("shippingAddress").at("contactNo").as_string().empty());
    struct Amount {
        const char* key;
        int64_t value;
    };
    for (const Amount& a : {Amount{"productsTotalAmount", 2160}, Amount{"taxCalculatedAmount", 345}, Amount{"deliveryCharges", 150},
                            Amount{"discount", 0}, Amount{"cartGrandTotalAmount", 2655}, Amount{"totalItemInCart", 3}}) {
        EXPECT_EQ(whole(cart.at(a.key)), a.value) << a.key;
    }
    EXPECT_TRUE(cart.at("dealsList").as_array().empty());
    const boost::json::array& lines = cart.at("productsList").as_array();
    ASSERT_EQ(lines.size(), 2u) << boost::json::serialize(cart);
    const boost::json::value& pizza = lines.at(0);
    EXPECT_EQ(pizza.at("id").as_string(), "prd-008") << boost::json::serialize(pizza);
    const boost::json::array& size = pizza.at("variations").at("combinedVariants").as_array();
    ASSERT_EQ(size.size(), 1u);
    EXPECT_EQ(size.front().at("id").as_string(), "prd-008-M");
    EXPECT_EQ(whole(size.front().at("selectedQuantity")), 1);
    QStringList chosen;
    for (const boost::json::value& group : pizza.at("selectedOptionGroups").as_array())
        for (const boost::json::value& option : group.at("options").as_array()) {
            EXPECT_TRUE(option.at("isSelected").as_bool()) << "only chosen options are written";
            chosen << QString::fromStdString(std::string(option.at("name").as_string()));
        }
    EXPECT_EQ(chosen, (QStringList{"Stuffed", "Extra cheese"}));
    const boost::json::value& drink = lines.at(1);
    EXPECT_EQ(drink.at("productName").as_string(), "Mint Margarita");
    EXPECT_EQ(whole(drink.at("selectedQuantity")), 2);
}

// Each "Add to cart" on the product page lands on the line already holding the same choices:
// a medium Margherita with stuffed crust and cheese picked the other way round joins the first,
// and one with a note joins the line of that note (the note's trailing blank is not a choice);
// stuffed crust alone, another note and the large size are lines of their own. The order that
// reached the back end holds those lines, in that order, with those quantities.
TEST_F(StorefrontCheckoutPhoneJourney, EachAddFromTheProductPageLandsOnTheLineHoldingItsChoices)
{
    ASSERT_NO_FATAL_FAILURE(openTheGrillsPhoneMenuAsTheCustomer());

    struct Add {
        const char* size;
        std::vector<const char*> options; // in the order they are picked
        const char* note;
        int64_t cartUnits; // the cart's count once it is added
    };
    const Add adds[] = {
        {"Medium", {"og-008-crust_crust-stuffed", "og-008-toppings_top-cheese"}, "", 1},
        {"Medium", {"og-008-toppings_top-cheese", "og-008-crust_crust-stuffed"}, "", 2},
        {"Medium", {"og-008-crust_crust-stuffed"}, "", 3},
        {"Medium", {"og-008-crust_crust-stuffed", "og-008-toppings_top-cheese"}, "Well done", 4},
        {"Large", {"og-008-crust_crust-stuffed", "og-008-toppings_top-cheese"}, "", 5},
        {"Medium", {"og-008-toppings_top-cheese", "og-008-crust_crust-stuffed"}, "Well done ", 6},
    };
    for (const Add& add : adds) {
        SCOPED_TRACE(std::string(add.size) + " " + add.note);
        ASSERT_NO_FATAL_FAILURE(addFromItsPage(QStringLiteral("Margherita"), QStringLiteral("Margherita"), [&] {
            QAbstractButton* size = shownButtonContaining(QStringLiteral("variationButton"), QString::fromLatin1(add.size));
            ASSERT_NE(size, nullptr);
            click(size);
            ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("option_og-008-crust_crust-stuffed")) != nullptr; }));
            for (const char* option : add.options)
                click(QStringLiteral("option_") + QString::fromLatin1(option));
            if (*add.note) {
                auto* note = shown<QPlainTextEdit>(QStringLiteral("specialInstructions"));
                ASSERT_NE(note, nullptr);
                note->setFocus(Qt::OtherFocusReason);
                QTest::keyClicks(note, QString::fromLatin1(add.note));
                settle();
            }
        }));
        EXPECT_EQ(OnlineOrderUtil::getInstance().orderInProgress.value().order.cart.totalItemInCart, add.cartUnits);
    }
    EXPECT_EQ(StorefrontCart().productLines().size(), 4u);
    screenshot(QStringLiteral("journey_phone_menu_after_adds"));

    click(QStringLiteral("viewCartButton"));
    ASSERT_TRUE(settleUntil([&] {
        auto* proceed = shown<QAbstractButton>(QStringLiteral("proceedToCheckout"));
        return route() == Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB && proceed && proceed->isEnabled();
    })) << route().toStdString() << " " << toastText().toStdString();
    click(QStringLiteral("proceedToCheckout"));
    ASSERT_TRUE(settleUntil([&] {
        auto* place = shown<QAbstractButton>(QStringLiteral("placeOrderButton"));
        return route() == Routes::MORVESSA_SFR_RESTAURANTS_CHECKOUT_MOB && place && place->isEnabled()
            && !shownText("checkoutAddress").isEmpty() && shownText("checkoutDelivery") == QLatin1String("Rs. 150");
    })) << route().toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(shownTexts("checkoutLine"), (QStringList{"2 X Margherita", "1 X Margherita", "2 X Margherita", "1 X Margherita"}));
    ASSERT_NO_FATAL_FAILURE(placeAndConfirm());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_ORDER_SUCCESS_MOB; }))
        << route().toStdString() << " " << toastText().toStdString();

    // What reached the back end: the four lines, each with its size, its choices, its note and
    // its quantity.
    const boost::json::value order = customersOnlyOrder();
    ASSERT_TRUE(order.is_object()) << "the customer has not exactly one order";
    const boost::json::value& cart = order.at("cart");
    const auto whole = [](const boost::json::value& v) { return v.to_number<int64_t>(); };
    // 2 × (1,400 + 250 + 150) + (1,400 + 250) + 2 × 1,800 + (1,800 + 250 + 150)
    EXPECT_EQ(whole(cart.at("productsTotalAmount")), 3600 + 1650 + 3600 + 2200);
    EXPECT_EQ(whole(cart.at("totalItemInCart")), 6);
    QStringList recorded;
    for (const boost::json::value& line : cart.at("productsList").as_array()) {
        QStringList chosen;
        for (const boost::json::value& group : line.at("selectedOptionGroups").as_array())
            for (const boost::json::value& option : group.at("options").as_array())
                chosen << QString::fromStdString(std::string(option.at("name").as_string()));
        chosen.sort();
        const auto& variants = line.at("variations").at("combinedVariants").as_array();
        const QString size = variants.empty() ? QString() : QString::fromStdString(std::string(variants.front().at("id").as_string()));
        const auto* note = line.as_object().if_contains("specialInstructions");
        // A sized line carries its units on its size.
        const int64_t units = whole(variants.empty() ? line.at("selectedQuantity") : variants.front().at("selectedQuantity"));
        recorded << QStringLiteral("%1 × %2 (%3) [%4]")
                        .arg(units)
                        .arg(size, chosen.join(QStringLiteral(", ")),
                             note && note->is_string() ? QString::fromStdString(std::string(note->as_string())) : QString());
    }
    EXPECT_EQ(recorded.join(u'|').toStdString(),
              "2 × prd-008-M (Extra cheese, Stuffed) []|1 × prd-008-M (Stuffed) []|"
              "2 × prd-008-M (Extra cheese, Stuffed) [Well done]|1 × prd-008-L (Extra cheese, Stuffed) []");
}

} // namespace storefront_checkout_phone_journey_test
