// The address form pages and the address selection in the whole program over the local back end.
// The demo customer opens the shipping address form at its path, finds the place by search, labels
// it and saves it; then edits that address in the storefront's customer form at its own path. The
// back end holds the address with its street, City, point and label, and the edit. The address
// selection at its path hands that address back to its opener with the restaurant's area. At the
// large checkout "Change address" opens the selection over it: a new address is added there
// through the customer form, comes back chosen, and Select hands it to the checkout.
#include "app/base/json/json_map.h"
#include "app/core/constants/routes.h"
#include "app/models/area_info.h"
#include "app/models/business.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "app/shell/location/address_suggestion_list.h"
#include "e2e/place_search_clicks.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "e2e/web_storefront_cards.h"
#include "support/local_backend.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

namespace shipping_address_pages_journey_test {

using namespace std::chrono_literals;
using WebView = SfrRestaurantsItemsListingWebView;

class ShippingAddressPagesJourney : public journey::ProgramJourney {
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
    void signInAsCustomer()
    {
        ASSERT_NO_FATAL_FAILURE(typeTheCustomersSignIn());
        // On the restaurants, under the signed-in customer's header.
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::CUSTOMER_DASHBOARD_DESKTOP && shown(QStringLiteral("profileMenuTrigger")) != nullptr;
        })) << route().toStdString()
            << " " << toastText().toStdString();
    }
    // Picks the one place found for `typed` in the place picker "Select From Map" opens.
    void pickPlace(const QString& typed)
    {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddressSelectFromMap")) != nullptr; }));
        ASSERT_EQ(e2e::pickPlaceInPicker([this] { settle(); }, QStringLiteral("customerAddressSelectFromMap"), typed), "")
            << toastText().toStdString();
        ASSERT_TRUE(settleUntil([&] {
            return fieldText(QStringLiteral("customerAddressTextInput")) == QLatin1String("Blue Area, Jinnah Avenue, Islamabad");
        })) << fieldText(QStringLiteral("customerAddressTextInput")).toStdString();
    }
    // The customer's addresses as the back end holds them, read in the customer's name.
    std::vector<boost::json::object> held()
    {
        e2e::SecondTill customer(m_backend.apiRoot());
        EXPECT_TRUE(customer.signIn(QStringLiteral("customer")));
        const auto [status, reply] = customer.call("GET", QStringLiteral("shipping-addresses?linkedWithId=usr-customer-004"));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        std::vector<boost::json::object> out;
        if (status == 200)
            for (const auto& a : reply.at("data").at("ShippingAddresses").as_array()) {
                const auto [read, whole] = customer.call(
                    "GET", QStringLiteral("shipping-addresses/") + QString::fromStdString(std::string(a.at("id").as_string())));
                EXPECT_EQ(read, 200);
                if (read == 200)
                    out.push_back(whole.at("data").as_object());
            }
        return out;
    }
    // The one address of `after` that `before` did not hold.
    static std::optional<boost::json::object> addedTo(const std::vector<boost::json::object>& before,
                                                      const std::vector<boost::json::object>& after)
    {
        std::optional<boost::json::object> found;
        for (const auto& a : after) {
            const bool known = std::any_of(before.begin(), before.end(), [&](const auto& b) { return b.at("id") == a.at("id"); });
            if (!known) {
                if (found)
                    return std::nullopt;
                found = a;
            }
        }
        return found;
    }
    static std::optional<boost::json::object> withId(const std::vector<boost::json::object>& all, const std::string& id)
    {
        for (const auto& a : all)
            if (a.at("id").as_string() == id)
                return a;
        return std::nullopt;
    }
    static std::string str(const boost::json::object& a, const char* key)
    {
        const auto* v = a.if_contains(key);
        return v && v->is_string() ? std::string(v->as_string()) : std::string("<none>");
    }
};

TEST_F(ShippingAddressPagesJourney, TheCustomerSavesAnAddressAtEachFormPathAndTheSelectionAtItsPathHandsItBack)
{
    ASSERT_NO_FATAL_FAILURE(signInAsCustomer());
    const QString home = route();
    const std::vector<boost::json::object> before = held();

    // The shipping address form at its path, told to save a new address for the signed-in user.
    fw::ArgMap create;
    create[QStringLiteral("isCreate")] = true;
    create[QStringLiteral("isRequiredToSaveOnServer")] = true;
    create[QStringLiteral("shippingAddress")] = ShippingAddress::empty();
    fw::RouteResult created = navigator().toNamed(Routes::PATH_SHIPPING_ADDRESS_MORVESSA_CREATE_UPDATE, std::any(create));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("CreateUpdateShippingAddressMorvessaView")) != nullptr; }))
        << route().toStdString();
    // A new address carries the customer's own name and number.
    EXPECT_EQ(fieldText(QStringLiteral("customerAddressNameInput")), QStringLiteral("Demo Customer"));
    EXPECT_EQ(fieldText(QStringLiteral("customerAddressPhoneInput")), QStringLiteral("3001110004"));
    // Save without a place says what is missing and sends nothing.
    clickThroughWindow(shown(QStringLiteral("customerAddressSave")));
    ASSERT_TRUE(settleUntil([&] { return !toastText().isEmpty(); }));
    EXPECT_EQ(held().size(), before.size());
    ASSERT_NO_FATAL_FAILURE(pickPlace(QStringLiteral("blue area")));
    screenshot(QStringLiteral("journey_shipping_address_form_page"));
    clickThroughWindow(shown(QStringLiteral("customerAddressSave")));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Continue")));
    ASSERT_TRUE(settleUntil([&] { return route() == home; })) << route().toStdString();
    ASSERT_TRUE(created.isReady());

    std::vector<boost::json::object> all = held();
    ASSERT_EQ(all.size(), before.size() + 1);
    const auto saved = addedTo(before, all);
    ASSERT_TRUE(saved);
    EXPECT_EQ(str(*saved, "address"), "Blue Area, Jinnah Avenue, Islamabad") << boost::json::serialize(*saved);
    EXPECT_EQ(str(*saved, "city"), "Islamabad");
    EXPECT_EQ(str(*saved, "country"), "Pakistan");
    EXPECT_EQ(str(*saved, "latitude"), "33.7104");
    EXPECT_EQ(str(*saved, "longitude"), "73.0598");
    EXPECT_EQ(str(*saved, "fullName"), "Demo Customer");
    EXPECT_EQ(str(*saved, "contactNo"), "+923001110004");
    // The page closed with the saved address under the back end's id.
    const auto returned = fw::argValue<ShippingAddress>(created.value(), QStringLiteral("shippingAddress"));
    ASSERT_TRUE(returned);
    EXPECT_EQ(returned->id.toStdString(), str(*saved, "id"));
    EXPECT_EQ(fw::argValue<bool>(created.value(), QStringLiteral("result")), std::optional<bool>(true));

    // The same address edited in the storefront's customer form at its path.
    ShippingAddress stored = *returned;
    fw::ArgMap edit;
    edit[QStringLiteral("isCreate")] = false;
    edit[QStringLiteral("shippingAddress")] = stored;
    fw::RouteResult edited = navigator().toNamed(Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_MORVESSA, std::any(edit));
    ASSERT_TRUE(settleUntil([&] {
        return shown(QStringLiteral("CreateUpdateShippingAddressForCustomerMorvessaView")) != nullptr;
    })) << route().toStdString();
    EXPECT_EQ(fieldText(QStringLiteral("customerAddressTextInput")), QStringLiteral("Blue Area, Jinnah Avenue, Islamabad"));
    typeInto(QStringLiteral("customerAddressNameInput"), QStringLiteral("Demo Customer (office)"));
    clickThroughWindow(shown(QStringLiteral("customerAddressSave")));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Continue")));
    ASSERT_TRUE(settleUntil([&] { return route() == home; })) << route().toStdString();
    ASSERT_TRUE(edited.isReady());
    EXPECT_EQ(fw::argValue<bool>(edited.value(), QStringLiteral("result")), std::optional<bool>(true));
    all = held();
    EXPECT_EQ(all.size(), before.size() + 1) << "edited, not added";
    const auto after = withId(all, str(*saved, "id"));
    ASSERT_TRUE(after);
    EXPECT_EQ(str(*after, "fullName"), "Demo Customer (office)");
    EXPECT_EQ(str(*after, "address"), "Blue Area, Jinnah Avenue, Islamabad");
    EXPECT_EQ(str(*after, "latitude"), "33.7104");

    // The address selection at its path, for a restaurant charging its standard price: its add
    // opens the customer form at that form's path (left by its back control, nothing changes);
    // the edited address tapped and selected comes back to the opener without its point, with
    // the restaurant's area.
    Business restaurant = Business::empty(BusinessConfigDefaults::builtIn());
    restaurant.id = QStringLiteral("biz-standard");
    restaurant.useStandardDeliveryCharges = true;
    restaurant.areaInfoList.push_back(
        jsonio::JsonMap(boost::json::object{{"id", "area-standard"}, {"areaName", "Standard"}, {"deliveryCharges", 150}}));
    fw::ArgMap selecting;
    selecting[QStringLiteral("selectedBusiness")] = restaurant;
    selecting[QStringLiteral("verifyMainArea")] = true;
    fw::RouteResult chosen = navigator().toNamed(Routes::SELECT_SHIPPING_ADDRESS_MORVESSA, std::any(selecting));
    const QString card = QStringLiteral("selectShippingAddressCard_") + QString::fromStdString(str(*saved, "id"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SELECT_SHIPPING_ADDRESS_MORVESSA && shown(card) != nullptr; }))
        << route().toStdString();
    clickThroughWindow(shown(QStringLiteral("shippingAddressesAdd")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_MORVESSA; }))
        << route().toStdString();
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddressBackButton")) != nullptr; }));
    clickThroughWindow(shown(QStringLiteral("customerAddressBackButton")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SELECT_SHIPPING_ADDRESS_MORVESSA && shown(card) != nullptr; }))
        << route().toStdString();
    EXPECT_EQ(held().size(), before.size() + 1);
    clickThroughWindow(shown(card));
    ASSERT_TRUE(settleUntil([&] {
        auto* tapped = shown<QAbstractButton>(card);
        return tapped && tapped->isChecked();
    }));
    clickThroughWindow(shown(QStringLiteral("selectShippingAddressSelect")));
    ASSERT_TRUE(settleUntil([&] { return route() == home && chosen.isReady(); }))
        << route().toStdString() << " " << toastText().toStdString();
    const auto picked = fw::argValue<ShippingAddress>(chosen.value(), QStringLiteral("shippingAddress"));
    const auto area = fw::argValue<AreaInfo>(chosen.value(), QStringLiteral("objectSelectedAreaInfo"));
    ASSERT_TRUE(picked && area);
    EXPECT_EQ(picked->id.toStdString(), str(*saved, "id"));
    EXPECT_EQ(picked->fullName, QStringLiteral("Demo Customer (office)")) << "the whole record";
    EXPECT_TRUE(picked->latitude.isEmpty() && picked->longitude.isEmpty());
    EXPECT_EQ(area->id, QStringLiteral("area-standard"));

    // What the form does not ask (the floor, the street, the label) is kept as the address held it.
    stored.floor = QStringLiteral("Office 9");
    stored.street = QStringLiteral("Jinnah Avenue");
    stored.label = QStringLiteral("Work");
    fw::ArgMap keep;
    keep[QStringLiteral("isCreate")] = false;
    keep[QStringLiteral("shippingAddress")] = stored;
    fw::RouteResult kept = navigator().toNamed(Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_MORVESSA, std::any(keep));
    ASSERT_TRUE(settleUntil([&] {
        return shown(QStringLiteral("CreateUpdateShippingAddressForCustomerMorvessaView")) != nullptr;
    })) << route().toStdString();
    clickThroughWindow(shown(QStringLiteral("customerAddressSave")));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Continue")));
    ASSERT_TRUE(settleUntil([&] { return route() == home; })) << route().toStdString();
    ASSERT_TRUE(kept.isReady());
    EXPECT_EQ(fw::argValue<bool>(kept.value(), QStringLiteral("result")), std::optional<bool>(true));
    const auto whole = withId(held(), str(*saved, "id"));
    ASSERT_TRUE(whole);
    EXPECT_EQ(str(*whole, "floor"), "Office 9") << boost::json::serialize(*whole);
    EXPECT_EQ(str(*whole, "street"), "Jinnah Avenue");
    EXPECT_EQ(str(*whole, "label"), "Work");
    EXPECT_EQ(str(*whole, "address"), "Blue Area, Jinnah Avenue, Islamabad");
}

TEST_F(ShippingAddressPagesJourney, AnAddressAddedInTheSelectionOverTheCheckoutComesBackChosen)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsCustomer());
    const std::vector<boost::json::object> before = held();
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
    const QString checkout = route();

    // The selection over the checkout: nothing chosen, so Select only says so.
    clickThroughWindow(shown(QStringLiteral("checkoutChangeAddress")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("selectShippingAddressSelect")) != nullptr; }))
        << toastText().toStdString();
    EXPECT_EQ(route(), checkout) << "a pop-up over the checkout";
    clickThroughWindow(shown(QStringLiteral("selectShippingAddressSelect")));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Please select an option and then proceed")); }))
        << toastText().toStdString();

    // Added there through the customer form.
    clickThroughWindow(shown(QStringLiteral("shippingAddressesAdd")));
    ASSERT_TRUE(
        settleUntil([&] { return shown(QStringLiteral("CreateUpdateShippingAddressForCustomerMorvessaView")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(pickPlace(QStringLiteral("blue area")));
    clickThroughWindow(shown(QStringLiteral("customerAddressSave")));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Continue")));
    std::vector<boost::json::object> all;
    ASSERT_TRUE(settleUntil([&] { return (all = held()).size() == before.size() + 1; }));
    const auto saved = addedTo(before, all);
    ASSERT_TRUE(saved);
    EXPECT_EQ(str(*saved, "address"), "Blue Area, Jinnah Avenue, Islamabad") << boost::json::serialize(*saved);
    EXPECT_EQ(str(*saved, "city"), "Islamabad");
    EXPECT_EQ(str(*saved, "latitude"), "33.7104");
    EXPECT_EQ(str(*saved, "longitude"), "73.0598");

    // Back in the selection, the new address is the one chosen; Select hands it to the checkout.
    const QString card = QStringLiteral("selectShippingAddressCard_") + QString::fromStdString(str(*saved, "id"));
    ASSERT_TRUE(settleUntil([&] {
        auto* chosen = shown<QAbstractButton>(card);
        return chosen && chosen->isChecked()
            && shown(QStringLiteral("CreateUpdateShippingAddressForCustomerMorvessaView")) == nullptr;
    })) << toastText().toStdString();
    screenshot(QStringLiteral("journey_address_selection_chosen"));
    clickThroughWindow(shown(QStringLiteral("selectShippingAddressSelect")));
    ASSERT_TRUE(settleUntil([&] {
        auto* shownAddress = shown<QLabel>(QStringLiteral("checkoutAddress"));
        auto* place = shown<QAbstractButton>(QStringLiteral("placeOrderButton"));
        return shown(QStringLiteral("selectShippingAddressSelect")) == nullptr && shownAddress
            && shownAddress->text().contains(QStringLiteral("Blue Area")) && place && place->isEnabled();
    })) << toastText().toStdString();
    EXPECT_EQ(route(), checkout);
}

} // namespace shipping_address_pages_journey_test
