// The customer changes where an order goes from the large storefront's own header, on the real
// program against the local back end: the location chip's search finds a place near the
// restaurant, the place-or-saved-address dialog opens there, and its place search box offers the
// back end's place suggestions; the chosen place shows with its
// map picture and, confirmed, becomes the storefront's delivery address. The order then placed
// carries the place's address text, city and point, as the back end recorded it; no address text was
// geocoded as typed.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "app/shell/location/address_suggestion_list.h"
#include "e2e/place_search_clicks.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "e2e/web_storefront_cards.h"
#include "support/local_backend.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

namespace storefront_change_location_journey_test {

using namespace std::chrono_literals;
using WebView = SfrRestaurantsItemsListingWebView;

class StorefrontChangeLocationJourney : public journey::ProgramJourney {
protected:
    // Types into a search field and picks its one suggestion from the list named `listName`.
    void pickSuggestion(QLineEdit* input, const QString& typed, const QString& listName)
    {
        ASSERT_NE(input, nullptr);
        input->setFocus(Qt::MouseFocusReason);
        input->selectAll();
        QTest::keyClick(input, Qt::Key_Backspace);
        QTest::keyClicks(input, typed);
        settle();
        kit::AddressSuggestionList* list = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            list = shown<kit::AddressSuggestionList>(listName);
            return list && list->model()->rowCount() == 1;
        })) << listName.toStdString()
            << " " << toastText().toStdString();
        clickIn(list, list->rowRect(0).center());
    }
};

TEST_F(StorefrontChangeLocationJourney, APlaceChosenInTheDialogsSearchIsWhereTheOrderGoes)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(typeTheCustomersSignIn());
    ASSERT_NO_FATAL_FAILURE(openFromTheRestaurantList(QStringLiteral("Demo Grill House")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB && shown(QStringLiteral("webChangeLocation")) != nullptr;
    })) << route().toStdString();

    // The header's location chip: a place near the restaurant found by its search.
    clickThroughWindow(shown(QStringLiteral("webChangeLocation")));
    QWidget* card = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (card = shown(QStringLiteral("locationCardEntry"))) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(pickSuggestion(card->findChild<QLineEdit*>(QStringLiteral("addressFieldInput")),
                                           QStringLiteral("f-7 markaz"), QStringLiteral("addressSuggestionList")));
    screenshot(QStringLiteral("journey_change_location_chip"));
    // Find Food takes a tap only once the card has looked the place up (greyed until then, as a
    // person sees it); on a loaded machine the lookup is still running when the place is picked.
    if (auto* findFood = shown<CustomButtonNew>(QStringLiteral("addressFindFood"))) {
        ASSERT_TRUE(settleUntil([&] { return findFood->isActive(); })) << toastText().toStdString();
        clickThroughWindow(findFood);
    }

    // The place-or-saved-address dialog at that point; its new place comes from the desktop
    // address picker, whose bar has no search button of its own: suggestions come as one types.
    ASSERT_TRUE(settleUntil([&] {
        return shown(QStringLiteral("placePickerDialog")) != nullptr
            && e2e::inDesktopPicker<QLineEdit>(QStringLiteral("addressFieldInput")) != nullptr;
    })) << toastText().toStdString();
    auto* input = e2e::inDesktopPicker<QLineEdit>(QStringLiteral("addressFieldInput"));
    const qsizetype askedBefore = m_backend.lines().filter(QStringLiteral("geo/autocomplete")).size();
    ASSERT_EQ(e2e::chooseInDesktopPicker([this] { settle(); }, QStringLiteral("blue area"), 1,
                                         [&] {
                                             // The suggestions are the back end's place search's.
                                             EXPECT_GT(m_backend.lines().filter(QStringLiteral("geo/autocomplete")).size(),
                                                       askedBefore);
                                             screenshot(QStringLiteral("journey_change_location_suggestions"));
                                         }),
              "")
        << toastText().toStdString();
    EXPECT_EQ(e2e::desktopPickerAddress(), QStringLiteral("Blue Area, Jinnah Avenue, Islamabad"));
    ASSERT_TRUE(settleUntil([&] { return e2e::inDesktopPicker<QWidget>(QStringLiteral("desktopPickerImage")) != nullptr; }))
        << "the place's map picture";
    EXPECT_EQ(input->text(), QStringLiteral("Blue Area, Jinnah Avenue, Islamabad")) << "the bar takes the place's address";
    screenshot(QStringLiteral("journey_change_location_place"));
    ASSERT_EQ(e2e::confirmPlacePicker([this] { settle(); }), "") << toastText().toStdString();
    EXPECT_GE(m_backend.lines().filter(QStringLiteral("geo/place-details")).size(), 1);
    EXPECT_TRUE(m_backend.lines().filter(QStringLiteral("integrations/maps/geocode")).isEmpty())
        << m_backend.lines().filter(QStringLiteral("geocode")).join(u'|').toStdString();

    // An order for delivery there.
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
    ASSERT_TRUE(settleUntil([&] {
        auto* shownAddress = shown<QLabel>(QStringLiteral("checkoutAddress"));
        auto* place = shown<QAbstractButton>(QStringLiteral("placeOrderButton"));
        return shownAddress && shownAddress->text().contains(QStringLiteral("Blue Area")) && place && place->isEnabled();
    })) << route().toStdString()
        << " " << toastText().toStdString();
    click(QStringLiteral("placeOrderButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("confirmLooksGood")) != nullptr; })) << toastText().toStdString();
    click(QStringLiteral("confirmLooksGood"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_ORDER_SUCCESS_MOB; }))
        << route().toStdString() << " " << toastText().toStdString();

    e2e::SecondTill customer(m_backend.apiRoot());
    ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
    const auto [listed, orders] = customer.call("GET", QStringLiteral("workflow/orders?scope=receiver&limit=20&view=summary"));
    ASSERT_EQ(listed, 200);
    const boost::json::array& theirs = orders.at("data").at("Orders").as_array();
    ASSERT_EQ(theirs.size(), 1u);
    const QString orderId = QString::fromStdString(std::string(theirs.front().at("id").as_string()));
    const auto [read, full] = customer.call("GET", QStringLiteral("workflow/orders/") + orderId);
    ASSERT_EQ(read, 200);
    const boost::json::value& to = full.at("data").at("Order").at("shippingAddress");
    EXPECT_EQ(to.at("address").as_string(), "Blue Area, Jinnah Avenue, Islamabad") << boost::json::serialize(to);
    // A place names the address text, city and point; its street and area are not taken apart
    // from it, so the order carries them empty.
    EXPECT_EQ(to.at("street").as_string(), "");
    EXPECT_EQ(to.at("area").as_string(), "");
    EXPECT_EQ(to.at("city").as_string(), "Islamabad");
    EXPECT_EQ(to.at("latitude").as_string(), "33.7104");
    EXPECT_EQ(to.at("longitude").as_string(), "73.0598");
}

} // namespace storefront_change_location_journey_test
