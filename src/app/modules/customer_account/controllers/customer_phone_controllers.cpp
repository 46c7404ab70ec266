#include "app/modules/customer_account/controllers/customer_phone_controllers.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/routes.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/session/session.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/otp_utils.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/core/utils/typed_phone_digits.h"
#include "app/core/utils/object_storage_paths.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/life_token.h"
#include "framework/navigator.h"

#include <boost/json.hpp>

namespace customer_phone {

bool isPhoneMissing(const QString& phoneNo)
{
    const QString trimmed = phoneNo.trimmed();
    const QString dial = PhoneNumberUtils::getDialCode();
    QString digits;
    for (const QChar c : trimmed)
        if (c.isDigit())
            digits.append(c);
    QString dialDigits;
    for (const QChar c : dial)
        if (c.isDigit())
            dialDigits.append(c);
    return trimmed.isEmpty() || trimmed == dial || digits.isEmpty() || digits == dialDigits;
}

QString phoneDisplay(const QString& phoneNo)
{
    return isPhoneMissing(phoneNo) ? QStringLiteral("---") : phoneNo;
}

bool heldByOthers(const boost::json::object& reply, const QString& ownId)
{
    const auto* businesses = reply.if_contains("Businesses");
    if (businesses && businesses->is_array() && !businesses->as_array().empty())
        return true;
    const auto* users = reply.if_contains("Users");
    if (!users || !users->is_array())
        return false;
    for (const auto& entry : users->as_array()) {
        if (!entry.is_object())
            continue;
        const QString id = jsonio::readAnyAsText(entry.as_object().if_contains("id")).trimmed();
        if (!id.isEmpty() && id != ownId)
            return true;
    }
    return false;
}

} // namespace customer_phone

namespace {

const QString kPhoneMissingText = QStringLiteral("Phone number is missing");

// Whether the number is held by another account or a business; a failed check blocks nothing
// (the back end refuses such a number again when it is saved).
QCoro::Task<bool> numberTaken(QString phone, QString ownId)
{
    auto checking = UsersApi::getUsersAndBusinessesByPhone(phone, false);
    const auto reply = co_await std::move(checking);
    if (reply.isFailure())
        co_return false;
    co_return customer_phone::heldByOthers(*reply.data(), ownId);
}

QString failureText(const UsersApi::MapResult& reply, const QString& fallback)
{
    const QString message = reply.error()->userMessage().trimmed();
    return message.isEmpty() ? fallback : message;
}

// Sends `body` as a change of the signed-in customer's record on behalf of the screen behind
// `life`; false, after the back end's reason (else `failed`) as a toast, when it was refused.
QCoro::Task<bool> changedOnRecord(fw::LifeToken life, boost::json::object body, QString failed)
{
    auto sending = UsersApi::updateUser(std::move(body), CustomerViewProfileMobController::user().id, false);
    const auto reply = co_await fw::guarded(life, std::move(sending));
    if (reply.isFailure()) {
        fw::toastError(failureText(reply, failed));
        co_return false;
    }
    co_return true;
}

} // namespace

// ---- profile ----

CustomerViewProfileMobController::CustomerViewProfileMobController()
{
    nameController.addFormatter([this](const QString& typed) {
        nameError.set(QString());
        return typed;
    });
}

User CustomerViewProfileMobController::user()
{
    return Session::getLoggedInUser();
}

void CustomerViewProfileMobController::onReady()
{
    BaseController::onReady();
    nameController.text.set(user().name);
    profileImageUrl.set(user().imageUrl);
    syncUserContactDisplay();
}

void CustomerViewProfileMobController::handleImageCapture()
{
    const std::optional<QString> folder = ObjectStoragePaths::consumerUserProfileImage(user().id);
    if (!folder) {
        fw::toastError(QStringLiteral("User id is required before uploading profile image."));
        return;
    }
    const fw::LifeToken life = lifeToken();
    showImagePickerBottomSheet(*folder, [this, life](const QString& displayReference) {
        if (life)
            fw::spawn(saveProfileImage(displayReference), QStringLiteral("customerProfile.saveImage"));
    });
}

void CustomerViewProfileMobController::openImageViewer()
{
    const QString shown = profileImageUrl.value().isEmpty() ? user().imageUrl : profileImageUrl.value();
    if (shown.isEmpty()) {
        handleImageCapture();
        return;
    }
    // The large screen shows the picture where it is.
    if (AppPlateform::isWebOrDesktopPlateform)
        return;
    if (auto* navigator = fw::Navigator::root())
        (void)navigator->toNamed(Routes::IMAGE_VIEWER_MOB,
                                 fw::ArgMap{{QStringLiteral("IMAGE_VIEWER_URLS"), QStringList{shown}},
                                            {QStringLiteral("IMAGE_VIEWER_INITIAL_INDEX"), 0}});
}

QCoro::Task<void> CustomerViewProfileMobController::saveProfileImage(QString imageUrl)
{
    boost::json::object body;
    body["imageUrl"] = jsonio::toJsonString(imageUrl);
    auto sending = changedOnRecord(lifeToken(), std::move(body), QStringLiteral("Error While requesting"));
    if (!co_await std::move(sending))
        co_return;
    User stored = user();
    stored.imageUrl = imageUrl;
    Session::storeLoggedInUser(stored);
    profileImageUrl.set(imageUrl);
    PopDialog::successDialog(QStringLiteral("Profile picture has been updated successfully"), {}, TranslationKeys::textOk());
}

void CustomerViewProfileMobController::syncUserContactDisplay()
{
    const User stored = user();
    phoneMissing.set(customer_phone::isPhoneMissing(stored.phoneNo));
    phoneDisplay.set(customer_phone::phoneDisplay(stored.phoneNo));
    const QString email = stored.email.trimmed();
    emailDisplay.set(email.isEmpty() ? QStringLiteral("---") : email);
}

QCoro::Task<void> CustomerViewProfileMobController::saveName()
{
    if (isSaving->value())
        co_return;
    const QString name = nameController.text.value().trimmed();
    if (name.isEmpty()) {
        nameError.set(QStringLiteral("Name is required"));
        co_return;
    }
    nameError.set(QString());
    if (name == user().name) {
        fw::toastInfo(QStringLiteral("No changes to save"), QStringLiteral("Info"));
        co_return;
    }
    isSaving->set(true);
    boost::json::object body;
    body["name"] = jsonio::toJsonString(name);
    auto sending = changedOnRecord(lifeToken(), std::move(body), QStringLiteral("Failed to update name"));
    const bool changed = co_await std::move(sending);
    isSaving->set(false);
    if (!changed)
        co_return;
    // Read again: another screen may have changed the stored user meanwhile.
    User stored = user();
    stored.name = name;
    Session::storeLoggedInUser(stored);
    syncUserContactDisplay();
    fw::toastSuccess(QStringLiteral("Name updated successfully"));
    if (auto* navigator = fw::Navigator::root())
        navigator->back(true);
}

QCoro::Task<void> CustomerViewProfileMobController::handleAddPhoneNumber()
{
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    const fw::LifeToken life = lifeToken();
    co_await fw::guarded(life, navigator->toNamed(Routes::CUSTOMER_ADD_PHONE_NUMBER_MOB));
    syncUserContactDisplay();
}

// ---- add phone ----

CustomerAddPhoneNumberMobController::CustomerAddPhoneNumberMobController()
    : phoneNumberField(QString(), [](const QString& text) {
          return text.trimmed().isEmpty() ? QStringLiteral("This field is required") : QString();
      })
{
    phoneNumberField.addFormatter(&keepTypedPhoneNumber);
}

QCoro::Task<void> CustomerAddPhoneNumberMobController::requestOtpForPhoneNumber()
{
    if (isSendingOtp->value())
        co_return;
    if (!phoneNumberField.validate()) {
        fw::toastError(TranslationKeys::input_and_then_proceed());
        co_return;
    }
    const QString phone = AppUtils::formatPhoneNumber(phoneNumberField.text.value(), true);
    if (phone.isEmpty())
        co_return;
    const User current = Session::getLoggedInUser();
    if (phone == current.phoneNo) {
        fw::toastInfo(QStringLiteral("This phone number is already linked with your profile"), QStringLiteral("Info"));
        co_return;
    }
    isSendingOtp->set(true);
    const fw::LifeToken life = lifeToken();
    auto checking = numberTaken(phone, current.id);
    const bool taken = co_await fw::guarded(life, std::move(checking));
    if (taken) {
        isSendingOtp->set(false);
        fw::toastError(TranslationKeys::textPhoneNumberAlreadyExistWithUserOrBusiness());
        co_return;
    }
    QString message;
    auto sending = OtpUtils::requestOtp(phone, current.role, [&message](QString sent) { message = std::move(sent); });
    co_await fw::guarded(life, std::move(sending));
    isSendingOtp->set(false);
    if (message.isEmpty()) {
        fw::toastError(TranslationKeys::textErrorWhileSendingOTP());
        co_return;
    }
    fw::toastSuccess(message);
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    fw::ArgMap args;
    args[QStringLiteral("phoneNoToVerify")] = phone;
    const std::any result =
        co_await fw::guarded(life, navigator->toNamed(Routes::CUSTOMER_ADD_PHONE_OTP_VERIFICATION_MOB, std::move(args)));
    const bool* verified = std::any_cast<bool>(&result);
    if (verified && *verified)
        navigator->back(true);
}

// ---- verification ----

CustomerAddPhoneOtpVerificationMobController::CustomerAddPhoneOtpVerificationMobController(QString phone)
    : phoneNoToVerify(std::move(phone))
{
    otpField.addFormatter(&OtpUtils::typedCode);
    countdownController.onEnd = [this] { canResend.set(true); };
}

void CustomerAddPhoneOtpVerificationMobController::onReady()
{
    BaseController::onReady();
    canResend.set(false);
    countdownController.start();
}

QCoro::Task<void> CustomerAddPhoneOtpVerificationMobController::verifyOtpAndUpdatePhone()
{
    if (isVerifying->value())
        co_return;
    const QString code = otpField.text.value().trimmed();
    if (!OtpUtils::mayVerify(code))
        co_return;
    if (phoneNoToVerify.isEmpty()) {
        fw::toastError(kPhoneMissingText);
        co_return;
    }
    isVerifying->set(true);
    const fw::LifeToken life = lifeToken();
    if (m_verifiedSession.isEmpty()) {
        // The session is read before the check: a check that passes clears the pending request.
        const OtpSession pending = OtpUtils::storedSession();
        bool accepted = false;
        auto checking = OtpUtils::verifyOtp(code, [&accepted](bool ok) { accepted = ok; });
        co_await fw::guarded(life, std::move(checking));
        if (!accepted) {
            isVerifying->set(false);
            co_return;
        }
        m_verifiedSession = pending.sessionId;
    }
    auto saving = savePhone();
    const bool saved = co_await fw::guarded(life, std::move(saving));
    isVerifying->set(false);
    if (saved)
        if (auto* navigator = fw::Navigator::root())
            navigator->back(true);
}

QCoro::Task<bool> CustomerAddPhoneOtpVerificationMobController::savePhone()
{
    const User current = Session::getLoggedInUser();
    auto checking = numberTaken(phoneNoToVerify, current.id);
    if (co_await std::move(checking)) {
        fw::toastError(TranslationKeys::textPhoneNumberAlreadyExistWithUserOrBusiness());
        co_return false;
    }
    boost::json::object body;
    body["phoneNo"] = jsonio::toJsonString(phoneNoToVerify);
    body["sessionId"] = jsonio::toJsonString(m_verifiedSession);
    auto sending = UsersApi::updateUser(std::move(body), current.id, false);
    const auto reply = co_await std::move(sending);
    if (reply.isFailure()) {
        fw::toastError(failureText(reply, QStringLiteral("Unable to update phone number")));
        co_return false;
    }
    m_verifiedSession.clear();
    // Read again so that only the number changes on the stored user.
    User stored = Session::getLoggedInUser();
    stored.phoneNo = phoneNoToVerify;
    Session::storeLoggedInUser(stored);
    fw::toastSuccess(QStringLiteral("Phone number updated successfully"));
    co_return true;
}

QCoro::Task<void> CustomerAddPhoneOtpVerificationMobController::handleResend()
{
    if (!canResend.value() || m_resending || phoneNoToVerify.isEmpty())
        co_return;
    m_resending = true;
    const fw::LifeToken life = lifeToken();
    QString message;
    auto sending = OtpUtils::requestOtp(phoneNoToVerify, Session::getLoggedInUser().role,
                                        [&message](QString sent) { message = std::move(sent); });
    co_await fw::guarded(life, std::move(sending));
    m_resending = false;
    if (message.isEmpty()) {
        fw::toastError(TranslationKeys::textErrorWhileSendingOTP());
        co_return;
    }
    // A new code: an earlier verified session no longer stands for what the user types next.
    m_verifiedSession.clear();
    fw::toastSuccess(message);
    canResend.set(false);
    countdownController.start();
}
