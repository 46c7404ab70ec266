// The frame of a phone dashboard (a member of staff's, or the owner's business dashboard): a top bar with the menu button (the drawer of the
// business's menus), the business's name and address, kept up to date when the business is
// switched, and the profile menu; the business-day bars under it; and the phone's double back
// press (a first press only warns, a second within two seconds leaves). The role's own dashboard
// fills the rest and knows nothing of the frame.
//
// Object names: "RoleDashboardMobShell", "roleShellTopBar", "roleShellMenuButton",
// "roleShellBusinessName", "roleShellBusinessAddress", "profileMenuTrigger"; the drawer
// "roleShellDrawer" with "roleShellDrawerClose", "roleShellDrawerLoading" and
// "roleShellDrawerNoMenus".
#pragma once

#include "app/core/navigation/startup_navigation.h"
#include "app/modules/base/double_back_press.h"
#include "framework/controller.h"
#include "framework/page_fwd.h"
#include "framework/route_context.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

namespace fw {
class Navigator;
}

class RoleDashboardMobShellController : public fw::Controller, public RoleDashboardFrame {
public:
    fw::Rx<QString> businessName;
    fw::Rx<QString> businessAddress;

    // True when the route may be left.
    bool handleDoubleBackPress() { return m_backPress.press(); }
    // The default business's name and address, read again.
    void syncBusinessHeader();
    // The business's dashboard menus for the drawer, built again for the signed-in user and
    // business.
    QCoro::Task<void> loadSideMenus();
    // After an access change: the header read again, then the drawer's menus rebuilt.
    QCoro::Task<void> reloadMenusAndHeader() override;
    // Opens the drawer over the page; nothing while one is open already.
    void openDrawer(fw::Navigator* navigator, int windowWidth);

protected:
    void onInit() override;
    void onClose() override;

private:
    DoubleBackPress m_backPress;
    fw::Subscription m_businessSwitch;
    fw::DialogHandle m_drawer;
    fw::Subscription m_drawerWatch;
};

namespace mob_dashboard {

// `backRule`, when given, decides the phone's back press instead of the shell controller's own
// (the owner's dashboard keeps its controller's rule).
QWidget* roleDashboardMobShell(std::shared_ptr<RoleDashboardMobShellController> controller, QWidget* body,
                               const fw::RouteContext& ctx, std::function<bool()> backRule = {});

} // namespace mob_dashboard
