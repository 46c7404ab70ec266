// The PIN change screen's controller: the old PIN, checked against the hash this device keeps of
// the signed-in user's PIN, then a new 6-digit PIN and its confirmation.
#pragma once

#include "app/modules/settings/shared/controllers/pin_code_controller_base.h"

class ChangePinCodeController : public PinCodeControllerBase {
public:
    static inline const QString kInvalidOldPin = QStringLiteral("Please enter valid old pin code");
    static inline const QString kOldPinWrong = QStringLiteral("Pin code did not match with your old pin code");
    // The device keeps a hash of the PIN only from a PIN sign-in or a PIN saved here: after a
    // password sign-in (or a sign-out, which removes it) there is nothing to check the old PIN
    // against, and "did not match" would send the person looking for a typing error.
    static inline const QString kOldPinUnknownHere =
        QStringLiteral("Sign in with your PIN once on this device, then change it here.");
    static inline const QString kInvalidNewPinForChange = QStringLiteral("Please enter valid new pin code");
    static inline const QString kUpdated = QStringLiteral("Pin code updated successfully");

    explicit ChangePinCodeController(std::shared_ptr<ControllerDialogs> dialogs);

    fw::FormField oldPin; // digits only, at most 6

    // Refusals in order: old PIN empty, not 6 long, no hash of the user's PIN on this device (says
    // how to proceed), not the user's PIN; new PIN empty, not 6 long; confirmation empty, not 6
    // long; the two differ.
    // A new PIN equal to the old one is accepted. The old PIN's check runs off the UI thread with
    // isSaving set; a Save meanwhile is ignored, and a screen closed meanwhile is not touched.
    QCoro::Task<void> validatePinAndNavigate() override;
};
