/*
 * Connects the desktop form and the route's arguments to the login-flow base, which does the
 * sign-in and the back step. The base's own ready step runs before the arguments are read.
 */
#include "app/modules/login/web/controllers/login_step0_options_web_controller.h"

#include "framework/feedback.h"

LoginStep0OptionsWebController::LoginStep0OptionsWebController(std::shared_ptr<LoginUsersApi> users, std::any routeArguments,
                                                               std::shared_ptr<DesktopUpdateGate> updates)
    : BaseLoginFlowController(std::move(users), std::move(updates)),
      m_routeArguments(std::move(routeArguments))
{
    clearWhenEdited(signInRefusal);
}

void LoginStep0OptionsWebController::onReady()
{
    BaseLoginFlowController::onReady();
    applyRouteArguments();
}

void LoginStep0OptionsWebController::applyRouteArguments()
{
    applyCommonLoginArguments(m_routeArguments);
    showBackButton.set(showBackButtonArgument(m_routeArguments));
}

QCoro::Task<void> LoginStep0OptionsWebController::submitStaffLoginFromFields()
{
    // Nothing returned means takeSubmission() has already shown the error.
    const std::optional<Submission> form = takeSubmission();
    if (!form)
        co_return;
    // The form lives in the coroutine's frame, so it outlasts the awaited sign-in.
    auto signingIn = performStaffLogin(form->loginId, form->secret, form->usePassword);
    co_await std::move(signingIn);
}

QCoro::Task<void> LoginStep0OptionsWebController::onBackButtonClicked(std::any result)
{
    auto going = handleBackClicked(std::move(result));
    co_await std::move(going);
}
