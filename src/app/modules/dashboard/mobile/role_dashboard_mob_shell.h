// The frame of a staff member's phone dashboard: a line with the business's name and address
// over the role's own dashboard, kept up to date when the business is switched, and the phone's
// double back press (a first press only warns, a second within two seconds leaves). The phone
// shell around it brings the menu button and the business-day bars.
//
// Object names: "RoleDashboardMobShell", "roleShellBusinessName", "roleShellBusinessAddress".
#pragma once

#include "app/modules/dashboard/shared/services/double_back_press.h"
#include "framework/controller.h"
#include "framework/rx.h"
#include "framework/signal.h"

#include <memory>

class QWidget;
namespace fw {
class RouteContext;
}

class RoleDashboardMobShellController : public fw::Controller {
public:
    fw::Rx<QString> businessName;
    fw::Rx<QString> businessAddress;

    // True when the route may be left.
    bool handleDoubleBackPress() { return m_backPress.press(); }
    // The default business's name and address, read again.
    void syncBusinessHeader();

protected:
    void onInit() override;
    void onClose() override;

private:
    dashboard::DoubleBackPress m_backPress;
    fw::Subscription m_businessSwitch;
};

namespace mob_dashboard {

QWidget* roleDashboardMobShell(std::shared_ptr<RoleDashboardMobShellController> controller, QWidget* body,
                               const fw::RouteContext& ctx);

} // namespace mob_dashboard
