// The sidebar columns of the large-screen shells: the user band on top, then one row per upper
// menu (a plain row, or a row that opens a flyout of its child entries), a divider and one row per
// lower menu. The rows show labels in the open display mode and icons only in the compact one
// (with the title as a tooltip); the selected entry is drawn as a brand-coloured pill. While the
// menus are not in place the loading placeholder stands in for the whole content.
//
// - WebShellSideMenuColumn: the console's column, handed the console sidebar's observable state
//   and two tap handlers.
// - WebCustomerCoreSidebarColumn: the business column; it reads the business sidebar controller
//   itself and shows live unread counts beside the orders and reservations entries.
//
// A column does not choose its own width: the shell gives it one. Without the large-screen flag
// a column is an empty box.
#pragma once

#include "app/models/dashboard_menu.h"
#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

struct WebShellSideMenuInputs {
    const fw::Rx<std::vector<DashboardMenuItemParent>>* topMenus = nullptr;
    const fw::Rx<std::vector<DashboardMenuItemParent>>* bottomMenus = nullptr;
    const fw::Rx<QString>* selectedMenuId = nullptr;
    const fw::Rx<bool>* sidebarOpen = nullptr;
    const fw::Rx<bool>* menusLoaded = nullptr;
    std::function<void(const DashboardMenuItemParent&)> onParentMenuTap;
    std::function<void(const DashboardMenuItem&)> onChildMenuTap;
    QString userSubtitle;
};

namespace sidebar_columns {
class SideMenuColumnCore;
}

class WebShellSideMenuColumn : public QWidget {
public:
    explicit WebShellSideMenuColumn(WebShellSideMenuInputs in, QWidget* parent = nullptr);
    ~WebShellSideMenuColumn() override;

    sidebar_columns::SideMenuColumnCore& core() const { return *m_core; }

private:
    std::unique_ptr<sidebar_columns::SideMenuColumnCore> m_core;
};

class WebCustomerCoreSidebarColumn : public QWidget {
public:
    explicit WebCustomerCoreSidebarColumn(QWidget* parent = nullptr);
    ~WebCustomerCoreSidebarColumn() override;

    sidebar_columns::SideMenuColumnCore& core() const { return *m_core; }

private:
    std::shared_ptr<const void> m_controller; // kept alive while the column observes it
    std::unique_ptr<sidebar_columns::SideMenuColumnCore> m_core;
};
