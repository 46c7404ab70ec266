// The switch of the active business as the rest of the program reaches it without naming this
// module: the profile switcher the inactive-business flow opens (a pop-up of the switch-profile
// view on the large-screen layout, the route otherwise) and the source of the pop-up menu's
// switch-profile side panel. Each opening works on a fresh ChangeUserProfileController of its
// own, never on the one of an open switch-profile route.
#pragma once

#include "app/core/services/status_notices.h"
#include "app/shell/frame/profile_side_panels.h"

#include <memory>

class ChangeUserProfileController;
class ControllerDialogs;

class ChangeUserProfileSwitcher final : public ProfileSwitcher {
public:
    void openSwitchProfileFlow() override;
};

// Loads through a new controller each time the panel (re)loads; a tap selects the profile and
// switches without the success dialog, as a tap on the large-screen screen does.
class ChangeUserProfileSideSource final : public SwitchProfileSource {
public:
    explicit ChangeUserProfileSideSource(std::shared_ptr<ControllerDialogs> dialogs);

public:
    QCoro::Task<std::vector<SidePanelProfile>> loadProfiles() override;
    QString selectedId() const override;
    QCoro::Task<void> switchTo(SidePanelProfile profile) override;

    // The controller of the latest load (null before the first).
    std::shared_ptr<ChangeUserProfileController> controller() const { return m_controller; }

private:
    std::shared_ptr<ControllerDialogs> m_dialogs;
    std::shared_ptr<ChangeUserProfileController> m_controller;
};

// Registers both, and the program's controller dialogs they hand their controllers, for the
// program's lifetime; ones already registered (a test's) are kept.
void wireChangeUserProfileServices();
