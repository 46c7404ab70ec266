#include "app/modules/manage_business/shared/controllers/business_phone_otp_verification_controller.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/otp_utils.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/life_token.h"

#include <algorithm>

BusinessPhoneOtpVerificationController::BusinessPhoneOtpVerificationController()
{
    otpController.addFormatter(&OtpUtils::typedCode);
    countdownController.onEnd = [this] { updateResend(true); };
}

void BusinessPhoneOtpVerificationController::onReady()
{
    BaseController::onReady();
    updateResend(false);
    countdownController.start();
}

void BusinessPhoneOtpVerificationController::clearControllersOTP()
{
    otpController.text.set(QString());
}

QString BusinessPhoneOtpVerificationController::maskedDestination()
{
    const QString phone = OtpUtils::storedSession().phoneNumber.trimmed();
    if (phone.isEmpty())
        return {};
    QString masked;
    int digitsSeen = 0;
    const int digits = int(std::count_if(phone.begin(), phone.end(), [](QChar c) { return c.isDigit(); }));
    for (const QChar c : phone) {
        if (c.isDigit()) {
            masked.append(digitsSeen < digits - 4 ? QChar(0x2022) : c);
            ++digitsSeen;
        } else {
            masked.append(c);
        }
    }
    return masked;
}

QCoro::Task<void> BusinessPhoneOtpVerificationController::validatePinAndNavigate()
{
    const QString code = otpController.text.value().trimmed();
    if (!OtpUtils::mayVerify(code))
        co_return;
    if (isVerifying.value())
        co_return;
    isVerifying.set(true);
    const fw::LifeToken life = lifeToken();
    bool accepted = false;
    auto verifying = OtpUtils::verifyOtp(code, [&accepted](bool verified) { accepted = verified; });
    co_await fw::guarded(life, std::move(verifying));
    isVerifying.set(false);
    isVerified.set(accepted);
    if (accepted)
        clearControllersOTP();
}
