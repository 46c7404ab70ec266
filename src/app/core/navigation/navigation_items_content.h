// NavigationItemsContent: which menus a signed-in person sees, and in which order.
//
// Three kinds of menu content come from here:
// - the business dashboard menus (groups with their entries) for the staff of a business;
// - the customer-dashboard drawer: a flat list for the side menu of a user or a business profile;
// - the platform team's console menus.
//
// The built-in access template decides which menus exist and how they look (titles, icons,
// order, platforms, business types, flags). The synced configuration's access and the business's
// own access only change who sees a menu: their role allocations (and task permissions) are laid
// over the template, the business's winning over the platform's, the platform's over the
// built-in ones. Nothing is cached: every call reads its sources afresh, so a new sign-in, a
// switched business or a configuration sync shows on the next call.
//
// A configuration value of the wrong kind (a "showOrder" that is not an integer, an "allocation"
// or "items" that is not a list, an "isAvailable" that is not a map of booleans) fails the call:
// the status holds the first failure and the result is empty.
//
// Which screen a menu id opens is the caller's business, not this class's.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/base/json/json_map.h"
#include "app/models/config/access_config.h"
#include "app/models/dashboard_menu.h"

#include <QtCore/QString>

#include <utility>
#include <vector>

struct Business;

// Parent key → parent, in display order.
using DashboardMenus = std::vector<std::pair<QString, DashboardMenuItemParent>>;

// Everything the menus are computed from. fromSession() reads the session, the synced
// configuration (the built-in one until a sync) and the platform flag; tests build their own.
struct MenuSources {
    BusinessDashboardAccessConfig::Ptr businessTemplate;       // built in
    BusinessDashboardAccessConfig::Ptr platformAccess;         // the synced configuration's
    SystemAdminDashboardAccessConfig::Ptr systemAdminTemplate; // built in
    SystemAdminDashboardAccessConfig::Ptr systemAdminAccess;   // the synced configuration's
    jsonio::JsonMap customerSideMenus;                         // group ("user", "business") → entries
    QString role;                                              // the signed-in user's; empty when nobody
    QString profileKind;                                       // "user", "business" or empty
    QString defaultBusinessType;                               // of the default business
    jsonio::JsonMap defaultBusinessSideMenus;                  // the default business's own side menus
    bool largeScreen = false;                                  // desktop and web builds

    static MenuSources fromSession();
    // "web" on large screens, else "mobile".
    QString platformKey() const;
};

class NavigationItemsContent {
public:
    // The one instance; it holds nothing, so it may be kept anywhere.
    static NavigationItemsContent& getInstance();

    // ---- over the current session ----

    // The business dashboard menus of the signed-in role. Replaces `business`'s dashboard access
    // (in memory only) by the one rebuilt on the template.
    DashboardMenus prepareBusinessDashboardMenus(Business& business, jsonio::ReadStatus& status) const;
    // The same menus from `business`'s current dashboard access, which is left as it is.
    DashboardMenus syncAndPrepareBusinessDashboardMenus(const Business& business, jsonio::ReadStatus& status) const;
    // `business`'s dashboard access rebuilt on the template; changes nothing.
    jsonio::Object replaceBusinessDashboardIconIfNotExist(const Business& business, jsonio::ReadStatus& status) const;
    // The drawer entries of the current profile kind. A failure is also logged.
    std::vector<DrawerItem> prepareNavigationItems(jsonio::ReadStatus& status) const;
    // Replaces `business`'s side menus by the configured entries, each replaced whole by the
    // business's own entry of the same id (for the allocation editor).
    void mergeCustomerDashboardSideMenus(Business& business, jsonio::ReadStatus& status) const;
    // The console menus; empty unless the signed-in role is a platform-team role.
    DashboardMenus prepareSystemAdminDashboardMenus(jsonio::ReadStatus& status) const;

    // ---- over given sources ----

    static DashboardMenus prepareBusinessDashboardMenus(const MenuSources& sources, Business& business,
                                                        jsonio::ReadStatus& status);
    static DashboardMenus syncAndPrepareBusinessDashboardMenus(const MenuSources& sources, const Business& business,
                                                               jsonio::ReadStatus& status);
    static jsonio::Object replaceBusinessDashboardIconIfNotExist(const MenuSources& sources, const Business& business,
                                                                 jsonio::ReadStatus& status);
    static std::vector<DrawerItem> prepareNavigationItems(const MenuSources& sources, jsonio::ReadStatus& status);
    static void mergeCustomerDashboardSideMenus(const MenuSources& sources, Business& business, jsonio::ReadStatus& status);
    static DashboardMenus prepareSystemAdminDashboardMenus(const MenuSources& sources, jsonio::ReadStatus& status);
};
