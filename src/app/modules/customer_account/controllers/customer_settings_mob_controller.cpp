/*
 * Puts the actions of the settings screen behind its switch, cards and links: most are handed on
 * at once to the theme picker, the account's logout dialog or the navigation, while the
 * fingerprint switch keeps a state of its own.
 */
#include "app/modules/customer_account/controllers/customer_settings_mob_controller.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/utils/finger_print_controller.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/customer_account/controllers/customer_account_mob_controller.h"
#include "framework/async.h"
#include "framework/navigator.h"

void CustomerSettingsMobController::onReady()
{
    BaseController::onReady();
    isFingerprintEnabled.set(FingerPrintController::instance().fingerprintEnabled.value());
}

// Turning off takes effect at once and asks for nothing; turning on waits for a recognised
// fingerprint, and a refused one changes nothing here.
void CustomerSettingsMobController::toggleFingerprint()
{
    FingerPrintController& fingerprint = FingerPrintController::instance();
    if (fingerprint.fingerprintEnabled.value()) {
        isFingerprintEnabled.set(false);
        fingerprint.clearFromDB();
        return;
    }
    // The answer may come after the screen has closed, and the lambda holds a bare `this`, so the
    // token is tested before any member is touched.
    const fw::LifeToken life = lifeToken();
    fingerprint.authenticate([this, life](bool recognised) {
        if (!life || !recognised)
            return;
        isFingerprintEnabled.set(true);
        FingerPrintController::instance().saveFingerprintDataForUser();
    });
}

void CustomerSettingsMobController::showThemePicker()
{
    customer_theme::showPicker();
}

void CustomerSettingsMobController::showLogoutDialog()
{
    CustomerAccountMobController::showLogoutDialog();
}

void CustomerSettingsMobController::showLanguageComingSoon()
{
    Toasty::info(QStringLiteral("Coming soon"), QStringLiteral("Info"));
}

QCoro::Task<void> CustomerSettingsMobController::navigateToMyBookings()
{
    co_await fw::guarded(lifeToken(), NavHandlingUtils::goToMyBookings());
}

QCoro::Task<void> CustomerSettingsMobController::onBack()
{
    co_await fw::guarded(lifeToken(), handleBackClicked());
}
