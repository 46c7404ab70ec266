#include "app/modules/settings/shared/controllers/pin_code_controller_base.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/session/pin_hash.h"
#include "app/core/session/session.h"
#include "app/modules/base/controller_dialogs.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <boost/json.hpp>

PinCodeControllerBase::PinCodeControllerBase(std::shared_ptr<ControllerDialogs> dialogs) : m_dialogs(std::move(dialogs))
{
    shapeAsPin(newPin);
    shapeAsPin(confirmPin);
}

void PinCodeControllerBase::shapeAsPin(fw::FormField& field)
{
    field.addFormatter([](const QString& typed) {
        QString digits;
        for (const QChar c : typed)
            if (c >= u'0' && c <= u'9' && digits.size() < kPinLength)
                digits.append(c);
        return digits;
    });
}

QCoro::Task<void> PinCodeControllerBase::saveNewPin(QString pin, QString successMessage, QString failureLogPrefix)
{
    const fw::LifeToken life = lifeToken();
    try {
        const User user = Session::getLoggedInUser();
        boost::json::object body{{"pinCode", jsonio::toJsonString(pin)}};
        auto saving = UsersApi::updateUser(std::move(body), user.id, true);
        const UsersApi::MapResult reply = co_await std::move(saving);
        // Kept as soon as the back end holds the new PIN, whatever becomes of the dialog or of
        // this screen (closed while the request ran): the check of the next change needs it.
        if (reply.isSuccess()) {
            auto remembering = PinVault::rememberOffUiThread(user.id, pin);
            co_await std::move(remembering);
        }
        if (!life.alive())
            co_return;
        if (reply.isFailure()) {
            const QString shown = reply.error()->userMessage();
            fw::toastError(shown.trimmed().isEmpty() ? kRequestFailed : shown);
            co_return;
        }
        const std::shared_ptr<ControllerDialogs> dialogs = m_dialogs;
        auto acknowledging = dialogs->success(kSuccessTitle, successMessage, TranslationKeys::textOk());
        const bool acknowledged = co_await fw::guarded(life, std::move(acknowledging));
        if (!acknowledged)
            co_return;
        if (fw::Navigator* navigator = fw::Navigator::root())
            navigator->back(fw::ArgMap{{QStringLiteral("result"), true}});
    } catch (const fw::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        qCWarning(lcAuth).noquote() << failureLogPrefix << e.what();
        fw::toastError(remote::ApiErrorResolver::fromException(&e));
    }
}

QString PinCodeControllerBase::newPinRefusal(const QString& pin, const QString& confirmation, const QString& invalidNewPin)
{
    if (pin.isEmpty())
        return TranslationKeys::input_and_then_proceed();
    if (pin.size() != kPinLength)
        return invalidNewPin;
    if (confirmation.isEmpty())
        return TranslationKeys::input_and_then_proceed();
    if (confirmation.size() != kPinLength)
        return kInvalidConfirmPin;
    if (pin != confirmation)
        return kPinsDiffer;
    return {};
}

bool PinCodeControllerBase::passes(const QString& refusal)
{
    if (refusal.isEmpty())
        return true;
    fw::toastError(refusal);
    return false;
}
