/*
 * Sends a one-time code and checks it in two steps joined only by the stored session. requestOtp
 * stores the session id from the reply with the phone number and role it was called with;
 * verifyOtp reads that session back and sends its id along with the code, so it needs an earlier
 * successful request. Both show their own toasts and report the outcome through the callback.
 */
#include "app/core/utils/otp_utils.h"

#include "app/base/json/json_read.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/session/app_config_store.h"
#include "app/core/constants/translation_keys.h"
#include "data/remote/v1/integrations/integrations_api.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/translations.h"

OtpSession OtpUtils::storedSession()
{
    if (auto o = prefs_json::parseObject(AppSharedPreferences::getString(kSessionKey)))
        return OtpSession::fromMap(*o);
    return OtpSession{};
}

namespace {
void storeSession(const OtpSession& session)
{
    prefs_json::putObject(OtpUtils::kSessionKey, session.toMap());
}
} // namespace

namespace {
const QString kSendFailed = QStringLiteral("Could not send OTP. Please try again.");

// A role that is missing from the config, or whose value is not a boolean, counts as needing a
// code; only an explicit false turns it off.
bool otpRequiredFor(const QString& role)
{
    const auto& config = AppConfigStore::current().oneTimePasswordConfig.get();
    const auto* v = config.if_contains(role.toStdString());
    if (!v || !v->is_bool())
        return true;
    return v->as_bool();
}
} // namespace

QCoro::Task<void> OtpUtils::requestOtp(QString phoneNumber, QString role, std::function<void(QString)> callback)
{
    fw::LoaderScope loader(true);
    try {
        auto sending = IntegrationsApi::sendOtp(fw::tr(QStringLiteral("textAppName")), otpRequiredFor(role), phoneNumber, role);
        auto result = co_await std::move(sending);
        // Hidden before any toast or callback runs. The catch block hides the loader as well,
        // because an exception from the co_await skips this line.
        loader.hide();
        if (result.isFailure()) {
            const QString message = result.error()->userMessage().trimmed();
            fw::toastError(message.isEmpty() ? kSendFailed : message);
            callback(QString());
            co_return;
        }
        const boost::json::object& reply = *result.data();
        // The fields may sit in a "data" map or in the reply itself: {"data": {"sessionId": "a"}}
        // and {"sessionId": "a"} both give the id "a".
        const boost::json::object* payload = &reply;
        if (const auto* d = reply.if_contains("data"); d && d->is_object())
            payload = &d->as_object();
        OtpSession session;
        session.sessionId = jsonio::readAnyAsText(jsonio::find(*payload, "sessionId"));
        session.phoneNumber = phoneNumber;
        session.role = role;
        const auto* m = jsonio::find(*payload, "message");
        const QString message = jsonio::isSet(m) ? jsonio::readAnyAsText(m) : QStringLiteral("OTP sent successfully.");
        // Stored before the callback runs, so a callback that goes on to the verification already
        // finds the new session.
        storeSession(session);
        callback(message);
    } catch (const std::exception& e) {
        loader.hide();
        qCDebug(lcAuth).noquote() << QStringLiteral("OtpUtils.requestOtp exception: ") + QString::fromUtf8(e.what());
        fw::toastError(kSendFailed);
        callback(QString());
    }
}

QCoro::Task<void> OtpUtils::verifyOtp(QString code, std::function<void(bool)> callback)
{
    const QString invalid = fw::tr(QStringLiteral("textInvalidOtpTryAgain"));
    const OtpSession session = storedSession();
    // Without a session id there is nothing to check the code against, so no request is made and
    // the user sees the same text as for a wrong code.
    if (session.sessionId.isEmpty()) {
        fw::toastError(invalid);
        callback(false);
        co_return;
    }
    fw::LoaderScope loader(true);
    try {
        auto checking = IntegrationsApi::verifyOtp(code.trimmed(), session.sessionId);
        auto result = co_await std::move(checking);
        loader.hide();
        if (result.isFailure()) {
            // A refused code is told in the server's own words ("not correct", "expired"): the
            // general text for a refused credential speaks of an e-mail and a password.
            const remote::ApiError& error = *result.error();
            const QString message = (error.statusCode() == 401 ? error.message() : error.userMessage()).trimmed();
            fw::toastError(message.isEmpty() ? invalid : message);
            callback(false);
            co_return;
        }
        fw::toastSuccess(fw::tr(QStringLiteral("textOtpVerifiedSuccess")));
        // The empty session closes the verification: another verifyOtp call stops at the session
        // id test above. The failure paths leave the stored session alone, so the user can try
        // another code against it.
        storeSession(OtpSession{});
        callback(true);
    } catch (const std::exception& e) {
        loader.hide();
        qCDebug(lcAuth).noquote() << QStringLiteral("OtpUtils.verifyOtp exception: ") + QString::fromUtf8(e.what());
        fw::toastError(invalid);
        callback(false);
    }
}

bool OtpUtils::mayVerify(const QString& code)
{
    if (code.isEmpty()) {
        fw::toastError(TranslationKeys::input_and_then_proceed());
        return false;
    }
    if (code.size() != kCodeLength) {
        fw::toastError(TranslationKeys::textEnterValidOtp());
        return false;
    }
    return true;
}

QString OtpUtils::typedCode(const QString& typed)
{
    QString digits;
    // Other characters are dropped and digits past the limit are ignored, so "12 34-567" becomes
    // "123456".
    for (const QChar c : typed)
        if (c.isDigit() && digits.size() < kCodeLength)
            digits.append(c);
    return digits;
}
