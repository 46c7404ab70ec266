#include "app/modules/delete_user_account/shared/controllers/delete_user_account_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/user_session.h"
#include "app/modules/base/controller_dialogs.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <boost/json.hpp>

QCoro::Task<void> DeleteUserAccountController::confirmAccountDelete()
{
    if (isDeleting.value())
        co_return;
    isDeleting.set(true);
    const fw::LifeToken life = lifeToken();
    try {
        const auto dialogs = controllerDialogs();
        auto asking = dialogs->confirm(TranslationKeys::textConfirmation(), TranslationKeys::textAreYouSureToDeleteAccount(),
                                       TranslationKeys::textYesDelete());
        const bool confirmed = co_await fw::guarded(life, std::move(asking));
        if (!confirmed) {
            isDeleting.set(false);
            co_return;
        }
        const User user = UserSession::getLoggedInUser();
        boost::json::object body{{"status", jsonio::toJsonString(kDeletionRequested)}};
        auto sending = UsersApi::updateUser(std::move(body), user.id, true);
        const ServerResponse reply = co_await std::move(sending);
        if (!reply.success) {
            if (life.alive()) {
                isDeleting.set(false);
                fw::toastError(reply.message.trimmed().isEmpty() ? kRequestFailed : reply.message);
            }
            co_return;
        }
        // Once the back end has the request the person is signed out, even when this screen
        // closed meanwhile. The sign-out opens the sign-in route, which closes this screen:
        // nothing of it is touched afterwards.
        auto signingOut = UserSession::clearAllSessionAndLogout();
        co_await std::move(signingOut);
    } catch (const fw::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        qCWarning(lcAuth).noquote() << "Error deleting user account:" << e.what();
        if (life.alive())
            isDeleting.set(false);
        fw::toastError(remote::ApiErrorResolver::fromException(&e));
    }
}
