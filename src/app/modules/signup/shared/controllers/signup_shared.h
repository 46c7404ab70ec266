// What every sign-up screen shares while self sign-up is switched off: the block that explains
// it (and, on some screens, hands the visitor to sign-in), the sign-in link that keeps a waiting
// checkout, the 60-second resend countdown and the one-time-code resend, and the field shapes.
#pragma once

#include "app/models/user.h"
#include "app/modules/base/resend_countdown.h"
#include "framework/form_field.h"
#include "framework/life_token.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <any>
#include <functional>

#include <qcoro/qcorotask.h>

class SignupGate {
public:
    static inline const QString kDisabled = QStringLiteral("Signup is currently disabled");

    // The information toast; always blocks.
    static bool blockSignupIfDisabled();
    // The toast, then the sign-in screen in place of the current one, without arguments.
    static bool blockAndHandOver();
    // The sign-in screen in place of the current one with {"showBackButton": true} and the
    // waiting checkout's flag and callback, so a checkout continues as if signed in directly.
    static void handOverToSignIn(bool fromCheckoutProcess, std::function<void()> completed);
    // The "Login" link: the sign-in screen on top, with the same arguments and a callback that
    // runs `completed` when there is one.
    static void openSignIn(bool fromCheckoutProcess, std::function<void()> completed);

    // Field shapes.
    static void shapeName(fw::FormField& field);    // at most 100 characters
    static void shapeAddress(fw::FormField& field); // at most 1000 characters
    static void shapePhone(fw::FormField& field);   // digits and ".", up to the national length
    static void shapeOtp(fw::FormField& field);     // digits, at most 6
};

// The resend control of the one-time-code steps.
class SignupOtpResend {
public:
    SignupOtpResend();

    fw::Rx<bool> isResendEnabled{false};
    ResendCountdown countdownController; // starts at once

    void updateResend(bool enabled) { isResendEnabled.set(enabled); }
    // Whole minutes, " : ", remaining seconds, neither with leading zeros ("1 : 5" for 65).
    static QString getTime(int seconds);

protected:
    // Nothing while the countdown runs; else asks for a new code for the user's phone and role:
    // the server's confirmation as a success toast, resend disabled and the countdown restarted;
    // a failure adds "Error while sending OTP" to the request's own toast.
    QCoro::Task<void> resendFor(User user, fw::LifeToken life);
};
