// The demo customer on a phone of 390×844, on the real program against the local back end, by
// clicks on the window: the Profile tab under the restaurants → Addresses → Add New Address
// opens the customer's own address form, whose "Select From Map" opens the map picker; the place
// confirmed there fills the form, and the address saved reaches the back end with its point, City
// and label. A booking stored for the customer is found again under Account → Settings → My
// Bookings with its status.
#include "app/core/constants/routes.h"
#include "app/core/session/session.h"
#include "app/shell/location/address_suggestion_list.h"
#include "app/shell/theme_applier.h"
#include "e2e/place_search_clicks.h"
#include "e2e/program_journey.h"
#include "e2e/saved_address.h"
#include "e2e/second_till.h"
#include "support/local_backend.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace customer_address_phone_journey {

using namespace std::chrono_literals;

const QString kCustomerId = QStringLiteral("usr-customer-004");
const QString kProduct = QStringLiteral("prd-rsv-001"); // the demo restaurant's reservable product

class CustomerAddressPhoneJourney : public journey::ProgramJourney {
protected:
    CustomerAddressPhoneJourney() { m_phoneLayout = true; }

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
    // Signed in as the demo customer on the phone, on the restaurants, with the account opened
    // from the tabs under them.
    void openTheAccount()
    {
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::LOGIN_OPTIONS_MOB && shown(QStringLiteral("loginIdFieldInput"));
        })) << route().toStdString();
        settle(600ms);
        typeInto(QStringLiteral("loginIdFieldInput"), QStringLiteral("customer"));
        if (shown(QStringLiteral("usePasswordSegment")))
            click(QStringLiteral("usePasswordSegment"));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("passwordFieldInput")) != nullptr; }));
        typeInto(QStringLiteral("passwordFieldInput"), testsupport::LocalBackend::demoPassword(QStringLiteral("customer")));
        click(QStringLiteral("logInButton"));
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB
                && shown(QStringLiteral("bottomNavProfile")) != nullptr;
        })) << route().toStdString()
            << " " << toastText().toStdString();
        m_window->resize(390, 844);
        settle();
        // The Profile tab of the bar under the restaurants.
        clickThroughWindow(shown(QStringLiteral("bottomNavProfile")));
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::CUSTOMER_ACCOUNT_MOB && shown(QStringLiteral("accountAddresses")) != nullptr;
        })) << route().toStdString();
    }
    // Every widget of the page inside the window's width: nothing cut at the right edge.
    void expectInsideTheWindow(const QStringList& names)
    {
        for (const QString& name : names) {
            QWidget* w = shown(name);
            ASSERT_NE(w, nullptr) << name.toStdString();
            const QRect at(w->mapTo(m_window.get(), QPoint(0, 0)), w->size());
            EXPECT_GE(at.left(), 0) << name.toStdString();
            EXPECT_LE(at.right(), m_window->width()) << name.toStdString() << " ends at " << at.right();
        }
    }
};

TEST_F(CustomerAddressPhoneJourney, TheCustomerPicksANewAddressOnTheMapOnThePhoneAndFindsTheirBooking)
{
    ASSERT_NO_FATAL_FAILURE(openTheAccount());
    clickThroughWindow(shown(QStringLiteral("accountAddresses")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("shippingAddressesAdd")) != nullptr; })) << route().toStdString();
    clickThroughWindow(shown(QStringLiteral("shippingAddressesAdd")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_MORVESSA
            && shown(QStringLiteral("customerAddressSelectFromMap")) != nullptr;
    })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(
        expectInsideTheWindow({QStringLiteral("customerAddressNameInput"), QStringLiteral("customerAddressPhoneInput"),
                               QStringLiteral("customerAddressTextInput"), QStringLiteral("customerAddressSelectFromMap"),
                               QStringLiteral("customerAddressSave")}));
    screenshot(QStringLiteral("phone_customer_address_form_390"));
    applyAppTheme(true, true);
    settle(100ms);
    screenshot(QStringLiteral("phone_customer_address_form_390_dark"));
    applyAppTheme(true, false);
    settle(100ms);

    // The map picker: a place searched and confirmed fills the address.
    ASSERT_EQ(e2e::openPlacePicker([this] { settle(); }, QStringLiteral("customerAddressSelectFromMap")), "")
        << toastText().toStdString();
    ASSERT_EQ(e2e::chooseInDesktopPicker([this] { settle(); }, QStringLiteral("G-9")), "") << toastText().toStdString();
    // The picker is a pop-up of the phone's width, its search and Confirm inside the window.
    ASSERT_NO_FATAL_FAILURE(expectInsideTheWindow({QStringLiteral("addressFieldInput"), QStringLiteral("desktopPickerConfirm")}));
    screenshot(QStringLiteral("phone_customer_address_picker_390"));
    ASSERT_EQ(e2e::confirmPlacePicker([this] { settle(); }), "") << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] {
        return fieldText(QStringLiteral("customerAddressTextInput")) == QLatin1String("G-9 Markaz, Islamabad");
    })) << fieldText(QStringLiteral("customerAddressTextInput")).toStdString();
    clickThroughWindow(shown(QStringLiteral("customerAddressSave")));
    QAbstractButton* proceed = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (proceed = buttonWithText(QStringLiteral("Continue"))) != nullptr; }))
        << toastText().toStdString();
    click(proceed);

    e2e::SecondTill customer(m_backend.apiRoot());
    ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
    boost::json::object saved;
    ASSERT_TRUE(settleUntil([&] {
        saved = e2e::savedShippingAddress(customer, kCustomerId, "G-9 Markaz, Islamabad");
        return !saved.empty();
    }));
    EXPECT_EQ(saved.at("latitude").as_string(), "33.6917") << boost::json::serialize(saved);
    EXPECT_EQ(saved.at("longitude").as_string(), "73.0297");
    EXPECT_EQ(saved.at("city").as_string(), "Islamabad");
    EXPECT_EQ(saved.at("contactNo").as_string(), "+923001110004");

    // A booking of the customer's (made in their name at the back end), found under Settings.
    std::string day;
    {
        // The product's booking day, as its restaurant reads it.
        e2e::SecondTill owner(m_backend.apiRoot());
        ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
        const auto [status, reply] = owner.call("GET", QStringLiteral("products/") + kProduct);
        ASSERT_EQ(status, 200) << boost::json::serialize(reply);
        boost::system::error_code ec;
        for (const char* at : {"/data/product/reservationRules/reservationDate", "/data/reservationRules/reservationDate",
                               "/data/Product/reservationRules/reservationDate"})
            if (const auto* found = reply.find_pointer(at, ec); found && found->is_string())
                day = std::string(found->get_string());
        ASSERT_FALSE(day.empty()) << boost::json::serialize(reply);
    }
    const boost::json::value booking{{"productId", kProduct.toStdString()},
                                     {"businessId", "biz-demo-001"},
                                     {"reservationDate", day},
                                     {"reservationTime", "20:00"},
                                     {"adultsCount", 2},
                                     {"customerName", "Demo Customer"},
                                     {"customerPhone", "+923001110004"}};
    const auto [bookedStatus, bookedReply] = customer.call("POST", QStringLiteral("reservations"), &booking);
    ASSERT_TRUE(bookedStatus == 200 || bookedStatus == 201) << boost::json::serialize(bookedReply);
    const QString id = QString::fromStdString(std::string(bookedReply.at("data").at("id").as_string()));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("shippingAddressesAdd")) != nullptr; })) << route().toStdString();
    navigator().back();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_ACCOUNT_MOB; })) << route().toStdString();
    // The settings screen is reached by its own route (the account lists no entry for it).
    (void)navigator().toNamed(Routes::CUSTOMER_SETTINGS_MOB);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("settingsMyBookings")) != nullptr; })) << route().toStdString();
    clickThroughWindow(shown(QStringLiteral("settingsMyBookings")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("myBookingCard_") + id) != nullptr; })) << route().toStdString();
    EXPECT_EQ(labelText(QStringLiteral("myBookingStatus_") + id), QStringLiteral("PENDING"));
    ASSERT_NO_FATAL_FAILURE(
        expectInsideTheWindow({QStringLiteral("myBookingCard_") + id, QStringLiteral("myBookingStatus_") + id}));
    screenshot(QStringLiteral("phone_my_bookings_390"));
}

} // namespace customer_address_phone_journey
