// The check of a one-time code sent by SMS to a business phone number. The code was asked for
// beforehand (OtpUtils::requestOtp keeps the open verification with its phone number); this
// screen takes the six digits, has the back end check them against that verification and shows
// how long the code stays valid. Only a reply that accepts the code counts: no open
// verification, a refusal or a failed request leave the code unverified, and the code is never
// written to a log.
#pragma once

#include "app/core/utils/otp_utils.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/base/resend_countdown.h"
#include "framework/form_field.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class BusinessPhoneOtpVerificationController : public BaseController {
public:
    static constexpr int kCodeLength = OtpUtils::kCodeLength;

    BusinessPhoneOtpVerificationController();

    fw::FormField otpController;
    fw::Rx<bool> isResendEnabled{false};
    ResendCountdown countdownController;
    fw::Rx<bool> isVerifying{false};
    fw::Rx<bool> isVerified{false};

    // Empty: "Please input and then proceed"; six characters: checked by the back end (one check
    // at a time: the sixth digit and "Verify" do not send it twice); any other length: "Please
    // enter a valid OTP". Nothing is sent in the first and last cases.
    QCoro::Task<void> validatePinAndNavigate();
    void clearControllersOTP();
    void updateResend(bool enabled) { isResendEnabled.set(enabled); }
    static QString getTime(int secondsLeft) { return ResendCountdown::text(secondsLeft); }
    // Where the code went: the open verification's number with all but its last four digits
    // hidden; empty without one.
    static QString maskedDestination();

protected:
    void onReady() override;
};
