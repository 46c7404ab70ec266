// The header's quick options work on the business sidebar's one controller through this
// adapter: the same menus, the same selection and the same click actions.
#pragma once

#include "app/shell/frame/top_bar_quick_options.h"

class TopBarMenuAdapter final : public TopBarMenuController {
public:
    const fw::Rx<bool>& menusPrepared() const override;
    const fw::Rx<bool>& resolvingMenus() const override;
    const fw::Rx<std::vector<DashboardMenuItemParent>>& topMenus() const override;
    const fw::Rx<QString>& selectedMenuId() const override;
    void handleParentMenuClick(const DashboardMenuItemParent& group) override;
    void handleMenuClick(const DashboardMenuItem& entry) override;
    void toggleSidebar() override;
};
