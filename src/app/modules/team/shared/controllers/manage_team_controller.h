// The staff list both team screens show: every member of the default business, grouped by role,
// searched by name and shown a page at a time. A newer load supersedes an older one, and only
// the newest reply is applied; a failed load keeps what was shown. The phone layout opens a
// member's detail and the add form as screens of their own from here.
#pragma once

#include "app/core/navigation/refreshable.h"
#include "app/modules/team/shared/controllers/role_management_base_controller.h"
#include "app/modules/team/shared/controllers/role_management_logic.h"
#include "framework/request_guard.h"
#include "framework/rx_collections.h"

#include <any>
#include <vector>

namespace fw {
class Navigator;
}

class ManageTeamController : public RoleManagementBaseController, public Refreshable {
public:
    ManageTeamController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator);

    fw::RxList<User> shownMembers;
    fw::Rx<bool> loading{false};
    fw::Rx<QString> searchText;
    fw::Rx<int> page{0};
    fw::Rx<int> rowsPerPage{10};
    // Tabs: "All" then the creatable roles; the phone list stays on "All".
    std::vector<role_management::RoleTab> tabs;
    fw::Rx<QString> selectedTabId{role_management::kAllTabId};

    QCoro::Task<void> refreshTeamList();
    // A change of the search text: the list refilters and starts at its first page.
    void filterList(const QString& text);
    void selectTab(const QString& tabId);
    int pageCount() const;
    // The members of the current page.
    std::vector<User> pageSlice() const;
    void setRowsPerPage(int rows);
    const QList<User>& allMembers() const { return m_all; }

    // Phone layout: the add form and a member's detail, each reloading the list after a change.
    QCoro::Task<void> addNewUser();
    QCoro::Task<void> openMember(User member);

    // The menu entry chosen again while the screen is shown reloads what it shows.
    QCoro::Task<void> refreshScreen() override { return refreshTeamList(); }

protected:
    void onReady() override;
    void applyFilter();
    fw::Navigator* navigator() const { return m_navigator; }

private:
    // The member's form or detail over the list; the list is read again when it saved.
    QCoro::Task<void> openTeamScreen(QString route, std::any arguments);

    fw::Navigator* m_navigator;
    fw::RequestGuard m_listGuard{this};
    QList<User> m_all;
    role_management::MembersByRole m_byRole;
};

// The work report of the member's role (order taker, preparing, packaging, rider); "Coming
// Soon..." for any other role.
void viewRoleReportOf(const User& member);
// Whether a closed screen's result map says it saved something.
bool teamScreenSaved(const std::any& result);
