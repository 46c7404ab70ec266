/*
 * Runs the deletion request as one coroutine: ask, send the new status, sign out. Declining or a
 * refused request ends it early, and a life token tells after a wait whether the controller still
 * exists.
 */
#include "app/modules/delete_user_account/shared/controllers/delete_user_account_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/session/session.h"
#include "app/modules/base/controller_dialogs.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <boost/json.hpp>

DeleteUserAccountController::DeleteUserAccountController(std::shared_ptr<ControllerDialogs> dialogs)
    : m_dialogs(std::move(dialogs))
{}

QCoro::Task<void> DeleteUserAccountController::confirmAccountDelete()
{
    // Taken before the first wait and kept in the coroutine's frame, so it can be asked later
    // without touching this.
    const fw::LifeToken life = lifeToken();
    try {
        // The local copy keeps the dialogs alive while the question is open, even if the
        // controller goes.
        const std::shared_ptr<ControllerDialogs> dialogs = m_dialogs;
        auto asking = dialogs->confirm(TranslationKeys::textConfirmation(), TranslationKeys::textAreYouSureToDeleteAccount(),
                                       TranslationKeys::textYesDelete());
        const bool confirmed = co_await fw::guarded(life, std::move(asking));
        if (!confirmed)
            co_return;
        const User user = Session::getLoggedInUser();
        boost::json::object body{{"status", jsonio::toJsonString(kDeletionRequested)}};
        auto sending = UsersApi::updateUser(std::move(body), user.id, true);
        // A plain await, unlike the guarded one above: closing the screen must not stop the reply
        // from being handled.
        const UsersApi::MapResult reply = co_await std::move(sending);
        if (reply.isFailure()) {
            if (life.alive()) {
                // A message that is empty or only blanks falls back to kRequestFailed, so the
                // toast has text.
                const QString shown = reply.error()->userMessage();
                fw::toastError(shown.trimmed().isEmpty() ? kRequestFailed : shown);
            }
            co_return;
        }
        // Once the back end has the request the person is signed out, even when this screen
        // closed meanwhile. The sign-out opens the sign-in route, which closes this screen:
        // nothing of it is touched afterwards.
        auto signingOut = Session::clearAllSessionAndLogout();
        co_await std::move(signingOut);
    } catch (const fw::OwnerGone&) {
        // Caught ahead of the general handler, so a closed screen is passed on and not logged or
        // shown as an error.
        throw;
    } catch (const std::exception& e) {
        qCWarning(lcAuth).noquote() << "Error deleting user account:" << e.what();
        fw::toastError(remote::ApiErrorResolver::fromException(&e));
    }
}
