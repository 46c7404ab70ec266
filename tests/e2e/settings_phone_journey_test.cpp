// The settings hub in the phone layout of the whole program over the local back end, by taps on
// the window: the owner opens Settings from the phone's menu, switches to the dark look on the
// Appearance page (kept in the encrypted settings box for the next start) and back, adds the
// business's delivery address on the Addresses page (the back end holds it under the business),
// and opens Customer Support from Support & Help. Each page's back returns to the tiles.
#include "app/core/constants/routes.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "e2e/place_search_clicks.h"
#include "e2e/customers_journey.h"
#include "support/local_backend.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace settings_phone_journey_test {

class SettingsPhoneJourney : public journey::CustomersJourney {
protected:
    SettingsPhoneJourney() { m_phoneLayout = true; }

    // A category's own page from its tile; true once it shows.
    void openCategory(const QString& id)
    {
        QWidget* tile = shown(QStringLiteral("settingsCategory_") + id);
        ASSERT_NE(tile, nullptr) << id.toStdString();
        clickThroughWindow(tile);
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("settingsSection_") + id) != nullptr; })) << id.toStdString();
    }
    void backFrom(const QString& id)
    {
        QWidget* page = shown(QStringLiteral("settingsSection_") + id);
        ASSERT_NE(page, nullptr);
        QWidget* back = page->findChild<QWidget*>(QStringLiteral("appBarBack"));
        ASSERT_NE(back, nullptr);
        clickThroughWindow(back);
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("settingsSection_") + id) == nullptr; }));
    }
    QStringList tilesShown()
    {
        QStringList ids;
        for (QWidget* w : m_window->findChildren<QWidget*>())
            if (w->objectName().startsWith(QLatin1String("settingsCategory_")) && w->isVisible())
                ids << w->objectName().mid(17);
        return ids;
    }
    boost::json::array businessAddresses()
    {
        e2e::SecondTill office(m_backend.apiRoot());
        EXPECT_TRUE(office.signIn(QStringLiteral("owner")));
        const auto [status, reply] = office.call("GET", QStringLiteral("shipping-addresses?linkedWithId=%1").arg(kDemoBusiness));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        return status == 200 ? reply.at("data").at("ShippingAddresses").as_array() : boost::json::array{};
    }
};

TEST_F(SettingsPhoneJourney, TheOwnerSwitchesTheLookAddsTheBusinessAddressAndFindsSupport)
{
    openDay();
    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(PrimaryAndSecondaryMenuWidgetForWebController::kSettingsId));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SETTING_SCREEN_OPTIONS && shown(QStringLiteral("settingScreenOptionsMobileView")); }))
        << route().toStdString();
    EXPECT_EQ(tilesShown(), (QStringList{"profile", "appearance", "security", "addresses", "support", "system", "account"}));
    screenshot(QStringLiteral("journey_settings_phone_tiles"));

    // Appearance: the dark card switches the whole program and the choice is kept in the box.
    AppSettings::isDarkMode().set(false);
    ASSERT_NO_FATAL_FAILURE(openCategory(QStringLiteral("appearance")));
    clickThroughWindow(shown(QStringLiteral("settingsThemeDark")));
    ASSERT_TRUE(settleUntil([&] { return AppSettings::isDarkMode().value(); }));
    EXPECT_TRUE(AppSharedPreferences::getBool(QStringLiteral("isDarkMode"), false)) << "kept for the next start";
    screenshot(QStringLiteral("journey_settings_phone_appearance_dark"));
    clickThroughWindow(shown(QStringLiteral("settingsThemeLight")));
    ASSERT_TRUE(settleUntil([&] { return !AppSettings::isDarkMode().value(); }));
    EXPECT_FALSE(AppSharedPreferences::getBool(QStringLiteral("isDarkMode"), true));
    ASSERT_NO_FATAL_FAILURE(backFrom(QStringLiteral("appearance")));

    // Addresses: the business is the owner's profile, and its new address lands under it.
    ASSERT_TRUE(businessAddresses().empty());
    ASSERT_NO_FATAL_FAILURE(openCategory(QStringLiteral("addresses")));
    clickThroughWindow(shown(QStringLiteral("settingsShippingAddresses")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::PATH_SHIPPING_ADDRESS_MORVESSA_MANAGE && shown(QStringLiteral("shippingAddressesAdd"));
    })) << route().toStdString() << " " << toastText().toStdString();
    clickThroughWindow(shown(QStringLiteral("shippingAddressesAdd")));
    // The customer's address form at its own path: the place picked on the map gives its point
    // and its address.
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
    })) << toastText().toStdString();
    screenshot(QStringLiteral("journey_settings_phone_address_form"));
    clickThroughWindow(shown(QStringLiteral("customerAddressSave")));
    QAbstractButton* proceed = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (proceed = buttonWithText(QStringLiteral("Continue"))) != nullptr; })) << toastText().toStdString();
    click(proceed);
    ASSERT_TRUE(settleUntil([&] {
        const auto* name = shown<QLabel>(QStringLiteral("shippingAddressText"));
        return route() == Routes::PATH_SHIPPING_ADDRESS_MORVESSA_MANAGE && name
            && name->text() == QStringLiteral("G-9 Markaz, Islamabad");
    })) << toastText().toStdString();
    const boost::json::array held = businessAddresses();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held.front().at("address").as_string(), "G-9 Markaz, Islamabad");
    EXPECT_EQ(held.front().at("city").as_string(), "Islamabad");
    EXPECT_EQ(held.front().at("latitude").as_string(), "33.6917");
    EXPECT_EQ(held.front().at("longitude").as_string(), "73.0297");
    EXPECT_EQ(held.front().at("linkedWithId").as_string(), kDemoBusiness.toStdString());
    EXPECT_EQ(held.front().at("fullName").as_string(), "Demo Grill House");
    screenshot(QStringLiteral("journey_settings_phone_addresses"));
    clickThroughWindow(onTop(QStringLiteral("appBarBack")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SETTING_SCREEN_OPTIONS; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(backFrom(QStringLiteral("addresses")));

    // Support & Help: Customer Support opens over the page with the installation's support
    // address (as the demo run names one), and back returns to the page.
    const QString savedEmail = AppSettings::supportEmail;
    AppSettings::supportEmail = QStringLiteral("support@morvessa.example");
    ASSERT_NO_FATAL_FAILURE(openCategory(QStringLiteral("support")));
    clickThroughWindow(shown(QStringLiteral("settingsCustomerSupport")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_SUPPORT && shown(QStringLiteral("supportHeading")); }))
        << route().toStdString();
    AppSettings::supportEmail = savedEmail;
    auto* email = shown<kitcards::CardText>(QStringLiteral("supportEmailValue"));
    ASSERT_NE(email, nullptr);
    EXPECT_EQ(email->text(), QStringLiteral("support@morvessa.example"));
    EXPECT_EQ(shown(QStringLiteral("supportLiveChat")), nullptr) << "no live-chat page is configured";
    setDarkLook(true);
    screenshot(QStringLiteral("journey_settings_phone_support_dark"));
    setDarkLook(false);
    screenshot(QStringLiteral("journey_settings_phone_support"));
    clickThroughWindow(onTop(QStringLiteral("appBarBack")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SETTING_SCREEN_OPTIONS && shown(QStringLiteral("settingsSection_support")); }));
    ASSERT_NO_FATAL_FAILURE(backFrom(QStringLiteral("support")));
    EXPECT_EQ(tilesShown().size(), 7);
}

} // namespace settings_phone_journey_test
