// The phone's tile dashboard of a business: its name and address, the switch that closes it to
// online orders for a while, a staff member's check-in of today, and one tile per menu entry the
// signed-in role may open, each opening its screen as the menus do.
#pragma once

#include "app/core/navigation/refreshable.h"
#include "app/core/navigation/startup_navigation.h"
#include "app/models/dashboard_menu.h"
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "app/shell/frame/drawer_data.h"
#include "framework/controller.h"
#include "framework/request_guard.h"
#include "framework/route_context.h"
#include "framework/rx.h"

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class RoleDashboardSource;

namespace fw {
class Navigator;
}

class BusinessDashboardController : public fw::Controller,
                                    public Refreshable,
                                    public MobileBusinessDashboardScreen,
                                    public BusinessDashboardDrawerOwner {
public:
    using TaskPermission = BusinessDashboardDesktopController::TaskPermission;
    using ConfirmClose = BusinessDashboardDesktopController::ConfirmClose;
    // Without arguments: the program's attendance records, permission rule and question.
    explicit BusinessDashboardController(std::shared_ptr<RoleDashboardSource> attendance = {}, TaskPermission permission = {},
                                         ConfirmClose confirmClose = {});

    fw::Rx<QString> businessName, businessAddress;
    fw::Rx<bool> isTemporarilyClosed{false};
    fw::Rx<bool> isCheckedIn{false};
    fw::Rx<QString> checkInTime;
    // The groups the role may see, in the menus' order (an empty group shows nothing).
    fw::Rx<std::vector<DashboardMenuItemParent>> dashboardMenus;

    // The five staff roles see their check-in of today.
    static bool showsCheckInCard(const QString& role);
    bool showCheckInCheckOutCard() const;
    // Whether the signed-in role may close and reopen the business (the switch is shown greyed
    // otherwise).
    bool canToggleClosure() const { return m_permission(BusinessDashboardDesktopController::kStoreOpenTask); }

    // The default business's name, address and closed flag, read again.
    void syncFromSession();
    QCoro::Task<void> checkAttendanceStatus();
    // The card opens the check-in and check-out screen; a check-in or check-out made there reads
    // today's attendance again.
    QCoro::Task<void> navigateToCheckInCheckOut();
    // The switch: an open business is closed after a question, a closed one reopens at once.
    // The stored business decides, never the flag shown.
    QCoro::Task<void> toggleBusinessTemporaryClosure();
    QCoro::Task<void> reloadAfterBusinessOnboarding() override;
    // Its route chosen again while shown: the business, the tiles and today's check-in read again.
    QCoro::Task<void> refreshScreen() override;
    void handleMenuClick(const DashboardMenuItem& item);
    // The system administrator's upload shortcut: the suppliers' access options.
    void navigateToVendorOption();
    void handleLogout() override;
    // The drawer (DrawerData) slides in from the left, 70 % of the window wide; nothing while it
    // is open already. An entry closes it before it acts.
    void openDrawer(fw::Navigator* navigator);
    void closeDrawer() override;

protected:
    void onReady() override;
    void onClose() override;

private:
    void takeMenus();

    std::shared_ptr<RoleDashboardSource> m_attendance;
    TaskPermission m_permission;
    ConfirmClose m_confirmClose;
    fw::RequestGuard m_attendanceLoads{this};
    fw::Subscription m_menus;
    fw::Subscription m_businessSwitch;
    fw::DialogHandle m_drawer;
};
