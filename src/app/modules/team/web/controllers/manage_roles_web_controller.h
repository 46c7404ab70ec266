// The large-screen team screen: the staff list by role tab in a table or card grid beside the
// member form. Opening a member fills the form for editing; "Clear", a save and a delete return
// it to adding. The form acts on a member only through the base's gated submissions.
#pragma once

#include "app/modules/team/shared/controllers/manage_team_controller.h"
#include "app/modules/team/shared/controllers/team_member_form.h"

#include <memory>

class TeamCredentialsReset;

class ManageRolesWebController : public ManageTeamController {
public:
    static inline const QString kList = QStringLiteral("LIST");
    static inline const QString kGrid = QStringLiteral("GRID");

    // Without `credentialsReset` the screen offers no reset of a member's password and PIN.
    ManageRolesWebController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator,
                             std::shared_ptr<TeamCredentialsReset> credentialsReset = {});

    TeamMemberForm form{*this, QStringLiteral("ManageRolesWebView")};
    fw::Rx<QString> displayMode{kList};
    // A member is open in the form (the narrow layout shows the form then).
    fw::Rx<bool> panelSelected{false};
    // Whether the open member's password and PIN can be reset here (a reset dialog was given).
    bool offersCredentialReset() const { return m_credentialsReset != nullptr; }

    void handleChangeDisplayMode();
    QCoro::Task<void> refreshData();
    QCoro::Task<void> updateUser(User member);
    void clearUserData();
    QCoro::Task<void> checkFromCollection();
    QCoro::Task<void> deleteUserInfo(User member);
    QCoro::Task<void> resetUserCredentials();
    void viewRoleReport(const User& member);
    void dismissRightPanelForNarrowLayout();

protected:
    void onReady() override;

private:
    std::shared_ptr<ControllerDialogs> m_dialogsForSuccess;
    std::shared_ptr<TeamCredentialsReset> m_credentialsReset;
};
