/*
 * Holds the logic the sign-up screens share: the block with its hand-over to sign-in, the field
 * shapes and the resend of the one-time code. When an options screen is ready, its controller
 * reads the route's arguments into its fields, shows the toast and hands those fields on to
 * sign-in. Resending is governed by one flag, which the countdown's end turns on and a successful
 * request turns off again. Navigation is spawned, so the calls that start it return without
 * waiting.
 */
#include "app/modules/signup/shared/controllers/signup_shared.h"
#include "app/modules/signup/shared/controllers/signup_options_controller_base.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/utils/otp_utils.h"
#include "app/core/utils/phone_number_utils.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/route_context.h"

namespace signup_shared {

// Refused characters are skipped without counting towards the limit, and reading stops once it is
// reached. With 6 and digits only, "12-34 567" becomes "123456". Without an `allowed` test every
// character is kept up to the limit.
fw::FormField::Formatter keepAtMost(int length, std::function<bool(QChar)> allowed = {})
{
    return [length, allowed](const QString& typed) {
        QString kept;
        for (const QChar c : typed) {
            if (kept.size() >= length)
                break;
            if (!allowed || allowed(c))
                kept.append(c);
        }
        return kept;
    };
}

fw::ArgMap signInArguments(bool fromCheckoutProcess, std::function<void()> completed)
{
    fw::ArgMap arguments;
    arguments[QStringLiteral("showBackButton")] = true;
    arguments[QStringLiteral("fromCheckoutProcess")] = fromCheckoutProcess;
    // An empty callback is left out, so where the key exists it holds something that can be
    // called.
    if (completed)
        arguments[QStringLiteral("onLoginOrSignUpProcessCompleted")] = std::move(completed);
    return arguments;
}

} // namespace signup_shared

bool SignupGate::blockSignupIfDisabled()
{
    fw::toastInfo(kDisabled, QStringLiteral("Info"));
    return true;
}

bool SignupGate::blockAndHandOver()
{
    blockSignupIfDisabled();
    fw::spawn(NavHandlingUtils::goToLoginOptionsScreen(true), QStringLiteral("signup.handOver"));
    return true;
}

void SignupGate::handOverToSignIn(bool fromCheckoutProcess, std::function<void()> completed)
{
    // The final true replaces the current screen; openSignIn() passes false, which leaves it
    // underneath.
    fw::spawn(NavHandlingUtils::goTo(NavHandlingUtils::Destination::LoginOptions,
                                     signup_shared::signInArguments(fromCheckoutProcess, std::move(completed)), true),
              QStringLiteral("signup.handOver"));
}

void SignupGate::openSignIn(bool fromCheckoutProcess, std::function<void()> completed)
{
    // A callback of its own, so the sign-in never holds the sign-up controller.
    std::function<void()> relay = [completed] {
        // The relay itself is never empty, so its key is always among the arguments; without a
        // waiting checkout the call does nothing.
        if (completed)
            completed();
    };
    fw::spawn(NavHandlingUtils::goTo(NavHandlingUtils::Destination::LoginOptions,
                                     signup_shared::signInArguments(fromCheckoutProcess, std::move(relay)), false),
              QStringLiteral("signup.signIn"));
}

void SignupGate::shapeName(fw::FormField& field)
{
    field.setRequired(true, TranslationKeys::textErrorRequired());
    field.addFormatter(signup_shared::keepAtMost(100));
}

void SignupGate::shapeAddress(fw::FormField& field)
{
    field.setRequired(true, TranslationKeys::textErrorRequired());
    field.addFormatter(signup_shared::keepAtMost(1000));
}

void SignupGate::shapePhone(fw::FormField& field)
{
    field.setRequired(true, TranslationKeys::textErrorRequired());
    // The length is read once, when the field is shaped, and the formatter keeps that value.
    field.addFormatter(
        signup_shared::keepAtMost(PhoneNumberUtils::getPhoneNumberLength(), [](QChar c) { return c.isDigit() || c == u'.'; }));
}

void SignupGate::shapeOtp(fw::FormField& field)
{
    field.setRequired(true, TranslationKeys::textErrorRequired());
    // The range is compared directly because isDigit() would also accept the digits of other
    // scripts.
    field.addFormatter(signup_shared::keepAtMost(6, [](QChar c) { return c >= u'0' && c <= u'9'; }));
}

SignupOtpResend::SignupOtpResend()
{
    // The handler is set before the start so that the end cannot be missed; until then the flag
    // keeps its initial false.
    countdownController.onEnd = [this] { updateResend(true); };
    countdownController.start();
}

QString SignupOtpResend::getTime(int seconds)
{
    return ResendCountdown::text(seconds);
}

QCoro::Task<void> SignupOtpResend::resendFor(User user, fw::LifeToken life)
{
    if (!isResendEnabled.value())
        co_return;
    // An empty confirmation means the request failed. The flag and the countdown are then left
    // alone, so the user can try again at once.
    auto requesting = OtpUtils::requestOtp(user.phoneNo, user.role, [this, life](QString confirmation) {
        if (confirmation.isEmpty()) {
            fw::toastError(TranslationKeys::textErrorWhileSendingOTP());
            return;
        }
        fw::toastSuccess(confirmation);
        // The toast above needs no member, but the lines below do, and the owner may have closed
        // while the request was under way.
        if (!life.alive())
            return;
        updateResend(false);
        countdownController.start();
    });
    co_await std::move(requesting);
}

SignupOptionsControllerBase::SignupOptionsControllerBase(std::any routeArguments) : m_routeArguments(std::move(routeArguments)) {}

void SignupOptionsControllerBase::onReady()
{
    BaseController::onReady();
    openScreen();
}

bool SignupOptionsControllerBase::askedForBackButton() const
{
    return fw::argValue<bool>(m_routeArguments, QStringLiteral("showBackButton")).value_or(false);
}

void SignupOptionsControllerBase::openScreen()
{
    // These fields must be filled before the hand-over below reads them, and they stay set for a
    // later handleSigninClick(). A missing callback becomes an empty function.
    fromCheckoutProcess = fw::argValue<bool>(m_routeArguments, QStringLiteral("fromCheckoutProcess")).value_or(false);
    onLoginOrSignUpProcessCompleted =
        fw::argValue<std::function<void()>>(m_routeArguments, QStringLiteral("onLoginOrSignUpProcessCompleted"))
            .value_or(nullptr);
    showAskedBackButton(askedForBackButton());
    SignupGate::blockSignupIfDisabled();
    SignupGate::handOverToSignIn(fromCheckoutProcess, onLoginOrSignUpProcessCompleted);
}

void SignupOptionsControllerBase::handleSigninClick()
{
    SignupGate::openSignIn(fromCheckoutProcess, onLoginOrSignUpProcessCompleted);
}
