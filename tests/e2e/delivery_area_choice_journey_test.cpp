// The delivery area choice and the second brand's address list in the whole program over the
// local back end, by clicks on the window. The demo customer opens "/areas/select-main" by its
// path, chooses a city, a distance and a sub area from the back end's lists; the three are kept
// in the encrypted settings box, the customer dashboard opens in place of every route, and the
// next opening shows them again. On "/orders/shipping-address/manage" the customer's addresses
// are the back end's; Edit opens the brand's customer form page, and a deletion asked for and
// confirmed is gone from the back end.
#include "app/core/constants/routes.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "support/local_backend.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace delivery_area_choice_journey_test {

using namespace std::chrono_literals;

class DeliveryAreaChoiceJourney : public journey::ProgramJourney {
protected:
    void signInAsCustomer()
    {
        ASSERT_NO_FATAL_FAILURE(typeTheCustomersSignIn());
        // On the restaurants, under the signed-in customer's header.
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::CUSTOMER_DASHBOARD_DESKTOP && shown(QStringLiteral("profileMenuTrigger")) != nullptr;
        })) << route().toStdString()
            << " " << toastText().toStdString();
    }
    QString fieldText(const QString& name)
    {
        auto* input = shown<QLineEdit>(name + QStringLiteral("Input"));
        return input ? input->text() : QStringLiteral("<not shown>");
    }
    // Opens a drop-down by a tap, picks the option on the option list and waits to be back. A
    // field whose list has not come yet opens nothing, so it is tapped again, as a person would.
    void choose(const QString& field, const QString& optionId)
    {
        QWidget* row = nullptr;
        for (int tap = 0; tap < 40 && row == nullptr; ++tap) {
            QWidget* input = nullptr;
            ASSERT_TRUE(settleUntil([&] { return (input = shown(field + QStringLiteral("Input"))) != nullptr; }))
                << field.toStdString();
            clickThroughWindow(input);
            settleUntil([&] { return (row = shown(QStringLiteral("selectOptionRow_") + optionId)) != nullptr; },
                        std::chrono::milliseconds(500));
            if (row == nullptr) {
                ASSERT_EQ(route(), Routes::PATH_AREAS_SELECT_MAIN) << "an option list opened without " << optionId.toStdString();
            }
        }
        ASSERT_NE(row, nullptr) << field.toStdString() << " never offered " << optionId.toStdString();
        clickThroughWindow(row);
        clickThroughWindow(shown(QStringLiteral("selectOptionButton")));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::PATH_AREAS_SELECT_MAIN; })) << route().toStdString();
    }
    static QString storedId(const QString& key)
    {
        const auto kept = prefs_json::parseObject(AppSharedPreferences::getString(key));
        return kept && kept->contains("id") && kept->at("id").is_string()
                   ? QString::fromStdString(std::string(kept->at("id").as_string()))
                   : QString();
    }
    // The customer's addresses as the back end holds them, by id.
    std::map<std::string, std::string> held()
    {
        e2e::SecondTill customer(m_backend.apiRoot());
        EXPECT_TRUE(customer.signIn(QStringLiteral("customer")));
        const auto [status, reply] = customer.call("GET", QStringLiteral("shipping-addresses?linkedWithId=usr-customer-004"));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        std::map<std::string, std::string> out;
        if (status == 200)
            for (const auto& a : reply.at("data").at("ShippingAddresses").as_array())
                out[std::string(a.at("id").as_string())] = std::string(a.at("address").as_string());
        return out;
    }
    int cardsShown()
    {
        int n = 0;
        for (auto* label : m_window->findChildren<QLabel*>(QStringLiteral("shippingAddressText")))
            n += label->isVisible() ? 1 : 0;
        return n;
    }
    void pressButton(const QString& text)
    {
        QAbstractButton* button = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (button = buttonWithText(text)) != nullptr; })) << text.toStdString();
        click(button);
    }
};

TEST_F(DeliveryAreaChoiceJourney, TheCustomerChoosesADeliveryAreaKeptForTheNextOpening)
{
    ASSERT_NO_FATAL_FAILURE(signInAsCustomer());
    (void)navigator().toNamed(Routes::PATH_AREAS_SELECT_MAIN);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("selectMainAreaCityInput")) != nullptr; })) << route().toStdString();
    EXPECT_EQ(fieldText(QStringLiteral("selectMainAreaCity")), QString());
    // No back arrow: the screen is left by choosing.
    EXPECT_EQ(shown(QStringLiteral("selectMainAreaAppBar")), nullptr);
    screenshot(QStringLiteral("journey_main_area_empty"));

    // Continue with nothing chosen keeps everything as it was.
    clickThroughWindow(shown(QStringLiteral("selectMainAreaContinue")));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Please input and then proceed")); }))
        << toastText().toStdString();
    EXPECT_EQ(route(), Routes::PATH_AREAS_SELECT_MAIN);
    EXPECT_EQ(storedId(QStringLiteral("selectedCity")), QString());

    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("selectMainAreaCity"), QStringLiteral("LHE")));
    EXPECT_EQ(fieldText(QStringLiteral("selectMainAreaCity")), QStringLiteral("Lahore"));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("selectMainAreaMainArea"), QStringLiteral("005")));
    EXPECT_EQ(fieldText(QStringLiteral("selectMainAreaMainArea")), QStringLiteral("5 kilometers"));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("selectMainAreaSubArea"), QStringLiteral("LHE-GUL")));
    EXPECT_EQ(fieldText(QStringLiteral("selectMainAreaSubArea")), QStringLiteral("Gulberg"));
    screenshot(QStringLiteral("journey_main_area_chosen"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_main_area_chosen_dark"));
    setDarkLook(false);

    clickThroughWindow(shown(QStringLiteral("selectMainAreaContinue")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CUSTOMER_DASHBOARD_DESKTOP || route() == Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB;
    })) << route().toStdString() << " " << toastText().toStdString();
    // The dashboard in place of every route: nothing to go back to.
    EXPECT_FALSE(navigator().canPop());
    EXPECT_EQ(storedId(QStringLiteral("selectedCity")), QStringLiteral("LHE"));
    EXPECT_EQ(storedId(QStringLiteral("selectedMainArea")), QStringLiteral("005"));
    EXPECT_EQ(storedId(QStringLiteral("selectedSubArea")), QStringLiteral("LHE-GUL"));

    // The next opening reads them back, and the sub area field offers the city's areas again.
    (void)navigator().toNamed(Routes::PATH_AREAS_SELECT_MAIN);
    ASSERT_TRUE(settleUntil([&] { return fieldText(QStringLiteral("selectMainAreaCity")) == QStringLiteral("Lahore"); }))
        << fieldText(QStringLiteral("selectMainAreaCity")).toStdString();
    EXPECT_EQ(fieldText(QStringLiteral("selectMainAreaMainArea")), QStringLiteral("5 kilometers"));
    EXPECT_EQ(fieldText(QStringLiteral("selectMainAreaSubArea")), QStringLiteral("Gulberg"));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("selectMainAreaSubArea"), QStringLiteral("LHE-JT")));
    EXPECT_EQ(fieldText(QStringLiteral("selectMainAreaSubArea")), QStringLiteral("Johar Town"));
    // Chosen but not continued: the box keeps the earlier choice.
    EXPECT_EQ(storedId(QStringLiteral("selectedSubArea")), QStringLiteral("LHE-GUL"));

    // Opened with a way back: its back arrow returns to the page beneath and keeps nothing.
    const size_t depth = navigator().stack().size();
    (void)navigator().toNamed(Routes::PATH_AREAS_SELECT_MAIN, std::any(fw::ArgMap{{QStringLiteral("showBackButton"), true}}));
    QWidget* back = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (back = shown(QStringLiteral("selectMainAreaBackButton"))) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("selectMainAreaSubArea"), QStringLiteral("LHE-DHA")));
    clickThroughWindow(shown(QStringLiteral("selectMainAreaBackButton")));
    ASSERT_TRUE(settleUntil([&] { return navigator().stack().size() == depth; })) << route().toStdString();
    EXPECT_EQ(route(), Routes::PATH_AREAS_SELECT_MAIN);
    EXPECT_EQ(storedId(QStringLiteral("selectedSubArea")), QStringLiteral("LHE-GUL"));
}

TEST_F(DeliveryAreaChoiceJourney, TheSecondBrandsListEditsOnItsFormPageAndDeletesAtTheBackEnd)
{
    ASSERT_NO_FATAL_FAILURE(signInAsCustomer());
    const auto before = held();
    ASSERT_GE(before.size(), 2u);
    (void)navigator().toNamed(Routes::PATH_ORDERS_SHIPPING_ADDRESS_MANAGE);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PATH_ORDERS_SHIPPING_ADDRESS_MANAGE && cardsShown() == int(before.size()); }))
        << route().toStdString() << " " << cardsShown();
    screenshot(QStringLiteral("journey_dolvane_addresses"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_dolvane_addresses_dark"));
    setDarkLook(false);

    // Edit opens the brand's customer form page; back from it leaves the list as it was.
    const QString first = QString::fromStdString(before.begin()->first);
    clickThroughWindow(shown(QStringLiteral("shippingAddressEdit_") + first));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_DOLVANE; }))
        << route().toStdString() << " " << toastText().toStdString();
    screenshot(QStringLiteral("journey_dolvane_customer_form"));
    QWidget* page = shown(QStringLiteral("customerShippingAddressDolvanePage"));
    ASSERT_NE(page, nullptr);
    QWidget* back = page->findChild<QWidget*>(QStringLiteral("customerShippingAddressDolvaneBackButton"));
    ASSERT_NE(back, nullptr);
    clickThroughWindow(back);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PATH_ORDERS_SHIPPING_ADDRESS_MANAGE && cardsShown() == int(before.size()); }));
    EXPECT_EQ(held(), before);

    // Add opens the same page for a new address; nothing is saved from it.
    clickThroughWindow(shown(QStringLiteral("shippingAddressesAdd")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_DOLVANE; }))
        << route().toStdString();
    clickThroughWindow(shown(QStringLiteral("customerShippingAddressDolvaneBackButton")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PATH_ORDERS_SHIPPING_ADDRESS_MANAGE && cardsShown() == int(before.size()); }));
    EXPECT_EQ(held(), before);

    // Deleting asks; cancelling keeps the address, confirming removes it at the back end.
    const QString doomed = QString::fromStdString(std::prev(before.end())->first);
    clickThroughWindow(shown(QStringLiteral("shippingAddressDelete_") + doomed));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Cancel")));
    settle();
    EXPECT_EQ(held().count(doomed.toStdString()), 1u);
    clickThroughWindow(shown(QStringLiteral("shippingAddressDelete_") + doomed));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Yes, Delete")));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("OK")));
    ASSERT_TRUE(settleUntil([&] { return cardsShown() == int(before.size()) - 1; })) << cardsShown();
    const auto after = held();
    EXPECT_EQ(after.size(), before.size() - 1);
    EXPECT_EQ(after.count(doomed.toStdString()), 0u);
    EXPECT_EQ(shown(QStringLiteral("shippingAddressDelete_") + doomed), nullptr);
}

} // namespace delivery_area_choice_journey_test
