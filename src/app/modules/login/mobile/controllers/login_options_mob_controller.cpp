#include "app/modules/login/mobile/controllers/login_options_mob_controller.h"

#include "framework/async.h"

bool LoginOptionsMobController::wantsBackButton() const
{
    const bool waitingCheckout = fromCheckoutProcess && bool(onLoginOrSignUpProcessCompleted);
    return waitingCheckout || LoginOptionsController::wantsBackButton();
}

QCoro::Task<void> LoginOptionsMobController::handleFingerprintLoginTap()
{
    auto checking = handleFingerprintLogin();
    co_await std::move(checking);
}
