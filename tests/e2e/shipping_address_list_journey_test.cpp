// The customer's saved delivery addresses in the whole program over the local back end, by clicks
// on the window: the demo customer opens their addresses from the Settings of the header's
// account menu, finds an address by its contact number, adds one, edits it and deletes another
// after confirming. After each step the list is the back end's, which holds the customer's
// addresses alone; another person's reading or deletion of them is refused there.
#include "app/core/constants/routes.h"
#include "e2e/account_menu_clicks.h"
#include "e2e/place_search_clicks.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "support/local_backend.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace shipping_address_list_journey_test {

using namespace std::chrono_literals;

class ShippingAddressListJourney : public journey::ProgramJourney {
protected:
    // The addresses shown, in their order on screen.
    QStringList shownAddresses()
    {
        std::vector<std::pair<int, QString>> found;
        for (auto* label : m_window->findChildren<QLabel*>(QStringLiteral("shippingAddressText")))
            if (label->isVisible())
                found.emplace_back(label->mapTo(m_window.get(), QPoint(0, 0)).y(), label->text());
        std::sort(found.begin(), found.end());
        QStringList out;
        for (const auto& [y, text] : found)
            out << text;
        return out;
    }
    // The customer's addresses as the back end holds them, by id, read in the customer's name.
    std::map<std::string, std::string> held()
    {
        e2e::SecondTill customer(m_backend.apiRoot());
        EXPECT_TRUE(customer.signIn(QStringLiteral("customer")));
        const auto [status, reply] = customer.call("GET", QStringLiteral("shipping-addresses?linkedWithId=usr-customer-004"));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        std::map<std::string, std::string> out;
        if (status != 200)
            return out;
        for (const auto& a : reply.at("data").at("ShippingAddresses").as_array()) {
            EXPECT_EQ(a.at("linkedWithId").as_string(), "usr-customer-004");
            out[std::string(a.at("id").as_string())] = std::string(a.at("address").as_string());
        }
        return out;
    }
    void pressButton(const QString& text)
    {
        QAbstractButton* button = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (button = buttonWithText(text)) != nullptr; })) << text.toStdString() << " "
                                                                                            << toastText().toStdString();
        click(button);
    }
};

TEST_F(ShippingAddressListJourney, TheCustomerKeepsTheirAddressesAndNoOneElseReachesThem)
{
    m_backend.expectRefusal({"GET", "shipping-addresses/*", 404, "another person's address read"});
    m_backend.expectRefusal({"DELETE", "shipping-addresses/*", 404, "another person's address deleted"});
    m_backend.expectRefusal({"GET", "shipping-addresses", 403, "another person's address list asked for directly"});

    ASSERT_NO_FATAL_FAILURE(typeTheCustomersSignIn());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_DASHBOARD_DESKTOP; }))
        << route().toStdString() << " " << toastText().toStdString();
    // The header's account menu, its Settings, and there the addresses.
    ASSERT_EQ(e2e::openFromTheSettings(m_window.get(), QStringLiteral("addresses"), QStringLiteral("settingsShippingAddresses"),
                                       [this](auto done) { return settleUntil(done); }),
              "")
        << route().toStdString();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PATH_SHIPPING_ADDRESS_MORVESSA_MANAGE && shownAddresses().size() == 2; }))
        << route().toStdString() << " " << toastText().toStdString();
    screenshot(QStringLiteral("journey_addresses_list"));

    // Found by the contact number or the name in any case; the address text itself is not
    // searched. The field's clear control shows every address again.
    const struct {
        const char* query;
        int shown;
    } searches[] = {{"9999", 0}, {"1110004", 2}, {"demo CUST", 2}, {"Blue Area", 0}};
    for (const auto& row : searches) {
        typeInto(QStringLiteral("shippingAddressesSearchInput"), QString::fromLatin1(row.query));
        EXPECT_TRUE(settleUntil([&] { return shownAddresses().size() == row.shown; }))
            << row.query << ": " << shownAddresses().join(u'|').toStdString();
        clickThroughWindow(shown(QStringLiteral("shippingAddressesSearchClear")));
        ASSERT_TRUE(settleUntil([&] { return shownAddresses().size() == 2; })) << shownAddresses().join(u'|').toStdString();
    }

    // A new address: saved for the customer, and first in the list as the newest.
    clickThroughWindow(shown(QStringLiteral("shippingAddressesAdd")));
    // The customer's address form at its own path; the place picked on the map gives the point
    // and the address.
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_MORVESSA
            && shown(QStringLiteral("customerAddressSelectFromMap")) != nullptr;
    })) << route().toStdString();
    ASSERT_EQ(e2e::pickPlaceInPicker([this] { settle(); }, QStringLiteral("customerAddressSelectFromMap"),
                                     QStringLiteral("g-9 markaz")),
              "")
        << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] {
        auto* text = shown<QLineEdit>(QStringLiteral("customerAddressTextInput"));
        return text && text->text() == QLatin1String("G-9 Markaz, Islamabad");
    }));
    clickThroughWindow(shown(QStringLiteral("customerAddressSave")));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Continue")));
    ASSERT_TRUE(settleUntil([&] { return shownAddresses().size() == 3; })) << toastText().toStdString();
    EXPECT_EQ(shownAddresses().front(), QStringLiteral("G-9 Markaz, Islamabad"));
    auto before = held();
    ASSERT_EQ(before.size(), 3u);
    std::string added;
    for (const auto& [id, text] : before)
        if (text == "G-9 Markaz, Islamabad")
            added = id;
    ASSERT_FALSE(added.empty());

    // Edited: another place picked; the back end holds it under the same id.
    clickThroughWindow(shown(QStringLiteral("shippingAddressEdit_") + QString::fromStdString(added)));
    auto* text = shown<QLineEdit>(QStringLiteral("customerAddressTextInput"));
    ASSERT_TRUE(settleUntil([&] { return (text = shown<QLineEdit>(QStringLiteral("customerAddressTextInput"))) != nullptr; }));
    EXPECT_EQ(text->text(), QStringLiteral("G-9 Markaz, Islamabad"));
    ASSERT_EQ(e2e::pickPlaceInPicker([this] { settle(); }, QStringLiteral("customerAddressSelectFromMap"),
                                     QStringLiteral("blue area")),
              "")
        << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] {
        auto* shownText = shown<QLineEdit>(QStringLiteral("customerAddressTextInput"));
        return shownText && shownText->text() == QLatin1String("Blue Area, Jinnah Avenue, Islamabad");
    }));
    EXPECT_EQ(route(), Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_MORVESSA);
    clickThroughWindow(shown(QStringLiteral("customerAddressSave")));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Continue")));
    ASSERT_TRUE(settleUntil([&] { return shownAddresses().contains(QStringLiteral("Blue Area, Jinnah Avenue, Islamabad")); }));
    EXPECT_EQ(held().at(added), "Blue Area, Jinnah Avenue, Islamabad");

    // Deleted after the question; cancelling it first keeps the address.
    clickThroughWindow(shown(QStringLiteral("shippingAddressDelete_addr-customer-002")));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Cancel")));
    settle();
    EXPECT_EQ(held().count("addr-customer-002"), 1u);
    clickThroughWindow(shown(QStringLiteral("shippingAddressDelete_addr-customer-002")));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Yes, Delete")));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("OK")));
    ASSERT_TRUE(settleUntil([&] { return shownAddresses().size() == 2; }));
    EXPECT_EQ(held().count("addr-customer-002"), 0u);
    EXPECT_FALSE(shownAddresses().contains(QStringLiteral("Office 4, Blue Area, Islamabad")));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_addresses_list_dark"));
    setDarkLook(false);

    // Another person: the customer's address is not theirs to read or delete.
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    EXPECT_EQ(owner.call("GET", QStringLiteral("shipping-addresses/addr-customer-001")).first, 404);
    EXPECT_EQ(owner.call("DELETE", QStringLiteral("shipping-addresses/addr-customer-001")).first, 404);
    EXPECT_EQ(owner.call("GET", QStringLiteral("shipping-addresses?linkedWithId=usr-customer-004")).first, 403);
    EXPECT_EQ(held().count("addr-customer-001"), 1u);
}

} // namespace shipping_address_list_journey_test
