// The owner at the till, on the real program against the local back end, gives a delivery
// customer a new address picked on the map: Delivery → the customer's addresses → Add New
// Address (the form takes the picker's place: one pop-up, and back from it brings the picker
// again) → "Pick on map". The desktop picker opens at the form's point (none typed: the default
// one) with the back end's map picture and the place it names there; a search for another place
// and its suggestion chosen, Confirm fills the form, and Save keeps it. The back end holds the
// address with the chosen place's text, City, country and point.
//
// Without a position source (this machine has none), "Use current location" shows the location
// service's prompt, then says it could not get the position; nothing is asked of the back end
// and the place shown stays.
#include "app/core/constants/routes.h"
#include "app/core/services/location_service.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/shell/location/address_suggestion_list.h"
#include "e2e/account_menu_clicks.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/place_search_clicks.h"
#include "e2e/program_journey.h"
#include "e2e/saved_address.h"
#include "e2e/second_till.h"
#include "place_picker/desktop_address_picker_view.h"
#include "support/caught_toasts.h"
#include "support/local_backend.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace address_map_pick_journey {

using PosScreen = PointOfSaleSelectItemsListingWebController;

const QString kCustomer = QStringLiteral("cus-ayesha-002");

class AddressMapPickJourney : public journey::ProgramJourney {
protected:
    struct Hands {
        std::function<void()> step;
        void settle() { step(); }
    } hands{[this] { settle(); }};

    e2e::SecondTill& reader()
    {
        if (!m_reader) {
            m_reader = std::make_unique<e2e::SecondTill>(m_backend.apiRoot());
            EXPECT_TRUE(m_reader->signIn(QStringLiteral("owner")));
        }
        return *m_reader;
    }
    QString fieldText(const QString& name)
    {
        auto* edit = shown<QLineEdit>(name);
        return edit ? edit->text() : QStringLiteral("<no field>");
    }
    QString labelText(const QString& name)
    {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : QStringLiteral("<no label>");
    }
    int backendLines(const QString& part) { return int(m_backend.lines().filter(part).size()); }

    // The owner at the till with the customer chosen for delivery, the new-address form open and
    // the map picker opened from it, showing the place at its starting point.
    void openThePickerFromTheTill()
    {
        openDay();
        signInAsDemo(QStringLiteral("owner"));
        m_window->resize(1280, 800);
        std::shared_ptr<PosScreen> till;
        openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"), [&] {
            till = navigator().registry().find<PosScreen>();
            return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB && till && !till->isLoading.value()
                && !till->tabRows.empty() && !till->selectedCustomer.value().id.isEmpty();
        });
        ASSERT_TRUE(till);
        click(QStringLiteral("customerEditButton"));
        ASSERT_TRUE(
            e2e::typeInPicker(hands, QStringLiteral("customerPicker"), QStringLiteral("pickSearch"), QStringLiteral("1112233")));
        ASSERT_TRUE(e2e::clickPickerRow(hands, QStringLiteral("customerPicker"), kCustomer));
        ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("customerPicker"), QStringLiteral("pickSelect")));
        ASSERT_TRUE(settleUntil([&] { return till->selectedCustomer.value().id == kCustomer; })) << toastText().toStdString();
        click(QStringLiteral("orderType_HOME_DELIVERY"));
        click(QStringLiteral("deliveryAddressEdit"));
        ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("addressPicker"), QStringLiteral("pickAddNew")))
            << toastText().toStdString();
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("receiverAddressPickOnMap")) != nullptr; }))
            << toastText().toStdString();
        // The receiver's address form in the picker's place: one pop-up deep.
        EXPECT_EQ(shown(QStringLiteral("addressPicker")), nullptr) << "the picker closed for the form";
        // Back from the form brings the picker again, and its Add New the form.
        clickThroughWindow(shown(QStringLiteral("receiverAddressBackButton")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("addressPicker")) != nullptr; })) << "the picker again";
        EXPECT_EQ(shown(QStringLiteral("receiverAddressPickOnMap")), nullptr);
        ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("addressPicker"), QStringLiteral("pickAddNew")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("receiverAddressPickOnMap")) != nullptr; }));
        EXPECT_EQ(shown(QStringLiteral("addressPicker")), nullptr);
        // A new address, or one already saved.
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("scrollTab1")) != nullptr; }));
        screenshot(QStringLiteral("journey_receiver_address_form"));
        clickThroughWindow(shown(QStringLiteral("scrollTab1")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("receiverSavedAddressesEmpty")) != nullptr; }))
            << "the customer keeps no address yet";
        EXPECT_EQ(shown(QStringLiteral("receiverAddressPickOnMap")), nullptr);
        screenshot(QStringLiteral("journey_receiver_address_saved_tab"));
        clickThroughWindow(shown(QStringLiteral("scrollTab0")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("receiverAddressPickOnMap")) != nullptr; }));
        clickThroughWindow(shown(QStringLiteral("receiverAddressPickOnMap")));
        // No point typed: the picker starts at the default one, which the back end names.
        ASSERT_TRUE(settleUntil([&] {
            return labelText(QStringLiteral("desktopPickerAddress")) == QLatin1String("Blue Area, Jinnah Avenue, Islamabad");
        })) << labelText(QStringLiteral("desktopPickerAddress")).toStdString()
            << " " << toastText().toStdString();
        // The map picture the back end drew for that point.
        ASSERT_TRUE(settleUntil([&] {
            auto* image = shown<CachedNetworkImageCustomer>(QStringLiteral("desktopPickerImage"));
            return image && image->state() == CachedNetworkImageCustomer::State::image;
        })) << "no map picture shown";
        EXPECT_GE(backendLines(QStringLiteral("integrations/maps/static-map 200")), 1);
    }

    // In the open map picker: `typed` searched, its one suggestion chosen, and the picker showing
    // `place` with the back end's picture of it.
    void searchInThePicker(const QString& typed, const QString& place)
    {
        auto* picker = shown(QStringLiteral("desktopAddressPicker"));
        ASSERT_NE(picker, nullptr);
        auto* input = picker->findChild<QLineEdit*>(QStringLiteral("addressFieldInput"));
        ASSERT_NE(input, nullptr);
        input->clear();
        input->setFocus(Qt::MouseFocusReason);
        const int askedBefore = backendLines(QStringLiteral("REQ GET /api/v1/geo/autocomplete 200"));
        QTest::keyClicks(input, typed);
        settle();
        // The bar asks the back end's place search at once on every keystroke, without waiting
        // for a pause or a least length: one search per character typed.
        ASSERT_TRUE(settleUntil([&] {
            return backendLines(QStringLiteral("REQ GET /api/v1/geo/autocomplete 200")) >= askedBefore + int(typed.size());
        })) << backendLines(QStringLiteral("geo/autocomplete"));
        kit::AddressSuggestionList* suggestions = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            suggestions = shown<kit::AddressSuggestionList>(QStringLiteral("addressSuggestionList"));
            return suggestions && suggestions->model()->rowCount() == 1;
        })) << backendLines(QStringLiteral("geo/autocomplete"));
        EXPECT_EQ(backendLines(QStringLiteral("REQ GET /api/v1/geo/autocomplete 200")), askedBefore + int(typed.size()));
        QTest::mouseClick(suggestions->viewport(), Qt::LeftButton, {}, suggestions->rowRect(0).center());
        settle();
        ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("desktopPickerAddress")) == place; }))
            << labelText(QStringLiteral("desktopPickerAddress")).toStdString() << " " << toastText().toStdString();
        ASSERT_TRUE(settleUntil([&] {
            auto* image = shown<CachedNetworkImageCustomer>(QStringLiteral("desktopPickerImage"));
            return image && image->state() == CachedNetworkImageCustomer::State::image;
        })) << "the chosen place's picture";
        EXPECT_EQ(input->text(), place) << "the search bar shows the place";
    }

    std::unique_ptr<e2e::SecondTill> m_reader;
};

TEST_F(AddressMapPickJourney, APlaceSearchedInTheMapPickerFillsTheNewAddressThatIsSaved)
{
    ASSERT_NO_FATAL_FAILURE(openThePickerFromTheTill());
    screenshot(QStringLiteral("journey_map_pick_opened"));

    // Another place searched in the picker and its suggestion chosen.
    ASSERT_NO_FATAL_FAILURE(searchInThePicker(QStringLiteral("G-9"), QStringLiteral("G-9 Markaz, Islamabad")));
    screenshot(QStringLiteral("journey_map_pick_chosen"));

    // Confirm: the dialog goes and the form holds the place.
    clickThroughWindow(shown(QStringLiteral("desktopPickerConfirm")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("desktopAddressPicker")) == nullptr; }));
    ASSERT_TRUE(settleUntil([&] {
        return fieldText(QStringLiteral("receiverAddressLatitudeInput")) == QLatin1String("33.6917");
    })) << fieldText(QStringLiteral("receiverAddressLatitudeInput")).toStdString();
    EXPECT_EQ(fieldText(QStringLiteral("receiverAddressLongitudeInput")), QStringLiteral("73.0297"));
    EXPECT_EQ(e2e::editorText(QStringLiteral("receiverAddressTextInput")), QStringLiteral("G-9 Markaz, Islamabad"));
    screenshot(QStringLiteral("journey_map_pick_form"));
    clickThroughWindow(shown(QStringLiteral("receiverAddressSave")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("receiverAddressPickOnMap")) == nullptr; }))
        << toastText().toStdString();

    // What the back end keeps for the customer.
    boost::json::object saved;
    ASSERT_TRUE(settleUntil([&] {
        saved = e2e::savedShippingAddress(reader(), kCustomer, "G-9 Markaz, Islamabad");
        return !saved.empty();
    }));
    EXPECT_EQ(saved.at("latitude").as_string(), "33.6917") << boost::json::serialize(saved);
    EXPECT_EQ(saved.at("longitude").as_string(), "73.0297");
    // The place gives the address its City and country; the form asks for nothing more.
    EXPECT_EQ(saved.at("city").as_string(), "Islamabad");
    EXPECT_EQ(saved.at("country").as_string(), "Pakistan");
    EXPECT_EQ(saved.at("fullName").as_string(), "Ayesha Khan");
    // The address saved in the form is the order's, with no picker left to choose it in.
    EXPECT_EQ(shown(QStringLiteral("addressPicker")), nullptr);
    auto till = navigator().registry().find<PosScreen>();
    ASSERT_TRUE(till);
    ASSERT_TRUE(settleUntil([&] {
        return till->selectedAddress.value().id == QString::fromStdString(std::string(saved.at("id").as_string()));
    })) << till->selectedAddress.value().id.toStdString();
    EXPECT_EQ(till->selectedAddress.value().city, QStringLiteral("Islamabad"));
}

TEST_F(AddressMapPickJourney, WithoutAPositionSourceUseCurrentLocationSaysSoAndSendsNothing)
{
    if (makeQtGeoSource()->isLocationServiceEnabled())
        GTEST_SKIP() << "this machine offers a position; the no-source path cannot be seen here";
    testsupport::CaughtToasts toasts;
    ASSERT_NO_FATAL_FAILURE(openThePickerFromTheTill());
    const int lookupsBefore = backendLines(QStringLiteral("geo/")) + backendLines(QStringLiteral("maps/"));
    clickThroughWindow(shown(QStringLiteral("desktopPickerUseLocation")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("locationPromptButton0")) != nullptr; }))
        << "the location service's prompt";
    EXPECT_EQ(labelText(QStringLiteral("locationPromptTitle")), QStringLiteral("Enable Location Service"));
    EXPECT_FALSE(shown<QPushButton>(QStringLiteral("desktopPickerUseLocation"))->isEnabled()) << "disabled while locating";
    screenshot(QStringLiteral("journey_map_pick_no_position_prompt"));
    clickThroughWindow(shown(QStringLiteral("locationPromptButton0")));
    ASSERT_TRUE(settleUntil([&] { return toasts.caught.contains(DesktopAddressPickerState::kNoPosition); })) << toasts.said();
    ASSERT_TRUE(settleUntil([&] {
        auto* use = shown<QPushButton>(QStringLiteral("desktopPickerUseLocation"));
        return use && use->isEnabled();
    }));
    EXPECT_EQ(backendLines(QStringLiteral("geo/")) + backendLines(QStringLiteral("maps/")), lookupsBefore)
        << "nothing asked of the back end without a position";
    EXPECT_EQ(labelText(QStringLiteral("desktopPickerAddress")), QStringLiteral("Blue Area, Jinnah Avenue, Islamabad"))
        << "the place shown stays";

    // That place is still the one Confirm gives the form.
    clickThroughWindow(shown(QStringLiteral("desktopPickerConfirm")));
    ASSERT_TRUE(settleUntil([&] {
        return fieldText(QStringLiteral("receiverAddressLatitudeInput")) == QLatin1String("33.7104");
    })) << fieldText(QStringLiteral("receiverAddressLatitudeInput")).toStdString();
    EXPECT_EQ(e2e::editorText(QStringLiteral("receiverAddressTextInput")), QStringLiteral("Blue Area, Jinnah Avenue, Islamabad"));
}

// The customer's own new address (the header's account menu → Settings → Addresses → Manage
// Shipping Addresses → Add New Address): where the delivery price depends on the point, "Select
// From Map" opens the same picker, and the place confirmed there fills the form; the label is
// chosen from Home, Work or a name of the customer's own. The back end holds the address under
// the customer with the picked point, City and the label.
TEST_F(AddressMapPickJourney, ACustomerSelectsTheirNewAddressFromTheMapAndTheBackEndKeepsItsPoint)
{
    using namespace std::chrono_literals;
    ASSERT_NO_FATAL_FAILURE(typeTheCustomersSignIn());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_DASHBOARD_DESKTOP; }))
        << route().toStdString() << " " << toastText().toStdString();
    m_window->resize(1280, 800);
    ASSERT_EQ(e2e::openFromTheSettings(m_window.get(), QStringLiteral("addresses"), QStringLiteral("settingsShippingAddresses"),
                                       [this](auto done) { return settleUntil(done); }),
              "")
        << route().toStdString();
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("shippingAddressesAdd")) != nullptr; })) << route().toStdString();
    clickThroughWindow(shown(QStringLiteral("shippingAddressesAdd")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_MORVESSA
            && shown(QStringLiteral("customerAddressSelectFromMap")) != nullptr;
    })) << route().toStdString();
    // The form asks for the name, the number and the address, which only the map gives.
    auto* addressText = shown<QLineEdit>(QStringLiteral("customerAddressTextInput"));
    ASSERT_NE(addressText, nullptr);
    EXPECT_TRUE(addressText->isReadOnly());
    EXPECT_EQ(addressText->text(), QString());
    EXPECT_EQ(shown(QStringLiteral("customerAddressLabel_home")), nullptr);
    screenshot(QStringLiteral("journey_customer_address_form"));

    ASSERT_EQ(e2e::pickPlaceInPicker([this] { settle(); }, QStringLiteral("customerAddressSelectFromMap"), QStringLiteral("G-9")), "")
        << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] {
        return fieldText(QStringLiteral("customerAddressTextInput")) == QLatin1String("G-9 Markaz, Islamabad");
    })) << fieldText(QStringLiteral("customerAddressTextInput")).toStdString();
    settle();
    screenshot(QStringLiteral("journey_customer_address_from_map"));
    clickThroughWindow(shown(QStringLiteral("customerAddressSave")));
    QAbstractButton* proceed = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (proceed = buttonWithText(QStringLiteral("Continue"))) != nullptr; }))
        << toastText().toStdString();
    click(proceed);

    // What the back end keeps for the customer, read in the customer's own name.
    e2e::SecondTill customer(m_backend.apiRoot());
    ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
    boost::json::object saved;
    ASSERT_TRUE(settleUntil([&] {
        saved = e2e::savedShippingAddress(customer, QStringLiteral("usr-customer-004"), "G-9 Markaz, Islamabad");
        return !saved.empty();
    }));
    EXPECT_EQ(saved.at("latitude").as_string(), "33.6917") << boost::json::serialize(saved);
    EXPECT_EQ(saved.at("longitude").as_string(), "73.0297");
    EXPECT_EQ(saved.at("city").as_string(), "Islamabad");
    EXPECT_EQ(saved.at("country").as_string(), "Pakistan");
    EXPECT_EQ(saved.at("linkedWithId").as_string(), "usr-customer-004");
}

} // namespace address_map_pick_journey
