// The PIN change screen's controller: the old PIN, checked against the hash this device keeps of
// the signed-in user's PIN (the PIN itself is never kept on the device), then a new 6-digit PIN
// and its confirmation.
#pragma once

#include "app/modules/settings/shared/controllers/pin_code_controller_base.h"

class ChangePinCodeController : public PinCodeControllerBase {
public:
    static inline const QString kInvalidOldPin = QStringLiteral("Please enter valid old pin code");
    static inline const QString kOldPinWrong = QStringLiteral("Pin code did not match with your old pin code");
    static inline const QString kInvalidNewPinForChange = QStringLiteral("Please enter valid new pin code");
    static inline const QString kUpdated = QStringLiteral("Pin code updated successfully");

    explicit ChangePinCodeController(std::shared_ptr<ControllerDialogs> dialogs);

    fw::FormField oldPin; // digits only, at most 6

    // Refusals in order: old PIN empty, not 6 long, not the user's PIN (also when this device holds
    // no hash of it, as for a user without a PIN); new PIN empty, not 6 long; confirmation empty,
    // not 6 long; the two differ.
    // A new PIN equal to the old one is accepted. The old PIN's check runs off the UI thread; a
    // screen closed meanwhile is not touched. Save takes every press: a second one sends the same
    // PIN again, which the back end sets once more to the value it already holds.
    QCoro::Task<void> validatePinAndNavigate() override;
};
