// PrimaryAndSecondaryMenuWidgetForWebController: the state behind the business sidebar of the large-screen shell.
//
// It holds the installed menus (upper groups, lower entries, drawer items), which entry is
// selected, which group is expanded (one at a time), which rows are under the pointer, whether
// the sidebar is open, its style and panel mode, the menu list's scroll offset, and whether the
// menus are being resolved. The selection follows the current route and survives a restart:
// each save writes all its keys in one turn, which the encrypted box commits as one transaction,
// so a crash never leaves half of it stored. The menu lists themselves are stored when the
// controller closes. Click actions live in sidebar_menu_actions.cpp.
// At sign-out everything of the signed-in user is dropped, memory and box alike, so the next
// user never sees the previous user's menus or selection.
#pragma once

#include "app/base/business_day_texts.h"
#include "app/core/constants/shared_enums.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/sidebar_menu_scroll.h"
#include "app/models/dashboard_menu.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/rx.h"
#include "framework/service.h"
#include "framework/subscription.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct Business;

// The dashboard controller that currently owns the sidebar's menus registers itself under this
// interface; its loader builds the menus of the default business and installs them with
// prepareMenus. Without one the sidebar builds them straight from the menu content.
class DashboardSidebarMenuLoader {
public:
    virtual ~DashboardSidebarMenuLoader() = default;
    virtual QCoro::Task<void> loadSideMenus() = 0;
};

// The menu-allocation pop-up of the activity allocation entry, which only the feature owning that
// screen can show. The feature registers it; without one the entry opens the screen's route.
class ActivityAllocationPopup {
public:
    virtual ~ActivityAllocationPopup() = default;
    // The menu allocations of `business` in a pop-up; completes when the pop-up closes.
    virtual QCoro::Task<void> show(const Business& business) = 0;
};

class PrimaryAndSecondaryMenuWidgetForWebController final : public fw::Service, public SidebarMenus {
public:
    static inline const QString kDashboardId = QStringLiteral("ID_BD_PARENT_DASHBOARD");
    static inline const QString kSettingsId = QStringLiteral("ID_BD_PARENT_SETTINGS");
    static inline const QString kLogoutId = QStringLiteral("ID_BD_PARENT_LOGOUT");

    // Stored keys of the sidebar's state.
    struct Keys {
        static inline const QString topMenus = QStringLiteral("topMenus");
        static inline const QString bottomMenus = QStringLiteral("bottomMenus");
        static inline const QString secondaryMenus = QStringLiteral("secondaryMenus");
        static inline const QString expandedStates = QStringLiteral("expandedStates");
        static inline const QString selectedSectionIndex = QStringLiteral("selectedSectionIndex");
        static inline const QString selectedChildItem = QStringLiteral("selectedChildItem");
        static inline const QString selectedChildMap = QStringLiteral("selectedChildMap");
        static inline const QString selectedBottomMenu = QStringLiteral("selectedBottomMenu");
        static inline const QString scrollPosition = QStringLiteral("scrollPosition");
        static inline const QString sidebarOpen = QStringLiteral("sidebarOpen");
        static inline const QString hoveredChildMap = QStringLiteral("hoveredChildMap");
        static inline const QString hoveredParentIndex = QStringLiteral("hoveredParentIndex");
        static inline const QString hoveredBottomIndex = QStringLiteral("hoveredBottomIndex");
        static inline const QString panelMode = QStringLiteral("webSidebarPanelMode");
        static inline const QString navStyle = QStringLiteral("webSidebarNavStyle_v1");
    };
    // Delays after the frame that follows a restore: the scroll offset is re-applied after the
    // first, the initial navigation runs after the first, the route sync after the second.
    static constexpr fw::Millis kScrollRestoreDelay{50};
    static constexpr fw::Millis kRouteSyncDelay{80};

    // Restores the stored state (the box must be open) and schedules what follows a restore.
    // Follows the sign-in state and the business-day gate from here on.
    PrimaryAndSecondaryMenuWidgetForWebController();
    ~PrimaryAndSecondaryMenuWidgetForWebController() override;

    fw::Rx<std::vector<DashboardMenuItemParent>> topMenus;
    fw::Rx<std::vector<DashboardMenuItemParent>> bottomMenus;
    fw::Rx<std::vector<DrawerItem>> secondaryMenus;
    fw::Rx<std::vector<bool>> expandedStates;
    fw::Rx<int> selectedSectionIndex{-1};        // a top-menu index; -1 for none or a bottom entry
    fw::Rx<QString> selectedChildItem;           // id of the selected child, top menu or bottom entry
    fw::Rx<std::map<int, int>> selectedChildMap; // group index → selected child's position
    fw::Rx<int> hoveredParentIndex{-1};          // top menu under the pointer
    fw::Rx<std::map<int, int>> hoveredChildMap;  // group index → child row under the pointer
    fw::Rx<int> hoveredBottomIndex{-1};          // lower entry under the pointer
    fw::Rx<bool> sidebarOpen{true};
    fw::Rx<WebSidebarPanelMode> panelMode{WebSidebarPanelMode::full};
    fw::Rx<WebSidebarNavStyle> navStyle{WebSidebarNavStyle::classic};
    fw::Rx<bool> menusLoaded{false};
    fw::Rx<bool> menusResolving{false};
    fw::Rx<bool> dayLocked{false};
    fw::Rx<bool> initialNavigationDone{false};
    // Rises on every selection or expansion change: one value for views to watch.
    fw::Rx<int> menuRevision{0};
    // Last known scroll offset of the menu list; views may read and write it.
    double scrollPosition = 0;

    // Installs the menus (group key → menu) and drawer items: the dashboard entry first (key
    // "dashboardData" or its id), the rest by display order; lower-block entries apart. Every
    // group ends collapsed; the selection is kept, or made when there is none.
    void prepareMenus(const std::vector<std::pair<QString, DashboardMenuItemParent>>& menus,
                      std::vector<DrawerItem> navigationItems);

    // The menu a route belongs to; nothing for routes outside the table, whose pages leave the
    // selection as it is.
    static std::optional<QString> menuIdForRoute(const QString& route);
    // Selects the menu of the current route (when it is not selected already) and stores it.
    void syncMenuSelectionWithCurrentRoute();

    // Accordion: opens the group (closing every other) or closes it when open.
    void toggleExpansion(int index);
    void toggleSidebar();
    // Pointer over a top menu / a group's child row (-1: none); applied after the current frame,
    // and only when it changes.
    void setHoveredParentIndex(int index);
    void setSidebarChildRowHover(int parentIndex, int childIndex);
    // Business-day state: a closed day (false) locks day-bound entries; unknown (nullopt) unlocks.
    void syncDayGate(std::optional<bool> dayOpen);

    // ---- actions of a click ----

    // A child row: refused while the day is closed (day-bound entries) or when the user may not
    // use the menu; else selected and its screen opened; the selection is stored after the frame.
    void handleMenuClick(const DashboardMenuItem& entry);
    // A top menu without children or a lower entry: dashboard, settings or logout.
    void handleParentMenuClick(const DashboardMenuItemParent& entry);
    // True while the day is closed and the entry is not one of those usable without an open day.
    bool isMenuItemDayLocked(const QString& menuId) const;
    // The Start of Day entry, which lifts the day's lock: this user's own, else one made for a user
    // who may start the day; none for a user who may not.
    std::optional<DashboardMenuItem> startOfDayEntry() const;
    static inline const QString& kDayClosedMessage = business_day_texts::dayClosed();
    // Asks to confirm signing out; on yes signs out.
    // Asks for the sign-out; `onKept` runs when the user keeps the session.
    void handleLogout(std::function<void()> onKept = {});
    QCoro::Task<void> showDialogForSettings();
    QCoro::Task<void> showDialogForHoldOrders();
    QCoro::Task<void> showDialogForActivityAllocation();
    QCoro::Task<void> showDialogForManageQuotations();
    // The phone tile dashboard's operator tools: the tools menu, and the bulk upload of the
    // default business on top of it.
    static QCoro::Task<void> openOperatorTools();

    // ---- scroll offset ----

    // The menu list's scroll position; lists attach their scroll bar to it.
    SidebarMenuScrollController* menuScrollController() const { return m_scroll.get(); }
    void ensureScrollControllerReady();
    // The offset of the attached list when exactly one is attached.
    std::optional<double> getSafeScrollPosition() const;
    // Takes the list's offset and stores it.
    void saveScrollPosition();
    // After the frame and a short delay, moves the list back to the remembered offset.
    void restoreScrollPosition();
    void safeJumpTo(double offset);
    void scheduleMenuScrollRepairAfterFrame();

    // ---- storage ----

    // Writes the selection, expansion, hover, scroll and open state; one box transaction.
    void persistMenuSelectionOnly();
    // The same plus the menu lists; one box transaction. Runs when the controller closes.
    void saveMenuStateToStorage();

    // SidebarMenus
    void syncMenuHighlightWithRoute() override { syncMenuSelectionWithCurrentRoute(); }
    bool beginSidebarMenusResolve() override;
    QCoro::Task<void> ensureSidebarMenusResolved() override;
    void releaseSidebarMenusFallback() override;
    // Builds the menus of `business` and the navigation items and installs them with
    // prepareMenus (no menus for a business without an id); throws when either cannot be read.
    // The dashboard controllers' loaders build the sidebar with it.
    void prepareMenusFor(const Business& business);
    // The same for the default business, as the sidebar builds itself when no dashboard owns
    // the menus.
    void prepareMenusDirect();

protected:
    void onClose() override;

private:
    void restore();
    void restoreLists();
    void autoSelectDashboard();
    void selectFirstAvailableMenu();
    void selectChildMenu(const DashboardMenuItem& child, int groupIndex);
    void selectParentMenu(const DashboardMenuItemParent& parent);
    void selectBottomMenu(const DashboardMenuItemParent& entry);
    void expandOnly(int index);
    void onMenuScrollForPersist();
    void resetMenuScrollIfMultipleClients();
    void bumpRevision() { menuRevision.set(menuRevision() + 1); }
    void writeSelectionKeys();
    void navigateForMenuItem(const DashboardMenuItem& entry);
    void persistAfterMenuClickFrame();
    void scheduleInitialMenuNavigationAfterRestoreIfNeeded();
    void runInitialMenuNavigation();
    void afterFrame(std::function<void()> step);
    void afterFrameAndDelay(fw::Millis delay, std::function<void()> step);
    QCoro::Task<void> resolveOnce();

    // Bounds every deferred step: none runs after the controller is gone.
    std::unique_ptr<QObject> m_context;
    std::unique_ptr<SidebarMenuScrollController> m_scroll;
    fw::Subscription m_dayGate;
    fw::SingleFlight<void> m_resolve; // one build at a time; callers during it share it
};

// The one instance, created and registered (also as SidebarMenus) on first use.
std::shared_ptr<PrimaryAndSecondaryMenuWidgetForWebController> primarySecondaryMenusWebController();
