// The phone layout's member form as a screen of its own: adding (no "user" argument, or
// "isCreate") or editing the member passed. A save closes the screen with {"result": true}.
#pragma once

#include "app/modules/team/shared/controllers/role_management_base_controller.h"
#include "app/modules/team/shared/controllers/team_member_form.h"

#include <any>
#include <memory>

class TeamCredentialsReset;

namespace fw {
class Navigator;
}

class CreateUpdateTeamController : public RoleManagementBaseController {
public:
    // Without `credentialsReset` the screen offers no reset of the member's password and PIN.
    CreateUpdateTeamController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator, std::any arguments,
                               std::shared_ptr<TeamCredentialsReset> credentialsReset = {});

    TeamMemberForm form{*this, QStringLiteral("CreateUpdateTeamMobView")};
    // False without the right to add (adding) or to update (editing): the form is then read-only.
    fw::Rx<bool> editAllowed{true};
    // Whether the member's password and PIN can be reset here (a reset dialog was given).
    bool offersCredentialReset() const { return m_credentialsReset != nullptr; }

    QCoro::Task<void> checkFromCollection();
    QCoro::Task<void> resetUserCredentials();

protected:
    void onReady() override;

private:
    std::shared_ptr<ControllerDialogs> m_dialogs;
    fw::Navigator* m_navigator;
    std::any m_arguments;
    std::shared_ptr<TeamCredentialsReset> m_credentialsReset;
};
