// The demo customer on a phone, on the real program against the local back end: signed in,
// the restaurant list's "Change address" offers the saved addresses; the Work address chosen,
// then a new one added with its floor and street. The back end records each choice as the
// customer's last chosen address, keeps the new address once, and the seeded addresses as they
// were (a saved address chosen is written back as it was saved), and is refused nothing. A restaurant's menu
// opened after a saved address was chosen (on the phone), or after a place found on the large
// window was saved, leaves the address book as it was: no copy of the address is posted.
#include "app/core/constants/routes.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "e2e/place_search_clicks.h"
#include "app/shell/location/location_popup_menu.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "support/local_backend.h"

#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/shell/location/address_suggestion_list.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

namespace delivery_address_choice_journey {

using namespace std::chrono_literals;

const QString kCustomerId = QStringLiteral("usr-customer-004");

class DeliveryAddressChoiceJourney : public journey::ProgramJourney {
protected:
    DeliveryAddressChoiceJourney() { m_phoneLayout = true; }

    // What the back end holds now: the customer's record and their addresses, read by the
    // customer from a second device.
    std::string lastChosen()
    {
        e2e::SecondTill reader(m_backend.apiRoot());
        if (!reader.signIn(QStringLiteral("customer")))
            return "<no sign-in>";
        const auto [status, reply] = reader.call("GET", QStringLiteral("users/") + kCustomerId);
        if (status != 200)
            return "<status " + std::to_string(status) + ">";
        const auto* id = reply.at("data").as_object().if_contains("lastSelectedShippingAddressId");
        return id && id->is_string() ? std::string(id->as_string()) : std::string();
    }
    boost::json::array addresses()
    {
        e2e::SecondTill reader(m_backend.apiRoot());
        if (!reader.signIn(QStringLiteral("customer")))
            return {};
        const auto [status, reply] = reader.call("GET", QStringLiteral("shipping-addresses?linkedWithId=") + kCustomerId);
        return status == 200 ? reply.at("data").at("ShippingAddresses").as_array() : boost::json::array{};
    }
    static const boost::json::object* byId(const boost::json::array& list, std::string_view id)
    {
        for (const auto& a : list)
            if (a.at("id").as_string() == id)
                return &a.as_object();
        return nullptr;
    }
    QStringList requests(const QString& part) { return m_backend.lines().filter(QStringLiteral("REQ ")).filter(part); }
    // A saved address chosen is written back as it is: every field it was saved with holds the
    // same value, and the write adds only the back end's own update time and fields left blank.
    static void expectKeptAsSaved(const boost::json::object& kept, const boost::json::object& saved)
    {
        for (const auto& field : saved) {
            EXPECT_EQ(kept.if_contains(field.key()) ? *kept.if_contains(field.key()) : boost::json::value(), field.value())
                << field.key() << " of " << boost::json::serialize(kept);
        }
        for (const auto& field : kept) {
            if (!saved.contains(field.key()) && field.key() != "updatedDate") {
                EXPECT_EQ(field.value(), boost::json::value("")) << field.key() << " of " << boost::json::serialize(kept);
            }
        }
    }
    void openTheChooser()
    {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("listingChangeAddress")) != nullptr; }))
            << route().toStdString() << " " << toastText().toStdString();
        clickThroughWindow(shown(QStringLiteral("listingChangeAddress")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("addressChooserAddNew")) != nullptr; })) << route().toStdString();
    }
};

TEST_F(DeliveryAddressChoiceJourney, TheChosenAddressIsRecordedAndWrittenBackAsItIsAndANewOneIsPostedOnce)
{
    const boost::json::array seeded = addresses();
    ASSERT_EQ(seeded.size(), 2u);
    ASSERT_EQ(lastChosen(), "");
    const int linesBefore = int(m_backend.lines().size());

    ASSERT_NO_FATAL_FAILURE(typeTheCustomersPhoneSignIn());
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("listingChangeAddress")) != nullptr; }))
        << route().toStdString() << " " << toastText().toStdString();
    // The sign-in reads the customer's own record and their addresses (the chooser offers the
    // addresses the program holds).
    ASSERT_TRUE(settleUntil([&] {
        return CustomBaseController::instance()->shippingAddressController()->shippingAddresses.value().size() == 2;
    }));
    ASSERT_FALSE(requests(QStringLiteral("GET /api/v1/users/") + kCustomerId + QStringLiteral(" 200")).isEmpty())
        << requests(QStringLiteral("users/")).join(u'\n').toStdString();

    // A saved address chosen: the Work address.
    ASSERT_NO_FATAL_FAILURE(openTheChooser());
    QAbstractButton* work = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        for (int n = 0; n < 4 && !work; ++n)
            if (auto* row = shown<QAbstractButton>(QStringLiteral("addressChoice_") + QString::number(n));
                row && row->text().contains(QLatin1String("Work")))
                work = row;
        return work != nullptr;
    }));
    clickThroughWindow(work);
    ASSERT_TRUE(settleUntil([&] { return lastChosen() == "addr-customer-002"; })) << lastChosen();

    // A new address: the point of the current one, the floor and street typed.
    ASSERT_NO_FATAL_FAILURE(openTheChooser());
    clickThroughWindow(shown(QStringLiteral("addressChooserAddNew")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("deliveryDetailsSave")) != nullptr; })) << route().toStdString();
    typeInto(QStringLiteral("floorField"), QStringLiteral("Flat 3"));
    typeInto(QStringLiteral("streetNumberField"), QStringLiteral("Street 21"));
    if (auto* phone = shown<QLineEdit>(QStringLiteral("contactPhoneField")); phone && phone->text().trimmed().isEmpty())
        typeInto(QStringLiteral("contactPhoneField"), QStringLiteral("3001110004"));
    clickThroughWindow(shown(QStringLiteral("deliveryDetailsSave")));
    QAbstractButton* proceed = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (proceed = buttonWithText(QStringLiteral("Continue"))) != nullptr; }))
        << toastText().toStdString();
    click(proceed);
    std::string fresh;
    ASSERT_TRUE(settleUntil([&] {
        for (const auto& a : addresses())
            if (a.at("floor").as_string() == "Flat 3")
                fresh = std::string(a.at("id").as_string());
        return !fresh.empty() && lastChosen() == fresh;
    })) << fresh << " / " << lastChosen();
    settle(500ms);

    const QStringList lines = m_backend.lines().mid(linesBefore).filter(QStringLiteral("REQ "));
    const auto count = [&](const QString& part) { return int(lines.filter(part).size()); };
    // The new address was posted once, and the choices were recorded.
    EXPECT_EQ(count(QStringLiteral("POST /api/v1/shipping-addresses ")), 1) << lines.join(u'\n').toStdString();
    EXPECT_GE(count(QStringLiteral("PUT /api/v1/users/") + kCustomerId + QStringLiteral(" 200")), 2);
    // The saved Work address chosen was written back as it is, and nothing the customer did not
    // change was changed by it.
    EXPECT_GE(count(QStringLiteral("PUT /api/v1/shipping-addresses/addr-customer-002 200")), 1) << lines.join(u'\n').toStdString();
    EXPECT_EQ(count(QStringLiteral(" 404 ")), 0) << lines.join(u'\n').toStdString();
    const boost::json::array after = addresses();
    ASSERT_EQ(after.size(), 3u);
    for (const auto& a : seeded) {
        const auto* kept = byId(after, a.at("id").as_string());
        ASSERT_NE(kept, nullptr);
        expectKeptAsSaved(*kept, a.as_object());
    }
    const auto* added = byId(after, fresh);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->at("street").as_string(), "Street 21");
    EXPECT_EQ(added->at("linkedWithId").as_string(), kCustomerId.toStdString());
}

// A saved address chosen on the phone, then a restaurant's menu opened: the menu takes the
// address for its delivery area, and the address book stays as it was. Opening the menu creates
// and writes no address; the choice itself wrote the address back as it was saved.
TEST_F(DeliveryAddressChoiceJourney, OpeningAMenuAfterChoosingASavedAddressLeavesTheAddressBookAsItWas)
{
    const boost::json::array seeded = addresses();
    ASSERT_EQ(seeded.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(typeTheCustomersPhoneSignIn());
    ASSERT_TRUE(settleUntil([&] {
        return CustomBaseController::instance()->shippingAddressController()->shippingAddresses.value().size() == 2;
    }));
    ASSERT_NO_FATAL_FAILURE(openTheChooser());
    QAbstractButton* work = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        for (int n = 0; n < 4 && !work; ++n)
            if (auto* row = shown<QAbstractButton>(QStringLiteral("addressChoice_") + QString::number(n));
                row && row->text().contains(QLatin1String("Work")))
                work = row;
        return work != nullptr;
    }));
    clickThroughWindow(work);
    ASSERT_TRUE(settleUntil([&] { return lastChosen() == "addr-customer-002"; })) << lastChosen();
    const int linesBefore = int(m_backend.lines().size());

    ASSERT_NO_FATAL_FAILURE(openFromTheRestaurantList(QStringLiteral("Demo Grill House")));
    ASSERT_TRUE(settleUntil([&] {
        auto* menu = shown<QListView>(QStringLiteral("menuList"));
        return route() == Routes::VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB && menu && menu->model()->rowCount() > 0;
    })) << route().toStdString();
    // Past the menu's wait for the address to settle, and whatever it starts.
    settle(1500ms);
    EXPECT_EQ(CustomBaseController::instance()->shippingAddressController()->selectedShippingAddress.value().id,
              QStringLiteral("addr-customer-002"));
    screenshot(QStringLiteral("journey_phone_menu_after_saved_address"));

    const QStringList lines = m_backend.lines().mid(linesBefore).filter(QStringLiteral("REQ "));
    const auto count = [&](const QString& part) { return int(lines.filter(part).size()); };
    EXPECT_EQ(count(QStringLiteral("POST /api/v1/shipping-addresses")), 0) << lines.join(u'\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("PUT /api/v1/shipping-addresses")), 0) << lines.join(u'\n').toStdString();
    const boost::json::array after = addresses();
    ASSERT_EQ(after.size(), seeded.size()) << boost::json::serialize(after);
    for (const auto& a : seeded) {
        const auto* kept = byId(after, a.at("id").as_string());
        ASSERT_NE(kept, nullptr);
        expectKeptAsSaved(*kept, a.as_object());
    }
    EXPECT_EQ(lastChosen(), "addr-customer-002");
}

// On the large window the customer finds a place through the header's location search and
// confirms it on the map: it is saved once as a new address and chosen. A restaurant's menu then
// opened takes that address, now one of the saved ones, as it is: no copy of it is posted.
class PlaceThenMenuLarge : public DeliveryAddressChoiceJourney {
protected:
    PlaceThenMenuLarge() { m_phoneLayout = false; }

    void signInOnTheLargeWindow()
    {
        ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("customer"),
                                       testsupport::LocalBackend::demoPassword(QStringLiteral("customer")), false,
                                       Routes::CUSTOMER_DASHBOARD_DESKTOP));
        m_window->resize(1280, 800);
        ASSERT_TRUE(settleUntil([&] {
            return shown(QStringLiteral("headerLocation")) != nullptr
                && CustomBaseController::instance()->shippingAddressController()->shippingAddresses.value().size() == 2;
        })) << route().toStdString();
    }
    // The header's location chip: "G-9" searched, its suggestion chosen and "Find Food" pressed,
    // which opens the place-or-saved-address dialog there.
    void openThePlaceDialog()
    {
        clickThroughWindow(shown(QStringLiteral("headerLocation")));
        QLineEdit* input = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (input = shown<QLineEdit>(QStringLiteral("addressFieldInput"))) != nullptr; }));
        // The field opens holding the location the chip shows; the customer replaces it.
        auto* chip = dynamic_cast<LocationPopupMenu*>(shown(QStringLiteral("headerLocation")));
        ASSERT_NE(chip, nullptr);
        EXPECT_FALSE(chip->shownText().isEmpty());
        EXPECT_EQ(input->text(), chip->shownText());
        input->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(input, Qt::Key_Backspace);
        QTest::keyClicks(input, QStringLiteral("G-9"));
        settle();
        kit::AddressSuggestionList* suggestions = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            suggestions = shown<kit::AddressSuggestionList>(QStringLiteral("addressSuggestionList"));
            return suggestions && suggestions->model()->rowCount() == 1;
        }));
        QTest::mouseClick(suggestions->viewport(), Qt::LeftButton, {}, suggestions->rowRect(0).center());
        settle();
        if (auto* findFood = shown<CustomButtonNew>(QStringLiteral("addressFindFood"))) {
            ASSERT_TRUE(settleUntil([&] { return findFood->isActive(); })) << toastText().toStdString();
            clickThroughWindow(findFood);
        }
        ASSERT_TRUE(settleUntil([&] {
            return shown(QStringLiteral("placePickerDialog")) != nullptr
                && e2e::inDesktopPicker<QLineEdit>(QStringLiteral("addressFieldInput")) != nullptr;
        })) << toastText().toStdString();
    }
    // The demo restaurant's menu opened from the list and loaded, past the wait for the address
    // to settle; what the back end was asked meanwhile.
    QStringList openTheGrillsMenu()
    {
        const int linesBefore = int(m_backend.lines().size());
        openFromTheRestaurantList(QStringLiteral("Demo Grill House"));
        EXPECT_TRUE(settleUntil([&] {
            auto* menu = shown<QListView>(QStringLiteral("webMenuList"));
            return route() == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB && menu && menu->model()->rowCount() > 0;
        })) << route().toStdString();
        settle(1500ms);
        return m_backend.lines().mid(linesBefore).filter(QStringLiteral("REQ "));
    }
};

TEST_F(PlaceThenMenuLarge, ThePlaceFoundIsSavedOnceAndOpeningAMenuPostsItNoMore)
{
    const boost::json::array seeded = addresses();
    ASSERT_EQ(seeded.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(signInOnTheLargeWindow());
    ASSERT_NO_FATAL_FAILURE(openThePlaceDialog());
    // Its own search finds the place to deliver to.
    ASSERT_EQ(e2e::chooseInDesktopPicker([this] { settle(); }, QStringLiteral("blue area")), "") << toastText().toStdString();
    ASSERT_EQ(e2e::confirmPlacePicker([this] { settle(); }), "") << toastText().toStdString();
    std::string fresh;
    ASSERT_TRUE(settleUntil([&] {
        for (const auto& a : addresses())
            if (!byId(seeded, a.at("id").as_string()))
                fresh = std::string(a.at("id").as_string());
        return !fresh.empty() && lastChosen() == fresh;
    })) << fresh << " / " << lastChosen();
    settle(500ms);

    const QStringList lines = openTheGrillsMenu();
    screenshot(QStringLiteral("journey_menu_after_found_place"));
    EXPECT_EQ(CustomBaseController::instance()->shippingAddressController()->selectedShippingAddress.value().id.toStdString(),
              fresh);
    const auto count = [&](const QString& part) { return int(lines.filter(part).size()); };
    EXPECT_EQ(count(QStringLiteral("POST /api/v1/shipping-addresses")), 0) << lines.join(u'\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("PUT /api/v1/shipping-addresses")), 0) << lines.join(u'\n').toStdString();
    const boost::json::array after = addresses();
    EXPECT_EQ(after.size(), seeded.size() + 1) << boost::json::serialize(after);
    EXPECT_NE(byId(after, fresh), nullptr);
    EXPECT_EQ(lastChosen(), fresh);
}

// The same dialog offers the signed-in customer their saved addresses: "Previous Addresses"
// lists the two the back end holds, "Select Address" waits for a choice, and the Work address
// chosen there is the one the back end records as the customer's last choice. No address is
// created for it.
TEST_F(PlaceThenMenuLarge, ASavedAddressChosenInThePlaceDialogIsRecordedAsTheLastChoice)
{
    const boost::json::array seeded = addresses();
    ASSERT_EQ(seeded.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(signInOnTheLargeWindow());
    ASSERT_NO_FATAL_FAILURE(openThePlaceDialog());
    const int linesBefore = int(m_backend.lines().size());
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("previousAddressesButton")) != nullptr; }))
        << "a signed-in customer with saved addresses is offered them";
    EXPECT_EQ(shown(QStringLiteral("pickFromMapButton")), nullptr);
    clickThroughWindow(shown(QStringLiteral("previousAddressesButton")));
    QListView* list = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        list = shown<QListView>(QStringLiteral("savedAddressList"));
        return list && list->model()->rowCount() == 2;
    }));
    EXPECT_NE(shown(QStringLiteral("pickFromMapButton")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("previousAddressesButton")), nullptr);
    auto* select = shown<QAbstractButton>(QStringLiteral("selectAddressButton"));
    ASSERT_NE(select, nullptr);
    EXPECT_FALSE(select->isEnabled()) << "until an address is chosen";
    int work = -1;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (list->model()->index(row, 0).data().toString() == QLatin1String("Office 4, Blue Area, Islamabad"))
            work = row;
    ASSERT_GE(work, 0) << "the seeded Work address is listed";
    screenshot(QStringLiteral("journey_place_dialog_saved_addresses"));
    clickIn(list, list->visualRect(list->model()->index(work, 0)).center());
    ASSERT_TRUE(settleUntil([&] { return select->isEnabled(); }));
    EXPECT_NE(shown(QStringLiteral("placePickerDialog")), nullptr) << "a tap chooses, it does not answer";
    clickThroughWindow(select);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("placePickerDialog")) == nullptr; }));

    ASSERT_TRUE(settleUntil([&] { return lastChosen() == "addr-customer-002"; })) << lastChosen();
    EXPECT_EQ(CustomBaseController::instance()->shippingAddressController()->selectedShippingAddress.value().id,
              QStringLiteral("addr-customer-002"));
    settle(500ms);
    const QStringList lines = m_backend.lines().mid(linesBefore).filter(QStringLiteral("REQ "));
    EXPECT_EQ(lines.filter(QStringLiteral("POST /api/v1/shipping-addresses")).size(), 0) << lines.join(u'\n').toStdString();
    EXPECT_EQ(addresses().size(), seeded.size());
}

} // namespace delivery_address_choice_journey
