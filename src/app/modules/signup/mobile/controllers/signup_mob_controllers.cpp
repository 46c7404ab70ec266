#include "app/modules/signup/mobile/controllers/signup_mob_controllers.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/phone_number_utils.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

namespace signup_mob {

User userArgument(const std::any& arguments)
{
    return fw::argValue<User>(arguments, QStringLiteral("user")).value_or(User::empty());
}

} // namespace signup_mob

SignupOptionsMobController::SignupOptionsMobController(std::any routeArguments)
    : SignupOptionsControllerBase(std::move(routeArguments))
{
    showBackButton.set(askedForBackButton());
}

SignupUserDetailsMobController::SignupUserDetailsMobController(std::any routeArguments)
    : m_routeArguments(std::move(routeArguments))
{
    SignupGate::shapeName(userNameField);
    SignupGate::shapePhone(phoneNumberField);
    SignupGate::shapeAddress(addressField);
}

void SignupUserDetailsMobController::onReady()
{
    BaseController::onReady();
    openStep();
}

void SignupUserDetailsMobController::openStep()
{
    signupUser.set(signup_mob::userArgument(m_routeArguments));
    setValues();
    SignupGate::blockAndHandOver();
}

void SignupUserDetailsMobController::setValues()
{
    for (fw::FormField* field : {&userNameField, &phoneNumberField, &addressField}) {
        field->text.set(QString());
        field->clearError();
    }
    const User& user = signupUser.value();
    userNameField.text.set(user.name);
    phoneNumberField.text.set(PhoneNumberUtils::stripDialCode(user.phoneNo));
    addressField.text.set(user.address);
}

SignupOtpVerificationMobController::SignupOtpVerificationMobController(std::any routeArguments)
    : m_routeArguments(std::move(routeArguments))
{
    SignupGate::shapeOtp(otpField);
}

void SignupOtpVerificationMobController::onReady()
{
    BaseController::onReady();
    openStep();
}

void SignupOtpVerificationMobController::openStep()
{
    onLoginOrSignUpProcessCompleted =
        fw::argValue<std::function<void()>>(m_routeArguments, QStringLiteral("onLoginOrSignUpProcessCompleted"))
            .value_or(nullptr);
    signupUser.set(signup_mob::userArgument(m_routeArguments));
    SignupGate::blockAndHandOver();
}

QCoro::Task<void> SignupOtpVerificationMobController::handleResendClick()
{
    auto resending = resendFor(signupUser.value(), lifeToken());
    co_await std::move(resending);
}

void SignupS1SelectCountryController::continueToOnboarding()
{
    fw::Navigator* navigator = m_navigator ? m_navigator : fw::Navigator::root();
    if (navigator)
        navigator->toNamed(Routes::APP_INTRO_ONBOARDING_APP_INTRO_S2);
}
