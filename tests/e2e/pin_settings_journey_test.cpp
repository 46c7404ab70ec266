// The PIN screens in the whole program against the local back end, by clicks on the window: the
// owner, signed in with the password, opens Settings from the side menu and then Security. Change
// PIN Code refuses the old PIN as not matching (this device holds nothing to check an old PIN
// against after a password sign-in), and nothing reaches the back end; Create PIN Code saves a
// new PIN; Change PIN Code then replaces it. The back end's own sign-in takes the last PIN only.
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"

namespace pin_settings_journey {

using namespace std::chrono_literals;

class PinSettingsJourney : public journey::ProgramJourney {
protected:
    void openSecurity()
    {
        QWidget* settings = find(QStringLiteral("sidebarRow_") + PrimaryAndSecondaryMenuWidgetForWebController::kSettingsId);
        scrollIntoView(settings);
        clickThroughWindow(settings);
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("settingsCategory_security")) != nullptr; }))
            << route().toStdString();
        clickThroughWindow(shown(QStringLiteral("settingsCategory_security")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("settingsChangePin")) != nullptr; }));
    }
    void openPinScreen(const QString& row, const QString& path)
    {
        ASSERT_NO_FATAL_FAILURE(openSecurity());
        clickThroughWindow(shown(row));
        ASSERT_TRUE(settleUntil([&] { return route() == path && shown(QStringLiteral("newPinFieldInput")) != nullptr; }))
            << route().toStdString();
    }
    // Save, then the success dialog's OK; the screen closes back to Settings.
    void saveAndConfirm(const QString& success)
    {
        click(QStringLiteral("pinCodeSaveButton"));
        ASSERT_TRUE(settleUntil(
            [&] {
                auto* said = find<dialog_parts::TextBlock>(QStringLiteral("dialogMessage"));
                return said && said->isVisible() && said->text() == success;
            },
            30s))
            << "the success dialog says " << success.toStdString() << "; " << toastText().toStdString();
        QAbstractButton* ok = buttonWithText(QStringLiteral("OK"));
        ASSERT_NE(ok, nullptr);
        click(ok);
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::SETTING_SCREEN_OPTIONS; })) << route().toStdString();
    }
    int pinWrites() { return int(m_backend.lines().filter(QStringLiteral("REQ PUT /api/v1/users/usr-owner-001 200")).size()); }
};

TEST_F(PinSettingsJourney, TheOwnerCreatesAndChangesThePinFromSecurityAndTheBackEndSignsInWithTheLastOne)
{
    m_backend.expectRefusal({"POST", "users/auth/login-with-pin", 401, "the PIN replaced by the change"});

    const QString demoPin = testsupport::LocalBackend::demoPin(QStringLiteral("owner"));
    const QString created = QStringLiteral("482913");
    const QString changed = QStringLiteral("135790");
    openDay();
    signInAsDemo(QStringLiteral("owner"));

    // Signed in with the password: nothing here holds the old PIN, so it does not match.
    ASSERT_NO_FATAL_FAILURE(openSecurity());
    screenshot(QStringLiteral("journey_pin_security"));
    clickThroughWindow(shown(QStringLiteral("settingsChangePin")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PATH_USER_CHANGE_PIN && shown(QStringLiteral("oldPinFieldInput")); }))
        << route().toStdString();
    typeInto(QStringLiteral("oldPinFieldInput"), demoPin);
    typeInto(QStringLiteral("newPinFieldInput"), created);
    typeInto(QStringLiteral("confirmPinFieldInput"), created);
    click(QStringLiteral("pinCodeSaveButton"));
    ASSERT_TRUE(settleUntil([&] {
        return toastText().contains(QStringLiteral("Pin code did not match with your old pin code"));
    })) << toastText().toStdString();
    screenshot(QStringLiteral("journey_pin_change_refused"));
    EXPECT_EQ(route(), Routes::PATH_USER_CHANGE_PIN) << "the screen stays with its inputs";
    EXPECT_EQ(pinWrites(), 0) << "nothing was sent";
    clickThroughWindow(shown(QStringLiteral("pinCodeBackButton")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SETTING_SCREEN_OPTIONS; })) << route().toStdString();

    // A new PIN from Create PIN Code.
    ASSERT_NO_FATAL_FAILURE(openPinScreen(QStringLiteral("settingsCreatePin"), Routes::PATH_USER_CREATE_PIN));
    typeInto(QStringLiteral("newPinFieldInput"), created);
    typeInto(QStringLiteral("confirmPinFieldInput"), created);
    screenshot(QStringLiteral("journey_pin_create"));
    ASSERT_NO_FATAL_FAILURE(saveAndConfirm(QStringLiteral("Pin code created successfully")));
    ASSERT_TRUE(settleUntil([&] { return pinWrites() == 1; })) << m_backend.lines().join(u'\n').toStdString();

    // Change PIN Code now checks the old PIN against the one just saved: a wrong one is refused.
    ASSERT_NO_FATAL_FAILURE(openPinScreen(QStringLiteral("settingsChangePin"), Routes::PATH_USER_CHANGE_PIN));
    typeInto(QStringLiteral("oldPinFieldInput"), demoPin);
    typeInto(QStringLiteral("newPinFieldInput"), changed);
    typeInto(QStringLiteral("confirmPinFieldInput"), changed);
    click(QStringLiteral("pinCodeSaveButton"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Pin code did not match with your old pin code")); }, 30s))
        << toastText().toStdString();
    EXPECT_EQ(pinWrites(), 1);
    auto* old = shown<QLineEdit>(QStringLiteral("oldPinFieldInput"));
    ASSERT_NE(old, nullptr);
    old->clear();
    typeInto(QStringLiteral("oldPinFieldInput"), created);
    ASSERT_NO_FATAL_FAILURE(saveAndConfirm(QStringLiteral("Pin code updated successfully")));
    ASSERT_TRUE(settleUntil([&] { return pinWrites() == 2; })) << m_backend.lines().join(u'\n').toStdString();

    // What the back end keeps: its sign-in takes the last PIN, and neither earlier one.
    e2e::SecondTill other(m_backend.apiRoot());
    EXPECT_FALSE(other.signInWithPin(QStringLiteral("owner"), demoPin));
    EXPECT_FALSE(other.signInWithPin(QStringLiteral("owner"), created));
    EXPECT_TRUE(other.signInWithPin(QStringLiteral("owner"), changed));

    // And so does the program's own sign-in page.
    signOut();
    signIn(QStringLiteral("owner"), changed, true);
}

} // namespace pin_settings_journey
