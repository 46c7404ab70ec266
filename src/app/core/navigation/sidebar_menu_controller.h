// PrimaryAndSecondaryMenuWidgetForWebController: the state behind the business sidebar of the large-screen shell.
//
// It holds the installed menus (upper groups, lower entries, drawer items), which entry is
// selected, which group is expanded (one at a time), whether the sidebar is open, and whether the
// menus are being resolved. The selection follows the current route and survives a restart: it
// is saved to the encrypted box as one transaction, so a crash never leaves half of it stored.
// At sign-out everything of the signed-in user is dropped, memory and box alike, so the next
// user never sees the previous user's menus or selection.
#pragma once

#include "app/core/navigation/nav_handling_utils.h"
#include "app/models/dashboard_menu.h"
#include "framework/async.h"
#include "framework/rx.h"
#include "framework/signal.h"

#include <QtCore/QString>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The dashboard controller that currently owns the sidebar's menus registers itself under this
// interface; its loader builds the menus of the default business and installs them with
// prepareMenus. Without one the sidebar builds them straight from the menu content.
class DashboardSidebarMenuLoader {
public:
    virtual ~DashboardSidebarMenuLoader() = default;
    virtual QCoro::Task<void> loadSideMenus() = 0;
};

class PrimaryAndSecondaryMenuWidgetForWebController final : public SidebarMenus {
public:
    static inline const QString kDashboardId = QStringLiteral("ID_BD_PARENT_DASHBOARD");

    // Stored keys of the sidebar's state.
    struct Keys {
        static inline const QString expandedStates = QStringLiteral("expandedStates");
        static inline const QString selectedSectionIndex = QStringLiteral("selectedSectionIndex");
        static inline const QString selectedChildItem = QStringLiteral("selectedChildItem");
        static inline const QString selectedChildMap = QStringLiteral("selectedChildMap");
        static inline const QString selectedBottomMenu = QStringLiteral("selectedBottomMenu");
        static inline const QString sidebarOpen = QStringLiteral("sidebarOpen");
    };

    // Restores the stored state; the box must be open. Follows the sign-in state from here on.
    PrimaryAndSecondaryMenuWidgetForWebController();

    fw::Rx<std::vector<DashboardMenuItemParent>> topMenus;
    fw::Rx<std::vector<DashboardMenuItemParent>> bottomMenus;
    fw::Rx<std::vector<DrawerItem>> secondaryMenus;
    fw::Rx<std::vector<bool>> expandedStates;
    fw::Rx<int> selectedSectionIndex{-1};        // a top-menu index; -1 for none or a bottom entry
    fw::Rx<QString> selectedChildItem;           // id of the selected child, top menu or bottom entry
    fw::Rx<std::map<int, int>> selectedChildMap; // group index → selected child's position
    fw::Rx<bool> sidebarOpen{true};
    fw::Rx<bool> menusLoaded{false};
    fw::Rx<bool> menusResolving{false};
    fw::Rx<bool> dayLocked{false};
    // Rises on every selection or expansion change: one value for views to watch.
    fw::Rx<int> menuRevision{0};

    // Installs the menus (group key → menu) and drawer items: the dashboard entry first (key
    // "dashboardData" or its id), the rest by display order; lower-block entries apart. Every
    // group ends collapsed; the selection is kept, or made when there is none.
    void prepareMenus(const std::vector<std::pair<QString, DashboardMenuItemParent>>& menus,
                      std::vector<DrawerItem> navigationItems);
    bool isDashboardAvailable() const;

    // The menu a route belongs to; nothing for routes outside the sidebar.
    static std::optional<QString> menuIdForRoute(const QString& route);
    // Selects the menu of the current route (when it is not selected already) and stores it.
    void syncMenuSelectionWithCurrentRoute();

    // Accordion: opens the group (closing every other) or closes it when open.
    void toggleExpansion(int index);
    void toggleSidebar();
    // Business-day state: a closed day (false) locks day-bound entries; unknown (nullopt) unlocks.
    void syncDayGate(std::optional<bool> dayOpen);

    // Writes the selection, expansion and open state in one box transaction.
    void persistMenuSelectionOnly();
    // Drops every menu and selection of the signed-in user, in memory and in the box.
    void resetForSignOut();

    // SidebarMenus
    void syncMenuHighlightWithRoute() override { syncMenuSelectionWithCurrentRoute(); }
    bool beginSidebarMenusResolve() override;
    QCoro::Task<void> ensureSidebarMenusResolved() override;
    void releaseSidebarMenusFallback() override;

private:
    void restore();
    void autoSelectDashboard();
    void selectFirstAvailableMenu();
    void selectChildMenu(const DashboardMenuItem& child, int groupIndex);
    void expandOnly(int index);
    void bumpRevision() { menuRevision.set(menuRevision() + 1); }
    QCoro::Task<void> resolveOnce();
    void prepareMenusDirect();

    fw::Subscription m_signedIn;
    fw::Subscription m_dayGate;
    fw::SingleFlight<void> m_resolve; // one build at a time; callers during it share it
};

// The one instance, created and registered (also as SidebarMenus) on first use.
std::shared_ptr<PrimaryAndSecondaryMenuWidgetForWebController> primarySecondaryMenusWebController();
