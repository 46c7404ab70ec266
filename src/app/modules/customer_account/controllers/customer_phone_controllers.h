// The customer's own profile and the two steps that add a phone number to it.
//
// The number reaches the user's record only through a code sent to it: the add-phone step checks
// the number (this country's form, not held by another account or a business) and has a code sent;
// the verification step has the back end check the code and then saves the number together with
// the verification's session, which the back end takes as the proof that this number was
// verified. A verified code whose save then fails keeps that session, so another tap on "Verify"
// saves again without a new code. The signed-in user kept in the local store is re-read before
// each change and gets only the changed field, once the back end has taken it.
#pragma once

#include "app/core/utils/otp_utils.h"
#include "app/models/user.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/base/resend_countdown.h"
#include "framework/form_field.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <memory>

#include <qcoro/qcorotask.h>

namespace customer_phone {

// True when a stored number holds nothing usable: empty, or only this country's dial code.
bool isPhoneMissing(const QString& phoneNo);
// "---" for a missing number, else the number as stored.
QString phoneDisplay(const QString& phoneNo);
// Another account or any business holds the number, by the duplicate check's reply.
bool heldByOthers(const boost::json::object& reply, const QString& ownId);

} // namespace customer_phone

class CustomerViewProfileMobController : public BaseController {
public:
    CustomerViewProfileMobController();

    // The longest name the back end keeps.
    fw::FormField nameController;
    std::shared_ptr<fw::Rx<bool>> isSaving = std::make_shared<fw::Rx<bool>>(false);
    fw::Rx<QString> nameError;
    fw::Rx<QString> phoneDisplay{QStringLiteral("---")};
    fw::Rx<QString> emailDisplay{QStringLiteral("---")};
    fw::Rx<bool> phoneMissing{true};
    fw::Rx<QString> profileImageUrl;

    static User user();
    void syncUserContactDisplay();
    // Blank: "Name is required"; unchanged: "No changes to save"; else saved, then the screen
    // closes with true.
    QCoro::Task<void> saveName();
    // Opens the add-phone step; a number saved there shows here at once.
    QCoro::Task<void> handleAddPhoneNumber();
    // Picks a picture, uploads it into the customer's own folder and saves it on their record.
    void handleImageCapture();
    // The picture full screen; with none yet, its change.
    void openImageViewer();
    // Saves an uploaded picture's address on the record, then in the stored user.
    QCoro::Task<void> saveProfileImage(QString imageUrl);

protected:
    void onReady() override;
};

class CustomerAddPhoneNumberMobController : public BaseController {
public:
    CustomerAddPhoneNumberMobController();

    fw::FormField phoneNumberField;
    std::shared_ptr<fw::Rx<bool>> isSendingOtp = std::make_shared<fw::Rx<bool>>(false);

    // Validates, checks that nobody else holds the number, has a code sent and opens the
    // verification; closes with true once the number is saved there. One run at a time.
    QCoro::Task<void> requestOtpForPhoneNumber();
};

class CustomerAddPhoneOtpVerificationMobController : public BaseController {
public:
    static constexpr int kCodeLength = OtpUtils::kCodeLength;

    explicit CustomerAddPhoneOtpVerificationMobController(QString phoneNoToVerify);

    const QString phoneNoToVerify;
    fw::FormField otpField;
    fw::Rx<bool> canResend{false};
    std::shared_ptr<fw::Rx<bool>> isVerifying = std::make_shared<fw::Rx<bool>>(false);
    ResendCountdown countdownController;

    QCoro::Task<void> verifyOtpAndUpdatePhone();
    // Only once the countdown has run out, and one request at a time.
    QCoro::Task<void> handleResend();
    bool isResending() const { return m_resending; }

protected:
    void onReady() override;

private:
    QCoro::Task<bool> savePhone();
    // The session of a code the back end has accepted, kept until the number is saved with it.
    QString m_verifiedSession;
    bool m_resending = false;
};
