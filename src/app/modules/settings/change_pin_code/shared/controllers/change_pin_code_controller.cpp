#include "app/modules/settings/change_pin_code/shared/controllers/change_pin_code_controller.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/secure/pin_hash.h"
#include "app/core/utils/user_session.h"
#include "framework/feedback.h"

ChangePinCodeController::ChangePinCodeController()
{
    shapeAsPin(oldPin);
}

QCoro::Task<void> ChangePinCodeController::validatePinAndNavigate()
{
    const QString old = oldPin.text.value();
    const QString pin = newPin.text.value();
    const QString confirmation = confirmPin.text.value();
    const auto refusal = [&]() -> QString {
        if (old.isEmpty())
            return TranslationKeys::input_and_then_proceed();
        if (old.size() != kPinLength)
            return kInvalidOldPin;
        if (!PinVault::matches(UserSession::getLoggedInUser().id, old))
            return kOldPinWrong;
        if (pin.isEmpty())
            return TranslationKeys::input_and_then_proceed();
        if (pin.size() != kPinLength)
            return kInvalidNewPinForChange;
        if (confirmation.isEmpty())
            return TranslationKeys::input_and_then_proceed();
        if (confirmation.size() != kPinLength)
            return kInvalidConfirmPin;
        if (pin != confirmation)
            return kPinsDiffer;
        return {};
    }();
    if (!refusal.isEmpty()) {
        fw::toastError(refusal);
        co_return;
    }
    auto saving = saveNewPin(pin, kUpdated, QStringLiteral("Error updating pin code: "));
    co_await std::move(saving);
}
