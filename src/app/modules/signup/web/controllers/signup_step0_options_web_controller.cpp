/*
 * Runs the desktop sign-up as numbered steps within one page, with the back button following the
 * current step. An accepted code leads straight to creating the user, then to storing the session
 * and opening the success page. Waits are tied to the controller's life token where a closed page
 * must stop the work.
 */
#include "app/modules/signup/web/controllers/signup_step0_options_web_controller.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/utils/otp_utils.h"
#include "app/core/session/session.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/route_context.h"

#include <memory>

SignupStep0OptionsWebController::SignupStep0OptionsWebController(std::any routeArguments)
    : SignupOptionsControllerBase(std::move(routeArguments))
{
    SignupGate::shapeName(userNameField);
    SignupGate::shapeAddress(addressField);
    SignupGate::shapePhone(phoneNumberField);
    SignupGate::shapeOtp(otpField);
}

void SignupStep0OptionsWebController::showAskedBackButton(bool asked)
{
    // Remembered so that changeStep() can restore it on return to step 0.
    initialShowBackButton = asked;
    showBackButton.set(asked);
}

QCoro::Task<void> SignupStep0OptionsWebController::handleResendClick()
{
    auto resending = resendFor(signupUser.value(), lifeToken());
    co_await std::move(resending);
}

void SignupStep0OptionsWebController::changeStep(int step)
{
    currentStep.set(step);
    // Later steps always show the button. If the route did not ask for it, going from step 1 to 0
    // hides it again.
    showBackButton.set(step != 0 ? true : initialShowBackButton);
    update();
}

QCoro::Task<void> SignupStep0OptionsWebController::onBackButtonClicked(std::any result)
{
    // Step 0 has no step before it, so back leaves the page and passes `result` on; from step 2 it
    // just shows step 1.
    if (currentStep.value() < 1) {
        auto leaving = handleBackClicked(std::move(result));
        co_await std::move(leaving);
        co_return;
    }
    changeStep(currentStep.value() - 1);
}

QCoro::Task<void> SignupStep0OptionsWebController::validatePinAndNavigate()
{
    const QString code = otpField.text.value();
    if (!OtpUtils::mayVerify(code))
        co_return;
    // The flag is shared with the callback, so a late answer still has somewhere to write if this
    // coroutine has already ended.
    auto accepted = std::make_shared<bool>(false);
    auto verifying = OtpUtils::verifyOtp(code, [accepted](bool ok) { *accepted = ok; });
    co_await fw::guarded(lifeToken(), std::move(verifying));
    if (!*accepted)
        co_return;
    auto creating = createNewUser();
    co_await std::move(creating);
}

QCoro::Task<void> SignupStep0OptionsWebController::createNewUser()
{
    isLoading.set(true);
    const fw::LifeToken life = lifeToken();
    try {
        auto registering = UsersApi::registerUser(signupUser.value());
        remote::ApiResult<User> result = co_await fw::guarded(life, std::move(registering));
        isLoading.set(false);
        if (result.isFailure()) {
            fw::toastError(result.error()->userMessage());
            co_return;
        }
        const User created = result.data().value_or(User::empty());
        signupUser.set(created);
        // The session is stored before the success page opens, since leaving that page depends on
        // who is signed in.
        Session::storeLoggedInUser(created);
        fw::spawn(NavHandlingUtils::goToSignupSuccessScreen(), QStringLiteral("signup.success"));
    } catch (const fw::OwnerGone&) {
        // Caught ahead of the general handler so that a closed page is not reported as a failed
        // creation.
        throw;
    } catch (const std::exception& e) {
        // The local token can be asked even when the controller is gone; only a living one may
        // have its loading flag reset.
        if (life.alive())
            isLoading.set(false);
        qCWarning(lcAuth).noquote() << "Error creating user:" << e.what();
        fw::toastError(kCreateFailed);
    }
}
