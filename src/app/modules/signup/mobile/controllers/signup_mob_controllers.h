// The mobile sign-up steps. Self sign-up is off: each step explains that as soon as it is ready
// and hands the visitor to sign-in; only the sign-in link, the resend and "Continue" on the
// success screen do more.
#pragma once

#include "app/modules/base/base_controller.h"
#include "app/modules/signup/shared/controllers/signup_options_controller_base.h"
#include "app/modules/signup/shared/controllers/signup_shared.h"
#include "app/modules/signup/shared/controllers/signup_success_controller_base.h"

#include <any>
#include <functional>

class SignupOptionsMobController : public SignupOptionsControllerBase {
public:
    // Reads the back button from the arguments already, so the screen's first frame, drawn
    // before the hand-over, shows it as asked.
    explicit SignupOptionsMobController(std::any routeArguments = {});
};

class SignupUserDetailsMobController : public BaseController {
public:
    explicit SignupUserDetailsMobController(std::any routeArguments = {});

    fw::FormField userNameField;
    fw::FormField phoneNumberField;
    fw::FormField addressField;
    fw::Rx<User> signupUser{User::empty()};

    // The ready hook's work: the user of the arguments into the fields, then the block and the
    // hand-over.
    void openStep();
    // Empties the fields, then the user's name, phone without the dial code, and address.
    void setValues();
    void handleNextClick() { SignupGate::blockAndHandOver(); }

protected:
    void onReady() override;

private:
    std::any m_routeArguments;
};

class SignupOtpVerificationMobController : public BaseController, public SignupOtpResend {
public:
    explicit SignupOtpVerificationMobController(std::any routeArguments = {});

    fw::FormField otpField;
    std::function<void()> onLoginOrSignUpProcessCompleted;
    fw::Rx<User> signupUser{User::empty()};

    void openStep();
    void validatePinAndNavigate() { SignupGate::blockAndHandOver(); }
    QCoro::Task<void> handleResendClick();

protected:
    void onReady() override;

private:
    std::any m_routeArguments;
};

class SignupSuccessMobController final : public SignupSuccessControllerBase {};

namespace fw {
class Navigator;
}

// The country screen holds no state: the country field keeps its own (in the form-field
// registry) and "Continue" does not read it.
class SignupS1SelectCountryController final : public BaseController {
public:
    explicit SignupS1SelectCountryController(fw::Navigator* navigator = nullptr) : m_navigator(navigator) {}

    // "Continue": the intro onboarding on top of this screen.
    void continueToOnboarding();

private:
    fw::Navigator* m_navigator;
};
