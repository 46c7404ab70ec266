// The demo customer on the phone layout of the real program, against the local back end, by
// clicks on the window: the tabs bar under the restaurants leads to the account (a top-level
// tab with its cross), the account's theme picker turns the app dark and keeps it, the settings
// open from the account, the profile takes a picture chosen in the real file dialog (uploaded
// into the customer's own folder and set on their record on the back end), and the tabs lead on
// to the orders and the favourites, each replacing the screen before it.
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/utils/app_settings.h"
#include "e2e/customers_journey.h"

#include <QtGui/QImage>
#include <QtWidgets/QFileDialog>

namespace customer_tabs_journey_test {

using namespace std::chrono_literals;

const QString kCustomer = QStringLiteral("usr-customer-004");

class CustomerTabsJourney : public journey::CustomersJourney {
protected:
    CustomerTabsJourney() { m_phoneLayout = true; }

    // The customer's record as the back end hands it out at their own sign-in.
    boost::json::value customerRecord()
    {
        e2e::SecondTill customer(m_backend.apiRoot());
        const boost::json::value body{{"loginId", "customer"},
                                      {"pinCode", testsupport::LocalBackend::demoPin(QStringLiteral("customer")).toStdString()}};
        const auto [status, reply] = customer.call("POST", QStringLiteral("users/auth/login-with-pin"), &body);
        EXPECT_EQ(status, 200);
        return status == 200 ? reply.at("data") : boost::json::value();
    }
    QString recordedPicture()
    {
        const boost::json::value record = customerRecord();
        const boost::json::value* picture = record.is_object() ? record.as_object().if_contains("imageUrl") : nullptr;
        return picture && picture->is_string() ? QString::fromStdString(std::string(picture->as_string())) : QString();
    }
    void bothThemes(const QString& name)
    {
        screenshot(name + QStringLiteral("_light"));
        setDark(true);
        screenshot(name + QStringLiteral("_dark"));
        setDark(false);
    }
    bool fromBottomNav()
    {
        const auto top = navigator().top();
        return top && fw::argValue<bool>(top->arguments, QStringLiteral("fromBottomNav")).value_or(false);
    }
};

TEST_F(CustomerTabsJourney, TheTabsLeadThroughTheAccountItsThemeSettingsAndPicture)
{
    // Signed in on the phone's sign-in page; the customer lands on the restaurants with the tabs.
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGIN_OPTIONS_MOB && shown(QStringLiteral("loginIdFieldInput")); }))
        << route().toStdString();
    settle(600ms);
    typeInto(QStringLiteral("loginIdFieldInput"), QStringLiteral("customer"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("passwordFieldInput")) != nullptr; }));
    typeInto(QStringLiteral("passwordFieldInput"), testsupport::LocalBackend::demoPassword(QStringLiteral("customer")));
    click(QStringLiteral("logInButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("bottomNavProfile")) != nullptr; }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(route(), Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB);
    bothThemes(QStringLiteral("journey_customer_tabs_listing"));

    // The account tab: it replaces the restaurants and is closed by its cross.
    const size_t depth = navigator().stack().size();
    click(shown(QStringLiteral("bottomNavProfile")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_ACCOUNT_MOB && shown(QStringLiteral("accountAppTheme")); }))
        << route().toStdString();
    EXPECT_TRUE(fromBottomNav());
    EXPECT_EQ(navigator().stack().size(), depth) << "a tab replaces the screen";
    EXPECT_NE(shown(QStringLiteral("accountAvatar")), nullptr);
    bothThemes(QStringLiteral("journey_customer_tabs_account"));

    // The theme picker: the light theme in force is refused with its words, the dark one is
    // applied and kept.
    ASSERT_FALSE(AppSettings::isDarkMode().value());
    click(shown(QStringLiteral("accountAppTheme")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("themeChoice_LIGHT_MODE")) != nullptr; }));
    screenshot(QStringLiteral("journey_customer_theme_picker_light"));
    click(shown(QStringLiteral("themeChoice_LIGHT_MODE")));
    EXPECT_TRUE(settleUntil([&] { return toastText() == QStringLiteral("Already light mode selected"); }))
        << toastText().toStdString();
    EXPECT_NE(shown(QStringLiteral("themeChoice_DARK_MODE")), nullptr) << "the picker stays open";
    click(shown(QStringLiteral("themeChoice_DARK_MODE")));
    ASSERT_TRUE(
        settleUntil([&] { return AppSettings::isDarkMode().value() && !shown(QStringLiteral("themeChoice_DARK_MODE")); }));
    EXPECT_TRUE(AppSharedPreferences::getBool(QStringLiteral("isDarkMode"), false)) << "the choice is kept for the next start";
    settle(300ms);
    screenshot(QStringLiteral("journey_customer_account_after_dark_pick"));
    click(shown(QStringLiteral("accountAppTheme")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("themeChoice_LIGHT_MODE")) != nullptr; }));
    click(shown(QStringLiteral("themeChoice_LIGHT_MODE")));
    ASSERT_TRUE(
        settleUntil([&] { return !AppSettings::isDarkMode().value() && !shown(QStringLiteral("themeChoice_LIGHT_MODE")); }));
    EXPECT_FALSE(AppSharedPreferences::getBool(QStringLiteral("isDarkMode"), true));

    // The account lists no settings entry; the settings screen has its own route, over the account.
    EXPECT_EQ(shown(QStringLiteral("accountSettings")), nullptr);
    (void)navigator().toNamed(Routes::CUSTOMER_SETTINGS_MOB);
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CUSTOMER_SETTINGS_MOB && shown(QStringLiteral("settingsThemeEdit"));
    })) << route().toStdString();
    EXPECT_EQ(find<QLabel>(QStringLiteral("settingsThemeValue"))->text(), QStringLiteral("Light Mode"));
    EXPECT_EQ(shown(QStringLiteral("settingsFingerprint")), nullptr) << "no fingerprint on this computer";
    bothThemes(QStringLiteral("journey_customer_settings"));
    click(shown(QStringLiteral("appBarBack")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_ACCOUNT_MOB; })) << route().toStdString();

    // The profile's picture: the gallery is this computer's file dialog; the picture goes to the
    // back end and onto the customer's record.
    ASSERT_EQ(recordedPicture().toStdString(), "");
    click(shown(QStringLiteral("accountViewProfile")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CUSTOMER_VIEW_PROFILE_MOB && shown(QStringLiteral("profileCameraBadge"));
    })) << route().toStdString();
    click(shown(QStringLiteral("profileCameraBadge")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("galleryTile")) != nullptr; })) << toastText().toStdString();
    click(shown(QStringLiteral("galleryTile")));
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    const QString path = m_dir.filePath(QStringLiteral("me.png"));
    ASSERT_TRUE(picture.save(path, "PNG"));
    QFileDialog* dialog = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                dialog = d;
        return dialog != nullptr;
    })) << toastText().toStdString();
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr) << "the program's own file dialog, not a native one";
    name->setFocus(Qt::OtherFocusReason);
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return successSaid(QStringLiteral("Profile picture has been updated successfully")); }))
        << toastText().toStdString() << " " << m_backend.lines().filter(QStringLiteral("upload")).join(u' ').toStdString();
    const QString kept = recordedPicture();
    EXPECT_TRUE(kept.contains(QStringLiteral("/static-images/") + kCustomer + QStringLiteral("/userImages/")))
        << kept.toStdString();
    pressDialogPrimary();
    screenshot(QStringLiteral("journey_customer_profile_picture"));
    // The picture full screen, and back.
    click(shown(QStringLiteral("profilePictureTap")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::IMAGE_VIEWER_MOB && shown(QStringLiteral("imageViewerPicture")); }))
        << route().toStdString();
    EXPECT_EQ(shown(QStringLiteral("imageViewerCarousel")), nullptr) << "one picture: nothing to page";
    screenshot(QStringLiteral("journey_customer_image_viewer"));
    click(shown(QStringLiteral("imageViewerClose")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_VIEW_PROFILE_MOB; })) << route().toStdString();
    click(shown(QStringLiteral("appBarBack")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_ACCOUNT_MOB; })) << route().toStdString();

    // The other tabs: each replaces the account.
    click(shown(QStringLiteral("bottomNavOrder")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MY_ORDERS && shown(QStringLiteral("bottomNavFavourites")); }))
        << route().toStdString();
    EXPECT_TRUE(fromBottomNav());
    EXPECT_EQ(navigator().stack().size(), depth);
    screenshot(QStringLiteral("journey_customer_tabs_orders_light"));
    click(shown(QStringLiteral("bottomNavFavourites")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::MORVESSA_SFR_FAVOURITES_MOB && shown(QStringLiteral("bottomNavHome"));
    })) << route().toStdString();
    EXPECT_EQ(navigator().stack().size(), depth);
    click(shown(QStringLiteral("bottomNavHome")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB; })) << route().toStdString();
    EXPECT_FALSE(fromBottomNav());
}

} // namespace customer_tabs_journey_test
