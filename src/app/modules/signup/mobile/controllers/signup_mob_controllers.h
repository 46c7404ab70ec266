// The mobile sign-up steps. Self sign-up is off: each step explains that as soon as it is ready
// and hands the visitor to sign-in; only the sign-in link, the resend and "Continue" on the
// success screen do more.
#pragma once

#include "app/modules/base/base_controller.h"
#include "app/modules/signup/shared/controllers/signup_shared.h"
#include "app/modules/signup/shared/controllers/signup_success_controller_base.h"

#include <any>
#include <functional>

class SignupOptionsMobController : public BaseController {
public:
    explicit SignupOptionsMobController(std::any routeArguments = {});

    bool fromCheckoutProcess = false;
    std::function<void()> onLoginOrSignUpProcessCompleted;
    // Read from the arguments already when the controller is made, so the screen's first frame,
    // drawn before the hand-over, shows the back button as asked.
    fw::Rx<bool> showBackButton{false};

    // The ready hook's work: the arguments, the toast, then sign-in in place of this screen
    // with the waiting checkout passed on.
    void openScreen();
    void handleSigninClick();
    void handleSignUpWithGoogle() { SignupGate::blockSignupIfDisabled(); }
    void handleSignUpWithPhone() { SignupGate::blockSignupIfDisabled(); }

protected:
    void onReady() override;

private:
    std::any m_routeArguments;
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
