// One member on the phone layout: phone, role and shift, with edit, delete, the permissions of
// the member's role, the menu allocation and the role's work report.
#pragma once

#include "app/modules/team/shared/controllers/role_management_base_controller.h"

#include <any>

namespace fw {
class Navigator;
}

class DetailTeamController : public RoleManagementBaseController {
public:
    DetailTeamController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator, std::any arguments);

    fw::Rx<User> member;
    QString shiftLabel() const;
    // The role's label, or the code itself when the table has none.
    QString roleLabel() const;
    // The title of the role report card; empty for a role without one.
    QString reportTitle() const;

    QCoro::Task<void> updateUser();
    QCoro::Task<void> deleteUser();
    void navigateToPermission();
    void navigateToActivityAllocation();
    void viewSalesHistory();

private:
    fw::Navigator* m_navigator;
};
