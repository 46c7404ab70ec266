// The mobile sign-up code step on CommonSignupLayout: the explanation followed by the phone number
// of the controller's user, the code field, the validity row (text, clock, the 60-second
// countdown of the controller and the RESEND pill, dimmed until the countdown has run out) and
// "Signup". The content follows the controller's values as they change. The back button always
// shows.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class CustomText;
class QLabel;
class SignupOtpVerificationMobController;
class SignupResendPill;

class SignupOtpVerificationMobView final : public fw::ControllerView<SignupOtpVerificationMobController> {
public:
    explicit SignupOtpVerificationMobView(std::shared_ptr<SignupOtpVerificationMobController> controller,
                                          QWidget* parent = nullptr);
    // The page of the route "/app/signup/otpVerification".
    static QWidget* page(const fw::RouteContext& ctx);

private:
    void showUser();
    void showCountdown();
    void showResend();

    CustomText* m_description = nullptr;
    QLabel* m_countdown = nullptr;
    SignupResendPill* m_resend = nullptr;
};
