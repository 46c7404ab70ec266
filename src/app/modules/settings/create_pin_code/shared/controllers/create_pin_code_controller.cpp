#include "app/modules/settings/create_pin_code/shared/controllers/create_pin_code_controller.h"

#include "app/core/constants/translation_keys.h"
#include "framework/feedback.h"

QCoro::Task<void> CreatePinCodeController::validatePinAndNavigate()
{
    const QString pin = newPin.text.value();
    const QString confirmation = confirmPin.text.value();
    QString refusal;
    if (pin.isEmpty() || confirmation.isEmpty())
        refusal = TranslationKeys::input_and_then_proceed();
    else if (pin.size() != kPinLength)
        refusal = kInvalidNewPin;
    else if (confirmation.size() != kPinLength)
        refusal = kInvalidConfirmPin;
    else if (pin != confirmation)
        refusal = kPinsDiffer;
    if (!refusal.isEmpty()) {
        fw::toastError(refusal);
        co_return;
    }
    auto saving = saveNewPin(pin, kCreated, QStringLiteral("Error creating pin code: "));
    co_await std::move(saving);
}
