#include "app/modules/settings/change_pin_code/shared/controllers/change_pin_code_controller.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/session/pin_hash.h"
#include "app/core/session/session.h"
#include "framework/async.h"
#include "framework/feedback.h"

ChangePinCodeController::ChangePinCodeController(std::shared_ptr<ControllerDialogs> dialogs)
    : PinCodeControllerBase(std::move(dialogs))
{
    shapeAsPin(oldPin);
}

QCoro::Task<void> ChangePinCodeController::validatePinAndNavigate()
{
    const QString old = oldPin.text.value();
    QString refusal;
    const QString userId = Session::getLoggedInUser().id;
    if (old.isEmpty())
        refusal = TranslationKeys::input_and_then_proceed();
    else if (old.size() != kPinLength)
        refusal = kInvalidOldPin;
    else if (!PinVault::hasRecord(userId))
        refusal = kOldPinWrong;
    if (!passes(refusal))
        co_return;

    // The old PIN is checked against the kept hash on a worker thread; this ends here quietly
    // when the screen closed before the answer.
    auto checking = PinVault::matchesOffUiThread(userId, old);
    const bool known = co_await fw::guarded(lifeToken(), std::move(checking));

    // The fields are read after the check: what the person typed meanwhile counts.
    const QString pin = newPin.text.value();
    const QString confirmation = confirmPin.text.value();
    if (!passes(known ? newPinRefusal(pin, confirmation, kInvalidNewPinForChange) : kOldPinWrong))
        co_return;
    auto saving = saveNewPin(pin, kUpdated, QStringLiteral("Error updating pin code: "));
    co_await std::move(saving);
}
