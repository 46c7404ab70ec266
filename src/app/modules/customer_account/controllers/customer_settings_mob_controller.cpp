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

void CustomerSettingsMobController::toggleFingerprint()
{
    FingerPrintController& fingerprint = FingerPrintController::instance();
    if (fingerprint.fingerprintEnabled.value()) {
        isFingerprintEnabled.set(false);
        fingerprint.clearFromDB();
        return;
    }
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

QCoro::Task<void> CustomerSettingsMobController::navigateToDeleteAccount()
{
    // A named value: g++ 12 destroys a braced temporary inside a co_await expression twice.
    const fw::ArgMap noArguments;
    if (auto* navigator = fw::Navigator::root())
        co_await fw::guarded(lifeToken(), navigator->toNamed(Routes::DELETE_USER_ACCOUNT, noArguments));
}

QCoro::Task<void> CustomerSettingsMobController::navigateToMyBookings()
{
    co_await fw::guarded(lifeToken(), NavHandlingUtils::goToMyBookings());
}

QCoro::Task<void> CustomerSettingsMobController::navigateToAddresses()
{
    co_await customer_account_routes::openAndWait(lifeToken(), Routes::PATH_SHIPPING_ADDRESS_MORVESSA_MANAGE);
}

QCoro::Task<void> CustomerSettingsMobController::navigateToSupport()
{
    co_await customer_account_routes::openAndWait(lifeToken(), Routes::CUSTOMER_SUPPORT);
}

QCoro::Task<void> CustomerSettingsMobController::navigateToFaqs()
{
    co_await customer_account_routes::openAndWait(lifeToken(), Routes::FAQS);
}

QCoro::Task<void> CustomerSettingsMobController::navigateToComplaintSuggestions()
{
    co_await customer_account_routes::openAndWait(lifeToken(), Routes::COMPLAINT_AND_SUGGESTIONS);
}

QCoro::Task<void> CustomerSettingsMobController::onBack()
{
    co_await fw::guarded(lifeToken(), handleBackClicked());
}
