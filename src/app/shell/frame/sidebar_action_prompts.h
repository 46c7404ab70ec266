// The confirmations the sidebars' actions ask for, shown by the shell's dialogs: signing out
// from the business sidebar's logout entry and from the console's.
#pragma once

#include "app/core/navigation/system_admin_sidebar_menu_controller.h"

// "Logging out?" with "Yes, Logout" and the default cancel; confirming signs out (and ends on the
// sign-in screen), cancelling signs nobody out and runs `onKept`.
class SidebarLogoutPrompt final : public ConsoleLogoutPrompt {
public:
    void confirmLogout(std::function<void()> onKept) override;
};
