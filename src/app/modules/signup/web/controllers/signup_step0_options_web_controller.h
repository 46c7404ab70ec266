// The desktop sign-up page: options, user details and the one-time code as steps of one page.
// Self sign-up is off: the page explains that when it is ready and hands the visitor to
// sign-in, and every action that would lead to a further step is blocked. What remains is the
// step machine (moved only down, by back), the code check and the account creation from the
// code step, and the resend.
#pragma once

#include "app/modules/signup/shared/controllers/signup_options_controller_base.h"
#include "app/modules/signup/shared/controllers/signup_shared.h"
#include "app/modules/signup/shared/controllers/signup_success_controller_base.h"

#include <any>
#include <functional>

class SignupStep0OptionsWebController : public SignupOptionsControllerBase, public SignupOtpResend {
public:
    static inline const QString kCreateFailed = QStringLiteral("Error creating user. Please try again.");

    explicit SignupStep0OptionsWebController(std::any routeArguments = {});

    bool initialShowBackButton = false; // as the opener asked; the options step shows it again
    fw::Rx<int> currentStep{0}; // 0 options, 1 user details, 2 code; any other shows the options
    // True while the register request runs (the busy buttons take no taps meanwhile).
    fw::Rx<bool> isLoading{false};
    fw::FormField userNameField;
    fw::FormField addressField;
    fw::FormField phoneNumberField;
    fw::FormField otpField;
    fw::Rx<User> signupUser{User::empty()};

    void handleNextClick() { SignupGate::blockSignupIfDisabled(); }
    QCoro::Task<void> handleResendClick();

    void changeStep(int step);
    // Below step 1 leaves the page; otherwise one step down.
    QCoro::Task<void> onBackButtonClicked(std::any result = {});

    // The code as typed: empty, or not 6 long, is refused with a toast; 6 digits are checked with
    // the back end and, when accepted, the account is created.
    QCoro::Task<void> validatePinAndNavigate();
    // Registers `signupUser` (only the fields a person enters are sent); on success the created
    // user is stored as the signed-in user and the success page opens as the only route.
    QCoro::Task<void> createNewUser();

protected:
    void showAskedBackButton(bool asked) override;
};

class SignupSuccessWebController final : public SignupSuccessControllerBase {};
