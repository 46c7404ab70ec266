// SystemAdminSidebarMenuController: the state behind the platform team's console sidebar.
//
// It holds the console menus (upper and lower block), the selected entry and whether the sidebar
// is open; keeps the selection in step with the current route; refuses entries the signed-in
// platform-team role may not open; and opens the console screens. Only the open state outlives a
// restart (key "sa_sidebarOpen", the text "true" or "false"). One instance per process, found with
// systemAdminSidebarController().
#pragma once

#include "app/models/dashboard_menu.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

class QWidget;

// Asks the user to confirm signing out and, on yes, signs out. Registered by the shell, which
// owns the dialogs; without one the console's logout entry does nothing.
class ConsoleLogoutPrompt {
public:
    virtual ~ConsoleLogoutPrompt() = default;
    // Asks for the sign-out; `onKept` runs when the question closes without a sign-out (cancel,
    // Escape, a tap beside it), so a caller can undo what it showed for the question.
    virtual void confirmLogout(std::function<void()> onKept = {}) = 0;
};

class SystemAdminSidebarMenuController {
public:
    static inline const QString kSidebarOpenKey = QStringLiteral("sa_sidebarOpen");
    static inline const QString kDashboardId = QStringLiteral("ID_SA_PARENT_DASHBOARD");

    // Reads the stored open state; the box must be open.
    SystemAdminSidebarMenuController();

    fw::Rx<std::vector<DashboardMenuItemParent>> topMenus;
    fw::Rx<std::vector<DashboardMenuItemParent>> bottomMenus;
    fw::Rx<QString> selectedMenuId;
    fw::Rx<bool> sidebarOpen{true};
    fw::Rx<bool> menusLoaded{false};

    // Fires after every prepareMenus, for views that rebuild on any change.
    fw::Rx<int> revision{0};

    // Splits the console menus into the two blocks and re-derives the selection from the route.
    // A failing menu build throws and leaves both lists as they were.
    void prepareMenus();
    // The same over menus already built (key → menu, in display order).
    void installMenus(const std::vector<std::pair<QString, DashboardMenuItemParent>>& menus);
    void syncMenuSelectionWithCurrentRoute();
    // A child entry: opens it when the role may, else shows why not and changes nothing.
    void handleMenuClick(const DashboardMenuItem& entry);
    // A top or bottom entry: only actionable ones are selected and opened.
    void handleParentMenuClick(const DashboardMenuItemParent& entry);
    void toggleSidebar();

    // The console entry a route belongs to; empty for routes outside the console.
    static QString menuIdForRoute(const QString& route);
    // The route a console entry opens; empty for entries that open no route of their own.
    static QString routeForMenuId(const QString& menuId);

private:
    void navigateForMenuId(const QString& menuId);
};

// The one instance, created and registered on first use.
std::shared_ptr<SystemAdminSidebarMenuController> systemAdminSidebarController();
// Builds the console menus of the one instance (a failure reaches the caller).
void ensureSystemAdminSidebarMenus();
