// A customer on the real program against the local back end finds a new delivery address by
// place search: the header's account menu → Settings → Addresses → Manage Shipping Addresses →
// Add New Address, types part of the place, picks the suggestion and sees its street, City and
// point filled, saves it, and then orders for delivery to it from the large storefront, choosing
// it in the address selection over the checkout. The back end holds the address with what the
// place gave, and the order it took carries the same street, City and point.
#include "app/core/constants/routes.h"
#include "e2e/account_menu_clicks.h"
#include "e2e/place_search_clicks.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "e2e/web_storefront_cards.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "support/local_backend.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

namespace address_place_search_journey_test {

using namespace std::chrono_literals;
using WebView = SfrRestaurantsItemsListingWebView;

class AddressPlaceSearchJourney : public journey::ProgramJourney {
public:
    using journey::ProgramJourney::settle; // the picker clicks settle the program between steps

protected:
    QString fieldText(const QString& name)
    {
        auto* edit = shown<QLineEdit>(name);
        return edit ? edit->text() : QStringLiteral("<no field>");
    }
    void pressButton(const QString& text)
    {
        QAbstractButton* button = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (button = buttonWithText(text)) != nullptr; }))
            << text.toStdString() << " " << toastText().toStdString();
        click(button);
    }
};

TEST_F(AddressPlaceSearchJourney, ACustomerAddsAnAddressByPlaceSearchAndOrdersForDeliveryToIt)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(typeTheCustomersSignIn());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_DASHBOARD_DESKTOP; }))
        << route().toStdString() << " " << toastText().toStdString();
    const QString home = route();
    ASSERT_EQ(e2e::openFromTheSettings(m_window.get(), QStringLiteral("addresses"), QStringLiteral("settingsShippingAddresses"),
                                       [this](auto done) { return settleUntil(done); }),
              "")
        << route().toStdString();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PATH_SHIPPING_ADDRESS_MORVESSA_MANAGE; })) << route().toStdString();

    // The form: part of the place typed, its suggestion picked.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("shippingAddressesAdd")) != nullptr; }));
    clickThroughWindow(shown(QStringLiteral("shippingAddressesAdd")));
    // The customer's address form at its own path, over the list; the place is searched in the
    // place picker that "Select From Map" opens.
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_MORVESSA
            && shown(QStringLiteral("customerAddressSelectFromMap")) != nullptr;
    })) << route().toStdString();
    ASSERT_EQ(e2e::openPlacePicker([this] { settle(); }, QStringLiteral("customerAddressSelectFromMap")), "")
        << toastText().toStdString();
    {
        const std::string failed =
            e2e::chooseInDesktopPicker([this] { settle(); }, QStringLiteral("blue area"), 1,
                                       [&] { screenshot(QStringLiteral("journey_address_place_suggestions")); });
        ASSERT_EQ(failed, "") << toastText().toStdString() << " | "
                              << m_backend.lines().filter(QStringLiteral("geo")).join(u'|').toStdString();
    }
    ASSERT_EQ(e2e::confirmPlacePicker([this] { settle(); }), "") << toastText().toStdString();
    // The address is the place's, and cannot be typed over.
    ASSERT_TRUE(settleUntil([&] {
        return fieldText(QStringLiteral("customerAddressTextInput")) == QLatin1String("Blue Area, Jinnah Avenue, Islamabad");
    })) << fieldText(QStringLiteral("customerAddressTextInput")).toStdString();
    EXPECT_TRUE(shown<QLineEdit>(QStringLiteral("customerAddressTextInput"))->isReadOnly());
    // The name and number are the customer's, asked and prefilled; the number is kept whole.
    EXPECT_EQ(fieldText(QStringLiteral("customerAddressNameInput")), QStringLiteral("Demo Customer"));
    EXPECT_EQ(fieldText(QStringLiteral("customerAddressPhoneInput")), QStringLiteral("3001110004"));
    typeInto(QStringLiteral("customerAddressNameInput"), QStringLiteral("Demo Customer (office)"));
    screenshot(QStringLiteral("journey_address_place_filled"));
    clickThroughWindow(shown(QStringLiteral("customerAddressSave")));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Continue")));
    // The form closed back to the list, which loaded again with the new address.
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PATH_SHIPPING_ADDRESS_MORVESSA_MANAGE; })) << route().toStdString();

    // The back end holds it for the customer, with what the place gave.
    e2e::SecondTill customer(m_backend.apiRoot());
    ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
    std::string addressId;
    ASSERT_TRUE(settleUntil([&] {
        const auto [status, reply] = customer.call("GET", QStringLiteral("shipping-addresses?linkedWithId=usr-customer-004"));
        if (status != 200)
            return false;
        for (const auto& a : reply.at("data").at("ShippingAddresses").as_array())
            if (a.at("address").as_string() == "Blue Area, Jinnah Avenue, Islamabad")
                addressId = std::string(a.at("id").as_string());
        return !addressId.empty();
    }));
    {
        const auto [status, reply] =
            customer.call("GET", QStringLiteral("shipping-addresses/") + QString::fromStdString(addressId));
        ASSERT_EQ(status, 200);
        const auto& a = reply.at("data");
        EXPECT_EQ(a.at("city").as_string(), "Islamabad") << boost::json::serialize(a);
        EXPECT_EQ(a.at("fullName").as_string(), "Demo Customer (office)");
        EXPECT_EQ(a.at("contactNo").as_string(), "+923001110004");
        EXPECT_EQ(a.at("country").as_string(), "Pakistan");
        EXPECT_EQ(a.at("latitude").as_string(), "33.7104");
        EXPECT_EQ(a.at("longitude").as_string(), "73.0598");
    }

    // Back to the restaurants, and an order for delivery to the new address.
    ASSERT_TRUE(settleUntil([&] {
        if (route() == home)
            return true;
        // The pages' own ways back: the address list's app bar, then the settings page's.
        if (auto* back = shown(QStringLiteral("appBarBack")))
            clickThroughWindow(back);
        else if (auto* out = shown(QStringLiteral("settingsPageBack")))
            clickThroughWindow(out);
        return route() == home;
    })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(openFromTheRestaurantList(QStringLiteral("Demo Grill House")));
    journey::WebMenuCard drink;
    ASSERT_TRUE(settleUntil([&] {
        drink = journey::webMenuCard(shown<QListView>(QStringLiteral("webMenuList")), QStringLiteral("Mint Margarita"));
        return route() == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB && drink.found();
    })) << route().toStdString();
    clickIn(drink.list, WebView::cardRect(drink.rect(), drink.column, WebView::CardPart::control).center());
    ASSERT_TRUE(settleUntil([&] {
        auto* lines = shown<QListView>(QStringLiteral("webCartLines"));
        return lines && lines->model()->rowCount() == 1;
    })) << toastText().toStdString();
    click(QStringLiteral("webConfirmPayment"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("checkoutChangeAddress")) != nullptr; }))
        << route().toStdString() << " " << toastText().toStdString();
    clickThroughWindow(shown(QStringLiteral("checkoutChangeAddress")));
    // The address selection over the checkout: the card tapped, then Select.
    const QString card = QStringLiteral("selectShippingAddressCard_") + QString::fromStdString(addressId);
    ASSERT_TRUE(settleUntil([&] { return shown(card) != nullptr; })) << toastText().toStdString();
    clickThroughWindow(shown(card));
    ASSERT_TRUE(settleUntil([&] {
        auto* chosen = shown<QAbstractButton>(card);
        return chosen && chosen->isChecked();
    }));
    clickThroughWindow(shown(QStringLiteral("selectShippingAddressSelect")));
    ASSERT_TRUE(settleUntil([&] {
        auto* shownAddress = shown<QLabel>(QStringLiteral("checkoutAddress"));
        auto* place = shown<QAbstractButton>(QStringLiteral("placeOrderButton"));
        return shownAddress && shownAddress->text().contains(QStringLiteral("Blue Area")) && place && place->isEnabled();
    })) << toastText().toStdString();
    screenshot(QStringLiteral("journey_address_place_checkout"));
    click(QStringLiteral("placeOrderButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("confirmLooksGood")) != nullptr; })) << toastText().toStdString();
    click(QStringLiteral("confirmLooksGood"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_ORDER_SUCCESS_MOB; }))
        << route().toStdString() << " " << toastText().toStdString();

    // The order the back end took goes to the searched place.
    const auto [listed, orders] = customer.call("GET", QStringLiteral("workflow/orders?scope=receiver&limit=20&view=summary"));
    ASSERT_EQ(listed, 200);
    const boost::json::array& theirs = orders.at("data").at("Orders").as_array();
    ASSERT_EQ(theirs.size(), 1u);
    const QString orderId = QString::fromStdString(std::string(theirs.front().at("id").as_string()));
    const auto [read, full] = customer.call("GET", QStringLiteral("workflow/orders/") + orderId);
    ASSERT_EQ(read, 200);
    const boost::json::value& order = full.at("data").at("Order");
    const boost::json::value& to = order.at("shippingAddress");
    EXPECT_EQ(to.at("id").as_string(), addressId) << boost::json::serialize(to);
    EXPECT_EQ(to.at("fullName").as_string(), "Demo Customer (office)");
    EXPECT_EQ(to.at("city").as_string(), "Islamabad");
    EXPECT_EQ(to.at("address").as_string(), "Blue Area, Jinnah Avenue, Islamabad");
    EXPECT_EQ(to.at("latitude").as_string(), "33.7104");
    EXPECT_EQ(to.at("longitude").as_string(), "73.0598");
}

} // namespace address_place_search_journey_test
