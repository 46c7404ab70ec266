/*
 * Checks a new PIN with its confirmation and saves it, stopping at the first refusal.
 */
#include "app/modules/settings/create_pin_code/shared/controllers/create_pin_code_controller.h"

#include "app/core/constants/translation_keys.h"
#include "framework/feedback.h"

QCoro::Task<void> CreatePinCodeController::validatePinAndNavigate()
{
    const QString pin = newPin.text.value();
    // Both texts are copied before the checks, so the PIN that was judged is the one saved. A new
    // PIN of "12" with an empty confirmation gets the request to fill in, not the length message.
    const QString confirmation = confirmPin.text.value();
    // Here both boxes are asked for before either is judged.
    const QString refusal = pin.isEmpty() || confirmation.isEmpty() ? TranslationKeys::input_and_then_proceed()
                                                                    : newPinRefusal(pin, confirmation, kInvalidNewPin);
    if (!passes(refusal))
        co_return;
    auto saving = saveNewPin(pin, kCreated, QStringLiteral("Error creating pin code: "));
    co_await std::move(saving);
}
