#include "app/modules/login/mobile/controllers/login_options_mob_controller.h"

#include "framework/async.h"

LoginOptionsMobController::LoginOptionsMobController(std::shared_ptr<LoginUsersApi> users, std::any routeArguments,
                                                     std::shared_ptr<DesktopUpdateGate> updates)
    : BaseMobileLoginFlowController(std::move(users), std::move(updates)),
      m_routeArguments(std::move(routeArguments))
{
    clearWhenEdited(signInRefusal);
}

void LoginOptionsMobController::onReady()
{
    BaseMobileLoginFlowController::onReady();
    applyRouteArguments();
}

void LoginOptionsMobController::applyRouteArguments()
{
    applyCommonLoginArguments(m_routeArguments);
    const bool waitingCheckout = fromCheckoutProcess && bool(onLoginOrSignUpProcessCompleted);
    showBackButton.set(waitingCheckout || showBackButtonArgument(m_routeArguments));
}

QCoro::Task<void> LoginOptionsMobController::submitStaffLoginFromFields()
{
    const std::optional<Submission> form = takeSubmission();
    if (!form)
        co_return;
    auto signingIn = performStaffLogin(form->loginId, form->secret, form->usePassword);
    co_await std::move(signingIn);
}

QCoro::Task<void> LoginOptionsMobController::onBackButtonClicked(std::any result)
{
    auto going = handleBackClicked(std::move(result));
    co_await std::move(going);
}

QCoro::Task<void> LoginOptionsMobController::handleFingerprintLoginTap()
{
    auto checking = handleFingerprintLogin();
    co_await std::move(checking);
}
