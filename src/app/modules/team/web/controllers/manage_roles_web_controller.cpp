/*
 * Runs the page around the shared member form: opening a row fetches the full member into the form
 * and raises panelSelected, while a save, a delete or a clear ends in clearUserData, which empties
 * the form and lowers it. The list is reloaded after a successful save or delete so that it shows
 * the result. Failed or refused actions return early and leave form and list as they were.
 */
#include "app/modules/team/web/controllers/manage_roles_web_controller.h"

#include "app/core/constants/translation_keys.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/team/shared/controllers/team_credentials_reset.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

// The base is initialised before the members, so it receives `dialogs` while the pointer is still
// set; the move into m_dialogsForSuccess comes after.
ManageRolesWebController::ManageRolesWebController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator,
                                                   std::shared_ptr<TeamCredentialsReset> credentialsReset)
    : ManageTeamController(dialogs, navigator),
      m_dialogsForSuccess(std::move(dialogs)),
      m_credentialsReset(std::move(credentialsReset))
{}

void ManageRolesWebController::onReady()
{
    clearUserData();
    ManageTeamController::onReady();
}

void ManageRolesWebController::handleChangeDisplayMode()
{
    displayMode.set(displayMode.value() == kList ? kGrid : kList);
}

QCoro::Task<void> ManageRolesWebController::refreshData()
{
    searchText.set(QString());
    auto reload = refreshTeamList();
    co_await std::move(reload);
}

QCoro::Task<void> ManageRolesWebController::updateUser(User member)
{
    searchText.set(QString());
    auto full = fetchFullRoleUser(member);
    // The form takes the fetched record, not the list's row, and panelSelected rises only once the
    // form is filled.
    const User record = co_await std::move(full);
    form.setValues(record, false);
    panelSelected.set(true);
}

void ManageRolesWebController::clearUserData()
{
    form.clear();
    panelSelected.set(false);
}

void ManageRolesWebController::dismissRightPanelForNarrowLayout()
{
    panelSelected.set(false);
    clearUserData();
}

QCoro::Task<void> ManageRolesWebController::checkFromCollection()
{
    auto saving = form.save();
    const TeamMemberForm::Outcome outcome = co_await std::move(saving);
    if (outcome != TeamMemberForm::Outcome::saved)
        co_return;
    // The message is read while the form still holds the saved member, so clearing has to wait
    // until after this.
    auto shown = m_dialogsForSuccess->success(QStringLiteral("Success"), form.successMessage(), TranslationKeys::textContinue());
    co_await fw::guarded(lifeToken(), std::move(shown));
    clearUserData();
    auto reload = refreshTeamList();
    co_await std::move(reload);
}

QCoro::Task<void> ManageRolesWebController::deleteUserInfo(User member)
{
    auto deleting = deleteRoleUser(member);
    if (!co_await std::move(deleting))
        co_return;
    clearUserData();
    auto reload = refreshTeamList();
    co_await std::move(reload);
}

QCoro::Task<void> ManageRolesWebController::resetUserCredentials()
{
    auto resetting = form.resetCredentials(m_credentialsReset);
    co_await std::move(resetting);
}

void ManageRolesWebController::viewRoleReport(const User& member)
{
    viewRoleReportOf(member);
}
