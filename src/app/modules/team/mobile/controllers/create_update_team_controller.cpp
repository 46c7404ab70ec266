/*
 * Drives the form that adds or edits one team member. The constructor fills the form from the
 * arguments and settles the mode, then onReady swaps a member being edited for the full record.
 * Saving and resetting are left to the form, which reports back before the screen closes with its
 * result.
 */
#include "app/modules/team/mobile/controllers/create_update_team_controller.h"

#include "app/core/constants/translation_keys.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/team/shared/controllers/team_credentials_reset.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

CreateUpdateTeamController::CreateUpdateTeamController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator,
                                                       std::any arguments, std::shared_ptr<TeamCredentialsReset> credentialsReset)
    : RoleManagementBaseController(dialogs),
      m_dialogs(std::move(dialogs)),
      m_navigator(navigator),
      m_arguments(std::move(arguments)),
      m_credentialsReset(std::move(credentialsReset))
{
    const auto member = fw::argValue<User>(m_arguments, QStringLiteral("user"));
    // An explicit "isCreate" wins; otherwise a passed member means editing. With "isCreate" false
    // but no member, the next line still falls back to adding, so editing never starts without a
    // record.
    const bool create = fw::argValue<bool>(m_arguments, QStringLiteral("isCreate")).value_or(!member.has_value());
    form.setValues(member && !create ? *member : User::empty(), create || !member);
    // The right to add when adding, to update when editing; whom a change may touch is the back
    // end's to refuse, and its refusal is shown when the form is saved.
    editAllowed.set(form.createMode.value() ? canCreateRoles() : canUpdateRoles());
}

void CreateUpdateTeamController::onReady()
{
    RoleManagementBaseController::onReady();
    if (form.createMode.value())
        return;
    // Nothing is captured: the controller and member go in as parameters, which the coroutine
    // keeps, while captures would die with this lambda when onReady returns.
    auto load = [](CreateUpdateTeamController* self, User member) -> QCoro::Task<void> {
        auto full = self->fetchFullRoleUser(member);
        const User record = co_await std::move(full);
        self->form.setValues(record, false);
    };
    fw::spawn(load(this, form.member()), QStringLiteral("team.form.full"));
}

QCoro::Task<void> CreateUpdateTeamController::checkFromCollection()
{
    auto saving = form.save();
    // Any other outcome leaves the screen open with what was entered.
    if (co_await std::move(saving) != TeamMemberForm::Outcome::saved)
        co_return;
    auto shown = m_dialogs->success(QStringLiteral("Success"), form.successMessage(), TranslationKeys::textContinue());
    // The screen closes only after the success dialog has finished.
    co_await fw::guarded(lifeToken(), std::move(shown));
    if (m_navigator)
        m_navigator->back(fw::ArgMap{{QStringLiteral("result"), true}});
}

QCoro::Task<void> CreateUpdateTeamController::resetUserCredentials()
{
    auto resetting = form.resetCredentials(m_credentialsReset);
    co_await std::move(resetting);
}
